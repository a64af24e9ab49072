/*
 * Tests the scenario map: its photos, pages, glows, notices, and the progress it stores for a
 * player. The fixture builds the map from MAP_DESCRIPTIONS, feeds it scenario records through
 * Properties, and drives it with window messages followed by frames. State flows from the
 * described defaults or a stored progress list into the map's records, from there to the sprites,
 * and back into the list when something is saved. Because records are rebuilt on a reload, tests
 * call forgetProgress or reloadRecords after changing the descriptions and look records up again.
 * The two notice flags are static and outlive a map, so they are reset around each test.
 */
#include "game/screens/ScenarioMapScene.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameResult.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantStats.h"
#include "game/screens/NothingUnlockedDialog.h"
#include "game/screens/ScenarioIntroDialog.h"
#include "platform/Cursor.h"
#include "platform/WideText.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace question_test;

namespace {

// The pictures are registered in this section under the scenario's name, as in "S3", "S3_COLOR"
// and "S3_GLOW".
constexpr const char *SECTION = "SECTION_SCENARIO_MAP_SCENE";
constexpr int32_t SCENARIO_COUNT = 8;
constexpr int32_t MASTER_SCORE = 100;
// The photo layer lies off the origin, so a photo's place in its layer and
// on the screen differ.
constexpr int32_t LAYER_X = 100;
// Both offsets repeat the x and y of PhotoLayer in MAP_DESCRIPTIONS and must change together with
// them, or onPhoto points beside the photos.
constexpr int32_t LAYER_Y = 50;
constexpr int32_t PHOTO_SIZE = 40;
// Each unlocked photo has a transparent top-left corner of this size.
constexpr int32_t CORNER = 10;
// Places are relative to the layer. They lie 100 apart while a photo is 40 wide and high, so the
// photos never overlap and a point belongs to one at most.
constexpr std::array<std::array<int32_t, 2>, 4> PHOTO_PLACES = {
    {{10, 10}, {110, 10}, {10, 110}, {110, 110}}};
constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
// A glow's 250 ms fade at 16 ms a frame.
constexpr int GLOW_FADE_FRAMES = 16;

// The component names are the ones the tests look up. The button boxes are 160 high for four
// frames of 40, as in the question dialog.
const std::string MAP_DESCRIPTIONS = R"(
  <ScenarioMapScene id="SCENE_SCENARIO_MAP" width="800" height="600">
    <Vector id="scenecomponents">
      <Sprite name="PhotoLayer" x="100" y="50"/>
      <Sprite name="LOCK1" x="0" y="400" width="10" height="10"/>
      <Sprite name="LOCK2" x="20" y="400" width="10" height="10"/>
      <Sprite name="LOCK3" x="40" y="400" width="10" height="10"/>
      <Sprite name="LOCK4" x="60" y="400" width="10" height="10"/>
      <Button name="BUTTON_1" x="300" y="500" width="80" height="160"/>
      <Button name="BUTTON_2" x="400" y="500" width="80" height="160"/>
      <Sprite name="PAGE1_NUMBER" x="500" y="500" width="10" height="10"/>
      <Sprite name="PAGE2_NUMBER" x="520" y="500" width="10" height="10"/>
      <Button name="BUTTON_BACK" x="600" y="500" width="80" height="160"/>
    </Vector>
  </ScenarioMapScene>
  <NothingUnlockedDialog id="DIALOG_NOTHING_UNLOCKED" width="300" height="200">
    <Vector id="components">
      <Button name="BUTTON_OK" x="100" y="120" width="80" height="160"/>
    </Vector>
  </NothingUnlockedDialog>
  <ScenarioIntroDialog id="DIALOG_SCENARIO_INTRO" width="300" height="200">
    <Vector id="components">
      <Button name="BUTTON_OK" x="100" y="120" width="80" height="160"/>
    </Vector>
  </ScenarioIntroDialog>)";

std::string scenarioName(int32_t slotnr) {
  return "S" + std::to_string(slotnr);
}

