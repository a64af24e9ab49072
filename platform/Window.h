#pragma once

#include "platform/WindowTypes.h"

// Windows and window classes. A window's procedure receives the messages
// taken from the queue (DispatchMessageA) and, at once, those a call here
// sends: WM_CREATE from CreateWindowExA, WM_DESTROY from DestroyWindow.

// Registers a class by name; false when the name is taken.
bool RegisterClassA(const WNDCLASSA *windowClass);
bool UnregisterClassA(const char *className);

// A hidden window of the given outer size (a caption style takes its frame
// from it), or null when the class is unknown or the window cannot be made.
HWND CreateWindowExA(uint32_t exStyle, const char *className, const char *title,
                     uint32_t style, int32_t x, int32_t y, int32_t width,
                     int32_t height);
bool DestroyWindow(HWND window);
bool ShowWindow(HWND window, int32_t command);

// Outer rectangle of a window whose client area is the given rectangle.
bool AdjustWindowRectEx(RECT *rect, uint32_t style, uint32_t exStyle);
// Places the window by its outer rectangle.
bool MoveWindow(HWND window, int32_t x, int32_t y, int32_t width,
                int32_t height);

// The pointer on the screen, and its place in a window's client area in the
// coordinates of the picture the window shows.
bool GetCursorPos(POINT *point);
bool ScreenToClient(HWND window, POINT *point);
// Keeps the pointer's messages with the window while a button is held, even
// outside it.
HWND SetCapture(HWND window);
bool ReleaseCapture();

// Asks for a WM_PAINT; several requests before it is taken give one message.
bool InvalidateRect(HWND window);

// Screen size (SM_CXSCREEN, SM_CYSCREEN); 0 for other indices.
int32_t GetSystemMetrics(int32_t index);

// The screen's BITSPIXEL: the desktop's bytes per pixel times 8, so that a
// 24-bit X11 visual stored in 32 bits a pixel counts as 32; 0 when unknown
// and for other indices.
int32_t GetDeviceCaps(int32_t index);

// The standard handling: WM_CLOSE destroys the window, WM_SYSCOMMAND with
// SC_MINIMIZE minimises it; everything else is ignored.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
