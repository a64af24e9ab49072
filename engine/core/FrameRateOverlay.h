#pragma once

#include <string>

// Where the frame timer reports its measured rate: the display, which draws
// the lines of text it was given over the next frame it presents.
class FrameRateOverlay {
public:
  virtual ~FrameRateOverlay() = default;
  virtual bool showFps() const = 0;
  virtual void addTextLine(const std::string &line) = 0;
};
