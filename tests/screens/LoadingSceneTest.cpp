/*
 * Checks the loading screen from its first frame to the switch to the menu: its bar, ready text,
 * sounds, cursor and frame time, and the full-screen question. The fixture requests four pending
 * resources that a test marks as loaded by hand, and the scene reacts in the next frame. Loading
 * is done only when all of them are in and enableLoading has been called; finishLoading does both.
 * From then on a click on the scene leads to the menu. A windowed start without a profile opens a
 * modal question as soon as "default" is in, so tests that would find it in their way call
 * addProfile first.
 */
#include "game/screens/LoadingScene.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FrameTimer.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/AlphaTransition.h"
#include "game/day/CulinaroPlayer.h"
#include "game/screens/SelectionScene.h"
#include "platform/Cursor.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/MenuTestSupport.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace menu_test;
using namespace question_test;

namespace {

// The bar's place and size repeat those in the description below; a change to one needs the same
// change in the other.
constexpr int32_t BAR_X = 196;
constexpr int32_t BAR_Y = 338;
constexpr int32_t BAR_WIDTH = 400;
constexpr int32_t BAR_HEIGHT = 24;

const std::string LOADING_SCENE_DESCRIPTION = R"(
  <LoadingScene id="SCENE_LOADING" width="800" height="600">
    <Vector id="scenecomponents">
      <Sprite name="PROGRESS_BAR" x="196" y="338" width="400" height="24"/>
      <Sprite name="LOADINGTEXT" x="300" y="400" width="200" height="20"/>
      <Sprite name="READYTEXT" x="300" y="400" width="200" height="20"/>
    </Vector>
  </LoadingScene>)";

