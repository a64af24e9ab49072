#pragma once

#include "engine/platform/Settings.h"

#include <cstdint>

// The game's settings: the engine's, plus the choice of high-quality
// drawing. A new one holds the game's defaults, which a first run keeps.
class CulinaroSettings : public Settings {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t DEFAULT_MUSIC_VOLUME = 85;

  CulinaroSettings();

  void writeTo(Node &node) const override;
  void readFrom(const Node &node) override;
  void copyFrom(const Settings &other) override;

  virtual bool getHighquality() const { return highquality; }
  virtual void setHighquality(bool value) { highquality = value; }

private:
  bool highquality = true;
};
