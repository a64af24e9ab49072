/*
 * Drives the start-of-day, end-of-day, game-over and scenario-complete dialogs through a real
 * scene and checks their texts, layout, messages and sounds. The fixture opens a dialog by name,
 * frames carry it through its fades and the money count, and clicks go through the question
 * harness. What the dialogs show comes from singletons such as LevelDescription, OverallStats and
 * RestaurantState, which a test must fill before it opens or sets up a dialog. Sounds are checked
 * from a log that is emptied by reading it, so each check sees just the calls since the last read.
 */
#include "engine/core/Properties.h"
#include "engine/gui/StyleLabel.h"
#include "engine/platform/SoundSample.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/EndDayDialog.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/ScenarioCompleteDialog.h"
#include "game/screens/StartDayDialog.h"
#include "platform/WideText.h"
#include "tests/restaurant/MessageRecorder.h"
#include "tests/screens/QuestionHarness.h"
#include "tests/support/DayDialogDescriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;
// The dialogs find the count's two sounds by these names in SECTION_SOUND, where the constructor
// registers them.
constexpr const char *COUNT_LOOP = "SOUND_END_LEVEL_MONEY_COUNT_LOOP";
constexpr const char *COUNTED = "SOUND_END_LEVEL_MONEY_COUNTED";

using DayMessages =
    MessageRecorder<MSG_BACK_TO_MAP, MSG_GAMEOVER_QUIT, MSG_GAMEOVER_RETRY,
                    MSG_ENDDAY_CONTINUE, MSG_START_DAY>;

// Each test gets a new fixture, so its scene, sounds and resources start afresh. The singletons
// outlive a fixture, which is why the destructor releases those that the tests create.
class DayDialogsTest : public ::testing::Test {
protected:
  // The separator makes 1500 show as "1,500", the form the money checks expect. The font and the
  // samples are registered here because a dialog needs them from the moment it opens.
  DayDialogsTest() {
    Properties::instance()->setString("CFG_THOUSANDSEPERATOR", ",");
    Properties::instance()->setText("TEXT_GAMEOVER_LOSTTEXT", u"missed");
    Properties::instance()->setText("TEXT_GAMEOVER_ANGRY_CUSTOMERS_LOSTTEXT",
                                    u"angry");
    // The count's sounds are "sample3" (the loop) and "sample4".
    loop = scope.sounds.loadSample("loop.wav");
    // This has to load after the loop, because the checks tell the two apart by the names sample3
    // and sample4.
    counted = scope.sounds.loadSample("counted.wav");
    scope.resources.add("SECTION_SOUND", COUNT_LOOP, loop.get());
    scope.resources.add("SECTION_SOUND", COUNTED, counted.get());
    scope.resources.add("default", "FONT_FIXTURE",
                        gui_test::fixtureFont().get());
  }
  // Runs before the scene and the scope are destroyed. Few tests create a hub, so it is looked up
  // first, and its dispatcher leaves the display's listener list before the hub is released;
  // otherwise the list would be left with a dispatcher whose hub is gone.
  ~DayDialogsTest() override {
    if (GameController *hub = GameController::instance()) {
      Display::instance()->getWindowListenerList()->remove(
          hub->getDispatcher());
      GameController::releaseInstance();
    }
    RestaurantState::releaseInstance();
    LevelDescription::releaseInstance();
    GameFlow::releaseInstance();
  }

