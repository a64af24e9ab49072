#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/data/ScoreTable.h"

#include <string>
#include <unordered_map>

class Node;

// The named score tables, kept in players/scores.xml under the user's data
// folder.
class HighScoreTables : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static void create();
  static HighScoreTables *instance();
  static void releaseInstance();

  static std::string scoresPath();

  // Null when there is no table of that name.
  ScoreTable *getTable(const std::string &name) const;
  void setTable(const std::string &name, ScoreTable *table);
  void clearAllEntries();

  void load();
  // False when the file could not be written. The players folder must
  // exist: the player list, saved first, makes it.
  bool save() const;
  virtual void readFrom(const Node &node);
  virtual void writeTo(Node &node) const;

  std::unordered_map<std::string, RefPtr<ScoreTable>> tables;
};
