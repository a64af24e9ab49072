/*
 * Runs the money count that ends a won day. Activation writes the day into the header and starts
 * the looping sound; update then calls countMoney once a frame, which raises shownEarned to
 * today's money and after it shownTotal to the old money plus today's, until countDone is set.
 * Both goals are read afresh at every step. A mouse release sets both counters to their ends and
 * takes the same finishing path. The sound channel is held from activation until stopLoop gives it
 * up, which finishing, continuing, deactivation and destruction all call.
 */
#include "game/screens/EndDayDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/WidgetSound.h"
#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/DayGoals.h"
#include "game/day/FormatText.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OverallStats.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantState.h"
#include "game/day/StarEffect.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord EndDayDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(EndDayDialog::CLASS_NAME,
                                     EndDayDialog::create,
                                     &EndDayDialog::typeRecord);

constexpr const char *CONTINUE_BUTTON = "BUTTON_CONTINUE";
constexpr const char *HEADER_LABEL = "LABEL_HEADER";
constexpr const char *EARNED_LABEL = "LABEL_WHATYOUGOT_NUMBER";
constexpr const char *TARGET_LABEL = "LABEL_TARGET_NUMBER";
constexpr const char *TOTAL_LABEL = "LABEL_TOTAL_NUMBER";
constexpr const char *HEADER_TEXT = "TEXT_ENDDAY_HEADER";
constexpr const char *COUNT_LOOP_SOUND = "SOUND_END_LEVEL_MONEY_COUNT_LOOP";
constexpr const char *COUNTED_SOUND = "SOUND_END_LEVEL_MONEY_COUNTED";

// Does nothing when the dialog has no such label. The amount must be zero or more, since the cast
// to unsigned would turn -1 into 4294967295.
void showAmount(Dialog *dialog, const char *labelName, int32_t amount) {
  if (Label *label = dialog->findComponentOf<Label>(labelName)) {
    label->setText(formatThousands(static_cast<uint32_t>(amount)));
  }
}

int32_t earnedToday() {
  const RestaurantState *state = RestaurantState::instance();
  return state != nullptr ? state->counters.moneyEarned : 0;
}

// The total on screen is this sum plus today's earnings, so it is right only while today's money
// has not yet been added to the stats.
int32_t moneyBeforeToday() {
  const OverallStats *stats = OverallStats::instance();
  return stats != nullptr ? stats->money : 0;
}

} // namespace

EndDayDialog::EndDayDialog(Abstract *item)
    : CulinaroDialog(item), loopSound(findLoaded<SoundSample>(
                                COUNT_LOOP_SOUND, GAME_SOUNDS_SECTION)) {
  bindComponent(CONTINUE_BUTTON, this, onContinue, chain);
}

EndDayDialog::~EndDayDialog() { stopLoop(); }

RefCounted *EndDayDialog::create(Abstract *description) {
  return createDescribed<EndDayDialog>(description);
}

void EndDayDialog::activate() {
  CulinaroDialog::activate();
  if (Label *header = findComponentOf<Label>(HEADER_LABEL)) {
    const LevelDescription *level = LevelDescription::instance();
    int32_t day = level != nullptr ? level->currentDay : 1;
    header->setText(formatText(Properties::textOf(HEADER_TEXT), {day}));
  }
  // Without sound, or without a free channel, the count runs silently.
  loopChannel = loopSound ? loopSound->play(WidgetSound::VOLUME,
                                            SoundSample::CENTRE_PAN, true)
                          : SoundSample::NO_CHANNEL;
}

void EndDayDialog::deactivate() {
  stopLoop();
  CulinaroDialog::deactivate();
}

void EndDayDialog::update(int32_t elapsedMilliseconds) {
  CulinaroDialog::update(elapsedMilliseconds);
  if (!countDone) {
    countMoney(elapsedMilliseconds);
  }
}

bool EndDayDialog::onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) {
  Dialog::onLeftButtonUp(x, y, keyFlags);
  // A release after the count is done runs the completion again: the
  // chime sounds once more, nothing else changes.
  shownEarned = earnedToday();
  shownTotal = moneyBeforeToday() + shownEarned;
  countMoney(1);
  return false;
}

// The elapsed time is not used: the count moves once per call, so its pace follows the frame rate,
// and the 1 passed by a mouse release has no effect.
bool EndDayDialog::countMoney(int32_t) {
  int32_t earned = earnedToday();
  int32_t total = moneyBeforeToday() + earned;
  const DayGoals *goals = DayGoals::instance();
  showAmount(this, EARNED_LABEL, shownEarned);
  showAmount(this, TOTAL_LABEL, shownTotal);
  showAmount(this, TARGET_LABEL, goals != nullptr ? goals->moneyTarget : 0);
  if (shownEarned < earned) {
    shownEarned = stepCounterTowards(shownEarned, earned);
  } else if (shownEarned > earned) {
    shownEarned = earned;
  }
  // With 300 earned on top of 500, the call that brings shownEarned to 300 already starts moving
  // shownTotal towards 800. The call that reaches 800 has written the older value to the label, so
  // one more call is needed to show 800 and finish.
  if (shownEarned == earned) {
    if (shownTotal < total) {
      shownTotal = stepCounterTowards(shownTotal, total);
    } else {
      if (Button *button = findComponentOf<Button>(CONTINUE_BUTTON)) {
        button->setEnabled(true);
      }
      // Ends the calls from update; from here on only a mouse release runs the count again.
      countDone = true;
      stopLoop();
      playEffect(COUNTED_SOUND);
    }
  }
  // The stars burst as the total comes in, a step before the count is done.
  if (shownTotal == total && !starsShown) {
    showStars();
    // Keeps a later release, which meets the same condition, from bursting the stars a second
    // time.
    starsShown = true;
  }
  return false;
}

void EndDayDialog::showStars() {
  auto *total = findComponentOf<Label>(TOTAL_LABEL);
  if (total == nullptr) {
    return;
  }
  // A rectangle as wide as the label, centred on its x.
  int32_t left = total->getX() - total->getWidth() / 2;
  for (int32_t i = 0; i < STAR_COUNT; ++i) {
    // For a label at x 400 that is 120 wide, left is 340, so each star gets the span from 340 to
    // 460.
    auto *star = new StarEffect(left, total->getY(), total->getWidth(),
                                total->getHeight(), false);
    appendChild(this, star);
    star->setRemoveRequested(false);
  }
}

void EndDayDialog::onContinue(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<EndDayDialog *>(context);
  dialog->stopLoop();
  postMessage(MSG_ENDDAY_CONTINUE, dialog);
  close(dialog, clicked);
}

void EndDayDialog::stopLoop() {
  // Forgetting the channel after the stop makes every further call do nothing, so the several ways
  // out may each call this without checking first.
  if (loopChannel != SoundSample::NO_CHANNEL) {
    if (soundAvailable) {
      SoundSystem::library().stopSound(loopChannel);
    }
    loopChannel = SoundSample::NO_CHANNEL;
  }
}
