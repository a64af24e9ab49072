#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An Ogg Vorbis stream decoded to 16-bit PCM. `byteCount` is what the
// stream's length promises; `samples` holds what actually decoded, which a
// damaged stream may leave short.
struct DecodedSound {
  int32_t channels = 0;
  int32_t rate = 0;
  uint32_t byteCount = 0;
  std::vector<uint8_t> samples;

  int32_t blockAlignment() const { return channels * 2; }
};

// Nothing when the file cannot be opened or is not a Vorbis stream that
// could hold the length it declares.
std::optional<DecodedSound> decodeOggFile(const std::string &oggFileName);

// Writes the converted sound file: "fmt ", "dep " (carrying the Ogg file's
// last-write time) and "data" chunks; a short decode is filled up with
// silence. The file appears under its name only once complete.
bool writeWavFile(const std::string &wavName, const std::string &oggFileName,
                  const DecodedSound &sound);
