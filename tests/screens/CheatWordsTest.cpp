/*
 * Types cheat words into the window and checks what they do on the career map and in the game. The
 * fixture adds a career map, a scenario map and the key listener to the game stage, and the tests
 * read their state directly. Showing the career map with CHEATS_ACTIVE set fills the listener's
 * table of words, so that comes before any typing. Characters travel as window messages, and the
 * listener's update matches them against the table. Results are read from skill levels, city and
 * scenario states, or a new label under the scene's root.
 */
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/gui/Label.h"
#include "game/day/DayGoals.h"
#include "game/day/SkillTree.h"
#include "game/screens/CareerCheats.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/KeySequenceListener.h"
#include "game/screens/ScenarioMapScene.h"
#include "platform/WideText.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace game_stage;

namespace {

constexpr const char *LEVEL = "CHEATTEST";
constexpr int32_t TEXT_X = 100;
constexpr int32_t TEXT_Y = 100;
// Higher than the 0 to 3 that the skill words set, so a word that does nothing can't pass for one
// that worked.
constexpr int32_t START_LEVEL = 5;
// A left click in a row of typed codes.
constexpr char CLICK = '\x01';

// skillLevels() reads in this order, so every expected list follows it: w1 sets CLEANER and shows
// as {5, 5, 5, 1}.
constexpr std::array<const char *, 4> SKILLS = {"TRAY", "TREAT", "PRICES",
                                                "CLEANER"};
constexpr std::array<const char *, 3> SCENARIOS = {"HARBOUR", "BEACH",
                                                   "STATION"};

// The career map and the scenario map beside the game scene and the menu's
// stand-in, the player's four skills at level 5, three locked scenarios and
// the listener as start-up makes it.
class CheatWordsTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    // The listener has to exist before a map is shown, because that showing stores the words in
    // it.
    KeySequenceListener::create();
    for (const char *skill : SKILLS) {
      SkillTree::instance()->skills[skill] = {START_LEVEL, START_LEVEL};
    }
    RefPtr<Vector> scenarios(new Vector("scenario_descriptions"));
    for (const char *name : SCENARIOS) {
      RefPtr<Node> scenario(new Node(name, "Node"));
      scenario->add(Value::makeInteger("default_state", 0, false));
      scenarios->add(scenario.get());
    }
    Properties::instance()->setVector("scenario_descriptions", scenarios.get());
    scenarioMap = new ScenarioMapScene(scenarioDescription.node());
    SceneManager::instance()->addScene(ScenarioMapScene::SCENE_NAME,
                                       scenarioMap.get());
    careerMap = new CareerMapScene(careerDescription.node());
    SceneManager::instance()->addScene(CareerMapScene::SCENE_NAME,
                                       careerMap.get());
  }
  // Takes things down from the last user: the game is left while the listener and both maps still
  // exist, then the listener goes, whose bindings point at the career map, then the maps, and the
  // stage under them last.
  void TearDown() override {
    leaveGame();
    KeySequenceListener::releaseInstance();
    careerMap.reset();
    scenarioMap.reset();
    GameStage::TearDown();
  }

  // The map's first showing builds it; its cities are the test's own.
  void showCareerMap(bool cheats) {
    // Set before the request, because the words are stored while the map is being shown, and only
    // if this is true.
    Properties::instance()->setBoolean("CHEATS_ACTIVE", cheats);
    // Marking the map as built keeps the showing from building it, so the cities from addCity()
    // stay the only ones.
    careerMap->built = true;
    SceneManager::instance()->requestScene(careerMap.get(), nullptr);
    frame();
  }
  // The cities are checked by position later, so the order of these calls matters.
  void addCity(const char *name, int32_t state) {
    auto city = std::make_unique<CityRecord>();
    city->name = name;
    city->state = state;
    careerMap->cities.push_back(std::move(city));
  }

  // Each code through the window, worked by the listener's frame.
  static void type(const std::string &codes) {
    for (char code : codes) {
      if (code == CLICK) {
        scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
        scene_test::SceneFrames::send(WM_LBUTTONUP, 0, 5, 5);
      } else {
        scene_test::SceneFrames::send(WM_CHAR, static_cast<WPARAM>(code), 0, 0);
      }
      // One update after each code, not one at the end, so that a word can fire on the letter that
      // completes it and a letter that fits no word is dropped before the next one arrives.
      KeySequenceListener::instance()->update(FRAME_MS);
    }
  }
  static KeySequenceListener &listener() {
    return *KeySequenceListener::instance();
  }
  static std::vector<int32_t> skillLevels() {
    std::vector<int32_t> levels;
    for (const char *skill : SKILLS) {
      levels.push_back(SkillTree::instance()->getSkillLevel(skill));
    }
    return levels;
  }
  // The newest label straight under the scene's root.
  static Label *newestLabel(Scene &scene) {
    // The walk goes on after a hit, so the last label in sibling order wins and null means there
    // is none. That this is the newest rests on children being added at the end.
    Label *found = nullptr;
    for (GameNode *child = scene.getRoot()->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      if (auto *label = asKindOf<Label>(child)) {
        found = label;
      }
    }
    return found;
  }
  // The text of the label the word added under the scene's root at the
  // cheat texts' place, or "none".
  static std::string textAdded(Scene &scene, Label *before) {
    // The caller takes newestLabel() before typing. The same pointer afterwards means that no
    // label was added; if there was none before, whatever label is found counts as new.
    Label *label = newestLabel(scene);
    if (label == nullptr || label == before) {
      return "none";
    }
    // EXPECT and not ASSERT, which can't be used in a function that returns a value. A wrong place
    // is reported and the text still comes back.
    EXPECT_EQ(label->getX(), TEXT_X);
    EXPECT_EQ(label->getY(), TEXT_Y);
    return wideToNarrow(label->getText());
  }

  // Both descriptions are members, so the nodes the scenes are made from last until TearDown() has
  // let the scenes go.
  gui_test::Description careerDescription{
      R"(<r><CareerMapScene id="SCENE_CAREER_MAP" width="800" height="600">)"
      R"(<Vector id="scenecomponents"/></CareerMapScene></r>)"};
  gui_test::Description scenarioDescription{
      R"(<r><ScenarioMapScene id="SCENE_SCENARIO_MAP" width="800" )"
      R"(height="600"/></r>)"};
  RefPtr<CareerMapScene> careerMap;
  RefPtr<ScenarioMapScene> scenarioMap;
};

