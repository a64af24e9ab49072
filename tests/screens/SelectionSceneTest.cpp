/*
 * Drives the menu scene through the same singletons the game uses: start() builds it from an XML
 * description, show() makes it current, click() presses one of its buttons, and the tests then
 * read what is left in the scene manager, the sound system, the open dialogs or the quit message.
 * Because that state is shared, tests that loop over cases call TearDown() and SetUp() by hand
 * between them. A dialog can be made only if its description was passed to start(), which is how
 * the cases with a missing dialog are set up.
 */
#include "game/screens/SelectionScene.h"
#include "engine/data/PlayerManager.h"
#include "engine/gui/Switch.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/LastHighScoreRank.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/MenuTestSupport.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace menu_test;
using namespace question_test;

namespace {

constexpr const char *MENU_MUSIC = "music/menu.ogg";
// Sizes MENU_BUTTONS and bounds the loop over it. With fewer names than this the remaining entries
// would be null, which the string building below cannot take.
constexpr int32_t MENU_BUTTON_COUNT = 7;
// The whole fade of a scene switch, and a little more.
constexpr int TRANSITION_FRAMES = 70;

const char *const MENU_BUTTONS[MENU_BUTTON_COUNT] = {
    "BUTTON_CAREER_MODE", "BUTTON_SCENARIO_MODE", "BUTTON_SETTINGS",
    "BUTTON_HELP",        "BUTTON_HIGHSCORE",     "BUTTON_STOP",
    "BUTTON_CHANGE_NAME"};

// The menu's seven buttons side by side, 100 apart, and its name plate.
std::string menuDescription() {
  std::string buttons;
  for (int i = 0; i < MENU_BUTTON_COUNT; ++i) {
    // The positions run from 60 to 660. At 80 wide, neighbours stay 20 pixels apart, so a click on
    // one button cannot land on the next.
    buttons += std::string("<Button name=\"") + MENU_BUTTONS[i] + "\" x=\"" +
               std::to_string(60 + 100 * i) +
               "\" y=\"300\" width=\"80\" height=\"160\" "
               "anchorpoint=\"center\"/>";
  }
  return R"(<SelectionScene id="SCENE_SELECTION" width="800" height="600">)"
         R"(<Vector id="scenecomponents">)" +
         buttons +
         R"(<Label name="LABEL_PLAYERNAME_NAME" x="229" y="553" width="232"
                   height="30" autofitsize="false"/>
         </Vector></SelectionScene>)";
}

// A plain dialog standing in for one of the menu's dialogs.
std::string standInDialog(const std::string &name,
                          const std::string &components = "") {
  return "<Dialog id=\"" + name + "\" width=\"100\" height=\"100\">" +
         "<Vector id=\"components\">" + components + "</Vector></Dialog>";
}

// The menu as the loading scene leaves it for: built from its description,
// shown first after "SCENE_LOADING", with a map scene to go to and back.
class SelectionSceneTest : public UserFolders {
protected:
  // The scope comes first because it is given the descriptions that createDialog() looks up by id
  // further down. The texts and the music name are set before the menu is shown. A failed
  // assertion in here leaves only start(), not the test that called it.
  void start(const std::string &moreDescriptions = "") {
    scope = std::make_unique<QuestionScope>(
        loadingScene.get(), menuDescription() + moreDescriptions);
    Properties *properties = Properties::instance();
    properties->setString("MUSIC_SELECTION", MENU_MUSIC);
    properties->setText("TEXT_QUIT_HEADER", u"Leaving?");
    properties->setText("TEXT_QUESTION_QUIT", u"Quit the game?");
    properties->setText("TEXT_MAP_LOADING_TITLE", u"Late");
    properties->setText("TEXT_MAP_LOADING_TEXT", u"Try again.");
    PlayerManager::create();
    SceneManager *scenes = SceneManager::instance();
    scenes->addScene("SCENE_LOADING", loadingScene.get());
    // Holds the new scene until menu has taken its own reference. The type is checked before the
    // cast, so a description that yields another class fails here rather than in some later call.
    RefPtr<RefCounted> made(
        DialogDescriptions::instance()->createDialog("SCENE_SELECTION"));
    ASSERT_TRUE(isKindOf(made.get(), &SelectionScene::typeRecord));
    menu = static_cast<SelectionScene *>(made.get());
    scenes->addScene("SCENE_SELECTION", menu.get());
    show(menu.get());
  }
  // Also called by hand between cases, so the framework's own call can follow a SetUp() without a
  // start(); menu and scope are then already null, and resetting them again does nothing. The menu
  // is let go before the scope it was built in.
  void TearDown() override {
    PlayerManager::releaseInstance();
    menu.reset();
    scope.reset();
    UserFolders::TearDown();
  }