// The loading scene as the program starts it: "default" with one resource
// and another start-up section with three are requested, the menu and the
// game scene wait to be built, and the scene becomes current.
class LoadingSceneTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    scope = std::make_unique<QuestionScope>(placeholder.get(),
                                            LOADING_SCENE_DESCRIPTION);
    Properties::instance()->setText("TEXT_FULLSCREEN_SWITCH_TITLE",
                                    u"Full screen?");
    Properties::instance()->setText("TEXT_FULLSCREEN_SWITCH_TEXT", u"Bigger?");
    // The order of loading matters: the tests know the tune as "sample3" and the click as
    // "sample4", so another sample loaded ahead of them would shift both names.
    tune = scope->sounds.loadSample("tune.wav");
    clickSound = scope->sounds.loadSample("click.wav");
    scope->resources.add("preloading", "SOUND_HALVO_TUNE", tune.get());
    scope->resources.add("preloading", "SOUND_MOUSECLICK", clickSound.get());
    defaultResource = addPending("default");
    for (int i = 0; i < 3; ++i) {
      otherResources.push_back(addPending("SECTION_GAMESCENE"));
    }
    ResourceManager *resources = ResourceManager::instance();
    resources->requestSection("default");
    resources->requestSection("SECTION_GAMESCENE");
    PlayerManager::create();
    FrameTimer::create();

    SceneManager *scenes = SceneManager::instance();
    scenes->addScene("SCENE_SELECTION", menu.get());
    scenes->addScene("SCENE_GAME", game.get());
    RefPtr<RefCounted> made(
        DialogDescriptions::instance()->createDialog("SCENE_LOADING"));
    ASSERT_TRUE(isKindOf(made.get(), &LoadingScene::typeRecord));
    loading = static_cast<LoadingScene *>(made.get());
    scenes->addScene("SCENE_LOADING", loading.get());
    scenes->requestScene(loading.get(), nullptr);
    // Makes the requested scene current, which also starts the bar at nothing and sets the long
    // loading frame time.
    scope->frame();
    // Reading the plays also empties their list, so a test sees only the sounds it causes itself.
    scope->sounds.plays();
  }
  void TearDown() override {
    FrameTimer::releaseInstance();
    PlayerManager::releaseInstance();
    // The scene goes before the scope whose sounds and resources it was set up with, and the scope
    // before the user folders, the reverse of SetUp.
    loading.reset();
    scope.reset();
    UserFolders::TearDown();
  }

  RefPtr<PendingResource> addPending(const std::string &section) {
    RefPtr<PendingResource> resource(new PendingResource);
    ResourceManager *resources = ResourceManager::instance();
    if (resources->sections.find(section) == resources->sections.end()) {
      resources->addSection(new ResourceSection(section));
    }
    // The section's weight so far makes the name unique: the three resources of the game section
    // become SECTION_GAMESCENE0, 1 and 2.
    resources->sections[section]->addResource(
        section + std::to_string(resources->sections[section]->totalWeight()),
        resource.get());
    return resource;
  }
  // Everything in, and the loader let start: nothing is left for it.
  void finishLoading() {
    defaultResource->markLoaded();
    for (const auto &resource : otherResources) {
      resource->markLoaded();
    }
    ResourceManager::instance()->enableLoading();
    scope->frame();
  }
  // A click on the scene where no widget is, and whether it went past the
  // scene to a listener behind it.
  bool clickPassesThrough() {
    // The probe and its log are local, so the probe has to leave the chain before returning. The
    // point 20,20 lies outside the bar and both texts. Only the release is looked for, and a false
    // result does not tell who took it: it may be the scene or a dialog over it.
    std::vector<std::string> log;
    scene_test::Probe behind(log, "behind", false);
    loading->chain.addListener(&behind, false);
    scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 20, 20);
    scope->frame();
    loading->chain.removeListener(&behind);
    return std::find(log.begin(), log.end(), "behind up 20,20") != log.end();
  }
  // With a profile there is no full-screen question in the way.
  static void addProfile() {
    ASSERT_NE(PlayerManager::instance()->addPlayer(new CulinaroPlayer("Ann")),
              nullptr);
  }
  uint32_t minimumFrameTime() const {
    return FrameTimer::instance()->minFrameTime;
  }
  bool cursorIs(int32_t shape) const {
    // Compares handles, which relies on the platform giving the same handle for a shape each time.
    return Display::instance()->getCursor() == LoadCursorA(shape);
  }

  RefPtr<Scene> placeholder{new Scene(nullptr)};
  RefPtr<CountingScene> menu{new CountingScene};
  RefPtr<CountingScene> game{new CountingScene};
  // Held by pointer so that it can be built after UserFolders::SetUp and dropped before
  // UserFolders::TearDown, and be built anew when a test runs both by hand.
  std::unique_ptr<QuestionScope> scope;
  RefPtr<LoadingScene> loading;
  RefPtr<SoundSample> tune;
  RefPtr<SoundSample> clickSound;
  RefPtr<PendingResource> defaultResource;
  std::vector<RefPtr<PendingResource>> otherResources;
};

// Uses no fixture: the class names alone must be enough for the registry to make the screens.
TEST(LoadingSceneRegistration, TheScreensAreMadeByTheirClassNames) {
  struct Case {
    const char *className;
    const TypeRecord *record;
  };
  const Case cases[] = {
      {LoadingScene::CLASS_NAME, &LoadingScene::typeRecord},
      {SelectionScene::CLASS_NAME, &SelectionScene::typeRecord},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.className);
    RefPtr<RefCounted> made(
        ClassRegistry::instance().create(c.className, nullptr));
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(made->getTypeRecord(), c.record);
    EXPECT_TRUE(isKindOf(made.get(), &Scene::typeRecord));
  }
}

