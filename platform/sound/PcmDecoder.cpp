/*
 * Picks the decoder for a sound file by its leading bytes and hands over the open file, rewound to
 * its start.
 */
#include "platform/sound/PcmDecoder.h"

#include "platform/sound/OggDecoder.h"
#include "platform/sound/WavDecoder.h"

#include <cstring>

namespace {
constexpr size_t SIGNATURE_BYTES = 12;
}

std::unique_ptr<PcmDecoder> PcmDecoder::open(const std::string &fileName) {
  FileHandle file(std::fopen(fileName.c_str(), "rb"));
  if (!file) {
    return nullptr;
  }
  char signature[SIGNATURE_BYTES] = {};
  size_t got = std::fread(signature, 1, SIGNATURE_BYTES, file.get());
  if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
    return nullptr;
  }
  // Bytes 4 to 7 hold the RIFF size, which differs from file to file, so only the tags around it
  // are compared.
  if (got == SIGNATURE_BYTES && std::memcmp(signature, "RIFF", 4) == 0 &&
      std::memcmp(signature + 8, "WAVE", 4) == 0) {
    return WavDecoder::open(std::move(file));
  }
  if (got >= 4 && std::memcmp(signature, "OggS", 4) == 0) {
    return OggDecoder::open(std::move(file));
  }
  return nullptr;
}
