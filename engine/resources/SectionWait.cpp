#include "engine/resources/SectionWait.h"

#include "engine/resources/ResourceManager.h"
#include "platform/Clock.h"
#include "platform/MessageQueue.h"

namespace {

constexpr uint32_t POLL_MS = 10;

// Handles what waits in the queue; false, with the quit message posted
// again, when the program is to quit.
bool handleWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int32_t>(message.wParam));
      return false;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return true;
}

} // namespace

SectionWait waitForRequestedSections(uint32_t limitMilliseconds) {
  ResourceManager *manager = ResourceManager::instance();
  uint32_t start = timeGetTime();
  while (handleWaitingMessages()) {
    if (manager->loadingEnabled && !manager->requestsPending()) {
      return SectionWait::LOADED;
    }
    if (timeGetTime() - start >= limitMilliseconds) {
      return SectionWait::GAVE_UP;
    }
    Sleep(POLL_MS);
  }
  return SectionWait::QUIT;
}