TEST_F(LoadingSceneTest, TheBarFollowsTheProgressAndShowsWholeAtTheEnd) {
  addProfile();
  Sprite *bar = loading->progressBar;
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->getClipRect(), nullptr);
  // The clip is as high as the bar but has no width yet, so nothing of the bar shows.
  EXPECT_EQ(*bar->getClipRect(), (Rect{BAR_X, BAR_Y, 0, BAR_HEIGHT}));
  EXPECT_EQ(minimumFrameTime(), LoadingScene::LOADING_FRAME_MS);

  // A quarter, then three quarters of the weight, then all of it while the
  // loader has not been let start yet: not done.
  const std::vector<std::pair<PendingResource *, int32_t>> steps = {
      {defaultResource.get(), BAR_WIDTH / 4},
      {otherResources[0].get(), BAR_WIDTH / 2},
      {otherResources[1].get(), BAR_WIDTH * 3 / 4},
      {otherResources[2].get(), BAR_WIDTH},
  };
  // The four resources weigh the same, so each adds a quarter of 400 pixels: 100, 200, 300 and
  // then 400.
  for (const auto &[resource, width] : steps) {
    resource->markLoaded();
    scope->frame();
    ASSERT_NE(bar->getClipRect(), nullptr);
    EXPECT_EQ(*bar->getClipRect(), (Rect{BAR_X, BAR_Y, width, BAR_HEIGHT}));
  }
  EXPECT_FALSE(loading->loadingDone);
  EXPECT_EQ(minimumFrameTime(), LoadingScene::LOADING_FRAME_MS);

  ResourceManager::instance()->enableLoading();
  scope->frame();
  EXPECT_TRUE(loading->loadingDone);
  // No clip at all, rather than one of full width, is what tells the finished bar from the one at
  // 400 pixels above.
  EXPECT_EQ(bar->getClipRect(), nullptr);
  EXPECT_EQ(minimumFrameTime(), LoadingScene::NORMAL_FRAME_MS);
  EXPECT_EQ(scope->sounds.plays(), (std::vector<std::string>{"sample3"}));
  EXPECT_TRUE(cursorIs(IDC_HAND));
  EXPECT_FALSE(loading->findComponent("LOADINGTEXT")->isVisible());
  EXPECT_TRUE(loading->readyText->isVisible());
}

TEST_F(LoadingSceneTest, OnlyTheFirstClickAfterLoadingGoesToTheMenu) {
  addProfile();
  // Before the end the scene lets the click go by and neither plays a sound nor asks for another
  // scene.
  EXPECT_TRUE(clickPassesThrough());
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);
  EXPECT_TRUE(scope->sounds.plays().empty());

  finishLoading();
  // Drops the tune played at the end of loading, so that only the click's sound is left to compare
  // below.
  scope->sounds.plays();
  EXPECT_FALSE(clickPassesThrough());
  SceneManager *scenes = SceneManager::instance();
  EXPECT_EQ(scenes->getRequested(), menu.get());
  ASSERT_TRUE(isKindOf(scenes->getTransition(), &AlphaTransition::typeRecord));
  EXPECT_EQ(static_cast<AlphaTransition *>(scenes->getTransition())->duration,
            SceneManager::SWITCH_FADE_DURATION);
  EXPECT_EQ(scope->sounds.plays(), (std::vector<std::string>{"sample4"}));
  EXPECT_TRUE(cursorIs(IDC_ARROW));

  // Leaving gives the program its short frames back.
  FrameTimer::instance()->setMinimumFrameTime(LoadingScene::LOADING_FRAME_MS);
  // The end of loading had already set the short frame time, so the long one was put back by hand;
  // otherwise this check would pass without the scene doing anything on leaving.
  scope->frames(2);
  EXPECT_EQ(minimumFrameTime(), LoadingScene::NORMAL_FRAME_MS);
  // Long enough for the fade to run out, after which the menu is the current scene and no longer
  // just the requested one.
  scope->frames(FADE_FRAMES * 3);
  EXPECT_EQ(scenes->getCurrent(), menu.get());
}

TEST_F(LoadingSceneTest, BuildsOnlyTheScenesNotBuiltYet) {
  addProfile();
  // Passes the game scene off as already built, so the end of loading must leave it alone while it
  // builds the menu once.
  game->state = Scene::STATE_INACTIVE;
  finishLoading();
  EXPECT_EQ(menu->builds, 1);
  EXPECT_EQ(menu->state, Scene::STATE_INACTIVE);
  EXPECT_EQ(game->builds, 0);
}

