/*
 * Converts a player name and score to and from a node. The static registration ties CLASS_NAME to
 * this class, and writeTo() stores that same name as the node's type, which is how a saved entry
 * can be made again through the class registry.
 */
#include "engine/data/HighScoreEntry.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"

#include <utility>

const TypeRecord HighScoreEntry::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *PLAYER_NAME_KEY = "playername";
constexpr const char *SCORE_KEY = "scorevalue";

const ClassRegistration registration(HighScoreEntry::CLASS_NAME,
                                     createDescribed<HighScoreEntry>,
                                     &HighScoreEntry::typeRecord);
} // namespace

HighScoreEntry::HighScoreEntry(std::string playername, int32_t score)
    : playername(std::move(playername)), score(score) {}

HighScoreEntry::HighScoreEntry(Abstract *item) {
  Node &node = asNode(item);
  playername = node.findValue(PLAYER_NAME_KEY).toString();
  score = node.findValue(SCORE_KEY).toInt();
}

void HighScoreEntry::writeTo(Node &node) const {
  node.typeName = CLASS_NAME;
  node.add(Value::makeInteger(SCORE_KEY, score, true));
  node.add(Value::makeString(PLAYER_NAME_KEY, playername, true));
}

// Compares scores only: entries with equal scores are lessOrEqual in both directions, whatever
// their player names.
bool HighScoreEntry::lessOrEqual(const HighScoreEntry &other) const {
  return score <= other.score;
}
