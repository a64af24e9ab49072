#pragma once

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"
#include "game/day/GameMode.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A level file of the staged content, read whole.
struct StagedLevel {
  std::string name;
  RefPtr<Document> document;
  // The mode its folder is played in.
  GameMode mode = GameMode::Career;
  Node &node() const { return document->findNode(name); }
};

// Every level file of the career and scenario folders.
inline std::vector<StagedLevel> stagedLevels() {
  std::vector<StagedLevel> levels;
  for (GameMode mode : {GameMode::Career, GameMode::Scenario}) {
    std::filesystem::path folder = resolveDataPath(levelFolder(mode));
    if (!std::filesystem::is_directory(folder)) {
      continue;
    }
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".xml") {
        continue;
      }
      RefPtr<Document> document(new Document(""));
      EXPECT_TRUE(document->loadFile(entry.path().string())) << entry.path();
      levels.push_back({entry.path().stem().string(), document, mode});
    }
  }
  return levels;
}

// What a level file is to the game: a city of the career list, the table
// city of the cheat word, a scenario of the scenario list, the tutorial, or
// the level the tests build their days from. Unknown: no map starts it.
enum class LevelRole {
  City,
  TableCity,
  Scenario,
  Tutorial,
  TestLevel,
  Unknown
};

inline constexpr const char *TABLE_CITY_LEVEL = "TABLECITY";
inline constexpr const char *TUTORIAL_LEVEL = "TUTORIAL";
inline constexpr const char *TEST_LEVEL = "SAMPLE";

inline bool listedIn(const char *list, const std::string &name) {
  RefPtr<Vector> entries = Properties::instance()->getVector(list);
  if (!entries) {
    return false;
  }
  for (const RefPtr<Abstract> &entry : entries->children) {
    if (entry->name == name) {
      return true;
    }
  }
  return false;
}

inline LevelRole roleOf(const StagedLevel &level) {
  if (level.mode == GameMode::Career) {
    if (listedIn("career_descriptions", level.name)) {
      return LevelRole::City;
    }
    return level.name == TABLE_CITY_LEVEL ? LevelRole::TableCity
                                          : LevelRole::Unknown;
  }
  if (listedIn("scenario_descriptions", level.name)) {
    return LevelRole::Scenario;
  }
  if (level.name == TUTORIAL_LEVEL) {
    return LevelRole::Tutorial;
  }
  return level.name == TEST_LEVEL ? LevelRole::TestLevel : LevelRole::Unknown;
}

// The mode a level's days are played in.
inline GameMode playedMode(const StagedLevel &level) {
  return roleOf(level) == LevelRole::Tutorial ? GameMode::Tutorial : level.mode;
}

// The staged levels a player can start, without the tests' own.
inline std::vector<StagedLevel> shippedLevels() {
  std::vector<StagedLevel> shipped;
  for (StagedLevel &level : stagedLevels()) {
    if (roleOf(level) != LevelRole::TestLevel) {
      shipped.push_back(std::move(level));
    }
  }
  return shipped;
}
