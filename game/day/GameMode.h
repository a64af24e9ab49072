#pragma once

#include <cstdint>
#include <string>

// What kind of game runs. The values are stored and reported, so they keep
// their numbers; a value outside the three is possible and means no mode.
enum class GameMode : int32_t { Career = 0, Scenario = 1, Tutorial = 2 };

// The folder of the mode's level files ("data/..._level_descriptions/");
// empty for a value outside the three.
std::string levelFolder(GameMode mode);
// The folder, the level name and ".xml". Empty when the mode has no folder
// or the name is not a plain file name (empty, or holding a path step): a
// name may come from a profile, and must not reach outside the folder.
std::string levelFileName(GameMode mode, const std::string &levelName);
// The mode's name in the usage data; "Unknown" for a value outside the three.
std::string usageDataName(GameMode mode);
