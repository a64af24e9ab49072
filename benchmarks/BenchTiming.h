#pragma once

#include "benchmarks/FrameStatistics.h"

#include <cstdint>
#include <functional>

// Pins the program to the processor it runs on, so that every figure
// comes from one core; returns that core, or -1 when it could not.
int32_t pinToOneCore();
// Times `runs` calls of `work` after a few unmeasured ones, in microseconds.
FrameStatistics timeRuns(int32_t runs, const std::function<void()> &work);
