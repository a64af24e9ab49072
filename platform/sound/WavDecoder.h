#pragma once

#include "platform/sound/PcmDecoder.h"

#include <vector>

// Uncompressed 8- or 16-bit PCM in a RIFF WAVE file, read from the file as
// it plays. A data chunk that claims more bytes than the file holds ends at
// the end of the file.
class WavDecoder : public PcmDecoder {
public:
  // Null unless the file holds a PCM format chunk and a data chunk with at
  // least one frame.
  static std::unique_ptr<WavDecoder> open(FileHandle file);

  size_t read(int16_t *frames, size_t frameCount) override;
  bool seek(uint64_t frame) override;

private:
  WavDecoder(FileHandle file, int channels, int rate, int bitsPerSample,
             long dataStart, uint64_t frameCount);

  FileHandle file;
  int bytesPerSample;
  long dataStart;
  uint64_t frameCount;
  uint64_t position = 0;
  std::vector<uint8_t> bytes;
};
