#include "platform/sdl/SdlMessageQueue.h"

#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <algorithm>

SdlMessageQueue &SdlMessageQueue::instance() {
  static SdlMessageQueue queue;
  return queue;
}

void SdlMessageQueue::pumpEvents() {
  if (!ensureSdlVideo()) {
    return;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      // Only a termination signal reports a quit (the window's close button
      // arrives as WM_CLOSE): the program ends through its usual shutdown.
      postQuit(0);
      continue;
    }
    for (const MSG &message : translator.translate(event)) {
      if (message.message == WM_PAINT) {
        postPaint(message.hwnd);
      } else {
        messages.push_back(message);
      }
    }
  }
}

bool SdlMessageQueue::take(MSG &message) {
  pumpEvents();
  if (!messages.empty()) {
    message = messages.front();
    messages.pop_front();
    return true;
  }
  if (!windowsToPaint.empty()) {
    message = {windowsToPaint.front(), WM_PAINT, 0, 0};
    windowsToPaint.erase(windowsToPaint.begin());
    return true;
  }
  if (quitPosted) {
    quitPosted = false;
    message = {nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0};
    return true;
  }
  return false;
}

void SdlMessageQueue::post(const MSG &message) { messages.push_back(message); }

void SdlMessageQueue::postNext(const MSG &message) {
  messages.push_front(message);
}

void SdlMessageQueue::postPaint(HWND window) {
  if (std::find(windowsToPaint.begin(), windowsToPaint.end(), window) ==
      windowsToPaint.end()) {
    windowsToPaint.push_back(window);
  }
}

void SdlMessageQueue::postQuit(int32_t exitCode) {
  // A failure's code outlives a quit posted with 0 before or after it.
  if (!quitPosted || quitCode == 0) {
    quitCode = exitCode;
  }
  quitPosted = true;
}
