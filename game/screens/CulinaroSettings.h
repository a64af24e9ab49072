#pragma once

#include "engine/platform/Settings.h"

// The game's settings: the engine's, plus the choice of high-quality
// drawing.
class CulinaroSettings : public Settings {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  bool getHighquality() const { return highquality; }
  void setHighquality(bool value) { highquality = value; }

  void writeTo(Node &node) const override;
  void readFrom(const Node &node) override;
  void copyFrom(const Settings &other) override;

private:
  bool highquality = true;
};
