#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;

// The base of the hints the restaurant explains itself with: a header, a
// text, arrows pointing at places of the screen and a continue button,
// filled from the hint's description.
class HintDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t NO_HINT = -1;
  // Clicks beside the button count only once the hint has been open this
  // long, so a click meant for the game does not dismiss it unread.
  static constexpr uint32_t CLICK_DELAY_MS = 500;
  // Clicks on the bottom border reach its buttons, not the hint.
  static constexpr int32_t BOTTOM_STRIP_Y = 568;

  explicit HintDialog(Abstract *description);
  // Takes the arrows' layer off the scene with the dialog.
  ~HintDialog() override;

  // The hint's description; the empty node for a hint that has none, which
  // shows as an empty hint that continues and ends any row.
  static const Node &hintDescription(int32_t id);
  // Fills the dialog from the hint's description; before it is shown.
  static void loadHint(Dialog *dialog, int32_t id);
  // Sizes the dialog round its texts, the button below them.
  static void setTexts(HintDialog *dialog);
  // One arrow pointing at a screen point with its tip, bobbing up and right
  // of it and back.
  static void placeArrow(HintDialog *dialog, int32_t x, int32_t y);
  // The continue button: the player has seen the hint.
  static void onClickContinue(void *dialog, RefCounted *button);

  // A hint that suspends the game freezes the game's layers while it is
  // open; any hint's end frees them.
  void activate() override;
  void deactivate() override;
  // Ends this hint.
  virtual void continueHint();

  int32_t hintId = NO_HINT;
  int32_t nextHintId = NO_HINT;
  bool suspendGame = false;
  // Outside the dialog, under the scene's root, so that arrow positions are
  // screen positions.
  RefPtr<GameNode> arrowLayer;
  // The clock's time when it was last activated.
  uint32_t openTime = 0;

protected:
  // Whether a click at that height is the hint's to take now.
  bool takesClickAt(int32_t y) const;
  // Whether the hint has been open long enough for a click to count.
  bool hasBeenRead() const;
  void playPopupSound() override;
  // A hint closes without a sound.
  void playCloseSound() override {}
};
