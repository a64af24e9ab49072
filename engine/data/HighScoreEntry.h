/*
 * Declares a reference-counted pair of player name and score that can be built from values or from
 * a document node, written back to a node, and compared by score.
 */
#pragma once

#include "engine/core/RefCounted.h"

#include <cstdint>
#include <string>

class Abstract;
class Node;

// One line of a score table.
class HighScoreEntry : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "HighScoreEntry";

  HighScoreEntry(std::string playername, int32_t score);
  explicit HighScoreEntry(Abstract *item);

  virtual void writeTo(Node &node) const;
  virtual bool lessOrEqual(const HighScoreEntry &other) const;

  std::string playername;
  int32_t score = 0;
};
