#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/gui/ScrollPanel.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/screens/GameMenuDialog.h"
#include "game/screens/HelpDialog.h"
#include "game/screens/InfoDialog.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/SettingsDialog.h"
#include "platform/WideText.h"
#include "tests/screens/QuestionHarness.h"
#include "tests/support/TestMapScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;

// The menu's four buttons, the pause, an about box, the settings with only
// their about button, and a help of 400 x 300 whose 200 px high panel scrolls
// its page with a 16 px bar. Its pages: a tall one, a short one and one naming
// no class; buttons are 80 x 40 (four frames of 40 in 160).
const std::string DESCRIPTIONS = R"(
  <GameMenuDialog id="DIALOG_GAME_MENU" width="400" height="300">
    <Vector id="components">
      <Button name="BUTTON_MENU_CONTINUE" x="10" y="200" width="80" height="160"/>
      <Button name="BUTTON_MENU_HELP" x="110" y="200" width="80" height="160"/>
      <Button name="BUTTON_MENU_OPTIONS" x="210" y="200" width="80" height="160"/>
      <Button name="BUTTON_MENU_STOP" x="310" y="200" width="80" height="160"/>
    </Vector>
  </GameMenuDialog>
  <PauseDialog id="DIALOG_GAME_PAUSE" width="400" height="300"/>
  <SettingsDialog id="DIALOG_SETTINGS" width="300" height="200">
    <Vector id="components">
      <Button name="BUTTON_ABOUT" x="110" y="140" width="80" height="160"/>
    </Vector>
  </SettingsDialog>
  <CulinaroDialog id="DIALOG_BELOW" width="800" height="600">
    <Vector id="components">
      <Button name="BUTTON_BELOW" x="0" y="0" width="800" height="2400"/>
    </Vector>
  </CulinaroDialog>
  <InfoDialog id="DIALOG_INFO" width="300" height="200">
    <Vector id="components">
      <Button name="BUTTON_OK" x="110" y="140" width="80" height="160"/>
    </Vector>
  </InfoDialog>
  <HelpDialog id="DIALOG_HELP" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_HEADER" y="10" width="300" height="20" autofitsize="false"/>
      <ScrollPanel name="SCROLLPANEL" x="20" y="40" width="300" height="200" visible="false">
        <Slider id="scrollbar_vertical" vertical="true" width="16" height="200">
          <Button id="button" width="16" height="80"/>
        </Slider>
      </ScrollPanel>
      <Button name="BUTTON_PREV" x="10" y="250" width="80" height="160"/>
      <Label name="LABEL_INDEX" x="100" y="260" width="100" height="20" autofitsize="false"/>
      <Button name="BUTTON_NEXT" x="210" y="250" width="80" height="160"/>
      <Button name="BUTTON_OK" x="310" y="250" width="80" height="160"/>
    </Vector>
    <Vector id="labels">
      <Sprite name="PAGE_TALL" width="280" height="500"/>
      <Sprite name="PAGE_SHORT" width="280" height="60"/>
      <NoSuchWidget name="PAGE_NONE" width="280" height="900"/>
    </Vector>
  </HelpDialog>)";

// The game scene as the game has it, the map the game came from, and the
// texts and sounds the dialogs use.
class GameMenuDialogsTest : public ::testing::Test {
protected:
  GameMenuDialogsTest() {
    SceneManager::instance()->addScene(GameScene::SCENE_NAME, scene.get());
    map = TestMapScene::registerAs(TestMapScene::CAREER);
    stopSound = scope.sounds.loadSample("stop.wav");
    scope.resources.add("SECTION_SOUND", "SOUND_STOP_GAME", stopSound.get());
    Properties *properties = Properties::instance();
    properties->setText("TEXT_INGAME_STOP_HEADER", u"Stop?");
    properties->setText("TEXT_INGAME_STOP_QUIT", u"Leave the restaurant?");
    properties->setText("TEXT_PAGE_FORMAT", u"page %d of %d");
    setHeaders({u"Tall", u"Short", u"None"});
  }
  ~GameMenuDialogsTest() override {
    GameFlow::releaseInstance();
    LevelDescription::releaseInstance();
  }

