/*
 * Fills a start-of-day dialog from the level description, the day's goals and the game mode, and
 * turns a click on its begin button into the message that starts the day. Setup looks up each
 * widget by name and passes over those it does not find, so a dialog may lack some of them. Text
 * keys are joined from a prefix, the level's name and, for the two day texts, the goals' number.
 * One restaurant's keys are caught before the lookup and give a fixed welcome instead.
 */
#include "game/screens/StartDayDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/StyleLabel.h"
#include "game/day/DayGoals.h"
#include "game/day/FormatText.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "platform/WideText.h"

const TypeRecord StartDayDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

// Constructed during static initialisation, so the name, factory and type record are handed over
// without a call from elsewhere.
const ClassRegistration registration(StartDayDialog::CLASS_NAME,
                                     StartDayDialog::create,
                                     &StartDayDialog::typeRecord);

constexpr const char *BEGIN_BUTTON = "BUTTON_BEGIN";
constexpr const char *HEADER_LABEL = "LABEL_RESTAURANT_HEADER";
constexpr const char *FIRST_TEXT_LABEL = "LABEL_RESTAURANT_DESC_A";
constexpr const char *SECOND_TEXT_LABEL = "LABEL_RESTAURANT_DESC_B";
constexpr const char *MARKER_PREFIX = "NUMBER";
constexpr const char *RING = "CIRCLE";
constexpr const char *TARGET_LABEL = "LABEL_TARGET_NUMBER";
constexpr int32_t MARKED_DAYS = 10;

constexpr const char *CAREER_NAME_PREFIX = "TEXT_CAREER_MAP_CITY_NAME_";
constexpr const char *SCENARIO_NAME_PREFIX = "TEXT_SCENARIO_MAP_CITY_NAME_";
constexpr const char *FIRST_TEXT_PREFIX = "TEXT_STARTDAY_RESTAURANT_DESC_A_";
constexpr const char *SECOND_TEXT_PREFIX = "TEXT_STARTDAY_RESTAURANT_DESC_B_";

// The cheat word's restaurant has no texts of its own on its first day.
constexpr const char *TABLE_CITY_NAME = "TEXT_CAREER_MAP_CITY_NAME_TABLECITY";
constexpr const char *TABLE_CITY_FIRST_TEXT =
    "TEXT_STARTDAY_RESTAURANT_DESC_A_TABLECITY_1";
constexpr const char *TABLE_CITY_SECOND_TEXT =
    "TEXT_STARTDAY_RESTAURANT_DESC_B_TABLECITY_1";
constexpr const char16_t *TABLE_CITY_WELCOME = u"Welcome to Table City";

std::u16string headerFormat(const std::string &key) {
  if (key == TABLE_CITY_NAME) {
    return TABLE_CITY_WELCOME;
  }
  // Without properties the format is empty, and so the header is too.
  Properties *properties = Properties::instance();
  return properties != nullptr ? narrowToWide(properties->getString(key))
                               : std::u16string();
}

// The texts stay wide: narrowed and widened again, every letter beyond
// the first 128 would turn into another.
std::u16string dayText(const std::string &key, const char *tableCityKey) {
  // Compares contents, since the key is a std::string. Just the exact key passed in gets the
  // welcome; the same restaurant with another number goes to the properties.
  return key == tableCityKey ? TABLE_CITY_WELCOME : Properties::textOf(key);
}

} // namespace

StartDayDialog::StartDayDialog(Abstract *item) : CulinaroDialog(item) {
  // The context has to be a StartDayDialog pointer, because onBegin casts the void pointer
  // straight back to that type.
  bindComponent(BEGIN_BUTTON, this, onBegin, chain);
}

RefCounted *StartDayDialog::create(Abstract *description) {
  return createDescribed<StartDayDialog>(description);
}

void StartDayDialog::setup(Dialog *dialog, DayGoals *goals, bool scenario) {
  const LevelDescription *level = LevelDescription::instance();
  // Without a level the dialog shows day 1 of a restaurant with no days, which hides all the
  // markers.
  std::string levelName = level != nullptr ? level->levelName : "";
  int32_t day = level != nullptr ? level->currentDay : 1;
  int32_t dayCount = level != nullptr ? level->dayCount : 0;
  GameMode mode = GameFlow::currentMode();
  // The day texts are chosen by the goals' number, while the level's current day is what gets
  // formatted into the header and the first text. Null goals count as number 0.
  std::string number = intToString(goals != nullptr ? goals->number : 0);

  if (Label *header = dialog->findComponentOf<Label>(HEADER_LABEL)) {
    std::string key =
        (scenario ? SCENARIO_NAME_PREFIX : CAREER_NAME_PREFIX) + levelName;
    header->setText(formatText(headerFormat(key), {day}));
  }
  // Level name TABLECITY with number 1 gives the suffix TABLECITY_1, which completes the first
  // prefix to exactly TABLE_CITY_FIRST_TEXT.
  std::string suffix = levelName + "_" + number;
  if (auto *first = dialog->findComponentOf<StyleLabel>(FIRST_TEXT_LABEL)) {
    first->setText(formatText(
        dayText(FIRST_TEXT_PREFIX + suffix, TABLE_CITY_FIRST_TEXT), {day}));
  }
  // The second text is shown as it stands, directives and all.
  if (auto *second = dialog->findComponentOf<StyleLabel>(SECOND_TEXT_LABEL)) {
    second->setText(
        dayText(SECOND_TEXT_PREFIX + suffix, TABLE_CITY_SECOND_TEXT));
  }

  // The markers follow the current game mode; the scenario argument does no more than pick the
  // prefix of the header's key. With a dayCount of 6, NUMBER1 to NUMBER6 show and NUMBER7 to
  // NUMBER10 are hidden; with more than ten days all ten show.
  bool marked = mode != GameMode::Scenario;
  for (int32_t i = 1; i <= MARKED_DAYS; ++i) {
    std::string markerName = MARKER_PREFIX + intToString(i);
    if (GameNode *marker = dialog->findComponent(markerName)) {
      marker->setVisible(marked && i <= dayCount);
    }
  }
  if (auto *ring = dialog->findComponentOf<Sprite>(RING)) {
    // The position copied from the marker below is to place the ring's middle, whatever anchor its
    // description gave.
    if (ring->getAnchorKind() != Sprite::ANCHOR_CENTER) {
      ring->setAnchorKind(Sprite::ANCHOR_CENTER);
    }
    ring->setVisible(mode == GameMode::Career);
    // Past the tenth day the ring keeps the place its description gives.
    GameNode *today =
        day >= 1 && day <= MARKED_DAYS
            ? dialog->findComponent(MARKER_PREFIX + intToString(day))
            : nullptr;
    if (mode == GameMode::Career && today != nullptr) {
      ring->setX(today->getX());
      ring->setY(today->getY());
    }
  }

  Label *target = dialog->findComponentOf<Label>(TARGET_LABEL);
  // Null goals leave the label with the text it already has. The cast takes the target to be zero
  // or more.
  if (target != nullptr && goals != nullptr) {
    target->setText(formatThousands(static_cast<uint32_t>(goals->moneyTarget)));
  }
}

void StartDayDialog::onBegin(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<StartDayDialog *>(context);
  // A second click before the fade has taken input away starts nothing.
  if (Button *button = asKindOf<Button>(clicked)) {
    button->setEnabled(false);
  }
  postMessage(MSG_START_DAY, dialog);
  close(dialog, clicked);
}
