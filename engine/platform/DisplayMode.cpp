/*
 * Settles window or full screen and the colour depth from the desktop's bytes per pixel and the
 * caller's wishes, holding no state.
 */
#include "engine/platform/DisplayMode.h"

namespace {

constexpr int32_t PACKED_24_BIT = 3;
constexpr int32_t BYTES_16_BIT = 2;

} // namespace

bool DisplayMode::windowFits(int32_t screenWidth, int32_t screenHeight,
                             int32_t outerWidth, int32_t outerHeight) {
  return outerWidth <= screenWidth && outerHeight <= screenHeight;
}

DisplayMode DisplayMode::onDesktop(bool fullscreen, int32_t requestedDepth,
                                   int32_t desktopBytes) {
  DisplayMode mode;
  mode.requestedDepth = requestedDepth;
  if (desktopBytes == PACKED_24_BIT) {
    mode.fullscreen = true;
    mode.requestedDepth = BYTES_16_BIT;
  } else {
    mode.fullscreen = fullscreen;
  }
  // A request for 0 or 3 bytes falls back to the desktop's depth: full screen asking for 3 on a
  // 4-byte desktop gets 4.
  bool desktopDepth =
      mode.requestedDepth == 0 || mode.requestedDepth == PACKED_24_BIT;
  mode.depthBytes =
      mode.fullscreen && !desktopDepth ? mode.requestedDepth : desktopBytes;
  return mode;
}
