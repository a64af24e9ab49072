#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/data/HighScoreEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;
class Node;

// A bounded list of scores, best first, that remembers where the last
// score went so that a screen can mark it.
class ScoreTable : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ScoreTable(bool descending, int32_t maxentries);
  explicit ScoreTable(Abstract *item);

  virtual void writeTo(Node &node) const;
  // The entry's index, or -1 when it ranks below a full table.
  int32_t insert(HighScoreEntry *entry);
  int32_t addScore(const std::string &playerName, int32_t score);

  std::vector<RefPtr<HighScoreEntry>> entries;
  bool descending = true;
  int32_t lastscore = -1;
  int32_t maxentries = -1;
};