  // T may be the dialog's own class or a base of it, as when the button tests ask for
  // CulinaroDialog. A wrong kind is reported but does not stop the test, since a gtest ASSERT
  // cannot be used in a function that returns a value. The result is a plain pointer, so a caller
  // that needs the dialog after it closes keeps it in a RefPtr.
  template <typename T> T *open(const std::string &dialogName) {
    Dialog *made = scene->getDialog(dialogName, true);
    EXPECT_TRUE(isKindOf(made, &T::typeRecord)) << dialogName;
    scene->showDialog(made);
    return static_cast<T *>(made);
  }
  // The name must belong to a Sprite or a class derived from it, because the cast is not checked.
  void click(Dialog *dialog, const std::string &componentName) {
    scope.clickWidget(
        static_cast<Sprite *>(dialog->findComponent(componentName)));
  }
  static std::string textOf(Dialog *dialog, const std::string &labelName) {
    return wideToNarrow(dialog->findComponentOf<Label>(labelName)->getText());
  }
  // The text stays wide here, because some expected texts hold letters outside ASCII, such as the
  // accented ones in the Village description.
  static std::u16string styledTextOf(Dialog *dialog,
                                     const std::string &labelName) {
    return dialog->findComponentOf<StyleLabel>(labelName)->getText();
  }
  // A click only posts its message to the hub; this update, with no time passing, delivers it to
  // the recorder. GameController::create must have run before.
  void handOut() { GameController::instance()->update(0); }

  // The day that ends: today's money and the restaurant's before it.
  void endTheDay(int32_t earned, int32_t before) {
    createLevelDescription();
    LevelDescription::instance()->currentDay = 3;
    // Money from before today is kept apart from today's. With 345 earned and 500 before, the
    // dialog counts today up to 345 and the total from 500 to 845.
    OverallStats::instance()->money = before;
    RestaurantState::create();
    RestaurantState::instance()->counters.moneyEarned = earned;
  }
  // Opened as the game flow opens it: shown, the count set to start from
  // today's nothing, and its first step.
  EndDayDialog *openEndOfDay() {
    // endTheDay must have run, since the starting total is read from OverallStats. The fields are
    // reset by hand so that each opening counts from the beginning.
    auto *dialog = open<EndDayDialog>("DIALOG_ENDDAY");
    dialog->countDone = false;
    dialog->starsShown = false;
    dialog->shownEarned = 0;
    dialog->shownTotal = OverallStats::instance()->money;
    // On a day without money this one step finishes the whole count, so countDone can already be
    // true when the dialog is returned.
    dialog->countMoney(0);
    return dialog;
  }
  // Counts direct children only. Tests compare the number before and after to see whether the
  // stars were added.
  static int countChildren(GameNode *node) {
    int count = 0;
    for (GameNode *child = node->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      ++count;
    }
    return count;
  }
  // Taking the log also empties it. Some tests call this and drop the result, so that the next
  // call returns only what the following action caused.
  std::vector<std::string> soundCalls() {
    return scope.sounds.library.takeLog();
  }
  // Compares whole entries, so a stop of channel 1 is not mistaken for a stop of channel 12.
  static bool holds(const std::vector<std::string> &calls,
                    const std::string &call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  static bool stopsAny(const std::vector<std::string> &calls) {
    return std::any_of(calls.begin(), calls.end(), [](const std::string &c) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test for a stop on whatever channel.
      return c.rfind("StopSound", 0) == 0;
    });
  }
  // The samples the calls played, in order.
  static std::vector<std::string>
  playedIn(const std::vector<std::string> &calls) {
    std::vector<std::string> played;
    for (const std::string &call : calls) {
      if (call.rfind("PlaySound", 0) == 0) {
        // The sample's name is the last word of the entry, so the text after the last space is
        // kept.
        played.push_back(call.substr(call.rfind(' ') + 1));
      }
    }
    return played;
  }

  // Must be declared before the scope, whose initializer uses the scene. Members are destroyed in
  // reverse order, so the scope also goes before the scene.
  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get(), DAY_DIALOG_DESCRIPTIONS};
  RefPtr<SoundSample> loop;
  RefPtr<SoundSample> counted;
};

// One button of one dialog and the message it should post. The closing sound test reads only the
// two names and leaves the message at 0.
struct ButtonCase {
  const char *dialogName;
  const char *buttonName;
  int32_t message;
};