// An unlocked photo: opaque but for its top-left corner.
RefPtr<MemorySurface32> colourPhoto() {
  RefPtr<MemorySurface32> photo =
      gui_test::filledSurface(PHOTO_SIZE, PHOTO_SIZE, OPAQUE_WHITE);
  for (int32_t y = 0; y < CORNER; ++y) {
    for (int32_t x = 0; x < CORNER; ++x) {
      // A zero word has zero alpha. Pixels 0 to 9 in both directions are cleared, so the tests'
      // point (2, 2) is transparent and (20, 20) is opaque.
      photo->pixelWords()[photo->pixelIndex(x, y)] = 0;
    }
  }
  return photo;
}

// The scenario map over a stand-in menu, with eight scenarios "S1".."S8" in
// slots 1-8, each with its three pictures, and two players.
class ScenarioMapSceneTest : public UserFolders {
protected:
  // The scope comes first because it brings up the display, descriptions and scene manager that
  // the rest uses. Texts, pictures, scenarios and players follow, and the map is created last,
  // when all it may read is in place.
  void SetUp() override {
    UserFolders::SetUp();
    ScenarioMapScene::nothingUnlockedShown = false;
    ScenarioMapScene::introShown = false;
    scope = std::make_unique<QuestionScope>(menu.get(), MAP_DESCRIPTIONS);
    Properties *properties = Properties::instance();
    // The property names count from 1 while PHOTO_PLACES counts from 0, so SCENARIO_PHOTO_1 takes
    // the first entry.
    for (int32_t slot = 0; slot < 4; ++slot) {
      RefPtr<Node> place(new Node("", "Node"));
      place->add(Value::makeInteger("x", PHOTO_PLACES[slot][0], false));
      place->add(Value::makeInteger("y", PHOTO_PLACES[slot][1], false));
      properties->setNode("SCENARIO_PHOTO_" + std::to_string(slot + 1),
                          place.get());
    }
    properties->setText("TEXT_SCENARIO_LOCKED_TITLE", u"Locked");
    properties->setText("TEXT_SCENARIO_LOCKED_TEXT", u"Not yet.");
    properties->setText("TEXT_CONTINUESAVEGAME_HEADER", u"Continue?");
    properties->setText("TEXT_CONTINUESAVEGAME_TEXT", u"Go on?");
    // S3 is the one scenario given a city name; the unlock test expects this text back.
    properties->setString("TEXT_SCENARIO_MAP_CITY_NAME_S3", "The Market");
    for (int32_t slotnr = 1; slotnr <= SCENARIO_COUNT; ++slotnr) {
      std::string name = scenarioName(slotnr);
      // The vectors are indexed from 0, so colour[5] is the picture of S6. Tests compare these
      // pointers with a sprite's image to tell which picture it shows.
      plain.push_back(gui_test::filledSurface(PHOTO_SIZE, PHOTO_SIZE, ~0u));
      colour.push_back(colourPhoto());
      glow.push_back(gui_test::filledSurface(PHOTO_SIZE, PHOTO_SIZE, ~0u));
      scope->resources.add(SECTION, name, plain.back().get());
      scope->resources.add(SECTION, name + "_COLOR", colour.back().get());
      scope->resources.add(SECTION, name + "_GLOW", glow.back().get());
    }
    // QuestionScope has already loaded two samples, which makes these the third and fourth; the
    // sound checks know them as "sample3" and "sample4". Loading another sample earlier would
    // shift those names.
    glowSound = scope->sounds.loadSample("glow.wav");
    clickSound = scope->sounds.loadSample("click.wav");
    scope->resources.add("SECTION_SOUND", "SOUND_CAREER_POPUP",
                         glowSound.get());
    scope->resources.add("SECTION_SOUND", "SOUND_CLICK_RESTAURANT",
                         clickSound.get());
    describeScenarios({});
    createLevelDescription();
    PlayerManager::create();
    PlayerManager *players = PlayerManager::instance();
    ASSERT_NE(players->addPlayer(new CulinaroPlayer("Ann")), nullptr);
    ASSERT_NE(players->addPlayer(new CulinaroPlayer("Bob")), nullptr);
    // Two players were added, so Ann is selected explicitly: the tests start from her, and ann()
    // returns whoever is current.
    ASSERT_TRUE(players->selectPlayer("Ann"));
    RefPtr<RefCounted> made(DialogDescriptions::instance()->createDialog(
        ScenarioMapScene::SCENE_NAME));
    // createDialog hands back a general counted object, so its type is checked before the cast
    // below relies on it.
    ASSERT_TRUE(isKindOf(made.get(), &ScenarioMapScene::typeRecord));
    map = static_cast<ScenarioMapScene *>(made.get());
    SceneManager::instance()->addScene(ScenarioMapScene::SCENE_NAME, map.get());
  }
  // The map is let go before the players and the level, and the scope, with its scene manager and
  // resources, goes after all three.
  void TearDown() override {
    map.reset();
    PlayerManager::releaseInstance();
    LevelDescription::releaseInstance();
    scope.reset();
    ScenarioMapScene::nothingUnlockedShown = false;
    ScenarioMapScene::introShown = false;
    UserFolders::TearDown();
  }

