#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"
#include "engine/data/PlayerBase.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MapScene;

// The game's player profile: the hints already shown and the hints
// setting, and the part of the profile file that the game's lasting
// records fill: the maps' progress, the skills and the lifetime
// statistics. Loading pushes the stored state into those holders, saving
// collects it from them, and a reset clears them for the next player.
class CulinaroPlayer : public PlayerBase {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "CulinaroPlayer";

  explicit CulinaroPlayer(Abstract *item);
  explicit CulinaroPlayer(std::string name);

  // The player manager's current player; null without a manager or a
  // current player, or when it is no game profile.
  static CulinaroPlayer *current();

  void writeTo(Node &node) override;
  void saveProgress(Node &node) override;
  void loadProgress(Node &node) override;
  void reset() override;

  // Ids of the hints already shown, in the order they were shown.
  std::vector<int32_t> shownHints;
  bool showHints = true;

private:
  // Whether the maps, skills and statistics hold this player's records:
  // they do for the current player.
  bool holdsGameRecords() const;
  // The progress to save under the key: its map's, or what was read while
  // the map was absent.
  Vector *progressFor(const std::string &key, const std::string &sceneName);

  // Progress read while its map scene was absent, by profile key: kept so
  // the next save writes it back as it was read.
  std::map<std::string, RefPtr<Vector>> unclaimedProgress;
};
