#include "testtools/bot/SavedFiles.h"

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/DataGathering.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/data/UnreadableFile.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SystemInfo.h"
#include "engine/resources/WholeFile.h"
#include "game/screens/CulinaroSettings.h"
#include "tests/support/ProfileState.h"

#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace {

constexpr const char *LIST_NODE = "players";
constexpr const char *LIST_TYPE = "Players";
constexpr const char *PLAYER_NODE = "player";
constexpr const char *PLAYER_TYPE = "Player";
constexpr const char *SCORES_NODE = "highscoretables";
constexpr const char *SCORE_TABLE_TYPE = "ScoreTable";
constexpr const char *USAGE_NODE = "DataGathering";
constexpr const char *SESSIONS = "PlayingSessions";
constexpr const char *SESSION_KEYS[] = {"StartTime", "EndTime", "GameMode"};
constexpr const char *USAGE_SCRATCH_SUFFIX = ".check";
// A load while the game runs finds the crash flag of a running game and
// starts in a window: the full-screen choice cannot compare.
constexpr const char *FULLSCREEN_KEY = "fullscreen";
// Characters shown on either side of where a file and the game part.
constexpr size_t PARTING_CONTEXT = 120;

std::string describe(const Abstract &item) {
  std::ostringstream out;
  profile_state::describe(item, out);
  return out.str();
}

// The node as a save writes it and a load reads it back, so that both
// sides of a comparison went through the same reader.
std::string asReadBack(Node &node) {
  RefPtr<Document> written(new Document(""));
  written->add(&node);
  TiXmlDocument xml;
  Document::writeElement(*written, xml, false);
  TiXmlPrinter printer;
  xml.Accept(&printer);
  RefPtr<Document> reread(new Document(""));
  if (!reread->loadText(printer.Str().c_str())) {
    return "(does not read back)";
  }
  return describe(reread->findNode(node.name));
}

// The file's node of that name, described; empty with the complaint added
// when the file is missing or does not read whole.
std::string fileNode(const std::string &path, int32_t readMode,
                     const char *nodeName, const char *what,
                     std::vector<std::string> &complaints) {
  RefPtr<Document> document(new Document(""));
  document->readMode = readMode;
  switch (readUserFile(*document, path)) {
  case UserFileRead::ABSENT:
    complaints.push_back(std::string(what) + ": " + path + " is missing");
    return "";
  case UserFileRead::SET_ASIDE:
    complaints.push_back(std::string(what) + ": " + path +
                         " does not read back whole");
    return "";
  case UserFileRead::WHOLE:
    break;
  }
  Node &node = document->findNode(nodeName);
  if (&node == &DUMMY_NODE) {
    complaints.push_back(std::string(what) + ": " + path + " has no \"" +
                         nodeName + "\"");
    return "";
  }
  return describe(node);
}

// Where the two texts part, with some of what comes before.
std::string whereTheyPart(const std::string &text, size_t at) {
  const size_t from = at > PARTING_CONTEXT ? at - PARTING_CONTEXT : 0;
  return "..." + text.substr(from, 2 * PARTING_CONTEXT) + "...";
}

void compare(const std::string &inFile, const std::string &held,
             const char *what, std::vector<std::string> &complaints) {
  if (inFile.empty() || inFile == held) {
    return;
  }
  const size_t at = static_cast<size_t>(
      std::mismatch(inFile.begin(), inFile.end(), held.begin(), held.end())
          .first -
      inFile.begin());
  complaints.push_back(
      std::string(what) + " differs from the game's\n  file: " +
      whereTheyPart(inFile, at) + "\n  game: " + whereTheyPart(held, at));
}

void checkPlayers(std::vector<std::string> &complaints) {
  PlayerManager *players = PlayerManager::instance();
  if (players == nullptr) {
    return;
  }
  const int32_t mode = PlayerManager::playerFilesReadMode();
  RefPtr<Node> list(new Node(LIST_NODE, LIST_TYPE));
  players->writeTo(*list);
  compare(fileNode(players->playersListPath(), mode, LIST_NODE, "player list",
                   complaints),
          asReadBack(*list), "player list", complaints);
  PlayerBase *current = players->getCurrent();
  if (current == nullptr) {
    return;
  }
  // Writing the progress clears the player's mark of unsaved changes.
  const bool dirty = current->dirty;
  RefPtr<Node> progress(new Node(PLAYER_NODE, PLAYER_TYPE));
  current->saveProgress(*progress);
  current->dirty = dirty;
  compare(fileNode(players->playerFilePath(current->name), mode, PLAYER_NODE,
                   "profile", complaints),
          asReadBack(*progress), "profile", complaints);
}