  static void setHeaders(const std::vector<std::u16string> &texts) {
    RefPtr<Vector> headers(new Vector("HELP_HEADERS"));
    for (const std::u16string &text : texts) {
      headers->add(Value::makeText("", text, false));
    }
    Properties::instance()->setVector("HELP_HEADERS", headers.get());
  }

  // A game paused under its menu, on the given day of the given mode.
  void startGame(GameMode mode, int32_t day) {
    createLevelDescription();
    LevelDescription::instance()->currentDay = day;
    GameFlow::create(mode);
    GameFlow::instance()->returnScene = map;
    GameFlow::instance()->setSuspended(true);
  }

  template <typename T> T *open(const std::string &dialogName, bool modal) {
    Dialog *made = scene->getDialog(dialogName, modal);
    EXPECT_TRUE(isKindOf(made, &T::typeRecord)) << dialogName;
    scene->showDialog(made);
    return static_cast<T *>(made);
  }
  GameMenuDialog *openMenu() {
    GameMenuDialog *menu = open<GameMenuDialog>("DIALOG_GAME_MENU", true);
    scope.frames(DIALOG_FADE_FRAMES);
    return menu;
  }
  HelpDialog *openHelp() {
    HelpDialog *help = open<HelpDialog>("DIALOG_HELP", true);
    scope.frames(DIALOG_FADE_FRAMES);
    return help;
  }
  void click(Dialog *dialog, const std::string &componentName) {
    scope.clickWidget(
        static_cast<Sprite *>(dialog->findComponent(componentName)));
  }
  Dialog *newestDialog() const {
    return scene->getOpenDialogs().empty()
               ? nullptr
               : scene->getOpenDialogs().front().get();
  }
  bool stopSoundPlayed() {
    for (const std::string &played : scope.sounds.plays()) {
      if (played == "sample3") {
        return true;
      }
    }
    return false;
  }

  RefPtr<Scene> scene{new GameScene(nullptr)};
  QuestionScope scope{scene.get(), DESCRIPTIONS};
  TestMapScene *map = nullptr;
  RefPtr<SoundSample> stopSound;
};

// The menu and the pause -----------------------------------------------------

// The stop is carried out in the menu's update, after the frame's input
// that clicked it: out of the button's callback, since leaving closes the
// menu.
TEST_F(GameMenuDialogsTest, StopOnTheTutorialsFirstDayLeavesWithoutAQuestion) {
  startGame(GameMode::Tutorial, 1);
  GameMenuDialog *menu = openMenu();
  scope.sounds.plays();
  click(menu, "BUTTON_MENU_STOP");
  EXPECT_EQ(scope.openQuestion(), nullptr);
  EXPECT_TRUE(stopSoundPlayed());
  EXPECT_FALSE(scene->isOpen(menu));
  EXPECT_EQ(SceneManager::instance()->getRequested(), map);
}

struct StopCase {
  const char *what;
  GameMode mode;
  int32_t day;
};

TEST_F(GameMenuDialogsTest, StopAsksOnEveryOtherDay) {
  const StopCase cases[] = {
      {"tutorial day 2", GameMode::Tutorial, 2},
      {"career day 1", GameMode::Career, 1},
      {"scenario day 1", GameMode::Scenario, 1},
  };
  for (const StopCase &stop : cases) {
    SCOPED_TRACE(stop.what);
    startGame(stop.mode, stop.day);
    GameMenuDialog *menu = openMenu();
    click(menu, "BUTTON_MENU_STOP");
    DialogGeneralQuestions *question = scope.openQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->titleLabel->getText(), u"Stop?");
    EXPECT_EQ(question->questionLabel->getText(), u"Leave the restaurant?");
    EXPECT_TRUE(scope.button(ANSWER_YES)->isVisible());
    EXPECT_TRUE(scope.button(ANSWER_NO)->isVisible());
    EXPECT_FALSE(scope.button(ANSWER_OK)->isVisible());
    EXPECT_TRUE(scene->isOpen(menu));
    EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);
    scene->closeAllDialogs();
    GameFlow::releaseInstance();
    LevelDescription::releaseInstance();
  }
}