  // The scene becomes current at once, without a fade.
  void show(Scene *scene) {
    // The null second argument asks for no transition, and the one frame after it carries out the
    // request.
    SceneManager::instance()->requestScene(scene, nullptr);
    scope->frame();
  }
  // To the map and back to the menu.
  void comeBackFromTheMap() {
    // Passing through the map makes the map, not the loading scene, the previous scene when the
    // menu appears again. The menu chooses its music start by that difference.
    show(careerMap.get());
    show(menu.get());
  }
  void click(const char *buttonName) {
    // The cast of a missing component is still null, so the assertion below catches a misspelt
    // name.
    auto *button = static_cast<Button *>(menu->findComponent(buttonName));
    ASSERT_NE(button, nullptr);
    scene_test::sendClickOn(button);
    scope->frame();
  }
  std::u16string namePlate() const {
    return static_cast<Label *>(menu->findComponent("LABEL_PLAYERNAME_NAME"))
        ->getText();
  }
  // Returns null when no open dialog has that name. The pointer is borrowed from the menu's list,
  // so it must not be used once the dialog has been closed and dropped.
  Dialog *openDialog(const std::string &name) const {
    for (const RefPtr<Dialog> &dialog : menu->getOpenDialogs()) {
      if (dialog->name == name) {
        return dialog.get();
      }
    }
    return nullptr;
  }
  // Takes the whole log and keeps only the stream openings, so every other call logged up to now
  // is lost to later checks, and the next call sees only what was opened since.
  std::vector<std::string> musicCalls() {
    std::vector<std::string> calls;
    for (const std::string &call : scope->sounds.library.takeLog()) {
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test.
      if (call.rfind("Stream_Open", 0) == 0) {
        calls.push_back(call);
      }
    }
    return calls;
  }
  // Sets up a map section whose single resource is still pending, so a click on the mode button
  // has to wait for it. The section is added first because the next step looks it up by name.
  void requestPendingSection(const std::string &section) {
    ResourceManager *resources = ResourceManager::instance();
    resources->addSection(new ResourceSection(section));
    resources->sections[section]->addResource("MAP", new PendingResource);
  }

  RefPtr<Scene> loadingScene{new Scene(nullptr)};
  RefPtr<CountingScene> careerMap{new CountingScene};
  std::unique_ptr<QuestionScope> scope;
  RefPtr<SelectionScene> menu;
};

TEST_F(SelectionSceneTest, AsksForANameOnEveryShowingWhileNoProfileExists) {
  start(standInDialog("DIALOG_NEWPLAYER"));
  EXPECT_EQ(namePlate(), u"");
  Dialog *newPlayer = openDialog("DIALOG_NEWPLAYER");
  ASSERT_NE(newPlayer, nullptr);
  EXPECT_TRUE(newPlayer->chain.blocking);
  // It fades itself in from nothing.
  EXPECT_EQ(newPlayer->getAlpha(), 0);

  // Closed first, so that the dialog found after the next showing can only be one opened by that
  // showing.
  menu->closeDialog(newPlayer);
  scope->frame();
  comeBackFromTheMap();
  EXPECT_NE(openDialog("DIALOG_NEWPLAYER"), nullptr);

  menu->closeDialog(openDialog("DIALOG_NEWPLAYER"));
  // From here on a profile exists, so the next showing must fill the name plate and ask nothing.
  ASSERT_NE(PlayerManager::instance()->addPlayer(new CulinaroPlayer("Ann")),
            nullptr);
  comeBackFromTheMap();
  EXPECT_EQ(openDialog("DIALOG_NEWPLAYER"), nullptr);
  EXPECT_EQ(namePlate(), u"Ann");
}