// Each answer posts its one message at the click, a second click being
// lost in the fade, and the dialog closes into a fresh one.
TEST_F(DayDialogsTest, EachButtonPostsItsMessageOnceAndCloses) {
  const ButtonCase cases[] = {
      {"DIALOG_STARTDAY", "BUTTON_BEGIN", MSG_START_DAY},
      {"DIALOG_ENDDAY", "BUTTON_CONTINUE", MSG_ENDDAY_CONTINUE},
      {"DIALOG_GAMEOVER", "BUTTON_TRYAGAIN", MSG_GAMEOVER_RETRY},
      {"DIALOG_GAMEOVER", "BUTTON_QUIT", MSG_GAMEOVER_QUIT},
      {"DIALOG_SCENARIOCOMPLETE", "BUTTON_OK", MSG_BACK_TO_MAP},
  };
  GameController::create();
  for (const ButtonCase &button : cases) {
    SCOPED_TRACE(button.buttonName);
    // Each case has its own recorder, so ids holds nothing from the button before.
    DayMessages messages;
    // The reference keeps the dialog alive after it closes, since the checks at the end of the
    // loop still use its pointer.
    RefPtr<Dialog> dialog(open<CulinaroDialog>(button.dialogName));
    // The end of day keeps its button disabled until the money is counted, so the count has to be
    // run before the click.
    if (auto *endDay = asKindOf<EndDayDialog>(dialog.get())) {
      endDay->countMoney(0);
    }
    // The click has to wait for the fade-in: 30 frames of 16 ms are 480 ms, longer than the 400 ms
    // fade.
    scope.frames(DIALOG_FADE_FRAMES);
    click(dialog.get(), button.buttonName);
    click(dialog.get(), button.buttonName);
    // Delivered only after both clicks, so a message posted by the second one would show up as an
    // extra id.
    handOut();
    EXPECT_EQ(messages.ids, std::vector<int32_t>{button.message});
    // Senders are recorded as ControllerListener pointers, and the dialog converts to that type by
    // way of CulinaroDialog.
    EXPECT_EQ(messages.senders,
              std::vector<ControllerListener *>{
                  static_cast<CulinaroDialog *>(dialog.get())});
    scope.frames(DIALOG_FADE_FRAMES);
    EXPECT_FALSE(scene->isOpen(dialog.get()));
    // The old dialog is still held here, so a new one cannot be given the same address and the
    // comparison is reliable.
    EXPECT_NE(scene->getDialog(button.dialogName, true), dialog.get());
  }
}

TEST_F(DayDialogsTest, OnlyTheEndOfDayClosesWithoutTheClosingSound) {
  const ButtonCase cases[] = {
      {"DIALOG_ENDDAY", "BUTTON_CONTINUE", 0},
      {"DIALOG_GAMEOVER", "BUTTON_QUIT", 0},
  };
  for (const ButtonCase &button : cases) {
    SCOPED_TRACE(button.dialogName);
    RefPtr<Dialog> dialog(open<CulinaroDialog>(button.dialogName));
    if (auto *endDay = asKindOf<EndDayDialog>(dialog.get())) {
      endDay->countMoney(0);
    }
    scope.frames(DIALOG_FADE_FRAMES);
    // Called to discard the sounds played so far, so that the comparison below sees only what the
    // click and the fade-out play.
    scope.sounds.plays();
    click(dialog.get(), button.buttonName);
    scope.frames(DIALOG_FADE_FRAMES);
    ASSERT_FALSE(scene->isOpen(dialog.get()));
    bool closingSound =
        scope.sounds.plays() == std::vector<std::string>{"sample2"};
    // Both sides are compared as truth values: the game over must have played sample2 and nothing
    // else, and the end of day must not have.
    EXPECT_EQ(closingSound, asKindOf<EndDayDialog>(dialog.get()) == nullptr);
  }
}

// No GameController is created here, so the click finds no hub to post to and the dialog still has
// to fade out and close.
TEST_F(DayDialogsTest, WithoutAHubTheButtonsOnlyClose) {
  RefPtr<Dialog> dialog(open<StartDayDialog>("DIALOG_STARTDAY"));
  scope.frames(DIALOG_FADE_FRAMES);
  click(dialog.get(), "BUTTON_BEGIN");
  scope.frames(DIALOG_FADE_FRAMES);
  EXPECT_FALSE(scene->isOpen(dialog.get()));
}