// Every word with its code, the map's for the map and the game's for the
// game scene.
TEST_F(CheatWordsTest, BuildingTheMapStoresEveryWordForItsScene) {
  struct Word {
    const char *word;
    int32_t code;
    bool game;
  };
  // Codes 0 to 30 each appear once, 15 for the map and 16 for the game. Showing the map stores
  // both sets, before a game has started.
  const std::vector<Word> words = {
      {"unlockall", 0, false},  {"noskill", 6, false}, {"t3", 7, false},
      {"t4", 8, false},         {"t5", 9, false},      {"t6", 10, false},
      {"c0", 11, false},        {"c1", 12, false},     {"c2", 13, false},
      {"w0", 14, false},        {"w1", 15, false},     {"p0", 16, false},
      {"p1", 17, false},        {"p2", 18, false},     {"n", 1, true},
      {"rl", 4, true},          {"rb", 2, true},       {"tt", 3, true},
      {"er", 5, true},          {"l1", 19, true},      {"l2", 20, true},
      {"l3", 21, true},         {"l4", 22, true},      {"l5", 23, true},
      {"bo", 24, true},         {"ms", 25, true},      {"hc", 26, true},
      {"people", 27, true},     {"score", 28, true},   {"help", 29, true},
      {"tablecity", 30, false},
  };
  showCareerMap(true);
  // Equal sizes and a hit for each listed word leave no room for a stored word that isn't listed.
  EXPECT_EQ(listener().keyWords.size(), words.size());
  for (const Word &word : words) {
    SCOPED_TRACE(word.word);
    auto found = listener().keyWords.find(word.word);
    ASSERT_NE(found, listener().keyWords.end());
    const KeyWordBinding &binding = found->second;
    EXPECT_EQ(binding.code, word.code);
    if (word.game) {
      EXPECT_EQ(binding.callback, &GameFlow::onCheat);
      EXPECT_EQ(binding.scene.get(), game);
    } else {
      EXPECT_EQ(binding.callback, &CareerMapScene::onCheat);
      EXPECT_EQ(binding.scene.get(), careerMap.get());
    }
  }
}

