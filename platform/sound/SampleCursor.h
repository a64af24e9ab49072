/*
 * Steps frame by frame through a sample it does not own; start must come before the other calls,
 * as the pointer begins null.
 */
#pragma once

#include "platform/sound/FrameSource.h"
#include "platform/sound/PcmSample.h"

#include <cstddef>

// One channel's place in a sample that several channels may play at once.
class SampleCursor : public FrameSource {
public:
  void start(const PcmSample *sample) {
    this->sample = sample;
    // Copied, so a later change to the sample's flag leaves this playback alone.
    loop = sample->loop;
    index = 0;
  }

  int rate() const override { return sample->rate(); }

  bool nextFrame(StereoFrame &frame) override {
    if (index == sample->frameCount()) {
      if (!loop) {
        return false;
      }
      index = 0;
    }
    const int16_t *samples = sample->frame(index++);
    frame.left = samples[0];
    // For mono this is index 0 again.
    frame.right = samples[sample->channels() - 1];
    return true;
  }

private:
  const PcmSample *sample = nullptr;
  bool loop = false;
  size_t index = 0;
};
