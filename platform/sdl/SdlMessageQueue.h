#pragma once

#include "platform/WindowTypes.h"
#include "platform/sdl/SdlEventTranslator.h"

#include <cstdint>
#include <deque>
#include <vector>

// The one message queue: SDL's events, translated as the queue is polled,
// and posted messages, in arrival order. Paint requests and the quit message
// wait until nothing else is queued.
class SdlMessageQueue {
public:
  static SdlMessageQueue &instance();

  bool take(MSG &message);
  void post(const MSG &message);
  // Queued ahead of everything else: the next message taken.
  void postNext(const MSG &message);
  void postPaint(HWND window);
  void postQuit(int32_t exitCode);

private:
  void pumpEvents();

  std::deque<MSG> messages;
  std::vector<HWND> windowsToPaint;
  SdlEventTranslator translator;
  bool quitPosted = false;
  int32_t quitCode = 0;
};
