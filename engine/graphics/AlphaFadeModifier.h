#pragma once

#include "engine/graphics/Modifier.h"

#include <cstdint>

// Fades a sprite's alpha. The first frame shows the start alpha; the
// modifier finishes in the first frame whose elapsed time reaches the
// duration, showing the end alpha.
class AlphaFadeModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  AlphaFadeModifier(int32_t fromAlpha, int32_t toAlpha, int32_t duration)
      : fromAlpha(fromAlpha), toAlpha(toAlpha),
        currentAlpha(static_cast<float>(fromAlpha)), duration(duration) {}

  void apply(int32_t elapsedMilliseconds) override;

  int32_t fromAlpha;
  int32_t toAlpha;
  float currentAlpha;
  int32_t duration;
  int32_t elapsed = 0;
};
