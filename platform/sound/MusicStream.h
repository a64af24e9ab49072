#pragma once

#include "platform/sound/FrameSource.h"
#include "platform/sound/PcmDecoder.h"

#include <memory>
#include <string>
#include <vector>

// A sound decoded piece by piece while it plays, from the mixing thread.
class MusicStream : public FrameSource {
public:
  static constexpr int NO_CHANNEL = -1;

  // Null when the file cannot be decoded.
  static std::unique_ptr<MusicStream> open(const std::string &fileName,
                                           bool loop);

  MusicStream(std::unique_ptr<PcmDecoder> decoder, bool loop);

  int rate() const override { return decoder->rate(); }
  bool nextFrame(StereoFrame &frame) override;
  bool seek(uint64_t frame);

  // The channel number the stream plays on, NO_CHANNEL while it does not.
  int channel = NO_CHANNEL;

private:
  bool refill();

  std::unique_ptr<PcmDecoder> decoder;
  bool loop;
  std::vector<int16_t> buffer;
  size_t bufferFrames = 0;
  size_t nextIndex = 0;
};
