#pragma once

#include "platform/sound/PcmDecoder.h"

#include <tremor/ivorbisfile.h>

// An Ogg Vorbis file decoded with Tremor as it plays. Every link of a
// chained file must have the first link's channels and rate.
class OggDecoder : public PcmDecoder {
public:
  static std::unique_ptr<OggDecoder> open(FileHandle file);
  ~OggDecoder() override;

  size_t read(int16_t *frames, size_t frameCount) override;
  bool seek(uint64_t frame) override;

private:
  explicit OggDecoder(FileHandle file) : file(std::move(file)) {}

  FileHandle file;
  OggVorbis_File vorbis{};
  bool opened = false;
};
