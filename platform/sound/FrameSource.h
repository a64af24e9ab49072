#pragma once

#include <cstdint>

struct StereoFrame {
  int32_t left = 0;
  int32_t right = 0;
};

// What a mixer channel plays: frames at the source's own rate, one at a
// time, until it runs out.
class FrameSource {
public:
  virtual ~FrameSource() = default;

  virtual int rate() const = 0;
  // False at the end; a looping source starts over instead.
  virtual bool nextFrame(StereoFrame &frame) = 0;
};