TEST_F(GameMenuDialogsTest, NoLeavesTheGamePausedUnderTheMenu) {
  startGame(GameMode::Career, 2);
  GameMenuDialog *menu = openMenu();
  click(menu, "BUTTON_MENU_STOP");
  scope.answer(ANSWER_NO);
  scope.frames(2);
  EXPECT_EQ(scope.openQuestion(), nullptr);
  EXPECT_TRUE(scene->isOpen(menu));
  EXPECT_FALSE(menu->stopRequested);
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);
  for (const RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
    EXPECT_TRUE(layer->suspended);
  }
  // The menu still answers.
  click(menu, "BUTTON_MENU_CONTINUE");
  EXPECT_FALSE(scene->isOpen(menu));
}

// The answer arrives when the question has closed, in the frame's modifier
// walk; the menu leaves for the map in its own update of the next frame.
TEST_F(GameMenuDialogsTest, YesReturnsToTheMapAFrameAfterTheAnswer) {
  startGame(GameMode::Career, 2);
  GameMenuDialog *menu = openMenu();
  click(menu, "BUTTON_MENU_STOP");
  scope.frames(FADE_FRAMES);
  scope.sounds.plays();
  scope.click(ANSWER_YES);
  int framesLeft = FADE_FRAMES;
  while (scope.openQuestion() != nullptr && framesLeft-- > 0) {
    scope.frame();
  }
  ASSERT_EQ(scope.openQuestion(), nullptr);
  EXPECT_TRUE(stopSoundPlayed());
  EXPECT_TRUE(menu->stopRequested);
  EXPECT_TRUE(scene->isOpen(menu));
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);

  scope.frame();
  EXPECT_FALSE(scene->isOpen(menu));
  EXPECT_EQ(SceneManager::instance()->getRequested(), map);
  EXPECT_EQ(GameFlow::instance()->returnScene, nullptr);
}

TEST_F(GameMenuDialogsTest, ContinueResumesTheGameAtOnce) {
  startGame(GameMode::Career, 2);
  RefPtr<GameMenuDialog> menu(openMenu());
  click(menu.get(), "BUTTON_MENU_CONTINUE");
  EXPECT_FALSE(scene->isOpen(menu.get()));
  EXPECT_NE(scene->getDialog("DIALOG_GAME_MENU", true), menu.get());
  for (const RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
    EXPECT_FALSE(layer->suspended);
  }
}

// The pause opens over a dialog with a button under the whole screen, and
// not modal, so that a click the pause did not take would reach it.
TEST_F(GameMenuDialogsTest, ThePauseTakesAClickOnlyAfterItsFadeAndConsumesIt) {
  startGame(GameMode::Career, 2);
  Dialog *below = open<CulinaroDialog>("DIALOG_BELOW", false);
  scope.frames(DIALOG_FADE_FRAMES);
  int belowClicks = 0;
  below->bindComponent(
      "BUTTON_BELOW", &belowClicks,
      [](void *count, RefCounted *) { ++*static_cast<int *>(count); },
      below->chain);
  RefPtr<PauseDialog> pause(open<PauseDialog>("DIALOG_GAME_PAUSE", false));
  scope.clickWidget(pause.get());
  EXPECT_TRUE(scene->isOpen(pause.get())) << "deaf while fading in";
  scope.frames(DIALOG_FADE_FRAMES);

  belowClicks = 0;
  scope.clickWidget(pause.get());
  EXPECT_FALSE(scene->isOpen(pause.get()));
  EXPECT_EQ(belowClicks, 0);
  EXPECT_NE(scene->getDialog("DIALOG_GAME_PAUSE", true), pause.get());
  for (const RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
    EXPECT_FALSE(layer->suspended);
  }
  // With the pause gone the same click reaches the dialog below.
  scope.clickWidget(pause.get());
  EXPECT_EQ(belowClicks, 1);
}

struct OverMenuCase {
  const char *button;
  const char *dialogName;
  const TypeRecord *record;
};