  // "scenario_descriptions": S1..S8 in slots 1-8 with the master score,
  // locked unless `states` gives the state of the first ones.
  static void describeScenarios(const std::vector<int32_t> &states) {
    RefPtr<Vector> descriptions(new Vector("scenario_descriptions"));
    for (int32_t slotnr = 1; slotnr <= SCENARIO_COUNT; ++slotnr) {
      RefPtr<Node> scenario(new Node(scenarioName(slotnr), "Node"));
      size_t index = static_cast<size_t>(slotnr - 1);
      // States are given from S1 on: {0, 1} leaves S1 locked, opens S2 and lets S3 to S8 fall back
      // to 0.
      scenario->add(Value::makeInteger(
          "default_state", index < states.size() ? states[index] : 0, false));
      scenario->add(Value::makeInteger("slotnr", slotnr, false));
      scenario->add(Value::makeInteger("master_score", MASTER_SCORE, false));
      descriptions->add(scenario.get());
    }
    Properties::instance()->setVector("scenario_descriptions",
                                      descriptions.get());
  }

  // The request is followed by a frame because the scene manager works it during its update.
  void show(Scene *scene) {
    SceneManager::instance()->requestScene(scene, nullptr);
    scope->frame();
  }
  // Going through the menu makes the map enter anew even when it is already the current scene.
  void visitMap() {
    show(menu.get());
    show(map.get());
  }
  std::vector<std::string> openDialogNames() const {
    std::vector<std::string> names;
    for (const RefPtr<Dialog> &dialog : map->getOpenDialogs()) {
      names.push_back(dialog->name);
    }
    return names;
  }
  // The screen point of a photo's pixel.
  static std::array<int32_t, 2> onPhoto(int32_t slot, int32_t x, int32_t y) {
    return {LAYER_X + PHOTO_PLACES[slot][0] + x,
            LAYER_Y + PHOTO_PLACES[slot][1] + y};
  }
  void moveTo(const std::array<int32_t, 2> &point) {
    scene_test::SceneFrames::send(WM_MOUSEMOVE, 0, point[0], point[1]);
    scope->frame();
  }
  // The move comes first so that the pointer is on the point before the button goes down; all
  // three messages are sent before the single frame.
  void clickAt(const std::array<int32_t, 2> &point) {
    scene_test::SceneFrames::send(WM_MOUSEMOVE, 0, point[0], point[1]);
    scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, point[0],
                                  point[1]);
    scene_test::SceneFrames::send(WM_LBUTTONUP, 0, point[0], point[1]);
    scope->frame();
  }
  static bool handCursor() {
    // LoadCursorA returns the shared handle of a system cursor, so comparing handles is enough.
    return Display::instance()->getCursor() == LoadCursorA(IDC_HAND);
  }
  static bool visible(Scene *scene, const std::string &name) {
    return scene->findComponent(name)->isVisible();
  }
  static bool enabled(Scene *scene, const std::string &name) {
    return scene->findComponentOf<Button>(name)->isEnabled();
  }
  CulinaroPlayer *ann() const {
    return static_cast<CulinaroPlayer *>(
        PlayerManager::instance()->getCurrent());
  }
  // Where a game left the level and the restaurant.
  static void gameLeftAt(const std::string &levelName, int32_t day,
                         int32_t money) {
    LevelDescription *level = LevelDescription::instance();
    level->selectLevel(levelName, 0);
    // The days are set after the level is selected, so they hold whatever selecting does to them.
    // Both the level and the overall stats carry the current day and are kept equal here.
    level->currentDay = day;
    level->furthestDay = day;
    OverallStats::instance()->currentDay = day;
    OverallStats::instance()->money = money;
  }

  // The menu is made with the fixture itself because QuestionScope needs a scene to start with.
  RefPtr<Scene> menu{new Scene(nullptr)};
  std::unique_ptr<QuestionScope> scope;
  RefPtr<ScenarioMapScene> map;
  std::vector<RefPtr<MemorySurface32>> plain;
  std::vector<RefPtr<MemorySurface32>> colour;
  std::vector<RefPtr<MemorySurface32>> glow;
  RefPtr<SoundSample> glowSound;
  RefPtr<SoundSample> clickSound;
};

