/*
 * Holds the named score tables and moves them between memory and their file. On loading, each
 * element of the "scoretables" vector becomes a table under the element's own name; saving builds
 * the same structure from the map and writes it. The map holds a reference to each table, so a
 * pointer from getTable() lasts only while the table stays in the map or the caller holds a
 * reference too.
 */
#include "engine/data/HighScoreTables.h"

#include "engine/core/Document.h"
#include "engine/data/PlayerManager.h"
#include "engine/data/UnreadableFile.h"

#include <cstdio>
#include <utility>

const TypeRecord HighScoreTables::typeRecord{&RefCounted::typeRecord};

namespace {

constexpr const char *SCORES_FILE_NAME = "scores.xml";
constexpr const char *TABLES_NODE_NAME = "highscoretables";
constexpr const char *TABLES_NODE_TYPE = "HighScoreTables";
constexpr const char *TABLES_KEY = "scoretables";
constexpr const char *TABLE_TYPE = "ScoreTable";

HighScoreTables *highScoreTables = nullptr;

} // namespace

void HighScoreTables::create() {
  highScoreTables = new HighScoreTables;
  highScoreTables->addRef();
}

HighScoreTables *HighScoreTables::instance() { return highScoreTables; }

void HighScoreTables::releaseInstance() {
  if (highScoreTables != nullptr) {
    // The global is cleared before the release, so instance() already returns null if this release
    // destroys the object.
    std::exchange(highScoreTables, nullptr)->release();
  }
}

std::string HighScoreTables::scoresPath() {
  return PlayerManager::playersFolder() + "/" + SCORES_FILE_NAME;
}

ScoreTable *HighScoreTables::getTable(const std::string &name) const {
  auto found = tables.find(name);
  return found == tables.end() ? nullptr : found->second.get();
}

void HighScoreTables::setTable(const std::string &name, ScoreTable *table) {
  // A table already under this name is replaced and loses the map's reference. When a file lists a
  // name twice, the later element therefore wins.
  tables[name] = table;
}

void HighScoreTables::clearAllEntries() {
  for (auto &[name, table] : tables) {
    table->entries.clear();
  }
}

void HighScoreTables::load() {
  Document document("");
  document.readMode = PlayerManager::playerFilesReadMode();
  // The tables of an unreadable file that did parse are kept; the file is
  // set aside, so the next save cannot drop the scores it still holds.
  if (readUserFile(document, scoresPath()) == UserFileRead::ABSENT) {
    return;
  }
  readFrom(document.findNode(TABLES_NODE_NAME));
}

bool HighScoreTables::save() const {
  Document document("");
  document.savePath = scoresPath();
  RefPtr<Node> node(new Node(TABLES_NODE_NAME, TABLES_NODE_TYPE));
  writeTo(*node);
  document.add(node.get());
  if (!document.save()) {
    std::fprintf(stderr, "could not save the high scores %s\n",
                 document.savePath.c_str());
    return false;
  }
  return true;
}

void HighScoreTables::readFrom(const Node &node) {
  // Without a list the present tables stay as they are. With one, tables of the same name are
  // replaced and those the file does not mention remain.
  if (!node.contains(TABLES_KEY)) {
    return;
  }
  for (const RefPtr<Abstract> &entry : node.findVector(TABLES_KEY).children) {
    // Only elements can describe a table; anything else would be stored
    // under a dummy's name.
    if (entry->kind != Abstract::KIND_NODE) {
      continue;
    }
    setTable(entry->name, new ScoreTable(entry.get()));
  }
}

void HighScoreTables::writeTo(Node &node) const {
  RefPtr<Vector> list(new Vector(TABLES_KEY));
  // The map is unordered, so the order of the elements is not fixed; reading goes by name and does
  // not depend on it.
  for (const auto &[name, table] : tables) {
    RefPtr<Node> entry(new Node(name, TABLE_TYPE));
    table->writeTo(*entry);
    list->add(entry.get());
  }
  node.add(list.get());
}