TEST_F(SelectionSceneTest, TheNamePlateStaysEmptyWhenNoNameDialogCanBeMade) {
  // No description for the name dialog is given, so the menu has to cope with getting none.
  start();
  EXPECT_EQ(namePlate(), u"");
  EXPECT_TRUE(menu->getOpenDialogs().empty());
}

TEST_F(SelectionSceneTest, MusicRisesFromSilenceFirstAndCrossFadesAfterAMap) {
  start();
  SoundSystem *sound = SoundSystem::instance();
  EXPECT_EQ(musicCalls(),
            (std::vector<std::string>{"Stream_Open music/menu.ogg 0x2 0 0"}));
  EXPECT_EQ(sound->slotA.fileName, MENU_MUSIC);
  EXPECT_FALSE(sound->crossfading);
  EXPECT_EQ(sound->slotA.currentGain, 0.0f);
  // Two steps of 500 take the gain from 0 to 0.5 and then to 1, so the rise is linear over 1000.
  sound->update(500);
  EXPECT_FLOAT_EQ(sound->slotA.currentGain, 0.5f);
  sound->update(500);
  EXPECT_FLOAT_EQ(sound->slotA.currentGain, 1.0f);

  // Now the previous scene is the map: the menu music opens again in slot B and heads for full
  // gain while slot A heads for silence. The log holds one opening only, because the first check
  // took the earlier one.
  comeBackFromTheMap();
  EXPECT_EQ(musicCalls(),
            (std::vector<std::string>{"Stream_Open music/menu.ogg 0x132 0 0"}));
  EXPECT_TRUE(sound->crossfading);
  EXPECT_EQ(sound->slotB.fileName, MENU_MUSIC);
  EXPECT_EQ(sound->slotB.targetGain, 1.0f);
  EXPECT_EQ(sound->slotA.targetGain, 0.0f);
  EXPECT_EQ(sound->startDelay, 600);
}

TEST_F(SelectionSceneTest, AFadeUnderWayWhenFirstShownLeavesTheMenuMusic) {
  start();
  SoundSystem *sound = SoundSystem::instance();
  // Leaves a fade to other music running, which the menu must end when it starts its own from
  // silence.
  sound->crossfadeMusic(1.0f, 100, "music/other.ogg", 600, FSOUND_LOOP_NORMAL,
                        1000);
  ASSERT_TRUE(sound->crossfading);
  // Going through the loading scene again makes it the previous scene, so the menu takes its
  // first-showing path a second time.
  show(loadingScene.get());
  show(menu.get());
  ASSERT_EQ(SceneManager::instance()->getPrevious(), loadingScene.get());
  // Long past the end of the fade that was under way.
  for (int i = 0; i < 20; ++i) {
    // Twenty steps of 100 make 2000, more than the 600 and 1000 handed to the crossfade put
    // together. Had the old fade survived, it would have replaced the menu music by now.
    sound->update(100);
  }
  EXPECT_EQ(sound->slotA.fileName, MENU_MUSIC);
  EXPECT_NE(sound->slotA.stream, nullptr);
  EXPECT_FLOAT_EQ(sound->slotA.currentGain, 1.0f);
  EXPECT_TRUE(sound->slotB.fileName.empty());
}

