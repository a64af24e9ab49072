// The Ogg-to-WAV conversion: decoding a file and writing the WAV file.
#include "engine/resources/OggToWav.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Where the converted files go; removed when the run ends.
struct OutputFolder {
  OutputFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "culinaro-fuzz-XXXXXX")
            .string();
    path = mkdtemp(pattern.data());
  }
  ~OutputFolder() {
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }
  std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static FuzzInput input;
  static const OutputFolder output;
  static const std::string wavName = output.path + "/converted_new.wav";
  std::string path = input.write(data, size);
  if (path.empty()) {
    return 0;
  }
  if (std::optional<DecodedSound> sound = decodeOggFile(path)) {
    writeWavFile(wavName, path, *sound);
  }
  return 0;
}
