/*
 * Plays career, scenario and tutorial games started from a map and checks what reaches that map.
 * The fixture gives each map one unlocked record named after the test level, and startFrom names
 * the map the game is to return to. The days are then won, lost or stopped, and the checks read
 * the record, the stored statistics, the requested scene and the map's dialogs. The records
 * outlive leaveGame, so a second game within a test begins with what the first one left in them.
 */
#include "engine/core/Node.h"
#include "engine/graphics/SceneManager.h"
#include "game/day/GameFlow.h"
#include "game/day/GameResult.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantStats.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/CityRecord.h"
#include "game/screens/LastContinuedHint.h"
#include "game/screens/ScenarioMapScene.h"
#include "game/screens/ScenarioRecord.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace game_stage;

namespace {

// Names the level file as well as the record on each map, so a game and its record belong together
// by this string.
constexpr const char *LEVEL = "FLOWTEST";
constexpr int32_t LAST_TUTORIAL_HINT = 8;

GameFlow &flow() { return *GameFlow::instance(); }

// The high scores a quit after a lost day opens on the map.
constexpr const char *HIGH_SCORES =
    R"(<DialogHighScore id="DIALOG_HIGHSCORE" width="400" height="300"/>)";

// Takes the map instead of asking the current scene, because the dialog is opened on a map that
// has so far only been requested. It also lets a test check that the other map stayed without one.
bool showsHighScores(const Scene &map) {
  for (const RefPtr<Dialog> &dialog : map.getOpenDialogs()) {
    if (dialog->name == "DIALOG_HIGHSCORE") {
      return true;
    }
  }
  return false;
}

// Both maps registered beside the menu, each holding a record of the test
// level, and games started from them.
class GameFlowMapTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    // Raw pointers, as the scene manager holds the scenes once they are added; the fixture must
    // not delete them.
    career = new CareerMapScene(&DUMMY_NODE);
    scenarios = new ScenarioMapScene(&DUMMY_NODE);
    SceneManager::instance()->addScene("SCENE_CAREER_MAP", career);
    SceneManager::instance()->addScene("SCENE_SCENARIO_MAP", scenarios);
    auto city = std::make_unique<CityRecord>();
    city->name = LEVEL;
    city->state = CityRecord::UNLOCKED;
    career->cities.push_back(std::move(city));
    auto scenario = std::make_unique<ScenarioRecord>();
    scenario->name = LEVEL;
    scenario->state = ScenarioRecord::UNLOCKED;
    scenario->slotnr = 1;
    scenarios->records.push_back(std::move(scenario));
    // The records stand as they are: no visit rebuilds them.
    career->built = true;
    // The old scope has to go before the new one is made. With a plain assignment the new scope
    // would be constructed first and the old one's destructor would run after it.
    descriptions.reset();
    descriptions = std::make_unique<scene_test::DescriptionScope>(
        gameDescriptions() + HIGH_SCORES);
  }

  void startFrom(Scene *map, GameMode mode, int32_t days) {
    writeLevel(mode, LEVEL, days);
    LevelDescription::instance()->selectLevel(LEVEL, 0);
    GameScene::startGame(game, mode, map);
    SceneManager::instance()->requestScene(game, nullptr);
    // The frame lets the scene manager take up the request for the game, so that a later
    // getRequested tells of the way back.
    frame();
  }
  // The day played to its target and its end-of-day dialog continued.
  void winDay() {
    // A failed ASSERT leaves only this helper, not the test, which is why the callers wrap winDay
    // in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NO_FATAL_FAILURE(beginDay());
    earnTarget();
    ASSERT_TRUE(finishDay());
    ASSERT_NO_FATAL_FAILURE(answer("DIALOG_ENDDAY", "BUTTON_CONTINUE"));
  }
  static bool requested(Scene *map) {
    return SceneManager::instance()->getRequested() == map;
  }
  CityRecord &city() const { return *career->cities.front(); }
  ScenarioRecord &scenario() const { return *scenarios->records.front(); }
  // Reads the stored node into fresh statistics, so the day comes from what was saved and not from
  // the running game. The node is dereferenced unchecked and must not be null.
  static int32_t storedDay(const RefPtr<Node> &stored) {
    OverallStats read;
    RestaurantStats::read(*stored, read);
    return read.currentDay;
  }

  // Held by the scene manager.
  CareerMapScene *career = nullptr;
  ScenarioMapScene *scenarios = nullptr;
};

