#pragma once

#include "engine/core/RefPtr.h"
#include "engine/platform/SoundSample.h"
#include "game/screens/CulinaroDialog.h"

#include <cstdint>

class Abstract;

// Closes a won day: counts the day's money and then the restaurant's total
// up on screen, frame by frame, to a looping count sound, bursts stars
// over the total when it is in and chimes when the count is done. A click
// anywhere completes the count at once; the continue button goes on to the
// next day.
class EndDayDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "EndDayDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_ENDDAY";
  static constexpr int32_t STAR_COUNT = 20;

  explicit EndDayDialog(Abstract *description);
  ~EndDayDialog() override;

  static RefCounted *create(Abstract *description);

  // Starts the count loop as it fades in.
  void activate() override;
  // Every way out stops the count loop; the dialog closes silently.
  void deactivate() override;
  void update(int32_t elapsedMilliseconds) override;
  // Completes the count wherever the release falls, and lets it go on.
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  // One step of the count: the labels show the values as they stood, then
  // the day's money moves on, and once it is in the total. Returns false.
  bool countMoney(int32_t elapsedMilliseconds);
  void showStars();
  static void onContinue(void *dialog, RefCounted *button);

  bool starsShown = false;
  int32_t shownEarned = 0;
  int32_t shownTotal = 0;
  bool countDone = false;
  RefPtr<SoundSample> loopSound;
  int32_t loopChannel = SoundSample::NO_CHANNEL;

protected:
  // The day's end closes without the dialogs' closing sound.
  void playCloseSound() override {}

private:
  void stopLoop();
};
