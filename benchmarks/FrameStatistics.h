#pragma once

#include <vector>

// Median and 99th percentile of frame times in microseconds.
struct FrameStatistics {
  double median = 0.0;
  double percentile99 = 0.0;

  static FrameStatistics of(std::vector<double> microseconds);
};
