/*
 * Drives the tasks once per tick: it waits until the minimum frame time has passed, updates the
 * measured rate and passes on the clamped elapsed time. The global instance is null until create
 * is called.
 */
#include "engine/core/FrameTimer.h"

#include <cstdio>
#include <utility>

const TypeRecord FrameTimer::typeRecord{&TaskScheduler::typeRecord};

namespace {
FrameTimer *frameTimer = nullptr;
}

FrameTimer::FrameTimer(FrameClock &clock) : clock(clock) {
  now = lastTick = fpsTime = clock.now();
}

void FrameTimer::create() {
  frameTimer = new FrameTimer;
  frameTimer->addRef();
}

FrameTimer *FrameTimer::instance() { return frameTimer; }

void FrameTimer::releaseInstance() {
  if (frameTimer != nullptr) {
    std::exchange(frameTimer, nullptr)->release();
  }
}

void FrameTimer::setFrameRate(int32_t framesPerSecond) {
  if (framesPerSecond <= 0) {
    return;
  }
  frameRate = framesPerSecond;
  // Whole milliseconds: 50 gives 20 ms, 60 gives 16 ms, and rates above 1000 give 0, which means
  // no wait.
  setMinimumFrameTime(1000 / static_cast<uint32_t>(framesPerSecond));
}

void FrameTimer::setMinimumFrameTime(uint32_t milliseconds) {
  minFrameTime = milliseconds;
  frameCount = fpsFrames = 0;
  fps = 0;
  now = lastTick = fpsTime = clock.now();
}

void FrameTimer::tick() {
  clock.beginFrame();
  if (overlay != nullptr && overlay->showFps()) {
    if (fpsInterval == 0) {
      fpsInterval = FPS_INTERVAL_MS;
    }
    char line[32];
    std::snprintf(line, sizeof line, "FPS: %d", fps);
    overlay->addTextLine(line);
  }
  now = clock.now();
  // Unsigned subtraction stays right when the millisecond counter wraps past zero.
  uint32_t elapsed = now - lastTick;
  if (elapsed < minFrameTime) {
    clock.sleep(minFrameTime - elapsed);
    now = clock.now();
    elapsed = now - lastTick;
  }
  if (elapsed > MAX_ELAPSED_MS) {
    elapsed = MAX_ELAPSED_MS;
  }
  frameCount += 1;
  if (fpsInterval > 0 && now - fpsTime >= fpsInterval) {
    // With 51 frames in 1020 ms this gives 50.
    fps = static_cast<int32_t>((frameCount - fpsFrames) *
                               (1000.0 / (now - fpsTime)));
    fpsFrames = frameCount;
    fpsTime = now;
  }
  runFrame(elapsed);
  // This time was taken before the tasks ran, so their running time counts towards the next
  // frame's wait.
  lastTick = now;
  clock.endFrame();
}
