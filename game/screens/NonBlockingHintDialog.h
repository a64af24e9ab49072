#pragma once

#include "game/screens/HintDialog.h"

#include <cstdint>

class Abstract;

// A hint that takes clicks only on itself, the game going on beneath it,
// and can close itself after a display time.
class NonBlockingHintDialog : public HintDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "NonBlockingHintDialog";
  static constexpr int32_t NO_COUNTDOWN = -1;

  explicit NonBlockingHintDialog(Abstract *description);

  static RefCounted *create(Abstract *description);

  // Counts the display time down, when it has one, and continues the hint
  // when it has run out.
  void update(int32_t elapsedMilliseconds) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // Milliseconds left to show; NO_COUNTDOWN stays until clicked.
  int32_t displayTime = NO_COUNTDOWN;
};