// day and number are separate on purpose: number selects which description texts are used, while
// day fills the %d in them and places the ring. The scenario case has day 4 and number -1, so it
// reads the texts ending in _-1 and shows "Market day 4".
struct StartOfDayCase {
  const char *name;
  GameMode mode;
  const char *level;
  int32_t dayCount;
  int32_t day;
  // The "number" of the day description in use.
  int32_t number;
  std::u16string header;
  std::u16string firstText;
  std::u16string secondText;
  int32_t markersShown;
  bool ringShown;
  // The marker the ring stands on; 0 for the place its description gives.
  int32_t ringOnMarker;
};

// The header and the two texts come from the level and the day
// description's number, the markers count the level's days outside a
// scenario, and the ring marks today in a career.
TEST_F(DayDialogsTest, TheStartOfDayNamesTheRestaurantAndMarksTheDay) {
  Properties *properties = Properties::instance();
  properties->setString("TEXT_CAREER_MAP_CITY_NAME_VILLAGE", "Village");
  properties->setString("TEXT_SCENARIO_MAP_CITY_NAME_MARKETHALL",
                        "Market Hall");
  // The same level name also stands in the career table, so a scenario that looked there would
  // show "wrong table" and fail.
  properties->setString("TEXT_CAREER_MAP_CITY_NAME_MARKETHALL", "wrong table");
  properties->setString("TEXT_CAREER_MAP_CITY_NAME_TUTORIAL", "Tutorial");
  properties->setString("TEXT_CAREER_MAP_CITY_NAME_LONGTOWN", "Long Town");
  // The header of this level is the welcome text on both days, so this entry would appear only if
  // the city name were looked up after all.
  properties->setString("TEXT_CAREER_MAP_CITY_NAME_TABLECITY", "not looked up");
  properties->setString("TEXT_CAREER_MAP_CITY_NAME_DOTTOWN",
                        "Dot Town, day %d");
  // An id is built from A or B, the level name and the description's number. For VILLAGE with
  // number 3, text A is "Day %d: busy", which on day 3 shows as "Day 3: busy".
  const std::pair<const char *, std::u16string> texts[] = {
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_VILLAGE_3", u"Day %d: busy"},
      // Letters past the first 128 stay as they are.
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_VILLAGE_3",
       u"Cr\u00e8me br\u00fbl\u00e9e"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_MARKETHALL_-1", u"Market day %d"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_MARKETHALL_-1", u"Stalls"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_TUTORIAL_2", u"Lesson %d"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_TUTORIAL_2", u"Practice"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_LONGTOWN_11", u"Day %d of many"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_LONGTOWN_11", u"Nearly there"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_TABLECITY_1", u"not looked up"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_TABLECITY_1", u"not looked up"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_TABLECITY_2", u"Tables, day %d"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_TABLECITY_2", u"More tables"},
      // A directive past the day, and a %s given the day, show as written.
      {"TEXT_STARTDAY_RESTAURANT_DESC_A_DOTTOWN_2", u"Day %d, %d%% %s"},
      {"TEXT_STARTDAY_RESTAURANT_DESC_B_DOTTOWN_2", u"Keep %d tables"},
  };
  for (const auto &[id, text] : texts) {
    properties->setText(id, text);
  }
  const std::u16string welcome = u"Welcome to Table City";
  // There are ten markers, so day 11 of 12 shows all ten and the ring stays where its description
  // puts it. In the directives case only the first %d of text A takes the day: "Day %d, %d%% %s"
  // becomes "Day 2, %d% %s", with %% reduced to one percent sign. Text B is given no day and keeps
  // its %d.
  const StartOfDayCase cases[] = {
      {"career day 3 of 5", GameMode::Career, "VILLAGE", 5, 3, 3, u"Village",
       u"Day 3: busy", u"Cr\u00e8me br\u00fbl\u00e9e", 5, true, 3},
      {"scenario", GameMode::Scenario, "MARKETHALL", 1, 4, -1, u"Market Hall",
       u"Market day 4", u"Stalls", 0, false, 0},
      {"tutorial after day 1", GameMode::Tutorial, "TUTORIAL", 2, 2, 2,
       u"Tutorial", u"Lesson 2", u"Practice", 2, false, 0},
      {"day 11 of 12", GameMode::Career, "LONGTOWN", 12, 11, 11, u"Long Town",
       u"Day 11 of many", u"Nearly there", 10, true, 0},
      {"table city day 1", GameMode::Career, "TABLECITY", 3, 1, 1, welcome,
       welcome, welcome, 3, true, 1},
      {"table city day 2", GameMode::Career, "TABLECITY", 3, 2, 2, welcome,
       u"Tables, day 2", u"More tables", 3, true, 2},
      {"directives", GameMode::Career, "DOTTOWN", 4, 2, 2, u"Dot Town, day 2",
       u"Day 2, %d% %s", u"Keep %d tables", 4, true, 2},
  };
  createLevelDescription();
  LevelDescription *level = LevelDescription::instance();
  DayGoals *goals = DayGoals::instance();
  goals->moneyTarget = 1500;
  for (const StartOfDayCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The mode is given when the flow is created, so each case creates its own and releases it at
    // the end of the loop.
    GameFlow::create(c.mode);
    level->levelName = c.level;
    level->dayCount = c.dayCount;
    level->currentDay = c.day;
    goals->number = c.number;
    RefPtr<StartDayDialog> dialog(open<StartDayDialog>("DIALOG_STARTDAY"));
    // Reads the level, the goals and the flow, so it has to come after all of them are filled for
    // this case.
    StartDayDialog::setup(dialog.get(), goals, c.mode == GameMode::Scenario);

    EXPECT_EQ(
        dialog->findComponentOf<Label>("LABEL_RESTAURANT_HEADER")->getText(),
        c.header);
    EXPECT_EQ(styledTextOf(dialog.get(), "LABEL_RESTAURANT_DESC_A"),
              c.firstText);
    EXPECT_EQ(styledTextOf(dialog.get(), "LABEL_RESTAURANT_DESC_B"),
              c.secondText);
    for (int32_t i = 1; i <= 10; ++i) {
      EXPECT_EQ(
          dialog->findComponent("NUMBER" + std::to_string(i))->isVisible(),
          i <= c.markersShown)
          << "marker " << i;
    }
    auto *ring = dialog->findComponentOf<Sprite>("CIRCLE");
    EXPECT_EQ(ring->isVisible(), c.ringShown);
    // With the ring anchored at its centre, its position can be compared directly with the
    // marker's below.
    EXPECT_EQ(ring->getAnchorKind(), Sprite::ANCHOR_CENTER);
    GameNode *marker =
        c.ringOnMarker > 0
            ? dialog->findComponent("NUMBER" + std::to_string(c.ringOnMarker))
            : nullptr;
    // 300 and 100 are the place from the ring's own description. The position is checked even
    // where the ring is hidden, so hiding must not move it.
    EXPECT_EQ(ring->getX(), marker != nullptr ? marker->getX() : 300);
    EXPECT_EQ(ring->getY(), marker != nullptr ? marker->getY() : 100);
    EXPECT_EQ(textOf(dialog.get(), "LABEL_TARGET_NUMBER"), "1,500");
    scene->closeAllDialogs();
    // The scene gives up its dialog, so the next case does not start from one that was already set
    // up.
    scene->takeDialog("DIALOG_STARTDAY");
    GameFlow::releaseInstance();
  }
}

