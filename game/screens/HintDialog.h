#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;

// The base of the hints the restaurant explains itself with: a header, a
// text and a continue button, filled from the hint's description.
class HintDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t NO_HINT = -1;

  explicit HintDialog(Abstract *description);

  // The hint's description; null when it has none.
  static RefPtr<Node> hintDescription(int32_t id);
  // Whether the hint has a description to be shown from; a hint without one
  // is not shown.
  static bool hintDescriptionExists(int32_t id);
  // Fills the dialog from the hint's description; before it is shown.
  static void loadHint(Dialog *dialog, int32_t id);
  // The continue button: the player has seen the hint.
  static void onClickContinue(void *dialog, RefCounted *button);

  // Ends this hint.
  virtual void continueHint();

  int32_t hintId = NO_HINT;
  int32_t nextHintId = NO_HINT;
  bool suspendGame = false;
};