TEST_F(CheatWordsTest, WithCheatsOffNothingIsStoredOrKept) {
  showCareerMap(false);
  EXPECT_TRUE(listener().keyWords.empty());
  type("unlockall");
  EXPECT_EQ(listener().typedBuffer, "");
  EXPECT_EQ(skillLevels(), std::vector<int32_t>(4, START_LEVEL));
}

// Skills are TRAY, TREAT, PRICES and CLEANER, each at 5 before the row.
TEST_F(CheatWordsTest, TheMapsSkillWordsSetTheirLevelAndSayIt) {
  // The levels are the whole state after typing, so a word that also touches a second skill fails
  // its row.
  struct Row {
    std::string typed;
    std::vector<int32_t> levels;
    const char *text;
  };
  // The digit of a t word is three more than the level it sets, so t5 gives 2. For c, w and p the
  // digit is the level itself.
  const std::vector<Row> rows = {
      {"t3", {0, 5, 5, 5}, "Cheat: TRAY level: 0"},
      {"t4", {1, 5, 5, 5}, "Cheat: TRAY level: 1"},
      {"t5", {2, 5, 5, 5}, "Cheat: TRAY level: 2"},
      {"t6", {3, 5, 5, 5}, "Cheat: TRAY level: 3"},
      // No word begins with x, so it is dropped.
      {"xt6", {3, 5, 5, 5}, "Cheat: TRAY level: 3"},
      {"c0", {5, 0, 5, 5}, "Cheat: TREAT level: 0"},
      {"c1", {5, 1, 5, 5}, "Cheat: TREAT level: 1"},
      {"c2", {5, 2, 5, 5}, "Cheat: TREAT level: 2"},
      {"w0", {5, 5, 5, 0}, "Cheat: CLEANER level: 0"},
      {"w1", {5, 5, 5, 1}, "Cheat: CLEANER level: 1"},
      {"p0", {5, 5, 0, 5}, "Cheat: PRICES level: 0"},
      {"p1", {5, 5, 1, 5}, "Cheat: PRICES level: 1"},
      {"p2", {5, 5, 2, 5}, "Cheat: PRICES level: 2"},
      {"noskill", {0, 0, 0, 0}, "Cheat: No skills"},
      // A click ends the word in progress; words are case-sensitive.
      {std::string("t") + CLICK + "6", {5, 5, 5, 5}, "none"},
      {"T6", {5, 5, 5, 5}, "none"},
  };
  showCareerMap(true);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.typed);
    // The rows share one skill tree. Without this reset the 3 that t6 leaves in TRAY would fail
    // the c0 row, which expects 5 there.
    for (const char *skill : SKILLS) {
      SkillTree::instance()->setSkillLevel(skill, START_LEVEL);
    }
    listener().typedBuffer.clear();
    Label *before = newestLabel(*careerMap);
    type(row.typed);
    EXPECT_EQ(skillLevels(), row.levels);
    EXPECT_EQ(textAdded(*careerMap, before), row.text);
  }
}