// A won day leaves a game to continue on the map; the won last day brings
// the game back to the map as a finished city.
TEST_F(GameFlowMapTest, ACareerGameReportsEachDayAndItsEndToItsMap) {
  startFrom(career, GameMode::Career, 2);
  ASSERT_NO_FATAL_FAILURE(winDay());
  ASSERT_TRUE(city().continueGame);
  // Day 1 is won, and the day stored is the one to play next.
  EXPECT_EQ(storedDay(city().restaurantStats), 2);
  ASSERT_TRUE(career->progress);
  EXPECT_EQ(career->progress->count(), 1);

  ASSERT_NO_FATAL_FAILURE(winDay());
  ASSERT_NO_FATAL_FAILURE(answer("DIALOG_SCENARIOCOMPLETE", "BUTTON_OK"));
  // The return follows some frames after the dialog is answered, so it is waited for.
  ASSERT_TRUE(runUntil([this] { return requested(career); }));
  EXPECT_EQ(city().state, CityRecord::MASTERED);
  // Two won days at 60 each make 120, and the furthest day is one past the level's two.
  EXPECT_EQ(city().highscore, 120);
  EXPECT_EQ(city().furthestDay, 3);
  EXPECT_FALSE(city().continueGame);
  EXPECT_FALSE(city().restaurantStats);
}

TEST_F(GameFlowMapTest, AStoppedOrLostGameReachesItsMap) {
  startFrom(career, GameMode::Career, 3);
  ASSERT_NO_FATAL_FAILURE(winDay());
  // Called directly in place of a player's choice. Day 2 has not been played, so the stored day
  // stays 2.
  flow().returnToMap(RESULT_STOPPED);
  EXPECT_TRUE(requested(career));
  EXPECT_TRUE(city().continueGame);
  EXPECT_EQ(storedDay(city().restaurantStats), 2);
  leaveGame();

  // The city still offers the stopped game at this point, so the false and the null below show
  // that it was withdrawn.
  startFrom(career, GameMode::Career, 3);
  ASSERT_NO_FATAL_FAILURE(beginDay());
  // Nothing was earned, so the day misses its target and ends in the game-over dialog.
  ASSERT_TRUE(finishDay());
  ASSERT_NO_FATAL_FAILURE(answer("DIALOG_GAMEOVER", "BUTTON_QUIT"));
  EXPECT_TRUE(requested(career));
  EXPECT_FALSE(city().continueGame);
  EXPECT_FALSE(city().restaurantStats);
  EXPECT_TRUE(showsHighScores(*career));
  EXPECT_FALSE(showsHighScores(*scenarios));
}

TEST_F(GameFlowMapTest, AScenarioKeepsEachWonDayOnItsMap) {
  startFrom(scenarios, GameMode::Scenario, 1);
  ASSERT_NO_FATAL_FAILURE(winDay());
  EXPECT_TRUE(scenario().continueGame);
  // The level describes one day, yet the scenario goes on to day 2, where a career would have been
  // complete.
  EXPECT_EQ(storedDay(scenario().restaurantStats), 2);
  ASSERT_TRUE(scenarios->progress);
  EXPECT_EQ(scenarios->progress->count(), 1);

  flow().returnToMap(RESULT_STOPPED);
  EXPECT_TRUE(requested(scenarios));
  EXPECT_TRUE(scenario().continueGame);
  // The career's record heard nothing of it.
  EXPECT_FALSE(city().continueGame);
  leaveGame();

  // As in the career test, the record still offers the earlier game until this one is lost.
  startFrom(scenarios, GameMode::Scenario, 1);
  ASSERT_NO_FATAL_FAILURE(beginDay());
  ASSERT_TRUE(finishDay());
  ASSERT_NO_FATAL_FAILURE(answer("DIALOG_GAMEOVER", "BUTTON_QUIT"));
  EXPECT_TRUE(requested(scenarios));
  EXPECT_FALSE(scenario().continueGame);
  EXPECT_TRUE(showsHighScores(*scenarios));
  EXPECT_FALSE(showsHighScores(*career));
}

// The after-tutorial notice follows only a tutorial that returns to the
// career map.
TEST_F(GameFlowMapTest, OnlyTheCareerMapsTutorialEndsWithItsNotice) {
  // The scenario map goes first: its run expects afterTutorialPending to be false, and the career
  // map's run sets it. The casts give the list one element type.
  for (Scene *map :
       {static_cast<Scene *>(scenarios), static_cast<Scene *>(career)}) {
    startFrom(map, GameMode::Tutorial, 2);
    ASSERT_TRUE(runUntil([] { return !flow().halted; }));
    // Set before the message is posted, since the message itself carries no hint number, just a
    // null pointer.
    lastContinuedHint = LAST_TUTORIAL_HINT;
    postMessage(MSG_TUTORIAL_HINT_CLOSED, nullptr);
    ASSERT_TRUE(runUntil([map] { return requested(map); }));
    EXPECT_EQ(career->afterTutorialPending, map == career);
    // The city bears the tutorial level's name, yet a finished tutorial leaves it no game to
    // continue.
    EXPECT_FALSE(city().continueGame);
    leaveGame();
  }
}

} // namespace
