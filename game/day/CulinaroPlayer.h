#pragma once

#include "engine/data/PlayerBase.h"

#include <string>

// The game's player profile. Its progress is still empty: the hooks keep
// the file format and the dirty flag as the engine expects them.
class CulinaroPlayer : public PlayerBase {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "CulinaroPlayer";

  explicit CulinaroPlayer(Abstract *item);
  explicit CulinaroPlayer(std::string name);

  void writeTo(Node &node) override;
  void saveProgress(Node &node) override;
  void loadProgress(Node &node) override;
  void reset() override;
};