// Today's money counts up first, a step a frame, while the total stands;
// then the total counts; the stars burst in the step the total comes in,
// and the count is done a step later, the loop stopped and the chime
// played.
TEST_F(DayDialogsTest, TheEndOfDayCountsTodayThenTheTotalFrameByFrame) {
  endTheDay(345, 500);
  DayGoals::instance()->moneyTarget = 300;
  EndDayDialog *dialog = openEndOfDay();
  ASSERT_NE(dialog->loopChannel, -1);
  // The number is noted now, because the field goes back to -1 when the loop stops.
  const std::string loopChannel = std::to_string(dialog->loopChannel);
  EXPECT_TRUE(holds(soundCalls(), "Sample_SetMode sample3 0x2"));
  const int childrenBefore = countChildren(dialog);

  // One row for each step, first today's money and then the total. The steps shrink as the rest
  // does: 345 is reached by three hundreds, four tens and five ones, and the total covers the same
  // 345 in the same way. The total's first move, to 600, shows in the same row as the final 345.
  const std::vector<std::pair<std::string, std::string>> shown = {
      {"0", "500"},   {"100", "500"}, {"200", "500"}, {"300", "500"},
      {"310", "500"}, {"320", "500"}, {"330", "500"}, {"340", "500"},
      {"341", "500"}, {"342", "500"}, {"343", "500"}, {"344", "500"},
      {"345", "600"}, {"345", "700"}, {"345", "800"}, {"345", "810"},
      {"345", "820"}, {"345", "830"}, {"345", "840"}, {"345", "841"},
      {"345", "842"}, {"345", "843"}, {"345", "844"}, {"345", "845"},
  };
  auto *button = dialog->findComponentOf<Button>("BUTTON_CONTINUE");
  for (size_t step = 0; step < shown.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Row 0 belongs to the step that openEndOfDay already ran, so no frame passes before it is
    // checked.
    if (step > 0) {
      scope.frame();
    }
    EXPECT_EQ(textOf(dialog, "LABEL_WHATYOUGOT_NUMBER"), shown[step].first);
    EXPECT_EQ(textOf(dialog, "LABEL_TOTAL_NUMBER"), shown[step].second);
    EXPECT_EQ(textOf(dialog, "LABEL_TARGET_NUMBER"), "300");
    // The labels trail the count by one step. The row with 844 already reaches the full total and
    // lets the stars out, and the row with 845 finds nothing left to add, so it ends the count and
    // enables the button.
    bool last = step + 1 == shown.size();
    // The step showing 844 brings the total in.
    bool starsOut = step + 2 >= shown.size();
    EXPECT_EQ(countChildren(dialog) - childrenBefore,
              starsOut ? EndDayDialog::STAR_COUNT : 0);
    EXPECT_EQ(dialog->countDone, last);
    EXPECT_EQ(button->isEnabled(), last);
    std::vector<std::string> calls = soundCalls();
    EXPECT_EQ(holds(calls, "StopSound " + loopChannel), last);
    std::vector<std::string> played = playedIn(calls);
    EXPECT_EQ(std::count(played.begin(), played.end(), "sample4"),
              last ? 1 : 0);
  }
  EXPECT_EQ(dialog->loopChannel, -1);

  // Done, the count stands still and stays silent.
  scope.frames(DIALOG_FADE_FRAMES);
  EXPECT_EQ(textOf(dialog, "LABEL_TOTAL_NUMBER"), "845");
  std::vector<std::string> later = soundCalls();
  EXPECT_FALSE(stopsAny(later));
  std::vector<std::string> playedLater = playedIn(later);
  EXPECT_EQ(std::count(playedLater.begin(), playedLater.end(), "sample4"), 0);
}

