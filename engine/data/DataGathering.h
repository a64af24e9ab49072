#pragma once

#include "engine/data/PlayingSessionRecord.h"

#include <memory>
#include <string>
#include <vector>

class Abstract;
class Document;
class Node;
struct SystemInfo;

// Records the games played in this run and, at shutdown, merges them into
// gd.xml in the user's data folder, whose path it keeps in the registry so
// that other programs can find the file.
class DataGathering {
public:
  static constexpr const char *REGISTRY_VALUE_NAME = "dgfilename";

  explicit DataGathering(const std::string &gameId);

  // Makes the one instance and stores the file's path in the registry.
  static void init(const std::string &gameId);
  static DataGathering *instance();
  static void releaseInstance();

  void writeRegistryPath();
  void beginSession(int32_t gameMode, int32_t numOfPlayers);
  // Hands the game's record of the last session over and closes it.
  void addSessionItem(Abstract *item);

  // Collects the machine's description (which takes seconds) and writes.
  bool write();
  // False when the registry write failed at start-up or the file could not
  // be written.
  bool write(const SystemInfo &info);

  bool sessionClosed = true;
  std::string registryKey;
  std::string filePath;
  bool registryFailed = false;
  std::vector<std::unique_ptr<PlayingSessionRecord>> sessions;

private:
  // The file's "DataGathering" node, a new one when there is no readable
  // file; null when an unreadable file could not be set aside.
  Node *mergeTarget(Document &document) const;
};
