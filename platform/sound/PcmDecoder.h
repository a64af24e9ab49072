#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A sound file read as 16-bit PCM frames of one or two interleaved channels.
class PcmDecoder {
public:
  static constexpr int MAX_CHANNELS = 2;
  // Far above any real sound; a rate beyond it is taken as a damaged file,
  // whose resampling would stall the mixer.
  static constexpr int MAX_RATE = 384000;

  virtual ~PcmDecoder() = default;

  // A WAV or Ogg Vorbis file, told apart by its first bytes; null when the
  // file cannot be read, is malformed, has more than two channels or a rate
  // above MAX_RATE.
  static std::unique_ptr<PcmDecoder> open(const std::string &fileName);

  int channels() const { return channelCount; }
  int rate() const { return sampleRate; }

  // Fills up to frameCount frames and returns how many it filled: fewer
  // only at the end of the sound or at data that cannot be decoded.
  virtual size_t read(int16_t *frames, size_t frameCount) = 0;
  // Goes to a frame counted from the beginning.
  virtual bool seek(uint64_t frame) = 0;

protected:
  void setFormat(int channels, int rate) {
    channelCount = channels;
    sampleRate = rate;
  }

private:
  int channelCount = 0;
  int sampleRate = 0;
};