// A day without money is counted in the first step, at opening. The
// header takes the day, a directive it is not given shows as written.
TEST_F(DayDialogsTest, ADayWithoutMoneyCompletesTheCountAtOpening) {
  // Set before the dialog opens, so that the header is made from this text. The 3 it shows is the
  // currentDay from endTheDay.
  Properties::instance()->setText("TEXT_ENDDAY_HEADER", u"Day %d done %s");
  endTheDay(0, 500);
  EndDayDialog *dialog = openEndOfDay();
  EXPECT_EQ(textOf(dialog, "LABEL_HEADER"), "Day 3 done %s");
  EXPECT_TRUE(dialog->countDone);
  EXPECT_TRUE(dialog->findComponentOf<Button>("BUTTON_CONTINUE")->isEnabled());
  EXPECT_EQ(dialog->loopChannel, -1);
  // The loop started and stopped at once, then the chime, once.
  std::vector<std::string> calls = soundCalls();
  // The whole list is compared, so this also shows that the end of day plays no opening sound.
  EXPECT_EQ(playedIn(calls), (std::vector<std::string>{"sample3", "sample4"}));
  EXPECT_TRUE(stopsAny(calls));
  EXPECT_TRUE(holds(calls, "Sample_SetMode sample4 0x1"));
  EXPECT_TRUE(dialog->starsShown);
  EXPECT_EQ(textOf(dialog, "LABEL_TOTAL_NUMBER"), "500");
}

