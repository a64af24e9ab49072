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
  // Clicks beside the button count only once the hint has been open this
  // long, so a click meant for the game does not dismiss it unread.
  static constexpr int32_t CLICK_DELAY_MS = 500;
  // Clicks on the bottom border reach its buttons, not the hint.
  static constexpr int32_t BOTTOM_STRIP_Y = 568;

  explicit HintDialog(Abstract *description);

  // The hint's description; null when it has none.
  static RefPtr<Node> hintDescription(int32_t id);
  // Whether the hint has a description to be shown from; a hint without one
  // is not shown.
  static bool hintDescriptionExists(int32_t id);
  // Fills the dialog from the hint's description; before it is shown.
  static void loadHint(Dialog *dialog, int32_t id);
  // Sizes the dialog round its texts, the button below them.
  static void setTexts(HintDialog *dialog);
  // The continue button: the player has seen the hint.
  static void onClickContinue(void *dialog, RefCounted *button);

  // A hint that suspends the game freezes the game's layers while it is
  // open.
  void activate() override;
  void deactivate() override;
  void update(int32_t elapsedMilliseconds) override;
  // Ends this hint.
  virtual void continueHint();

  int32_t hintId = NO_HINT;
  int32_t nextHintId = NO_HINT;
  bool suspendGame = false;
  // Frame time since it was last activated.
  int32_t shownMilliseconds = 0;

protected:
  // Whether a click at that height is the hint's to take now.
  bool takesClickAt(int32_t y) const;
  // A hint closes without a sound.
  void playCloseSound() override {}

private:
  // Whether this hint froze the layers, and whether the day stood still
  // before: its close gives back the state it found.
  bool froze = false;
  bool haltedBefore = false;
};
