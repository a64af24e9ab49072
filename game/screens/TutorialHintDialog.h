#pragma once

#include "game/screens/HintDialog.h"

#include <cstdint>

class Abstract;

// A hint of the tutorial's first day; it tells the game flow by messages
// when it ends, so the next step can follow.
class TutorialHintDialog : public HintDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "TutorialHintDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_TUTORIAL_HINT";

  explicit TutorialHintDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  static void loadTutorialHint(int32_t id, Dialog *dialog);
  // Tutorial hints are not recorded as shown. The button follows the
  // rules of a click on the hint.
  static void onClickContinue(void *dialog, RefCounted *button);

  void continueHint() override;
  void deactivate() override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // Such a hint has no button and ignores clicks: the game flow continues
  // it when the awaited event happens.
  bool waitsForEvent = false;
};