// A table is made empty whenever a page or a game first asks for it and
// written with the next score: an empty table the file lacks loses
// nothing, but every table the file holds and every one with entries must
// match.
void checkScores(std::vector<std::string> &complaints) {
  HighScoreTables *scores = HighScoreTables::instance();
  if (scores == nullptr) {
    return;
  }
  // No file is written before the first score.
  const bool anyEntries = std::any_of(
      scores->tables.begin(), scores->tables.end(),
      [](const auto &named) { return !named.second->entries.empty(); });
  if (!anyEntries && !std::filesystem::exists(
                         storedFileName(PlayerManager::playerFilesReadMode(),
                                        HighScoreTables::scoresPath()))) {
    return;
  }
  RefPtr<HighScoreTables> reread(new HighScoreTables);
  if (fileNode(HighScoreTables::scoresPath(),
               PlayerManager::playerFilesReadMode(), SCORES_NODE, "high scores",
               complaints)
          .empty()) {
    return;
  }
  reread->load();
  for (const auto &[name, table] : scores->tables) {
    ScoreTable *stored = reread->getTable(name);
    if (stored == nullptr && table->entries.empty()) {
      continue;
    }
    RefPtr<Node> held(new Node(name, SCORE_TABLE_TYPE));
    table->writeTo(*held);
    std::string inFile = "(none)";
    if (stored != nullptr) {
      RefPtr<Node> read(new Node(name, SCORE_TABLE_TYPE));
      stored->writeTo(*read);
      inFile = describe(*read);
    }
    compare(inFile, asReadBack(*held), "high score table", complaints);
  }
  for (const auto &[name, table] : reread->tables) {
    if (scores->getTable(name) == nullptr) {
      complaints.push_back("high scores: the file holds the table " + name +
                           " the game does not");
    }
  }
}

void checkUsageData(std::vector<std::string> &complaints) {
  DataGathering *usage = DataGathering::instance();
  if (usage == nullptr) {
    complaints.push_back("usage data: the game keeps none");
    return;
  }
  // Without its registry entry the game writes no usage data at all.
  if (usage->registryFailed) {
    return;
  }
  const std::string realPath = usage->filePath;
  const std::string scratch = realPath + USAGE_SCRATCH_SUFFIX;
  std::filesystem::remove(scratch);
  usage->filePath = scratch;
  const bool written = usage->write(SystemInfo{});
  usage->filePath = realPath;
  if (!written) {
    complaints.push_back("usage data: " + scratch + " could not be written");
    return;
  }
  RefPtr<Document> document(new Document(""));
  if (readUserFile(*document, scratch) != UserFileRead::WHOLE) {
    complaints.push_back("usage data: " + scratch +
                         " does not read back whole");
    return;
  }
  std::filesystem::remove(scratch);
  const Vector &sessions = document->findNode(USAGE_NODE).findVector(SESSIONS);
  if (sessions.children.size() != usage->sessions.size()) {
    complaints.push_back(
        "usage data: " + std::to_string(sessions.children.size()) +
        " sessions read back, the game holds " +
        std::to_string(usage->sessions.size()));
    return;
  }
  for (size_t index = 0; index < usage->sessions.size(); ++index) {
    const PlayingSessionRecord &held = *usage->sessions[index];
    const int32_t heldValues[] = {held.startTime, held.endTime, held.gameMode};
    const Node &read = asNode(sessions.children[index].get());
    for (size_t key = 0; key < std::size(SESSION_KEYS); ++key) {
      if (read.findValue(SESSION_KEYS[key]).toInt() != heldValues[key]) {
        complaints.push_back("usage data: session " + std::to_string(index) +
                             " reads back another " + SESSION_KEYS[key]);
      }
    }
  }
}

std::string describeSettings(const Settings &settings) {
  RefPtr<Node> node(new Node(SettingsStore::SETTINGS_NODE_NAME, ""));
  settings.writeTo(*node);
  node->remove(FULLSCREEN_KEY);
  return describe(*node);
}

void checkSettings(std::vector<std::string> &complaints) {
  SettingsStore *store = SettingsStore::instance();
  if (store == nullptr) {
    return;
  }
  RefPtr<SettingsStore> reread(
      new SettingsStore(std::make_unique<CulinaroSettings>()));
  reread->keyPath = store->keyPath;
  reread->load();
  compare(describeSettings(reread->getSettings()),
          describeSettings(store->getSettings()), "settings", complaints);
}

} // namespace

std::vector<std::string> savedFilesMismatches() {
  std::vector<std::string> complaints;
  checkPlayers(complaints);
  checkScores(complaints);
  checkUsageData(complaints);
  checkSettings(complaints);
  return complaints;
}
