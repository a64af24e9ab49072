/*
 * Decodes a whole sound into one vector, block by block, until the decoder returns a short block.
 */
#include "platform/sound/PcmSample.h"

#include "platform/sound/PcmDecoder.h"

namespace {
constexpr size_t READ_FRAMES = 4096;
}

std::unique_ptr<PcmSample> PcmSample::load(const std::string &fileName) {
  std::unique_ptr<PcmDecoder> decoder = PcmDecoder::open(fileName);
  if (!decoder) {
    return nullptr;
  }
  size_t channels = static_cast<size_t>(decoder->channels());
  std::vector<int16_t> samples;
  size_t got = 0;
  do {
    size_t filled = samples.size();
    // Grows by a full block, then trims to what was read: 5000 stereo frames take the size to
    // 8192, 16384 and back to 10000.
    samples.resize(filled + READ_FRAMES * channels);
    got = decoder->read(samples.data() + filled, READ_FRAMES);
    samples.resize(filled + got * channels);
  } while (got == READ_FRAMES);
  if (samples.empty()) {
    return nullptr;
  }
  return std::make_unique<PcmSample>(decoder->channels(), decoder->rate(),
                                     std::move(samples));
}

PcmSample::PcmSample(int channels, int rate, std::vector<int16_t> samples)
    : channelCount(channels), sampleRate(rate), samples(std::move(samples)) {}