TEST_F(LoadingSceneTest, ReadyTextJigglesAgainAfterEachPause) {
  addProfile();
  finishLoading();
  Sprite *ready = loading->readyText;
  ASSERT_NE(ready, nullptr);
  // Squash, stretch and settle, then the pause.
  EXPECT_EQ(ready->getModifiers().size(), 4u);
  constexpr uint32_t FRAME = 50;
  // The three steps take 150, 100 and 100 ms, so a cycle is 350 ms and the pause.
  constexpr uint32_t CYCLE_MS = 150 + 100 + 100 + LoadingScene::READY_PAUSE_MS;
  int starts = 0;
  size_t before = ready->getModifiers().size();
  // Modifiers drop away as they finish, so a rise in their number marks a new start. Two and a
  // half cycles hold two of them, after the first and the second cycle; the run begun by
  // finishLoading is not counted, and the extra half leaves room for steps rounded up to 50 ms
  // frames.
  for (uint32_t time = 0; time < CYCLE_MS * 2 + CYCLE_MS / 2; time += FRAME) {
    SceneManager::instance()->update(FRAME);
    size_t now = ready->getModifiers().size();
    starts += now > before;
    before = now;
  }
  EXPECT_EQ(starts, 2);
}

TEST_F(LoadingSceneTest, LeavingBeforeTheEndRestoresTheShortFrames) {
  // Nothing has been loaded here, so the long frame time is still set and leaving alone must
  // shorten it.
  loading->deactivate();
  EXPECT_EQ(minimumFrameTime(), LoadingScene::NORMAL_FRAME_MS);
}

TEST_F(LoadingSceneTest, FullScreenIsOfferedOnlyOnAWindowedFirstStart) {
  struct Case {
    const char *name;
    bool profile;
    bool fullscreen;
    bool asked;
  };
  const Case cases[] = {
      {"first start in a window", false, false, true},
      {"a profile exists", true, false, false},
      {"already full screen", false, true, false},
  };
  // The scene asks once at most, so each case needs a new one. The fixture is taken down and set
  // up by hand at the end of each round, which also drops the profile of the second case before
  // the third; the last SetUp is matched by the framework's own TearDown.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (c.profile) {
      addProfile();
    }
    Display::instance()->setFullscreenFlag(c.fullscreen);
    // Not before "default" is in, even with frames going by.
    scope->frames(3);
    EXPECT_EQ(scope->openQuestion(), nullptr);
    defaultResource->markLoaded();
    scope->frame();
    // Stops the test if an expected question is missing, since the lines below reach into it.
    ASSERT_EQ(scope->openQuestion() != nullptr, c.asked);
    EXPECT_EQ(loading->fullscreenQuestionAsked, c.asked);
    if (c.asked) {
      EXPECT_EQ(scope->openQuestion()->titleLabel->getText(), u"Full screen?");
      EXPECT_EQ(scope->openQuestion()->questionLabel->getText(), u"Bigger?");
      scope->answer(ANSWER_NO);
      EXPECT_EQ(scope->openQuestion(), nullptr);
      EXPECT_FALSE(Display::instance()->isFullscreen());
      // Asked once only, however long loading goes on.
      scope->frames(3);
      EXPECT_EQ(scope->openQuestion(), nullptr);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(LoadingSceneTest, TheQuestionTakesTheClicksUntilItIsAnswered) {
  defaultResource->markLoaded();
  scope->frame();
  ASSERT_NE(scope->openQuestion(), nullptr);
  // Loading ends under the question; the click to go on does not reach
  // the scene behind the modal question.
  finishLoading();
  // Lets the question finish fading in before it is clicked.
  scope->frames(FADE_FRAMES);
  EXPECT_FALSE(clickPassesThrough());
  // Shows that it was the question that took the click: had the scene taken it, the menu would be
  // requested by now.
  EXPECT_EQ(SceneManager::instance()->getRequested(), nullptr);

  scope->click(ANSWER_YES);
  scope->frames(FADE_FRAMES);
  EXPECT_EQ(scope->openQuestion(), nullptr);
  EXPECT_TRUE(Display::instance()->isFullscreen());
  // False once more, but now because the scene itself takes the click, as the request for the menu
  // shows.
  EXPECT_FALSE(clickPassesThrough());
  EXPECT_EQ(SceneManager::instance()->getRequested(), menu.get());
}

} // namespace
