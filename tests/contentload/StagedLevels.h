#pragma once

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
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
      levels.push_back({entry.path().stem().string(), document});
    }
  }
  return levels;
}
