#pragma once

#include <string>

// Prepares an empty log folder, the game's own below the user's state
// folder, at start-up. Nothing writes log lines into it yet, so the named
// mutex that would guard them is left out.
class LogFile {
public:
  static constexpr const char *FOLDER_NAME = "log";

  // Empties `folder` (removing symbolic links inside it, never what they
  // point at) and creates it again.
  explicit LogFile(const std::string &folder);

  // The one log object, built by the first call.
  static LogFile &instance();
  static std::string logFolder();

  std::string folder;
};
