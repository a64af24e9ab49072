#pragma once

#include "platform/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder per test, made the data folder while the test runs, so
// that tests running in parallel processes never share files.
class TemporaryFolder {
public:
  TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "culinaro-test-XXXXXX")
            .string();
    path = mkdtemp(pattern.data());
    setDataFolder(path);
  }
  ~TemporaryFolder() {
    setDataFolder("");
    std::error_code error;
    std::filesystem::remove_all(path, error);
  }

  std::string file(const std::string &name) const { return path + "/" + name; }

  void write(const std::string &name, const std::string &bytes) const {
    std::filesystem::path target = file(name);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
  }
  void write(const std::string &name, const std::vector<uint8_t> &bytes) const {
    write(name, std::string(bytes.begin(), bytes.end()));
  }
  std::string read(const std::string &name) const {
    std::ifstream stream(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
  }

  std::string path;
};