// The outer list of noticesPerVisit has one entry per visit, and each entry names the dialogs
// expected open then; an empty entry means none.
struct NoticeCase {
  std::vector<int32_t> states;
  std::vector<std::vector<std::string>> noticesPerVisit;
};

// The nothing-unlocked notice, then the introduction, each once a run:
// another player's progress brings neither back.
TEST_F(ScenarioMapSceneTest, EachNoticeShowsOncePerRunWhicheverPlayer) {
  // With nothing unlocked the two notices take the first two visits in turn. With S2 open the
  // first notice has no cause, so the introduction comes at once.
  const NoticeCase cases[] = {
      {{}, {{"DIALOG_NOTHING_UNLOCKED"}, {"DIALOG_SCENARIO_INTRO"}, {}, {}}},
      {{0, 1}, {{"DIALOG_SCENARIO_INTRO"}, {}, {}, {}}},
  };
  for (const NoticeCase &run : cases) {
    SCOPED_TRACE(run.states.size());
    ScenarioMapScene::nothingUnlockedShown = false;
    ScenarioMapScene::introShown = false;
    describeScenarios(run.states);
    for (size_t visit = 0; visit < run.noticesPerVisit.size(); ++visit) {
      SCOPED_TRACE(visit);
      if (visit == 2) {
        ASSERT_TRUE(PlayerManager::instance()->selectPlayer("Bob"));
        // Bob's records must be read anew. The last two visits are his, and they stay empty
        // because the shown flags belong to the class and not to a player.
        map->forgetProgress();
      }
      visitMap();
      EXPECT_EQ(openDialogNames(), run.noticesPerVisit[visit]);
      for (const RefPtr<Dialog> &dialog : map->getOpenDialogs()) {
        EXPECT_TRUE(dialog->chain.blocking);
      }
      // Notices are closed after each visit so that the next list holds only what that visit
      // opened.
      map->closeAllDialogs();
    }
  }
}

