#include "engine/core/Properties.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/EndDayDialog.h"
#include "game/screens/GameMenuDialog.h"
#include "game/screens/GameOverDialog.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ScenarioCompleteDialog.h"
#include "game/screens/StartDayDialog.h"
#include "platform/WideText.h"
#include "tests/restaurant/MessageRecorder.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;

// Each dialog 400 x 300 with 80 x 40 buttons (four frames of 40 in 160);
// the scenario's text is 200 x 50 at y 60.
const std::string DIALOGS = R"(
  <StartDayDialog id="DIALOG_STARTDAY" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_TARGET_NUMBER" y="40" width="200" height="20" autofitsize="false"/>
      <Button name="BUTTON_BEGIN" x="100" y="200" width="80" height="160"/>
    </Vector>
  </StartDayDialog>
  <EndDayDialog id="DIALOG_ENDDAY" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_WHATYOUGOT_NUMBER" y="40" width="200" height="20" autofitsize="false"/>
      <Label name="LABEL_TARGET_NUMBER" y="70" width="200" height="20" autofitsize="false"/>
      <Label name="LABEL_TOTAL_NUMBER" y="100" width="200" height="20" autofitsize="false"/>
      <Button name="BUTTON_CONTINUE" x="100" y="200" width="80" height="160"
              enabled="false"/>
    </Vector>
  </EndDayDialog>
  <GameOverDialog id="DIALOG_GAMEOVER" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_GAMEOVER" y="40" width="300" height="20" autofitsize="false"/>
      <Button name="BUTTON_TRYAGAIN" x="50" y="200" width="80" height="160"/>
      <Button name="BUTTON_QUIT" x="250" y="200" width="80" height="160"/>
    </Vector>
  </GameOverDialog>
  <ScenarioCompleteDialog id="DIALOG_SCENARIOCOMPLETE" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_TEXT" y="60" width="200" height="50" autofitsize="false"/>
      <Button name="BUTTON_OK" x="100" y="250" width="80" height="160"/>
    </Vector>
  </ScenarioCompleteDialog>
  <PauseDialog id="DIALOG_GAME_PAUSE" width="400" height="300"/>
  <GameMenuDialog id="DIALOG_GAME_MENU" width="400" height="300">
    <Vector id="components">
      <Button name="BUTTON_MENU_CONTINUE" x="50" y="200" width="80" height="160"/>
      <Button name="BUTTON_MENU_STOP" x="250" y="200" width="80" height="160"/>
    </Vector>
  </GameMenuDialog>)";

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
  QuestionScope scope{scene.get(), DIALOGS};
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

// The pause ends with the first release that reaches it, once it has faded
// in: it goes at once and the game's layers run again.
TEST_F(DayDialogsTest, AClickOnThePauseEndsItAtOnce) {
  GameFlow::create();
  GameFlow *flow = GameFlow::instance();
  flow->setSuspended(true);
  RefPtr<PauseDialog> pause(open<PauseDialog>("DIALOG_GAME_PAUSE"));
  scope.clickWidget(pause.get());
  EXPECT_TRUE(scene->isOpen(pause.get())) << "deaf while fading in";
  scope.frames(DIALOG_FADE_FRAMES);

  scope.clickWidget(pause.get());
  EXPECT_FALSE(scene->isOpen(pause.get()));
  EXPECT_NE(scene->getDialog("DIALOG_GAME_PAUSE", true), pause.get());
  for (const RefPtr<GameNode> &layer : flow->layers) {
    EXPECT_FALSE(layer->suspended);
  }
  GameFlow::releaseInstance();
}

TEST_F(DayDialogsTest, TheMenuContinuesTheGameAtOnce) {
  GameFlow::create();
  GameFlow *flow = GameFlow::instance();
  flow->setSuspended(true);
  RefPtr<GameMenuDialog> menu(open<GameMenuDialog>("DIALOG_GAME_MENU"));
  scope.frames(DIALOG_FADE_FRAMES);
  click(menu.get(), "BUTTON_MENU_CONTINUE");
  EXPECT_FALSE(scene->isOpen(menu.get()));
  for (const RefPtr<GameNode> &layer : flow->layers) {
    EXPECT_FALSE(layer->suspended);
  }
  GameFlow::releaseInstance();
}

// Stopping leaves for the scene the game came from in the frame's walk,
// outside the menu's own callback, since leaving closes the menu.
TEST_F(DayDialogsTest, TheMenuStopReturnsToTheMapInTheFramesWalk) {
  GameFlow::create();
  RefPtr<Scene> map(new Scene(nullptr));
  GameFlow::instance()->returnScene = map.get();
  RefPtr<GameMenuDialog> menu(open<GameMenuDialog>("DIALOG_GAME_MENU"));
  scope.frames(DIALOG_FADE_FRAMES);
  GameMenuDialog::onStop(menu.get(), nullptr);
  EXPECT_TRUE(scene->isOpen(menu.get()));
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);

  scope.frame();
  EXPECT_FALSE(scene->isOpen(menu.get()));
  EXPECT_EQ(SceneManager::instance()->getRequested(), map.get());
  GameFlow::releaseInstance();
}

} // namespace