// A release anywhere on the dialog completes the count in the same step;
// a later one plays the chime again and changes nothing else.
TEST_F(DayDialogsTest, AClickCompletesTheCountAndALaterOneOnlyChimes) {
  // The amount is large enough for the count to be still running after the fade-in, which the
  // ASSERT below confirms.
  endTheDay(9999, 500);
  EndDayDialog *dialog = openEndOfDay();
  const std::string loopChannel = std::to_string(dialog->loopChannel);
  const int childrenBefore = countChildren(dialog);
  scope.frames(DIALOG_FADE_FRAMES);
  ASSERT_FALSE(dialog->countDone) << "the count outlasts the fade";
  // Empties the log, so that the sounds checked next come from the click alone.
  soundCalls();

  // The click goes to the dialog itself, as the button is still disabled. Today's money jumps to
  // 9,999 and the total to 500 + 9999 = 10,499.
  scope.clickWidget(dialog);
  EXPECT_EQ(textOf(dialog, "LABEL_WHATYOUGOT_NUMBER"), "9,999");
  EXPECT_EQ(textOf(dialog, "LABEL_TOTAL_NUMBER"), "10,499");
  EXPECT_TRUE(dialog->countDone);
  EXPECT_TRUE(dialog->findComponentOf<Button>("BUTTON_CONTINUE")->isEnabled());
  EXPECT_EQ(countChildren(dialog) - childrenBefore, EndDayDialog::STAR_COUNT);
  std::vector<std::string> calls = soundCalls();
  EXPECT_TRUE(holds(calls, "StopSound " + loopChannel));
  EXPECT_EQ(playedIn(calls), std::vector<std::string>{"sample4"});

  scope.clickWidget(dialog);
  calls = soundCalls();
  EXPECT_FALSE(stopsAny(calls));
  EXPECT_EQ(playedIn(calls), std::vector<std::string>{"sample4"});
  // Compared with the number of children before the first click, so a second burst of stars would
  // show here.
  EXPECT_EQ(countChildren(dialog) - childrenBefore, EndDayDialog::STAR_COUNT);
  EXPECT_EQ(textOf(dialog, "LABEL_TOTAL_NUMBER"), "10,499");
}

// However the dialog goes while the count runs, the loop stops with it.
TEST_F(DayDialogsTest, EveryWayOutOfTheEndOfDayStopsTheLoop) {
  // Each way is a lambda without captures, which converts to a plain function pointer. Both get
  // the scene and the dialog and use the one they need.
  const std::pair<const char *, void (*)(Scene *, EndDayDialog *)> ways[] = {
      {"continue",
       [](Scene *, EndDayDialog *dialog) {
         // Called directly because the button is disabled while the count runs, and a click on the
         // dialog would finish the count and so stop the loop by another route.
         EndDayDialog::onContinue(dialog, nullptr);
       }},
      {"the scene closes its dialogs",
       [](Scene *shownIn, EndDayDialog *) { shownIn->closeAllDialogs(); }},
  };
  endTheDay(9999, 500);
  for (const auto &[name, leave] : ways) {
    SCOPED_TRACE(name);
    RefPtr<EndDayDialog> dialog(openEndOfDay());
    ASSERT_NE(dialog->loopChannel, -1);
    std::string loopChannel = std::to_string(dialog->loopChannel);
    soundCalls();
    leave(scene.get(), dialog.get());
    EXPECT_TRUE(holds(soundCalls(), "StopSound " + loopChannel));
    EXPECT_EQ(dialog->loopChannel, -1);
    // Continuing closes the dialog through its fade, so the frames let that finish before the next
    // way opens a new one.
    scope.frames(DIALOG_FADE_FRAMES);
    scene->closeAllDialogs();
    scene->takeDialog("DIALOG_ENDDAY");
  }
}