TEST_F(SelectionSceneTest, TheQuitButtonAndTheCloseBoxAskTheSameQuestion) {
  struct Case {
    const char *name;
    bool closeBox;
  };
  const Case cases[] = {{"quit button", false}, {"close box", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start();
    if (c.closeBox) {
      // SendMessageA returns only after the window has handled the message, so the question can be
      // checked without running a frame.
      SendMessageA(Display::instance()->getWindow(), WM_CLOSE, 0, 0);
    } else {
      click("BUTTON_STOP");
    }
    ASSERT_NE(scope->openQuestion(), nullptr);
    EXPECT_EQ(scope->openQuestion()->titleLabel->getText(), u"Leaving?");
    EXPECT_EQ(scope->openQuestion()->questionLabel->getText(),
              u"Quit the game?");
    // Asking must not quit by itself; only the answer yes may post the quit message.
    EXPECT_FALSE(quitPosted());
    scope->answer(ANSWER_YES);
    EXPECT_TRUE(quitPosted());
    TearDown();
    SetUp();
  }
}

TEST_F(SelectionSceneTest, MenuDialogsOpenModallyAndAreSkippedWhenMissing) {
  struct Case {
    const char *button;
    const char *dialog;
  };
  const Case cases[] = {
      {"BUTTON_SETTINGS", "DIALOG_SETTINGS"},
      {"BUTTON_HELP", "DIALOG_HELP"},
      {"BUTTON_HIGHSCORE", "DIALOG_HIGHSCORE"},
      {"BUTTON_CHANGE_NAME", "DIALOG_PLAYERSELECT"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.button);
    start();
    click(c.button);
    EXPECT_TRUE(menu->getOpenDialogs().empty());
    TearDown();
    SetUp();

    start(standInDialog(c.dialog));
    click(c.button);
    Dialog *opened = openDialog(c.dialog);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->chain.blocking);
    TearDown();
    SetUp();
  }
}

TEST_F(SelectionSceneTest, TheHighScoresShowEveryTabFromTheMenu) {
  std::string tabs;
  for (const char *name : {"SWITCH1", "SWITCH2", "SWITCH3"}) {
    tabs += std::string("<Switch name=\"") + name +
            "\" x=\"500\" width=\"50\" height=\"160\" visible=\"false\"/>";
  }
  start(standInDialog("DIALOG_HIGHSCORE", tabs));
  // A rank left over from an earlier game. Opening the scores from the menu must clear it.
  lastHighScoreRank = 2;
  // Fetched ahead of the click to disable its tabs. The click must then open this same object, so
  // tabs found enabled afterwards were enabled by the menu.
  Dialog *dialog = menu->getDialog("DIALOG_HIGHSCORE", true);
  ASSERT_NE(dialog, nullptr);
  for (const char *name : {"SWITCH1", "SWITCH2", "SWITCH3"}) {
    static_cast<Switch *>(dialog->findComponent(name))->setEnabled(false);
  }

  click("BUTTON_HIGHSCORE");
  ASSERT_EQ(openDialog("DIALOG_HIGHSCORE"), dialog);
  EXPECT_EQ(lastHighScoreRank, NO_HIGH_SCORE_RANK);
  // The description puts all three tabs at x 500 and hides them, so 260 and 114 can come only from
  // the opening.
  const std::pair<const char *, int32_t> places[] = {
      {"SWITCH1", 260}, {"SWITCH2", 114}, {"SWITCH3", 500}};
  for (const auto &[name, x] : places) {
    SCOPED_TRACE(name);
    auto *tab = static_cast<Switch *>(dialog->findComponent(name));
    EXPECT_TRUE(tab->isVisible());
    EXPECT_TRUE(tab->isEnabled());
    EXPECT_EQ(tab->getX(), x);
  }
}

// Ties a menu button to the resource section its map needs and to the name its map scene is
// registered under.
struct MapCase {
  const char *button;
  const char *section;
  const char *scene;
};
const MapCase MAP_CASES[] = {
    {"BUTTON_CAREER_MODE", "SECTION_CAREER_MAP_SCENE", "SCENE_CAREER_MAP"},
    {"BUTTON_SCENARIO_MODE", "SECTION_SCENARIO_MAP_SCENE",
     "SCENE_SCENARIO_MAP"},
};