// Page 0 shows slots 1-4; the second page button swaps in slots 5-8 on the
// same sprites, and the page is kept to the next visit.
TEST_F(ScenarioMapSceneTest, PagesSwapThePhotosOnTheSameSprites) {
  // S1 is open on the first page. S6 is finished and falls on the second page at index 6 - 1 - 4 =
  // 1.
  describeScenarios({1, 0, 0, 0, 0, 2});
  visitMap();
  std::array<Sprite *, 4> photos{};
  for (int32_t slot = 0; slot < 4; ++slot) {
    // The sprite pointers are kept to prove below that turning the page changes images and creates
    // no new sprites.
    photos[slot] = map->photos[slot].get();
  }
  EXPECT_EQ(photos[0]->getImage(), colour[0].get());
  EXPECT_EQ(photos[1]->getImage(), plain[1].get());
  EXPECT_EQ(map->glows[1]->getImage(), glow[1].get());
  EXPECT_FALSE(visible(map.get(), "LOCK1"));
  EXPECT_TRUE(visible(map.get(), "LOCK2"));
  EXPECT_FALSE(enabled(map.get(), "BUTTON_1"));
  EXPECT_TRUE(enabled(map.get(), "BUTTON_2"));
  EXPECT_TRUE(visible(map.get(), "PAGE1_NUMBER"));
  EXPECT_FALSE(visible(map.get(), "PAGE2_NUMBER"));
  // The visit opened a blocking introduction; it is closed and given a frame before the page
  // button is clicked.
  map->closeAllDialogs();
  scope->frame();

  scope->clickWidget(map->findComponentOf<Button>("BUTTON_2"));
  EXPECT_EQ(map->page, 1);
  int32_t layerChildren = 0;
  for (GameNode *child = map->photoLayer->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    ++layerChildren;
  }
  // Four photos and four glows. A higher count would mean that turning the page had left old
  // sprites in the layer.
  EXPECT_EQ(layerChildren, 8);
  for (int32_t slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(map->photos[slot].get(), photos[slot]);
    EXPECT_EQ(map->glows[slot]->getImage(), glow[4 + slot].get());
    EXPECT_EQ(photos[slot]->getImage(),
              slot == 1 ? colour[5].get() : plain[4 + slot].get());
  }
  EXPECT_TRUE(visible(map.get(), "LOCK1"));
  EXPECT_FALSE(visible(map.get(), "LOCK2"));
  EXPECT_TRUE(enabled(map.get(), "BUTTON_1"));
  EXPECT_FALSE(enabled(map.get(), "BUTTON_2"));
  EXPECT_FALSE(visible(map.get(), "PAGE1_NUMBER"));
  EXPECT_TRUE(visible(map.get(), "PAGE2_NUMBER"));

  visitMap();
  EXPECT_EQ(map->page, 1);
  EXPECT_EQ(photos[1]->getImage(), colour[5].get());
}

// The pixel under the pointer is read against the photo's place on the
// screen, its layer lying off the origin: the opaque middle glows and shows
// the hand, the transparent corner does neither, yet a click there starts
// the scenario.
TEST_F(ScenarioMapSceneTest, OnlyTheOpaquePixelsOfAnUnlockedPhotoGlow) {
  describeScenarios({1, 0, 1});
  // The third scenario has no pictures of its own.
  for (const char *suffix : {"", "_COLOR", "_GLOW"}) {
    // S3 is unlocked, so the missing pictures are the only thing that can keep it from glowing.
    scope->resources.add(SECTION, std::string("S3") + suffix, nullptr);
  }
  visitMap();
  map->closeAllDialogs();
  scope->frame();
  // The call empties the log of the sounds played so far, so the later checks see only the map's
  // own.
  scope->sounds.plays();
  Sprite *firstGlow = map->glows[0].get();

  moveTo(onPhoto(0, 2, 2));
  EXPECT_FALSE(firstGlow->isVisible());
  EXPECT_EQ(map->hoverGlow, nullptr);
  EXPECT_FALSE(handCursor());

  moveTo(onPhoto(0, 20, 20));
  EXPECT_TRUE(firstGlow->isVisible());
  EXPECT_EQ(map->hoverGlow, firstGlow);
  EXPECT_TRUE(handCursor());
  moveTo(onPhoto(0, 25, 25));
  // Two moves over the opaque part give one sound: it belongs to entering the photo, not to each
  // move.
  EXPECT_EQ(scope->sounds.plays(), std::vector<std::string>{"sample3"});
  // Up to full in 250 ms, then pulsing down and back.
  int32_t highest = 0;
  for (int i = 0; i < GLOW_FADE_FRAMES; ++i) {
    scope->frame();
    // 16 frames of 16 ms make 256 ms, just past the fade. The peak is tracked because the alpha
    // may already be falling again when the loop ends.
    highest = std::max(highest, firstGlow->getAlpha());
  }
  EXPECT_EQ(highest, 255);
  scope->frames(GLOW_FADE_FRAMES);
  EXPECT_LT(firstGlow->getAlpha(), 255);

  // A locked photo, and one without pictures, never glow.
  for (int32_t slot : {1, 2}) {
    SCOPED_TRACE(slot);
    moveTo(onPhoto(slot, 20, 20));
    EXPECT_FALSE(map->glows[slot]->isVisible());
    EXPECT_EQ(map->hoverGlow, nullptr);
    EXPECT_FALSE(handCursor());
  }
  // Leaving fades the first glow out in 250 ms.
  scope->frames(GLOW_FADE_FRAMES + 1);
  EXPECT_EQ(firstGlow->getAlpha(), 0);
  EXPECT_TRUE(scope->sounds.plays().empty());

  clickAt(onPhoto(0, 2, 2));
  EXPECT_EQ(scope->sounds.plays(), std::vector<std::string>{"sample4"});
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), "S1");
}

