/*
 * Redirects the XDG base folders through environment variables around each test, so code that
 * resolves its files from them works inside one disposable directory, and offers helpers that
 * place and read files there byte for byte.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Points the user's data, config and state homes at a fresh temporary
// folder for each test.
class UserFolders : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart. A folder left behind
    // under the same name is removed before use.
    home = std::filesystem::temp_directory_path() /
           ("culinaro-data-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_STATE_HOME");
    std::filesystem::remove_all(home);
  }

  std::filesystem::path dataFolder() const { return home / "data/culinaro"; }
  std::filesystem::path playersFolder() const {
    return dataFolder() / "players";
  }

  static void writeText(const std::filesystem::path &path,
                        const std::string &text) {
    // An ofstream creates no missing folders, so the parents have to exist before it opens the
    // file.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string readText(const std::filesystem::path &path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  std::filesystem::path home;
};
