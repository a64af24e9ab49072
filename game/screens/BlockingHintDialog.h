#pragma once

#include "game/screens/HintDialog.h"

#include <cstdint>

class Abstract;

// The game's ordinary hint, modal over the game, which it stops while open.
class BlockingHintDialog : public HintDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "BlockingHintDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_BLOCKING_HINT";

  explicit BlockingHintDialog(Abstract *description);

  static RefCounted *create(Abstract *description);

  // Its next hint follows in a dialog of its own once this one has gone,
  // so that this one's fade-out does not take the next one down unseen.
  void continueHint() override;
  // A click anywhere above the bottom border continues it, the player
  // having seen it.
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // The hint to open when this one has left its scene; -1 none.
  int32_t followingHint = NO_HINT;

protected:
  void afterClose() override;
};
