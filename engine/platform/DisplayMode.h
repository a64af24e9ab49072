#pragma once

#include <cstdint>

// How the picture is shown, decided from the screen and what was asked for.
struct DisplayMode {
  bool fullscreen = false;
  int32_t depthBytes = 0;
  // The requested depth, as a 24-bit desktop changes it.
  int32_t requestedDepth = 0;

  // Whether a framed window of the given outer size fits the screen; a
  // window too wide or too high is refused.
  static bool windowFits(int32_t screenWidth, int32_t screenHeight,
                         int32_t outerWidth, int32_t outerHeight);
  // The mode on a desktop of the given bytes per pixel: a 24-bit desktop
  // cannot be drawn on, so it always runs full screen at 16 bits; full
  // screen takes the requested depth, 0 meaning the desktop's.
  static DisplayMode onDesktop(bool fullscreen, int32_t requestedDepth,
                               int32_t desktopBytes);
};
