#pragma once

#include "engine/core/RefCounted.h"
#include "engine/platform/Settings.h"

#include <memory>
#include <string>

class Node;

// Owns the user's settings and keeps them in the registry, one value per
// setting under `keyPath`. It also keeps the crash flag: `shutdowncorrect`
// is stored as 0 while the game runs and as 1 after a clean shutdown, so a
// run that follows a crash starts in a window.
class SettingsStore : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *SETTINGS_NODE_NAME = "GameSettngs";

  explicit SettingsStore(std::unique_ptr<Settings> settings);

  static void create(std::unique_ptr<Settings> settings);
  static SettingsStore *instance();
  static void releaseInstance();

  virtual void save();
  virtual void load();
  virtual void readFrom(const Node &node);

  // Stores the flag of a clean end, then the settings.
  void saveAtShutdown();
  // Slashes of a game id become key separators.
  void setKeyPath(const std::string &path);

  Settings &getSettings() { return *settings; }

  std::string keyPath;
  bool dontuseregistry = false;
  bool shutdowncorrect = true;
  bool fatalerror = false;

private:
  void writeFlag(const char *name, bool value) const;

  std::unique_ptr<Settings> settings;
};
