/*
 * Sorts its own copy of the frame times, then reads the median and the nearest-rank 99th
 * percentile by index; empty input leaves both at zero.
 */
#include "benchmarks/FrameStatistics.h"

#include <algorithm>
#include <cmath>

FrameStatistics FrameStatistics::of(std::vector<double> microseconds) {
  FrameStatistics statistics;
  if (microseconds.empty()) {
    return statistics;
  }
  std::sort(microseconds.begin(), microseconds.end());
  size_t count = microseconds.size();
  statistics.median =
      count % 2 == 1
          ? microseconds[count / 2]
          : (microseconds[count / 2 - 1] + microseconds[count / 2]) / 2.0;
  // Ten samples give rank 10, index 9: the largest.
  auto rank = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(count)));
  statistics.percentile99 =
      microseconds[std::min(count, std::max<size_t>(rank, 1)) - 1];
  return statistics;
}
