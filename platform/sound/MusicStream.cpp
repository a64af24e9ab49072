/*
 * Hands out a decoded sound one frame at a time from a buffer that is refilled when used up. A
 * seek empties the buffer, but a channel still holds frames it took earlier, so its restart has to
 * follow.
 */
#include "platform/sound/MusicStream.h"

namespace {
constexpr size_t DECODE_FRAMES = 2048;
}

std::unique_ptr<MusicStream> MusicStream::open(const std::string &fileName,
                                               bool loop) {
  std::unique_ptr<PcmDecoder> decoder = PcmDecoder::open(fileName);
  if (!decoder) {
    return nullptr;
  }
  return std::make_unique<MusicStream>(std::move(decoder), loop);
}

// The buffer is sized through the member, since the parameter has already been moved from.
MusicStream::MusicStream(std::unique_ptr<PcmDecoder> decoder, bool loop)
    : decoder(std::move(decoder)), loop(loop),
      buffer(DECODE_FRAMES * static_cast<size_t>(this->decoder->channels())) {}

bool MusicStream::refill() {
  bufferFrames = decoder->read(buffer.data(), DECODE_FRAMES);
  // A loop starts over once; a sound that gives nothing from its start ends
  // rather than being retried for ever.
  if (bufferFrames == 0 && loop && decoder->seek(0)) {
    bufferFrames = decoder->read(buffer.data(), DECODE_FRAMES);
  }
  nextIndex = 0;
  return bufferFrames > 0;
}

bool MusicStream::nextFrame(StereoFrame &frame) {
  if (nextIndex == bufferFrames && !refill()) {
    return false;
  }
  int channels = decoder->channels();
  // The index counts frames, not samples: in stereo, frame 3 starts at sample 6.
  const int16_t *samples = &buffer[nextIndex++ * static_cast<size_t>(channels)];
  frame.left = samples[0];
  // For mono this is sample 0 again, so both sides play the same.
  frame.right = samples[channels - 1];
  return true;
}

bool MusicStream::seek(uint64_t frame) {
  // Equal counters mean an empty buffer, which makes the next frame come from the decoder.
  bufferFrames = nextIndex = 0;
  return decoder->seek(frame);
}
