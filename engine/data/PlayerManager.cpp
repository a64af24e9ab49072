/*
 * Keeps the player profiles in memory and on disk: a list file names the players and the current
 * one, and each player's progress has a file of its own. loadList() reads the list and then only
 * the current player's progress; another player's is read when selectPlayer() switches to it. The
 * dirty flag decides whether savePlayer() writes at all. Lookups compare escaped names, because
 * the escaped name is what determines the file.
 */
#include "engine/data/PlayerManager.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/Value.h"
#include "engine/data/UnreadableFile.h"
#include "engine/resources/FileNames.h"
#include "engine/resources/ReadMode.h"
#include "engine/resources/WholeFile.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include <algorithm>
#include <cstdio>
#include <utility>

const TypeRecord PlayerManager::typeRecord{&RefCounted::typeRecord};

namespace {

constexpr const char *LIST_FILE_NAME = "players.plrs";
constexpr const char *PLAYER_FILE_EXTENSION = ".plr";
constexpr const char *LIST_NODE_NAME = "players";
constexpr const char *LIST_NODE_TYPE = "Players";
constexpr const char *PLAYER_NODE_NAME = "player";
constexpr const char *PLAYER_NODE_TYPE = "Player";
constexpr const char *PLAYER_NAMES_KEY = "playernames";
constexpr const char *CURRENT_PLAYER_KEY = "currentplayer";

PlayerManager *playerManager = nullptr;

std::string escapedName(const std::string &name) {
  return escapeFileName(name, false);
}

} // namespace

PlayerManager::PlayerManager() : folder(playersFolder()) {}

void PlayerManager::create() {
  playerManager = new PlayerManager;
  playerManager->addRef();
}

PlayerManager *PlayerManager::instance() { return playerManager; }

void PlayerManager::releaseInstance() {
  if (playerManager != nullptr) {
    std::exchange(playerManager, nullptr)->release();
  }
}

void PlayerManager::markCurrentChanged() {
  if (playerManager != nullptr && playerManager->current != nullptr) {
    playerManager->current->dirty = true;
  }
}

int32_t PlayerManager::playerFilesReadMode() {
  return ReadMode::isScrambled(resolveReadMode(ReadMode::DEFAULT))
             ? ReadMode::SCRAMBLED_FILE
             : ReadMode::FILE;
}

std::string PlayerManager::playersFolder() {
  return userDataFolder() + "/" + FOLDER_NAME;
}

std::string PlayerManager::playersListPath() const {
  return folder + "/" + LIST_FILE_NAME;
}

std::string PlayerManager::playerFilePath(const std::string &name) const {
  createDirectoryTree(folder);
  return folder + "/" + fileNameOf(name);
}

std::string PlayerManager::fileNameOf(const std::string &name) {
  return escapedName(name) + PLAYER_FILE_EXTENSION;
}

void PlayerManager::loadList() {
  Document document("");
  document.readMode = playerFilesReadMode();
  // Whatever parsed of an unreadable list is kept: the file itself is set
  // aside, so saving the shorter list cannot lose the players it names.
  if (readUserFile(document, playersListPath()) == UserFileRead::ABSENT) {
    return;
  }
  readFrom(document.findNode(LIST_NODE_NAME));
  if (current != nullptr) {
    loadPlayer(*current);
  }
}

void PlayerManager::readFrom(const Node &node) {
  if (node.contains(PLAYER_NAMES_KEY)) {
    ClassRegistry &registry = ClassRegistry::instance();
    for (const RefPtr<Abstract> &entry :
         node.findVector(PLAYER_NAMES_KEY).children) {
      // The registry chooses the class from the entry. Asking it for the PlayerBase kind is what
      // makes the cast below valid; an entry it cannot make is skipped and the rest of the list
      // still loads.
      RefPtr<RefCounted> made = registry.createKindFromNode(
          &asNode(entry.get()), &PlayerBase::typeRecord);
      if (!made) {
        continue;
      }
      auto *player = static_cast<PlayerBase *>(made.get());
      // Two entries sharing a file would overwrite each other's progress.
      if (!nameExists(player->name)) {
        players.emplace_back(player);
      }
    }
  }
  if (players.empty()) {
    return;
  }
  auto found = players.end();
  if (node.contains(CURRENT_PLAYER_KEY)) {
    found = findPlayer(node.findValue(CURRENT_PLAYER_KEY).toString());
  }
  // A missing or unlisted current name falls back to the first player, so a list with players in
  // it ends up with a current one.
  current = found == players.end() ? players.front().get() : found->get();
}

bool PlayerManager::saveList() {
  createDirectoryTree(folder);
  Document document("");
  document.savePath = playersListPath();
  RefPtr<Node> list(new Node(LIST_NODE_NAME, LIST_NODE_TYPE));
  writeTo(*list);
  document.add(list.get());
  bool saved = document.save();
  if (!saved) {
    std::fprintf(stderr, "could not save the player list %s\n",
                 document.savePath.c_str());
  }
  if (current != nullptr) {
    // savePlayer() stands first in the condition so that the progress is still written when saving
    // the list has failed.
    saved = savePlayer(*current) && saved;
  }
  return saved;
}

