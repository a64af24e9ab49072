/*
 * Finds the program's own folder and the per-user folders. The per-user paths are built in layers:
 * an environment variable or a default below the home folder gives the base, and the game's folder
 * name is appended to it. Nothing is cached or created here, so each call reads the environment
 * afresh.
 */
#include "platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

// Falls back from an absolute HOME to the password database entry of the real user, then to /tmp,
// so the result is never empty through a missing variable.
std::string homeFolder() {
  const char *home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return home;
  }
  if (const passwd *entry = getpwuid(getuid());
      entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/tmp";
}

std::string xdgHome(const char *variable, const char *defaultBelowHome) {
  const char *value = std::getenv(variable);
  // Relative values are invalid by the XDG rules and are ignored.
  if (value != nullptr && value[0] == '/') {
    return value;
  }
  return homeFolder() + "/" + defaultBelowHome;
}

} // namespace

std::string programFolder() {
  std::error_code error;
  // On Linux this link names the running executable, so the result does not depend on the
  // directory the program was started from. If the link cannot be read, the current directory
  // stands in.
  std::filesystem::path executable =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    return std::filesystem::current_path(error).string();
  }
  return executable.parent_path().string();
}

std::string userDataHome() { return xdgHome("XDG_DATA_HOME", ".local/share"); }

std::string userConfigHome() { return xdgHome("XDG_CONFIG_HOME", ".config"); }

std::string userStateHome() {
  return xdgHome("XDG_STATE_HOME", ".local/state");
}

std::string userDataFolder() {
  return userDataHome() + "/" + GAME_FOLDER_NAME;
}

std::string userConfigFolder() {
  return userConfigHome() + "/" + GAME_FOLDER_NAME;
}

std::string userStateFolder() {
  return userStateHome() + "/" + GAME_FOLDER_NAME;
}
