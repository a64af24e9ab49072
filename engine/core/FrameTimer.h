#pragma once

#include "engine/core/FrameClock.h"
#include "engine/core/FrameRateOverlay.h"
#include "engine/core/TaskScheduler.h"

#include <cstdint>

// The program's one scheduler: it waits out the rest of the minimum frame
// time, measures the frame rate and runs every task with the elapsed time,
// clamped so that a stall never makes animations jump.
class FrameTimer : public TaskScheduler {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr uint32_t MAX_ELAPSED_MS = 100;
  static constexpr uint32_t FPS_INTERVAL_MS = 1000;

  explicit FrameTimer(FrameClock &clock = FrameClock::system());

  static void create();
  static FrameTimer *instance();
  static void releaseInstance();

  // A rate of 0 would divide by zero; it keeps the rate already set.
  void setFrameRate(int32_t framesPerSecond);
  // The shortest frame `tick` lets pass; the counters start again from now.
  void setMinimumFrameTime(uint32_t milliseconds);
  void tick();

  void setOverlay(FrameRateOverlay *overlay) { this->overlay = overlay; }

  int32_t fps = 0;
  int32_t frameRate = 50;
  uint32_t frameCount = 0;
  uint32_t now = 0;
  uint32_t lastTick = 0;
  uint32_t fpsInterval = 0;
  uint32_t fpsTime = 0;
  uint32_t fpsFrames = 0;
  uint32_t minFrameTime = 1000 / 50;

private:
  FrameClock &clock;
  FrameRateOverlay *overlay = nullptr;
};
