#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

// Hides, shows or toggles the target once and finishes.
class VisibilityModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Any other kind toggles.
  static constexpr int32_t HIDE = 4;
  static constexpr int32_t SHOW = 5;

  explicit VisibilityModifier(int32_t kind) : kind(kind) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t kind;
};
