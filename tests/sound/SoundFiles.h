#pragma once

#include "platform/Folders.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Sound files made at test time in a folder of their own.
class SoundFiles {
public:
  SoundFiles() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sound-test-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~SoundFiles() { std::filesystem::remove_all(folder); }

  std::string path(const std::string &name) const {
    return (folder / name).string();
  }

  std::string write(const std::string &name, const std::string &bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }

  // A PCM WAV file with a chunk before the data that readers must skip, as
  // the files converted from Ogg have.
  static std::string wavBytes(int channels, int rate,
                              const std::vector<int16_t> &samples,
                              int bits = 16) {
    std::string data;
    for (int16_t sample : samples) {
      if (bits == 8) {
        data += static_cast<char>((sample >> 8) + 128);
      } else {
        appendLe(data, static_cast<uint16_t>(sample), 2);
      }
    }
    int blockAlign = channels * bits / 8;
    std::string bytes = "RIFF";
    appendLe(bytes, static_cast<uint32_t>(4 + 24 + 22 + 8 + data.size()), 4);
    bytes += "WAVEfmt ";
    appendLe(bytes, 16, 4);
    appendLe(bytes, 1, 2);
    appendLe(bytes, static_cast<uint32_t>(channels), 2);
    appendLe(bytes, static_cast<uint32_t>(rate), 4);
    appendLe(bytes, static_cast<uint32_t>(rate * blockAlign), 4);
    appendLe(bytes, static_cast<uint32_t>(blockAlign), 2);
    appendLe(bytes, static_cast<uint32_t>(bits), 2);
    bytes += "dep ";
    appendLe(bytes, 14, 4);
    bytes += std::string("\x04\x00test", 6) + std::string(8, '\0');
    bytes += "data";
    appendLe(bytes, static_cast<uint32_t>(data.size()), 4);
    return bytes + data;
  }

  std::string wav(const std::string &name, int channels, int rate,
                  const std::vector<int16_t> &samples) const {
    return write(name, wavBytes(channels, rate, samples));
  }

  // A tone at half the full scale, the same on every channel, written by
  // the encoder program beside the tests.
  std::string ogg(const std::string &name, int channels, int rate,
                  int frames) const {
    std::string command = programFolder() + "/make_test_ogg " + path(name) +
                          " " + std::to_string(frames) + " " +
                          std::to_string(channels) + " " + std::to_string(rate);
    return std::system(command.c_str()) == 0 ? path(name) : std::string();
  }

private:
  static void appendLe(std::string &bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
  }

  std::filesystem::path folder;
};