void PlayerManager::writeTo(Node &node) const {
  if (current != nullptr) {
    node.add(Value::makeString(CURRENT_PLAYER_KEY, current->name, true));
  }
  RefPtr<Vector> names(new Vector(PLAYER_NAMES_KEY));
  for (const RefPtr<PlayerBase> &player : players) {
    RefPtr<Node> entry(new Node("", ""));
    player->writeTo(*entry);
    names->add(entry.get());
  }
  node.add(names.get());
}

bool PlayerManager::fileNameFits(const std::string &name) {
  // The limit is 255 - 11 = 244 bytes and applies to the complete stored name, so the extension
  // counts as well as any bytes that escaping adds to the player's name.
  return storedFileName(playerFilesReadMode(), fileNameOf(name)).size() <=
         MAX_FILE_NAME_BYTES;
}

PlayerBase *PlayerManager::addPlayer(PlayerBase *player) {
  // Taking a reference before the checks means that a newly made player that gets refused is freed
  // on return instead of leaking.
  RefPtr<PlayerBase> held(player);
  if (player == nullptr || nameExists(player->name) ||
      !fileNameFits(player->name)) {
    return nullptr;
  }
  // The first player becomes the current one. The raw pointer refers to the player itself, not to
  // its slot in the vector, so it survives the vector growing.
  if (players.empty()) {
    current = player;
  }
  players.push_back(held);
  // A newly named profile is dirty and gets its file here. The list file is not rewritten until
  // saveList() runs.
  savePlayer(*player);
  return player;
}

bool PlayerManager::deletePlayer(const std::string &name) {
  auto found = findPlayer(name);
  // Refusing the current player keeps `current` from pointing at a player whose reference the list
  // has dropped.
  if (found == players.end() || found->get() == current) {
    return false;
  }
  // The given name may be spelled differently from the listed one, but both escape to the same
  // text and so lead to the same file.
  std::string path = playerFilePath(name);
  removeFile(path);
  // The file may have been stored under either name, depending on the read mode. Both go, so that
  // a later player of this name does not pick up the old progress.
  removeFile(path + ReadMode::SCRAMBLED_SUFFIX);
  players.erase(found);
  return saveList();
}

bool PlayerManager::nameExists(const std::string &name) const {
  // Different names can escape to the same file name, so they count as taken too; comparing the
  // raw names would let two players share a file.
  std::string escaped = escapedName(name);
  return std::any_of(players.begin(), players.end(),
                     [&](const RefPtr<PlayerBase> &player) {
                       return escapedName(player->name) == escaped;
                     });
}

PlayerManager::PlayerList::iterator
PlayerManager::findPlayer(const std::string &name) {
  std::string escaped = escapedName(name);
  return std::find_if(players.begin(), players.end(),
                      [&](const RefPtr<PlayerBase> &player) {
                        return escapedName(player->name) == escaped;
                      });
}

bool PlayerManager::selectPlayer(const std::string &name) {
  auto found = findPlayer(name);
  if (found == players.end()) {
    return false;
  }
  if (current != nullptr) {
    // Resetting an outgoing player whose changes were not written would
    // lose them.
    if (current->dirty && !savePlayer(*current)) {
      return false;
    }
    current->reset();
  }
  current = found->get();
  loadPlayer(*current);
  return true;
}

void PlayerManager::loadPlayer(PlayerBase &player) {
  Document document("");
  document.readMode = playerFilesReadMode();
  // A profile that does not read back whole is set aside rather than
  // half-loaded and later saved over; the player then has no file, so the
  // next save writes one.
  switch (readUserFile(document, playerFilePath(player.name))) {
  case UserFileRead::WHOLE:
    player.loadProgress(document.findNode(PLAYER_NODE_NAME));
    break;
  case UserFileRead::SET_ASIDE:
    player.dirty = true;
    break;
  case UserFileRead::ABSENT:
    break;
  }
}

bool PlayerManager::savePlayer(PlayerBase &player) {
  // An unchanged player counts as saved, and its file is not touched.
  if (!player.dirty) {
    return true;
  }
  Document document("");
  document.savePath = playerFilePath(player.name);
  RefPtr<Node> progress(new Node(PLAYER_NODE_NAME, PLAYER_NODE_TYPE));
  player.saveProgress(*progress);
  document.add(progress.get());
  if (!document.save()) {
    // saveProgress() may already have cleared the flag, as PlayerBase's does, before anything
    // reached the disk. Setting it again makes the next save retry.
    player.dirty = true;
    std::fprintf(stderr, "could not save the player file %s\n",
                 document.savePath.c_str());
    return false;
  }
  return true;
}