// angryCustomers decides which text is used and which amount goes into it: today's money if true,
// the missed target if false.
struct GameOverCase {
  const char *name;
  bool angryCustomers;
  const char16_t *reasonText;
  std::string shown;
};

// The header takes the lost day; the reason takes today's money or the
// missed target, written with the separator, and the day. A directive the
// caller gives nothing for shows as written.
TEST_F(DayDialogsTest, TheGameOverSaysOnWhichDayAndWhyItWasLost) {
  // In the last case %s takes the target as "1,500" and the first %d takes day 3. The second %d,
  // %n and %x have no value left for them and stay as they are.
  const GameOverCase cases[] = {
      {"angry customers", true, u"%d earned on day %d", "180 earned on day 3"},
      {"target missed", false, u"missed %s on day %d", "missed 1,500 on day 3"},
      {"stray directives", false, u"%s %d %d %n %x", "1,500 3 %d %n %x"},
  };
  endTheDay(180, 0);
  DayGoals::instance()->moneyTarget = 1500;
  for (const GameOverCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The text has to be in place before setup, which formats it into the label.
    Properties::instance()->setText(
        c.angryCustomers ? "TEXT_GAMEOVER_ANGRY_CUSTOMERS_LOSTTEXT"
                         : "TEXT_GAMEOVER_LOSTTEXT",
        c.reasonText);
    RefPtr<GameOverDialog> dialog(open<GameOverDialog>("DIALOG_GAMEOVER"));
    GameOverDialog::setup(dialog.get(), c.angryCustomers);
    EXPECT_EQ(textOf(dialog.get(), "LABEL_HEADER"), "Day 3 lost");
    EXPECT_EQ(textOf(dialog.get(), "LABEL_GAMEOVER"), c.shown);
    scene->closeAllDialogs();
    scene->takeDialog("DIALOG_GAMEOVER");
  }
}

// The text takes the last day's customers and the restaurant's money; a
// longer text pushes the button down and the dialog's end with it.
TEST_F(DayDialogsTest, TheScenarioButtonSitsUnderItsTextAndTheDialogEndsBelow) {
  // Nothing is earned today, so the money in the text can only be the restaurant's 12,345.
  endTheDay(0, 12345);
  RestaurantState::instance()->counters.customersServed = 1200;
  // An empty expected text marks the long case, where only the height is compared. Its \\n is a
  // backslash and an n in the text itself, not a line break made by the compiler.
  const std::pair<std::u16string, std::string> texts[] = {
      {u"%s served, %s", "1,200 served, 12,345"},
      {u"Done!\\n%s served\\n%s earned\\nWell done", ""},
  };
  // Set by the first, one-line text and compared in the second pass, so the short text must stay
  // first in the list.
  int32_t shortHeight = 0;
  for (const auto &[format, shown] : texts) {
    Properties::instance()->setText("TEXT_SCENARIOCOMPLETE_TEXT", format);
    RefPtr<ScenarioCompleteDialog> dialog(
        open<ScenarioCompleteDialog>("DIALOG_SCENARIOCOMPLETE"));
    auto *text = dialog->findComponentOf<Label>("LABEL_TEXT");
    auto *ok = dialog->findComponentOf<Button>("BUTTON_OK");
    if (!shown.empty()) {
      EXPECT_EQ(textOf(dialog.get(), "LABEL_TEXT"), shown);
      shortHeight = text->getHeight();
    } else {
      EXPECT_GT(text->getHeight(), shortHeight);
    }
    // The expected places use the measured height of the text: if it grows by 10 px, the button
    // and the dialog's lower end both move down by 10.
    EXPECT_EQ(ok->getY(), 60 + text->getHeight() + 20);
    EXPECT_EQ(dialog->getHeight(), ok->getY() + 40 + 30);
    scene->closeAllDialogs();
    scene->takeDialog("DIALOG_SCENARIOCOMPLETE");
  }
}

} // namespace
