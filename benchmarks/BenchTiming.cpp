/*
 * Keeps the work on one core, discards five warm-up runs and times each later run by itself on the
 * steady clock, so the statistics see single runs and not an average.
 */
#include "benchmarks/BenchTiming.h"

#include <sched.h>

#include <chrono>
#include <vector>

namespace {

constexpr int32_t WARM_UP_RUNS = 5;

} // namespace

int32_t pinToOneCore() {
  int32_t core = sched_getcpu();
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  return sched_setaffinity(0, sizeof set, &set) == 0 ? core : -1;
}

FrameStatistics timeRuns(int32_t runs, const std::function<void()> &work) {
  for (int32_t i = 0; i < WARM_UP_RUNS; ++i) {
    work();
  }
  std::vector<double> times;
  // Reserved so that no reallocation falls between the timed runs.
  times.reserve(static_cast<size_t>(runs));
  for (int32_t i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    work();
    auto end = std::chrono::steady_clock::now();
    times.push_back(
        std::chrono::duration<double, std::micro>(end - start).count());
  }
  return FrameStatistics::of(std::move(times));
}