// A locked photo's click tells it is locked and passes the event on.
TEST_F(ScenarioMapSceneTest, ALockedPhotoOnlyTellsItIsLocked) {
  describeScenarios({0, 1});
  visitMap();
  map->closeAllDialogs();
  scope->frame();
  std::string levelBefore = LevelDescription::instance()->getCurrentLevelName();
  std::array<int32_t, 2> point = onPhoto(0, 20, 20);
  // The handler is called directly to see its return value, which a window message would not show.
  EXPECT_FALSE(map->onLeftButtonUp(point[0], point[1], 0));
  DialogGeneralQuestions *question = scope->openQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->findComponentOf<Label>("LABEL_TITLE")->getText(),
            u"Locked");
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), levelBefore);
}

// An empty shown text means that nothing was unlocked. stateAfter is the state of S3 in each row,
// also in the one that asks for another name.
struct UnlockCase {
  int32_t state;
  const char *name;
  std::string shown;
  int32_t stateAfter;
};

// Only a locked scenario unlocks, saving the list and marking the player;
// the others, and a name without a record, change and save nothing.
TEST_F(ScenarioMapSceneTest, UnlockingGivesTheNameOnlyOfALockedScenario) {
  const UnlockCase cases[] = {
      {0, "S3", "The Market", 1}, {1, "S3", "", 1},   {2, "S3", "", 2},
      {3, "S3", "", 3},           {0, "NOPE", "", 0},
  };
  for (const UnlockCase &unlock : cases) {
    SCOPED_TRACE(unlock.state);
    SCOPED_TRACE(unlock.name);
    describeScenarios({0, 0, unlock.state});
    // Dropping the progress makes the map take up the states just described, and it leaves the
    // list null, so a list found later proves a save.
    map->forgetProgress();
    ann()->dirty = false;
    EXPECT_EQ(map->unlockScenario(unlock.name), unlock.shown);
    EXPECT_EQ(map->findScenario("S3")->state, unlock.stateAfter);
    bool saved = !unlock.shown.empty();
    EXPECT_EQ(map->progress != nullptr, saved);
    EXPECT_EQ(ann()->dirty, saved);
    if (saved) {
      // The whole list is saved, not just the scenario unlocked; S3 stands at index 2.
      EXPECT_EQ(map->progress->count(), SCENARIO_COUNT);
      EXPECT_EQ(asNode(map->progress->at(2)).findValue("state").toInt(), 1);
    }
  }
  // Everything open, the stored list kept as the player's from then on.
  describeScenarios({0, 3});
  map->forgetProgress();
  map->unlockAll();
  // The descriptions now say that all is locked, so states still open after the reload must come
  // from the stored list. S2 keeps its 3 because unlocking all does not lower a state.
  describeScenarios({});
  map->reloadRecords();
  for (const auto &record : map->records) {
    EXPECT_EQ(record->state, record->name == "S2" ? 3 : 1) << record->name;
  }
}

