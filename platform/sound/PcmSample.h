#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound decoded whole into memory, one or two interleaved channels.
class PcmSample {
public:
  // Null when the file cannot be decoded or holds no frames.
  static std::unique_ptr<PcmSample> load(const std::string &fileName);

  PcmSample(int channels, int rate, std::vector<int16_t> samples);

  int channels() const { return channelCount; }
  int rate() const { return sampleRate; }
  size_t frameCount() const {
    return samples.size() / static_cast<size_t>(channelCount);
  }
  const int16_t *frame(size_t index) const {
    return &samples[index * static_cast<size_t>(channelCount)];
  }

  // Read when a channel starts playing the sample.
  bool loop = false;

private:
  int channelCount;
  int sampleRate;
  std::vector<int16_t> samples;
};
