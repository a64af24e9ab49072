/*
 * Turns a game mode and a level name into the path of the level's XML file, and a mode into its
 * usage-data name. levelFileName joins the parts only when levelFolder knows the mode and
 * isPlainFileName accepts the name, so otherwise the path is empty.
 */
#include "game/day/GameMode.h"

#include <array>
#include <string_view>

namespace {

constexpr const char *CAREER_FOLDER = "data/career_game_level_descriptions/";
constexpr const char *SCENARIO_FOLDER =
    "data/scenario_game_level_descriptions/";
constexpr const char *LEVEL_FILE_EXTENSION = ".xml";
constexpr const char *UNKNOWN_MODE_NAME = "Unknown";
// The NUL needs its explicit length of 1: made from the bare literal, the view would be empty, and
// an empty step is found in every name.
constexpr std::array<std::string_view, 4> PATH_STEPS = {
    "/", "\\", "..", std::string_view("\0", 1)};

bool isPlainFileName(const std::string &name) {
  if (name.empty()) {
    return false;
  }
  for (std::string_view step : PATH_STEPS) {
    if (name.find(step) != std::string::npos) {
      return false;
    }
  }
  return true;
}

} // namespace

std::string levelFolder(GameMode mode) {
  switch (mode) {
  case GameMode::Career:
    return CAREER_FOLDER;
  case GameMode::Scenario:
  case GameMode::Tutorial:
    return SCENARIO_FOLDER;
  }
  return "";
}

std::string levelFileName(GameMode mode, const std::string &levelName) {
  std::string folder = levelFolder(mode);
  if (folder.empty() || !isPlainFileName(levelName)) {
    return "";
  }
  return folder + levelName + LEVEL_FILE_EXTENSION;
}

std::string usageDataName(GameMode mode) {
  switch (mode) {
  case GameMode::Career:
    return "Career";
  case GameMode::Scenario:
    return "Scenario";
  case GameMode::Tutorial:
    return "Tutorial";
  }
  return UNKNOWN_MODE_NAME;
}
