#include "engine/core/Properties.h"
#include "game/day/DayGoals.h"
#include "game/day/LevelDescription.h"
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

#include <string>
#include <vector>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;

using DayMessages =
    MessageRecorder<MSG_BACK_TO_MAP, MSG_GAMEOVER_QUIT, MSG_GAMEOVER_RETRY,
                    MSG_ENDDAY_CONTINUE, MSG_START_DAY>;

class DayDialogsTest : public ::testing::Test {
protected:
  DayDialogsTest() {
    Properties::instance()->setString("CFG_THOUSANDSEPERATOR", ",");
    Properties::instance()->setText("TEXT_GAMEOVER_LOSTTEXT", u"missed");
    Properties::instance()->setText("TEXT_GAMEOVER_ANGRY_CUSTOMERS_LOSTTEXT",
                                    u"angry");
  }
  ~DayDialogsTest() override {
    if (GameController *hub = GameController::instance()) {
      Display::instance()->getWindowListenerList()->remove(
          hub->getDispatcher());
      GameController::releaseInstance();
    }
  }

  template <typename T> T *open(const std::string &dialogName) {
    Dialog *made = scene->getDialog(dialogName, true);
    EXPECT_TRUE(isKindOf(made, &T::typeRecord)) << dialogName;
    scene->showDialog(made);
    return static_cast<T *>(made);
  }
  void click(Dialog *dialog, const std::string &componentName) {
    scope.clickWidget(
        static_cast<Sprite *>(dialog->findComponent(componentName)));
  }
  static std::string textOf(Dialog *dialog, const std::string &labelName) {
    return wideToNarrow(dialog->findComponentOf<Label>(labelName)->getText());
  }
  void handOut() { GameController::instance()->update(0); }

  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get(), DAY_DIALOG_DESCRIPTIONS};
};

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
    DayMessages messages;
    RefPtr<Dialog> dialog(open<CulinaroDialog>(button.dialogName));
    if (auto *endDay = asKindOf<EndDayDialog>(dialog.get())) {
      EndDayDialog::countMoney(endDay);
    }
    scope.frames(DIALOG_FADE_FRAMES);
    click(dialog.get(), button.buttonName);
    click(dialog.get(), button.buttonName);
    handOut();
    EXPECT_EQ(messages.ids, std::vector<int32_t>{button.message});
    EXPECT_EQ(messages.senders,
              std::vector<ControllerListener *>{
                  static_cast<CulinaroDialog *>(dialog.get())});
    scope.frames(DIALOG_FADE_FRAMES);
    EXPECT_FALSE(scene->isOpen(dialog.get()));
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
    EndDayDialog::countMoney(dialog.get());
    scope.frames(DIALOG_FADE_FRAMES);
    scope.sounds.plays();
    click(dialog.get(), button.buttonName);
    scope.frames(DIALOG_FADE_FRAMES);
    ASSERT_FALSE(scene->isOpen(dialog.get()));
    bool closingSound =
        scope.sounds.plays() == std::vector<std::string>{"sample2"};
    EXPECT_EQ(closingSound, asKindOf<EndDayDialog>(dialog.get()) == nullptr);
  }
}

TEST_F(DayDialogsTest, WithoutAHubTheButtonsOnlyClose) {
  RefPtr<Dialog> dialog(open<StartDayDialog>("DIALOG_STARTDAY"));
  scope.frames(DIALOG_FADE_FRAMES);
  click(dialog.get(), "BUTTON_BEGIN");
  scope.frames(DIALOG_FADE_FRAMES);
  EXPECT_FALSE(scene->isOpen(dialog.get()));
}

TEST_F(DayDialogsTest, TheStartOfDayShowsTheTargetAndBeginsOnce) {
  createLevelDescription();
  DayGoals *goals = DayGoals::instance();
  goals->moneyTarget = 1500;
  StartDayDialog *dialog = open<StartDayDialog>("DIALOG_STARTDAY");
  StartDayDialog::setup(dialog, goals, false);
  EXPECT_EQ(textOf(dialog, "LABEL_TARGET_NUMBER"), "1,500");
  scope.frames(DIALOG_FADE_FRAMES);
  click(dialog, "BUTTON_BEGIN");
  EXPECT_FALSE(dialog->findComponentOf<Button>("BUTTON_BEGIN")->isEnabled());
  LevelDescription::releaseInstance();
}

TEST_F(DayDialogsTest, TheEndOfDayShowsTodayTheTargetAndTheTotal) {
  createLevelDescription();
  DayGoals::instance()->moneyTarget = 300;
  RestaurantState::create();
  RestaurantState::instance()->counters.moneyEarned = 1345;
  EndDayDialog *dialog = open<EndDayDialog>("DIALOG_ENDDAY");
  dialog->resetCount(500);
  EXPECT_FALSE(dialog->countDone);
  EndDayDialog::countMoney(dialog);
  EXPECT_EQ(textOf(dialog, "LABEL_WHATYOUGOT_NUMBER"), "1,345");
  EXPECT_EQ(textOf(dialog, "LABEL_TARGET_NUMBER"), "300");
  EXPECT_EQ(textOf(dialog, "LABEL_TOTAL_NUMBER"), "1,845");
  EXPECT_TRUE(dialog->findComponentOf<Button>("BUTTON_CONTINUE")->isEnabled());
  EXPECT_TRUE(dialog->countDone);
  RestaurantState::releaseInstance();
  LevelDescription::releaseInstance();
}

TEST_F(DayDialogsTest, TheGameOverSaysWhyTheDayWasLost) {
  GameOverDialog *dialog = open<GameOverDialog>("DIALOG_GAMEOVER");
  GameOverDialog::setup(dialog, true);
  EXPECT_EQ(textOf(dialog, "LABEL_GAMEOVER"), "angry");
  GameOverDialog::setup(dialog, false);
  EXPECT_EQ(textOf(dialog, "LABEL_GAMEOVER"), "missed");
}

TEST_F(DayDialogsTest, TheScenarioButtonSitsUnderItsTextAndTheDialogEndsBelow) {
  auto *dialog = open<ScenarioCompleteDialog>("DIALOG_SCENARIOCOMPLETE");
  auto *ok = dialog->findComponentOf<Button>("BUTTON_OK");
  EXPECT_EQ(ok->getY(), 60 + 50 + 20);
  EXPECT_EQ(dialog->getHeight(), ok->getY() + 40 + 30);
}

} // namespace
