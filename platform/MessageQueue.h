#pragma once

#include "platform/WindowTypes.h"

// The thread's message queue. Window-system events become window messages
// as the queue is polled; posted messages join them in order. WM_QUIT is
// taken only when nothing else waits, after the messages posted before it.

// Takes the next message (PM_REMOVE), or returns false when none waits.
bool PeekMessageA(MSG *message, HWND window, UINT first, UINT last,
                  UINT remove);
// Posts WM_CHAR for the keys that type a control character (Backspace, Tab,
// Return, Escape); typed text arrives as WM_CHAR by itself.
bool TranslateMessage(const MSG *message);
// Hands the message to its window's procedure; a message for a window that
// no longer exists is dropped.
LRESULT DispatchMessageA(const MSG *message);
bool PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int32_t exitCode);