// A stop on day 1 leaves nothing to continue; a stop on day 3 stores the
// day and the money, and the photo's click asks whether to go on: YES
// resumes them, NO starts afresh and keeps the stored game.
TEST_F(ScenarioMapSceneTest, AStoppedGameIsKeptFromItsSecondDay) {
  describeScenarios({1});
  visitMap();
  map->closeAllDialogs();
  scope->frame();

  gameLeftAt("S1", 1, 40);
  map->onGameFinished(RESULT_STOPPED);
  EXPECT_FALSE(map->findScenario("S1")->continueGame);
  EXPECT_EQ(map->findScenario("S1")->restaurantStats, nullptr);
  // The progress is saved even though day 1 leaves no game to continue.
  ASSERT_NE(map->progress, nullptr);

  gameLeftAt("S1", 3, 120);
  map->onGameFinished(RESULT_STOPPED);
  const Node &stored = asNode(map->progress->at(0));
  EXPECT_EQ(stored.findValue("scenario_continue").toString(), "true");
  EXPECT_EQ(stored.findValue("furthest_day").toInt(), 3);
  ASSERT_EQ(stored.findNode("restaurant_stats").typeName, "RestaurantStats");

  // Both answers use the same stored game, so the second pass also shows that YES did not use it
  // up.
  for (int32_t answer : {ANSWER_YES, ANSWER_NO}) {
    SCOPED_TRACE(answer);
    // The live level, day and money are overwritten first; day 3 and 120 can then come only from
    // the stored game.
    gameLeftAt("OTHER", 1, 0);
    visitMap();
    ScenarioRecord *record = map->findScenario("S1");
    ASSERT_TRUE(record->continueGame);
    clickAt(onPhoto(0, 20, 20));
    // The clicked record waits here until the question is answered, then the pointer is cleared.
    EXPECT_EQ(map->pendingScenario, record);
    ASSERT_NE(scope->openQuestion(), nullptr);
    scope->answer(answer);
    EXPECT_EQ(map->pendingScenario, nullptr);
    LevelDescription *level = LevelDescription::instance();
    EXPECT_EQ(level->getCurrentLevelName(), "S1");
    EXPECT_EQ(level->currentDay, answer == ANSWER_YES ? 3 : 1);
    EXPECT_EQ(OverallStats::instance()->money, answer == ANSWER_YES ? 120 : 0);
    EXPECT_NE(record->restaurantStats, nullptr);
  }
}

struct ResultCase {
  int32_t stateBefore;
  int32_t highscoreBefore;
  int32_t result;
  int32_t money;
  int32_t stateAfter;
  int32_t highscoreAfter;
};

// A completed run finishes or masters by the best score, never lowering a
// state; a game-over quit drops the stored game; an unknown result changes
// nothing.
TEST_F(ScenarioMapSceneTest, AGamesResultUpdatesItsScenario) {
  // The master score is 100: a run with 100 gives state 3, one with 99 gives state 2. A run with
  // 10 against a best of 150 changes neither state nor score.
  const ResultCase cases[] = {
      {1, 0, RESULT_FINISHED, MASTER_SCORE, 3, MASTER_SCORE},
      {1, 0, RESULT_FINISHED, MASTER_SCORE - 1, 2,
       MASTER_SCORE - 1},
      {3, 150, RESULT_FINISHED, 10, 3, 150},
      {2, 50, RESULT_GAME_OVER_QUIT, 500, 2, 50},
      {2, 50, 7, 500, 2, 50},
  };
  for (const ResultCase &game : cases) {
    SCOPED_TRACE(game.result);
    SCOPED_TRACE(game.money);
    map->forgetProgress();
    map->reloadRecords();
    // The record is looked up after the reload, since a reload rebuilds the records and older
    // pointers no longer hold.
    ScenarioRecord *record = map->findScenario("S2");
    record->state = game.stateBefore;
    record->highscore = game.highscoreBefore;
    record->furthestDay = 2;
    record->continueGame = true;
    record->restaurantStats = new Node("restaurant_stats", "RestaurantStats");
    gameLeftAt("S2", 4, game.money);
    map->onGameFinished(game.result);
    EXPECT_EQ(record->state, game.stateAfter);
    EXPECT_EQ(record->highscore, game.highscoreAfter);
    // 7 stands for a result the map does not handle. The known ones clear the stored game and move
    // the furthest day from 2 to 4.
    bool known = game.result != 7;
    EXPECT_EQ(record->continueGame, !known);
    EXPECT_EQ(record->restaurantStats == nullptr, known);
    EXPECT_EQ(record->furthestDay, known ? 4 : 2);
  }
}

