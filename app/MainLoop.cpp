/*
 * Looks up the display and the frame timer anew on each pass, so a missing display simply puts the
 * loop to sleep between messages.
 */
#include "app/MainLoop.h"

#include "engine/core/FrameTimer.h"
#include "engine/platform/Display.h"
#include "platform/Clock.h"
#include "platform/MessageQueue.h"

namespace {
constexpr uint32_t INACTIVE_POLL_MS = 1;
}

int32_t runMainLoop() {
  MSG message;
  while (message.message != WM_QUIT) {
    // The quit message is dispatched like the others before the loop condition sees it.
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    } else if (Display *display = Display::instance();
               display == nullptr || display->isInactive()) {
      Sleep(INACTIVE_POLL_MS);
    } else if (FrameTimer *frameTimer = FrameTimer::instance()) {
      frameTimer->tick();
    }
  }
  return static_cast<int32_t>(message.wParam);
}
