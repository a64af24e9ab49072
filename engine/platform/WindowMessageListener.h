#pragma once

#include "platform/WindowTypes.h"

// Notifications the display passes to its window listeners directly; they
// never travel through the window's queue.
constexpr UINT DISPLAY_MODE_CHANGED = 0xAF00FA00; // wParam 1 full screen
constexpr UINT DISPLAY_SUSPENDED = 0xAF00FA01;
constexpr UINT DISPLAY_RESUMED = 0xAF00FA02;

// Receives every message of the program's window, and the display's
// notifications, through the display's WindowListenerList.
class WindowMessageListener {
public:
  virtual ~WindowMessageListener() = default;
  virtual void onWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