TEST_F(CheatWordsTest, UnlockAllOpensEveryCityAndScenarioOnTheMapOnly) {
  // Both locked states and two that are already open. The check made during the game looks at
  // index 1, TOWN_1.
  addCity("VILLAGE", CityRecord::FINISHED);
  addCity("TOWN_1", CityRecord::LOCKED_SHOWN);
  addCity("BIGCITY", CityRecord::LOCKED_HIDDEN);
  addCity("SMALLCITY_1", CityRecord::MASTERED);
  showCareerMap(true);
  writeLevel(GameMode::Career, LEVEL, 2);
  startGame(GameMode::Career, LEVEL);
  // A fatal failure inside beginDay() returns only from that helper, so the macro is needed to
  // stop this test as well.
  ASSERT_NO_FATAL_FAILURE(beginDay());

  // In the game the word waits in the buffer and unlocks nothing.
  type("unlockall");
  EXPECT_EQ(listener().typedBuffer, "unlockall");
  EXPECT_EQ(careerMap->cities[1]->state, CityRecord::LOCKED_SHOWN);
  EXPECT_TRUE(scenarioMap->records.empty());
  leaveGame();

  SceneManager::instance()->requestScene(careerMap.get(), nullptr);
  frame();
  // Drops the word typed in the game, so that the second typing starts from an empty buffer.
  listener().typedBuffer.clear();
  Label *before = newestLabel(*careerMap);
  type("unlockall");
  EXPECT_EQ(textAdded(*careerMap, before), "Cheat: All unlocked");
  // Both locked cities end as UNLOCKED while FINISHED and MASTERED stay, so the word takes no
  // progress back.
  std::vector<int32_t> cityStates;
  for (const auto &city : careerMap->cities) {
    cityStates.push_back(city->state);
  }
  EXPECT_EQ(cityStates,
            (std::vector<int32_t>{CityRecord::FINISHED, CityRecord::UNLOCKED,
                                  CityRecord::UNLOCKED, CityRecord::MASTERED}));
  EXPECT_NE(careerMap->progress, nullptr);
  // The list was empty before, so the word itself has to make the records. The ASSERT also keeps
  // the loop below from passing over an empty list.
  ASSERT_EQ(scenarioMap->records.size(), SCENARIOS.size());
  for (const auto &scenario : scenarioMap->records) {
    EXPECT_EQ(scenario->state, ScenarioRecord::UNLOCKED) << scenario->name;
  }
  EXPECT_NE(scenarioMap->progress, nullptr);
}

// The game's words reach the game flow: a longer word fires on its last
// letter, a one-letter word at once.
TEST_F(CheatWordsTest, TheGamesWordsActInTheGame) {
  showCareerMap(true);
  writeLevel(GameMode::Career, LEVEL, 2);
  startGame(GameMode::Career, LEVEL);
  ASSERT_NO_FATAL_FAILURE(beginDay());

  Label *before = newestLabel(*game);
  // The first five letters only begin a stored word, so they wait. Both checks use the same
  // earlier label, which ties the new one to the final e.
  type("peopl");
  EXPECT_EQ(textAdded(*game, before), "none");
  type("e");
  EXPECT_EQ(textAdded(*game, before), "Cheat: lotta people");

  EXPECT_FALSE(DayGoals::instance()->goalReached);
  // The x is dropped and n fires at once, although n is also the first letter of the map's word
  // noskill.
  type("xn");
  EXPECT_TRUE(DayGoals::instance()->goalReached);
}

TEST_F(CheatWordsTest, TableCityStartsItsRestaurantFromTheMap) {
  showCareerMap(true);
  // Written under the name the word starts, and before it is typed, so that there is a level to
  // load.
  writeLevel(GameMode::Career, CareerMapScene::TABLE_CITY, 1);
  Label *before = newestLabel(*careerMap);
  type("tablecity");
  EXPECT_EQ(textAdded(*careerMap, before), "Cheat: play table city");
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(),
            CareerMapScene::TABLE_CITY);
  ASSERT_NE(GameFlow::instance(), nullptr);
  EXPECT_EQ(GameFlow::instance()->returnScene, careerMap.get());
  // The label and the game flow are there right after typing, but the change of scene needs
  // frames, so the test runs on until it has happened.
  EXPECT_TRUE(runUntil(
      [this] { return SceneManager::instance()->getCurrent() == game; }));
}

} // namespace