TEST_F(SelectionSceneTest, AModeButtonBuildsItsMapOnceAndSwitchesToIt) {
  for (const MapCase &c : MAP_CASES) {
    SCOPED_TRACE(c.button);
    start();
    ResourceManager::instance()->enableLoading();
    RefPtr<CountingScene> map(new CountingScene);
    SceneManager *scenes = SceneManager::instance();
    scenes->addScene(c.scene, map.get());
    // An entry without a resource behind it is enough for the section to count as loaded, so the
    // click goes straight on to building the map.
    scope->resources.add(c.section, "MAP", nullptr);

    click(c.button);
    EXPECT_EQ(map->builds, 1);
    // The map is built and requested, but the fade has only begun, so it is not active yet.
    EXPECT_EQ(map->state, Scene::STATE_INACTIVE);
    EXPECT_EQ(scenes->getRequested(), map.get());
    EXPECT_NE(scenes->getTransition(), nullptr);
    scope->frames(TRANSITION_FRAMES);
    ASSERT_EQ(scenes->getCurrent(), map.get());

    // The second visit must request the same map without building it again, so the count stays at
    // 1.
    show(menu.get());
    click(c.button);
    EXPECT_EQ(map->builds, 1);
    EXPECT_EQ(scenes->getRequested(), map.get());
    TearDown();
    SetUp();
  }
}

TEST_F(SelectionSceneTest, AModeButtonWithoutAnythingToShowDoesNothing) {
  // Neither the map scenes nor their sections are registered, so the click must end without a
  // request, a dialog or a change of scene.
  start();
  ResourceManager::instance()->enableLoading();
  for (const MapCase &c : MAP_CASES) {
    SCOPED_TRACE(c.button);
    click(c.button);
    EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);
    EXPECT_EQ(SceneManager::instance()->getCurrent(), menu.get());
    EXPECT_TRUE(menu->getOpenDialogs().empty());
  }
}

TEST_F(SelectionSceneTest, AMapSectionThatNeverLoadsEndsInANotice) {
  start();
  // Shortens the wait to 20 ms. The click returns only once the wait is over, so the notice can be
  // checked right after it.
  menu->mapWaitLimitMs = 20;
  SceneManager::instance()->addScene("SCENE_CAREER_MAP", careerMap.get());
  requestPendingSection("SECTION_CAREER_MAP_SCENE");
  click("BUTTON_CAREER_MODE");
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);
  EXPECT_EQ(careerMap->builds, 0);
  DialogGeneralQuestions *notice = scope->openQuestion();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->titleLabel->getText(), u"Late");
  EXPECT_EQ(notice->questionLabel->getText(), u"Try again.");
  // The dialog keeps entries for answers it does not show as well, so only the shown ones are
  // gathered; OK must be the sole choice.
  std::vector<int32_t> shown;
  for (const auto &entry : notice->entries) {
    if (entry->shown) {
      shown.push_back(entry->code);
    }
  }
  EXPECT_EQ(shown, std::vector<int32_t>{ANSWER_OK});
  scope->answer(ANSWER_OK);
  EXPECT_EQ(scope->openQuestion(), nullptr);
  EXPECT_EQ(SceneManager::instance()->getCurrent(), menu.get());
}

TEST_F(SelectionSceneTest, AQuitDuringTheMapWaitLeavesTheMenuForTheMainLoop) {
  start();
  SceneManager::instance()->addScene("SCENE_CAREER_MAP", careerMap.get());
  requestPendingSection("SECTION_CAREER_MAP_SCENE");
  // Posted before the click, so the quit is already in the queue when the wait for the section
  // begins.
  PostQuitMessage(0);
  click("BUTTON_CAREER_MODE");
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);
  EXPECT_EQ(careerMap->builds, 0);
  EXPECT_EQ(scope->openQuestion(), nullptr);
  // The wait must not swallow the quit: the message has to be there still for the main loop to
  // find.
  EXPECT_TRUE(quitPosted());
}

} // namespace
