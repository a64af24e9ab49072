#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/data/PlayerBase.h"

#include <cstdint>
#include <string>
#include <vector>

class Node;

// The player profiles and the current one. The list lives in
// players/players.plrs and each profile's progress in players/<name>.plr,
// both under the user's data folder.
class PlayerManager : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  using PlayerList = std::vector<RefPtr<PlayerBase>>;

  static constexpr const char *FOLDER_NAME = "players";
  // The longest file name most Linux file systems take (255 bytes), less
  // room for the temporary name a save writes first: ".tmp" and a process
  // id of up to seven digits.
  static constexpr size_t MAX_FILE_NAME_BYTES = 255 - 11;

  PlayerManager();

  static void create();
  static PlayerManager *instance();
  static void releaseInstance();

  // Player files are plain files, never archive members: the default mode
  // resolved, then the archive modes turned into their file modes.
  static int32_t playerFilesReadMode();
  // The user's data folder + "/players".
  static std::string playersFolder();
  std::string playersListPath() const;
  // Creates the players folder first.
  std::string playerFilePath(const std::string &name) const;

  void loadList();
  // False when the list or the current player's progress could not be
  // written.
  bool saveList();
  virtual void readFrom(const Node &node);
  virtual void writeTo(Node &node) const;

  // Null, with nothing added, when the name is taken or its file name would
  // be too long for the file system.
  PlayerBase *addPlayer(PlayerBase *player);
  // False when the name is not listed or is the current player's.
  bool deletePlayer(const std::string &name);
  bool nameExists(const std::string &name) const;
  PlayerList::iterator findPlayer(const std::string &name);
  // False, the current player kept, when the name is not listed or the
  // outgoing player's changes could not be saved.
  bool selectPlayer(const std::string &name);
  // A file that does not read back whole is set aside and the player left
  // as it was, but dirty, so that the next save writes a new file.
  void loadPlayer(PlayerBase &player);
  // False when the player was dirty and writing its file failed; it then
  // stays dirty.
  bool savePlayer(PlayerBase &player);

  PlayerBase *getCurrent() const { return current; }
  // Sets the dirty flag of the instance's current player, so that its
  // changed records are saved; nothing without an instance or a player.
  static void markCurrentChanged();

  // The name of the player's file in the players folder.
  static std::string fileNameOf(const std::string &name);
  // Whether the name's file name, as the read mode stores it, is short
  // enough for the file system.
  static bool fileNameFits(const std::string &name);

  PlayerList players;
  std::string folder;

private:
  // One of `players`, or null; `players` holds its reference.
  PlayerBase *current = nullptr;
};