// Help and settings open modal over the menu, which stays open beneath.
TEST_F(GameMenuDialogsTest, TheMenusHelpAndSettingsOpenOverIt) {
  const OverMenuCase cases[] = {
      {"BUTTON_MENU_HELP", "DIALOG_HELP", &HelpDialog::typeRecord},
      {"BUTTON_MENU_OPTIONS", "DIALOG_SETTINGS", &SettingsDialog::typeRecord},
  };
  startGame(GameMode::Career, 2);
  GameMenuDialog *menu = openMenu();
  for (const OverMenuCase &over : cases) {
    SCOPED_TRACE(over.dialogName);
    click(menu, over.button);
    Dialog *opened = newestDialog();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->name, over.dialogName);
    EXPECT_EQ(opened->getTypeRecord(), over.record);
    EXPECT_TRUE(opened->chain.blocking);
    EXPECT_TRUE(scene->isOpen(menu));
    scope.frames(DIALOG_FADE_FRAMES);
    CulinaroDialog::close(opened, nullptr);
    scope.frames(DIALOG_FADE_FRAMES);
    EXPECT_FALSE(scene->isOpen(opened));
    EXPECT_TRUE(scene->isOpen(menu));
  }
}

// The about box ---------------------------------------------------------------

// Opened from the settings, the about box closes by its OK and leaves the
// settings open.
TEST_F(GameMenuDialogsTest, TheAboutBoxClosesByItsOkAndLeavesTheDialogBelow) {
  Dialog *below = open<SettingsDialog>("DIALOG_SETTINGS", true);
  scope.frames(DIALOG_FADE_FRAMES);
  click(below, "BUTTON_ABOUT");
  RefPtr<InfoDialog> info(asKindOf<InfoDialog>(newestDialog()));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->chain.blocking);
  scope.frames(DIALOG_FADE_FRAMES);
  click(info.get(), "BUTTON_OK");
  scope.frames(DIALOG_FADE_FRAMES);
  EXPECT_FALSE(scene->isOpen(info.get()));
  EXPECT_TRUE(scene->isOpen(below));
  EXPECT_NE(scene->getDialog("DIALOG_INFO", true), info.get());
}

// The help
// ---------------------------------------------------------------------

struct PageButtonsCase {
  const char *what;
  std::vector<std::u16string> headers;
  int nextClicks;
  bool previousEnabled;
  bool nextEnabled;
  const char *index;
  std::u16string header;
};

TEST_F(GameMenuDialogsTest, ThePageButtonsStopAtBothEnds) {
  const std::vector<PageButtonsCase> cases = {
      {"one page", {u"Only"}, 0, false, false, "page 1 of 1", u"Only"},
      {"the first of three",
       {u"A", u"B", u"C"},
       0,
       false,
       true,
       "page 1 of 3",
       u"A"},
      {"the middle", {u"A", u"B", u"C"}, 1, true, true, "page 2 of 3", u"B"},
      {"the last", {u"A", u"B", u"C"}, 2, true, false, "page 3 of 3", u"C"},
      {"no headers", {}, 0, false, false, "page 1 of 0", u""},
  };
  for (const PageButtonsCase &pages : cases) {
    SCOPED_TRACE(pages.what);
    setHeaders(pages.headers);
    RefPtr<HelpDialog> help(openHelp());
    for (int i = 0; i < pages.nextClicks; ++i) {
      click(help.get(), "BUTTON_NEXT");
    }
    EXPECT_EQ(help->prevButton->isEnabled(), pages.previousEnabled);
    EXPECT_EQ(help->nextButton->isEnabled(), pages.nextEnabled);
    EXPECT_EQ(wideToNarrow(help->indexLabel->getText()), pages.index);
    EXPECT_EQ(help->headerLabel->getText(), pages.header);
    // A disabled button leaves the page where it is.
    int32_t page = help->currentPage;
    click(help.get(), pages.nextEnabled ? "BUTTON_PREV" : "BUTTON_NEXT");
    if (!pages.nextEnabled && !pages.previousEnabled) {
      EXPECT_EQ(help->currentPage, page);
    }
    scene->closeAllDialogs();
    scene->takeDialog("DIALOG_HELP");
  }
}