// The stored list, written by the player's file: read back as it was
// written, with what a hand-edited file may hold read as nothing; a slot
// no scenario claims stays empty and a result for no record changes
// nothing.
TEST_F(ScenarioMapSceneTest, TheStoredListReadsBackAndSkipsWhatItLacks) {
  RefPtr<Vector> stored(new Vector("scenario_progress"));
  RefPtr<Node> first(new Node("S1", "ScenarioSaveNode"));
  first->add(Value::makeInteger("slotnr", 1, false));
  first->add(Value::makeInteger("state", 2, false));
  first->add(Value::makeBoolean("scenario_continue", true));
  first->add(Value::makeInteger("highscore", 77, false));
  first->add(Value::makeInteger("furthest_day", 5, false));
  OverallStats day;
  day.currentDay = 4;
  day.money = 90;
  first->add(RestaurantStats::write(day).get());
  stored->add(first.get());
  // An integer between the nodes takes up a place in the list without being a scenario; it must
  // read as a nameless record and not shift S3.
  stored->add(Value::makeInteger("stray", 3, false));
  RefPtr<Node> third(new Node("S3", "ScenarioSaveNode"));
  third->add(Value::makeInteger("slotnr", 3, false));
  // The flag is a string here, not a boolean, and the node has no state; they read as false and 0.
  third->add(Value::makeString("scenario_continue", "false", false));
  stored->add(third.get());
  map->takeProgress(stored.get());
  visitMap();

  // Three records, not eight: a stored list takes the place of the described scenarios.
  ASSERT_EQ(map->records.size(), 3u);
  const ScenarioRecord &read = *map->records[0];
  EXPECT_EQ(read.state, 2);
  EXPECT_TRUE(read.continueGame);
  EXPECT_EQ(read.highscore, 77);
  EXPECT_EQ(read.furthestDay, 5);
  ASSERT_NE(read.restaurantStats, nullptr);
  EXPECT_EQ(map->records[1]->name, "");
  EXPECT_EQ(map->records[2]->state, 0);
  EXPECT_FALSE(map->records[2]->continueGame);

  // Slots 2 and 4 have no scenario.
  for (int32_t slot : {1, 3}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(map->photos[slot]->isVisible());
    EXPECT_FALSE(visible(map.get(), "LOCK" + std::to_string(slot + 1)));
  }
  map->closeAllDialogs();
  scope->frame();
  clickAt(onPhoto(1, 20, 20));
  EXPECT_EQ(scope->openQuestion(), nullptr);

  map->saveProgress();
  ASSERT_EQ(map->progress->count(), 3);
  const Node &written = asNode(map->progress->at(0));
  EXPECT_EQ(written.name, "S1");
  EXPECT_EQ(written.typeName, "ScenarioSaveNode");
  // Names, types and order of the children are all checked, so a change to how a record is written
  // shows up here.
  const std::vector<std::pair<std::string, std::string>> children = {
      {"slotnr", "Integer"},
      {"state", "Integer"},
      {"scenario_continue", "Boolean"},
      {"highscore", "Integer"},
      {"furthest_day", "Integer"},
      {"restaurant_stats", "RestaurantStats"}};
  ASSERT_EQ(written.children.size(), children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(written.children[i]->name, children[i].first);
    EXPECT_EQ(written.children[i]->typeName, children[i].second);
  }
  EXPECT_FALSE(asNode(map->progress->at(2)).contains("restaurant_stats"));

  // The same list object afterwards means that the result for an unknown level did not put a new
  // one in its place.
  Vector *before = map->progress.get();
  gameLeftAt("NOPE", 3, 10);
  map->onGameFinished(RESULT_STOPPED);
  EXPECT_EQ(map->progress.get(), before);
}

// An unlock while the continue question is open rebuilds the records: the
// question's answer then starts nothing rather than a record that is gone.
TEST_F(ScenarioMapSceneTest, ARebuiltListDropsTheOpenQuestionsScenario) {
  describeScenarios({1});
  visitMap();
  map->closeAllDialogs();
  scope->frame();
  // The flag is set on the record directly, which is enough to make the click ask; no stored game
  // is needed.
  map->findScenario("S1")->continueGame = true;
  std::string levelBefore = LevelDescription::instance()->getCurrentLevelName();
  clickAt(onPhoto(0, 20, 20));
  ASSERT_NE(map->pendingScenario, nullptr);
  map->unlockScenario("S3");
  // The pending pointer must be cleared along with the old records, otherwise the answer below
  // would reach a record that no longer exists.
  EXPECT_EQ(map->pendingScenario, nullptr);
  scope->answer(ANSWER_YES);
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), levelBefore);
}

} // namespace
