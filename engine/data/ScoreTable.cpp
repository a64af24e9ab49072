/*
 * Keeps a list of score entries in rank order and converts it to and from a node. insert() finds
 * the place, trims the list and records the result in `lastscore`; addScore() wraps a name and
 * score in an entry and goes through it. Entries from a node are taken in the order stored,
 * without sorting, and insert() relies on that order being right.
 */
#include "engine/data/ScoreTable.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"

const TypeRecord ScoreTable::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *DESCENDING_KEY = "descending";
constexpr const char *LAST_SCORE_KEY = "lastscore";
constexpr const char *MAX_ENTRIES_KEY = "maxentries";
constexpr const char *ENTRIES_KEY = "entries";
} // namespace

ScoreTable::ScoreTable(bool descending, int32_t maxentries)
    : descending(descending), maxentries(maxentries) {}

ScoreTable::ScoreTable(Abstract *item) {
  Node &node = asNode(item);
  if (node.contains(DESCENDING_KEY)) {
    descending = node.findValue(DESCENDING_KEY).toBool();
  }
  if (node.contains(LAST_SCORE_KEY)) {
    lastscore = node.findValue(LAST_SCORE_KEY).toInt();
  }
  // Unlike the two values above, the limit is read without a check for its presence, so the
  // member's default does not apply here.
  maxentries = node.findValue(MAX_ENTRIES_KEY).toInt();
  if (!node.contains(ENTRIES_KEY)) {
    return;
  }
  ClassRegistry &registry = ClassRegistry::instance();
  for (const RefPtr<Abstract> &child : node.findVector(ENTRIES_KEY).children) {
    RefPtr<RefCounted> made =
        registry.createKindFromNode(child.get(), &HighScoreEntry::typeRecord);
    if (made) {
      entries.emplace_back(static_cast<HighScoreEntry *>(made.get()));
    }
  }
}

void ScoreTable::writeTo(Node &node) const {
  node.setBoolean(DESCENDING_KEY, descending, false);
  node.add(Value::makeInteger(MAX_ENTRIES_KEY, maxentries, true));
  node.add(Value::makeInteger(LAST_SCORE_KEY, lastscore, true));
  if (entries.empty()) {
    return;
  }
  RefPtr<Vector> list(new Vector(ENTRIES_KEY));
  for (const RefPtr<HighScoreEntry> &entry : entries) {
    RefPtr<Node> line(new Node("", ""));
    // The node starts without a type; the entry's writeTo() sets it, and reading needs it to
    // choose the class.
    entry->writeTo(*line);
    list->add(line.get());
  }
  node.add(list.get());
}

int32_t ScoreTable::insert(HighScoreEntry *entry) {
  RefPtr<HighScoreEntry> held(entry);
  int32_t count = static_cast<int32_t>(entries.size());
  for (int32_t index = 0; index < count; ++index) {
    int32_t placed = entries[static_cast<size_t>(index)]->score;
    // The comparison is strict, so a new score goes after equal ones. In a full descending table
    // of 90, 70, 50 with a limit of 3, a new 70 passes 90 and 70, goes in at index 2 and pushes
    // out 50; a new 50 finds no lower score and returns -1.
    bool ranksBelow =
        descending ? placed < entry->score : placed > entry->score;
    if (ranksBelow) {
      entries.insert(entries.begin() + index, held);
      if (static_cast<int32_t>(entries.size()) > maxentries) {
        entries.pop_back();
      }
      lastscore = index;
      return index;
    }
  }
  if (count >= maxentries) {
    lastscore = -1;
    return -1;
  }
  entries.push_back(held);
  lastscore = count;
  return count;
}

int32_t ScoreTable::addScore(const std::string &playerName, int32_t score) {
  return insert(new HighScoreEntry(playerName, score));
}