// Each turn puts the new page in the old one's place, sized to it, and
// shows its top; the page naming no class stays empty.
TEST_F(GameMenuDialogsTest, TurningReplacesThePageAndScrollsToTheTop) {
  HelpDialog *help = openHelp();
  ScrollPanel *panel = help->scrollPanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  ASSERT_TRUE(help->pageContent);
  EXPECT_EQ(help->pageContent->name, "PAGE_TALL");
  EXPECT_EQ(panel->getContent()->getHeight(), 500 + 40);
  EXPECT_EQ(panel->findComponent("PAGE_TALL"), help->pageContent.get());

  panel->setScrollY(200);
  RefPtr<Sprite> tall = help->pageContent;
  click(help, "BUTTON_NEXT");
  EXPECT_EQ(tall->getParent(), nullptr) << "gone in the frame's removal walk";
  ASSERT_TRUE(help->pageContent);
  EXPECT_EQ(help->pageContent->name, "PAGE_SHORT");
  EXPECT_EQ(panel->getContent()->getHeight(), 60 + 40);
  EXPECT_EQ(panel->getContent()->getY(), 0);
  EXPECT_EQ(panel->getVerticalBar()->value, 0.0f);

  click(help, "BUTTON_NEXT");
  EXPECT_FALSE(help->pageContent);
  EXPECT_EQ(panel->getContent()->getHeight(), 40);
  EXPECT_EQ(panel->getContent()->getY(), 0);
  EXPECT_EQ(panel->getVerticalBar()->getThumbHolder()->getY(), 0);
  EXPECT_EQ(wideToNarrow(help->indexLabel->getText()), "page 3 of 3");

  click(help, "BUTTON_PREV");
  click(help, "BUTTON_PREV");
  ASSERT_TRUE(help->pageContent);
  EXPECT_EQ(help->pageContent->name, "PAGE_TALL");
}

// A page text that is itself a format reads no argument it was not given.
TEST_F(GameMenuDialogsTest, TheIndexTakesOnlyItsTwoNumbers) {
  Properties::instance()->setText("TEXT_PAGE_FORMAT", u"%d/%d %d %s %n");
  HelpDialog *help = openHelp();
  EXPECT_EQ(wideToNarrow(help->indexLabel->getText()), "1/3 %d %s %n");
}

TEST_F(GameMenuDialogsTest, TheHelpStandsAt75AndEndsItsClosingFadeThere) {
  RefPtr<HelpDialog> help(openHelp());
  EXPECT_EQ(help->getX(), HelpDialog::PLACE_X);
  EXPECT_EQ(help->getY(), HelpDialog::PLACE_Y);
  ScrollPanel *panel = help->scrollPanel;
  const Rect *clip = panel->getContent()->getClipRect();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->x, 75 + 20);
  EXPECT_EQ(clip->y, 75 + 40);

  // Moved away, as a drag leaves it; the close brings it back.
  help->setX(300);
  help->setY(200);
  click(help.get(), "BUTTON_OK");
  // Drawn from its buffer while it fades, the page is clipped where it
  // stands in the dialog's own picture.
  clip = panel->getContent()->getClipRect();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->x, 20);
  EXPECT_EQ(clip->y, 40);
  int framesLeft = DIALOG_FADE_FRAMES;
  while (help->getAlpha() > 0 && framesLeft-- > 0) {
    EXPECT_EQ(help->getX(), HelpDialog::PLACE_X);
    EXPECT_EQ(help->getY(), HelpDialog::PLACE_Y);
    scope.frame();
  }
  EXPECT_EQ(help->getAlpha(), 0);
  EXPECT_EQ(help->getX(), HelpDialog::PLACE_X);
  EXPECT_EQ(help->getY(), HelpDialog::PLACE_Y);
  scope.frame();
  EXPECT_FALSE(scene->isOpen(help.get()));
}

// Dragged by its frame, the help takes its page's clip along.
TEST_F(GameMenuDialogsTest, DraggingTheHelpKeepsThePageClippedToThePanel) {
  HelpDialog *help = openHelp();
  help->movable = true;
  scene_test::SceneFrames::send(WM_MOUSEMOVE, 0, 80, 80);
  scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 80, 80);
  scene_test::SceneFrames::send(WM_MOUSEMOVE, MK_LBUTTON, 130, 110);
  scope.frame();
  ASSERT_EQ(help->getDragState(), Dialog::DRAG_DRAGGING);
  EXPECT_EQ(help->getX(), 125);
  const Rect *clip = help->scrollPanel->getContent()->getClipRect();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->x, 125 + 20);
  EXPECT_EQ(clip->y, 105 + 40);
  scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 130, 110);
  scope.frame();
  EXPECT_EQ(help->getDragState(), Dialog::DRAG_IDLE);
}

} // namespace
