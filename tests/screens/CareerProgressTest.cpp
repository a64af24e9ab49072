/*
 * Plays out the results of city games and checks what they do to the career: city states, unlocks,
 * stored games, rewards and the saved progress. SetUp puts the descriptions into the properties,
 * registers both maps and loads one record per city into the career map. A test then fills the
 * shared level and statistics and passes a result to onDayFinished, which changes the map's
 * records and pending notices. saveProgress turns the records into a node list on the map and
 * loadProgress rebuilds them from it; the player carries that list to and from the profile.
 */
#include "game/screens/CareerProgress.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameResult.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/RestaurantStats.h"
#include "game/day/SkillTree.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/CityRecord.h"
#include "game/screens/ScenarioMapScene.h"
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

constexpr const char *PLAYER = "Ann";
constexpr const char *SKILL = "SPEED";
constexpr const char *SCENARIO = "MARKETHALL";
// The wide form of the scenario's name, as it should stand in the question in place of %s.
constexpr const char16_t *SCENARIO_TITLE = u"Market hall";
// The question's two sounds are loaded first.
constexpr const char *UNLOCK_SAMPLE = "sample3";

// A plain outline of one city, from which describe builds the node the game reads. Empty lists,
// null pointers and a negative master score leave their entry out, so the absence of an entry can
// be tested as well.
struct CityDescription {
  const char *name;
  int32_t defaultState;
  // Negative: the description has no "master_score".
  int32_t masterScore;
  // The cities this one may open when it is finished.
  std::vector<const char *> unlocks;
  // The cities that must all be done before this one opens. The condition belongs to the city
  // being opened, not to the one that opens it.
  std::vector<const char *> group;
  const char *scenario = nullptr;
  const char *skill = nullptr;
};

// The items carry no names of their own; the city is the string's value.
RefPtr<Vector> names(const std::string &listName,
                     const std::vector<const char *> &cities) {
  RefPtr<Vector> list(new Vector(listName));
  for (const char *city : cities) {
    list->add(Value::makeString("", city, false));
  }
  return list;
}

RefPtr<Node> describe(const CityDescription &city) {
  RefPtr<Node> node(new Node(city.name, "Node"));
  node->add(Value::makeInteger("default_state", city.defaultState, false));
  // A score of 0 is still written; only a negative one is left out.
  if (city.masterScore >= 0) {
    node->add(Value::makeInteger("master_score", city.masterScore, false));
  }
  if (!city.unlocks.empty()) {
    node->add(names("unlock_list", city.unlocks).get());
  }
  if (!city.group.empty()) {
    node->add(names("unlocked_by_group_list", city.group).get());
  }
  if (city.scenario != nullptr) {
    node->add(Value::makeString("unlock_scenario", city.scenario, false));
  }
  if (city.skill != nullptr) {
    node->add(Value::makeString("skill_reward", city.skill, false));
  }
  return node;
}

// Used twice in the career: as what the village opens and as the group the small cities wait for.
const std::vector<const char *> TOWNS = {"TOWN_1", "TOWN_2", "TOWN_3"};
const std::vector<const char *> SMALL_CITIES = {"SMALLCITY_1", "SMALLCITY_2",
                                                "SMALLCITY_3"};

// The career as the game has it: the village opens the towns, each town the
// small cities once all three towns are done, each small city the big
// city once all three are done.
std::vector<CityDescription> career() {
  // The village is the only city that starts open, at state 2. It has no group to wait for and
  // carries both a scenario and a skill reward.
  std::vector<CityDescription> cities = {
      {"VILLAGE", 2, 100, TOWNS, {}, SCENARIO, SKILL}};
  // No town has a group, so finishing the village is enough to open all three.
  for (const char *town : TOWNS) {
    cities.push_back({town, 0, 200, SMALL_CITIES, {}});
  }
  for (const char *city : SMALL_CITIES) {
    cities.push_back({city, 0, 300, {"BIGCITY"}, TOWNS});
  }
  // Without a master score any finished run masters the big city, and without an unlock list it is
  // the end of the chain.
  cities.push_back({"BIGCITY", 1, -1, {}, SMALL_CITIES, nullptr, SKILL});
  return cities;
}

// Replaces only the descriptions. Records already on the map stay as they are until
// loadCareerDescriptions runs, while later results are judged by the new descriptions.
void setDescriptions(const std::vector<CityDescription> &cities) {
  RefPtr<Vector> descriptions(new Vector("career_descriptions"));
  for (const CityDescription &city : cities) {
    descriptions->add(describe(city).get());
  }
  Properties::instance()->setVector("career_descriptions", descriptions.get());
}

// The career map and the scenario map beside the scene a question opens
// in, a player whose changes are seen, and the level and statistics a
// game leaves behind.
class CareerProgressTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    scope = std::make_unique<QuestionScope>(new Scene(nullptr));
    createLevelDescription();
    PlayerManager::create();
    PlayerManager::instance()->addPlayer(new CulinaroPlayer(PLAYER));
    // Fatal, because the rest of the set-up works on the selected player.
    ASSERT_TRUE(PlayerManager::instance()->selectPlayer(PLAYER));
    Properties *properties = Properties::instance();
    setDescriptions(career());
    // Each city gets a text keyed by its name, which the loaded record shows as its description,
    // such as "About TOWN_2".
    for (const CityDescription &city : career()) {
      properties->setText(std::string("TEXT_CAREER_MAP_DESCRIPTION_") +
                              city.name,
                          u"About " + narrowToWide(city.name));
    }
    RefPtr<Vector> scenarios(new Vector("scenario_descriptions"));
    RefPtr<Node> scenario(new Node(SCENARIO, "Node"));
    // The scenario starts at state 0, so that finishing the village has something to open.
    scenario->add(Value::makeInteger("default_state", 0, false));
    scenario->add(Value::makeInteger("slotnr", 1, false));
    scenarios->add(scenario.get());
    properties->setVector("scenario_descriptions", scenarios.get());
    properties->setString(
        std::string("TEXT_SCENARIO_MAP_CITY_NAME_") + SCENARIO, "Market hall");
    properties->setText("TEXT_SCENARIO_UNLOCKED_TITLE", u"New restaurant");
    properties->setText("TEXT_SCENARIO_UNLOCKED_TEXT", u"%s is open now");
    SkillTree::instance()->skills[SKILL] = WorkerSkill{3, 1};
    unlockSound = scope->sounds.loadSample("unlock.wav");
    scope->resources.add("SECTION_SOUND", "SOUND_UNLOCK_RESTAURANT",
                         unlockSound.get());
    map = new CareerMapScene(&DUMMY_NODE);
    scenarioMap = new ScenarioMapScene(&DUMMY_NODE);
    SceneManager::instance()->addScene("SCENE_CAREER_MAP", map);
    SceneManager::instance()->addScene("SCENE_SCENARIO_MAP", scenarioMap);
    // Buttons without pictures: the records' states reach the groups.
    for (size_t i = 0; i < buttons.size(); ++i) {
      // The fixture keeps a reference of its own to each button, besides the pointer given to the
      // map.
      buttons[i] = new Button(0, 0, nullptr, nullptr, nullptr);
      map->cityButtons[i] = buttons[i].get();
    }
    progress = std::make_unique<CareerProgress>(*map);
    // Comes last, since it fills the map's city records from the descriptions and texts set above.
    progress->loadCareerDescriptions();
    // Cleared once everything is loaded, so a dirty player in a test was made so by the test.
    player()->dirty = false;
  }

  void TearDown() override {
    // The progress was built on the map, so it goes before the scope and the singletons are taken
    // down.
    progress.reset();
    scope.reset();
    PlayerManager::releaseInstance();
    LevelDescription::releaseInstance();
    UserFolders::TearDown();
  }

  static CulinaroPlayer *player() { return CulinaroPlayer::current(); }
  // Loading replaces the map's list of records, so a reference taken before a load should not be
  // used after it; look the city up again.
  CityRecord &city(const std::string &name) const {
    for (const auto &record : map->cities) {
      if (record->name == name) {
        return *record;
      }
    }
    ADD_FAILURE() << name;
    // An unknown name is reported as a failure, and the test goes on with this empty record where
    // it would otherwise have nothing to return.
    static CityRecord none;
    return none;
  }
  // In the order of the descriptions: the village, three towns, three small cities, the big city.
  std::vector<int32_t> states() const {
    std::vector<int32_t> found;
    for (const auto &record : map->cities) {
      found.push_back(record->state);
    }
    return found;
  }

  // A game of the city left with the result: the level and the
  // statistics as the game flow leaves them.
  void endGame(const std::string &name, int32_t result, int32_t furthestDay,
               int32_t currentDay, int32_t money) {
    // The result handler is given only the result. The city and its days come from the level, the
    // money and the day to store from the statistics, so both have to be filled before the call.
    LevelDescription *level = LevelDescription::instance();
    level->levelName = name;
    level->furthestDay = furthestDay;
    level->currentDay = currentDay;
    OverallStats::instance()->currentDay = currentDay;
    OverallStats::instance()->money = money;
    progress->onDayFinished(result);
  }
  // The last of the city's five days won with the money.
  void finish(const std::string &name, int32_t money) {
    // Winning the last day moves the game past it, so both days are 6 for a city of five.
    endGame(name, RESULT_FINISHED, FIVE_DAYS + 1, FIVE_DAYS + 1, money);
  }

  static constexpr int32_t FIVE_DAYS = 5;

  std::unique_ptr<QuestionScope> scope;
  RefPtr<SoundSample> unlockSound;
  // Held by the scene manager.
  CareerMapScene *map = nullptr;
  ScenarioMapScene *scenarioMap = nullptr;
  std::unique_ptr<CareerProgress> progress;
  std::array<RefPtr<Button>, CareerMapScene::CITY_COUNT> buttons;
};

TEST_F(CareerProgressTest, ANewPlayerStartsFromTheDescriptions) {
  // 2 is an open city; 0 and 1 are the two locked states, with the big city alone at 1.
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(map->built);
  EXPECT_TRUE(map->firstTimePending);
  EXPECT_EQ(city("TOWN_2").description, u"About TOWN_2");
  EXPECT_FALSE(city("VILLAGE").continueGame);

  // An item that is no node is a city with nothing described.
  RefPtr<Vector> odd(new Vector("career_descriptions"));
  // Only the item's name is used: the 4 it holds is not taken for a state, and the record starts
  // at 0.
  odd->add(Value::makeInteger("STRAY", 4, false));
  Properties::instance()->setVector("career_descriptions", odd.get());
  // Cleared by hand to show that loading the descriptions raises it again.
  map->firstTimePending = false;
  progress->loadCareerDescriptions();
  ASSERT_EQ(map->cities.size(), 1u);
  EXPECT_EQ(map->cities[0]->name, "STRAY");
  EXPECT_EQ(map->cities[0]->state, 0);
  EXPECT_TRUE(map->firstTimePending);
}

TEST_F(CareerProgressTest, TheMasterScoreIsMetAtItsValue) {
  struct Case {
    const char *what;
    const char *city;
    int32_t money;
    int32_t state;
  };
  const Case cases[] = {
      {"money at the master score", "VILLAGE", 100, CityRecord::MASTERED},
      {"one less", "VILLAGE", 99, CityRecord::FINISHED},
      {"no master score", "BIGCITY", 1, CityRecord::MASTERED},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The village is played in two cases. If the best score of 100 stayed from the first, the 99
    // of the second would not replace it. The state is not reset, and so has to come down from
    // mastered to finished.
    city(c.city).highscore = 0;
    city(c.city).furthestDay = 0;
    finish(c.city, c.money);
    EXPECT_EQ(city(c.city).state, c.state);
    EXPECT_EQ(city(c.city).highscore, c.money);
  }
  // A mastered city played again for less stays mastered with its best.
  finish("VILLAGE", 100);
  finish("VILLAGE", 10);
  EXPECT_EQ(city("VILLAGE").state, CityRecord::MASTERED);
  EXPECT_EQ(city("VILLAGE").highscore, 100);
  // A change to the career marks the player as needing to be saved.
  EXPECT_TRUE(player()->dirty);
}

TEST_F(CareerProgressTest, ASmallCityOpensOnlyWhenAllThreeTownsAreDone) {
  finish("VILLAGE", 100);
  // 100 meets the village's master score, hence 4, and the three towns open together.
  EXPECT_EQ(states(), (std::vector<int32_t>{4, 2, 2, 2, 0, 0, 0, 1}));
  EXPECT_EQ(map->reachedGroup, 1);
  // 10 is far below a town's 200, so these two are finished but not mastered. With the second town
  // still open the small cities stay locked.
  finish("TOWN_1", 10);
  finish("TOWN_3", 10);
  EXPECT_EQ(states(), (std::vector<int32_t>{4, 3, 2, 3, 0, 0, 0, 1}));
  EXPECT_EQ(map->reachedGroup, 1);
  // A finished candidate keeps its state.
  city("SMALLCITY_2").state = CityRecord::FINISHED;
  // 500 masters the town, and mastered counts as done just as finished does. The group is now
  // complete: the first and third small city open, the second keeps its 3, and the big city stays
  // locked because its own group is not done.
  finish("TOWN_2", 500);
  EXPECT_EQ(states(), (std::vector<int32_t>{4, 3, 4, 3, 2, 3, 2, 1}));
  // The map raises its hills to the small cities when it is shown next.
  EXPECT_EQ(map->shownGroup, 1);
  EXPECT_EQ(map->reachedGroup, 2);
}

TEST_F(CareerProgressTest, TheStoredGameFollowsTheGame) {
  city("VILLAGE").furthestDay = 1;
  // Day 3 of 5 won: the game has moved to day 4 with the money of three.
  endGame("VILLAGE", RESULT_DAY_WON, 4, 4, 150);
  // Results change the record in place, so this one reference serves for the whole test.
  CityRecord &village = city("VILLAGE");
  ASSERT_TRUE(village.continueGame);
  ASSERT_TRUE(village.restaurantStats);
  // Reads the stored node back into separate statistics, so the day and money cannot come from the
  // ones the game is using.
  OverallStats restored;
  RestaurantStats::read(*village.restaurantStats, restored);
  EXPECT_EQ(restored.currentDay, 4);
  EXPECT_EQ(restored.money, 150);
  EXPECT_EQ(village.furthestDay, 4);

  // Day 4 lost and left.
  endGame("VILLAGE", RESULT_GAME_OVER_QUIT, 4, 4, 150);
  // Losing drops the stored game, but the furthest day reached stays.
  EXPECT_FALSE(village.continueGame);
  EXPECT_FALSE(village.restaurantStats);
  EXPECT_EQ(village.furthestDay, 4);

  // Stopped on day 2 keeps the day; stopped on day 1 keeps nothing.
  endGame("VILLAGE", RESULT_STOPPED, 4, 2, 40);
  EXPECT_TRUE(village.continueGame);
  endGame("VILLAGE", RESULT_STOPPED, 4, 1, 0);
  EXPECT_FALSE(village.continueGame);
  EXPECT_FALSE(village.restaurantStats);

  // A completed run drops the stored game too.
  endGame("VILLAGE", RESULT_DAY_WON, 5, 5, 200);
  finish("VILLAGE", 250);
  EXPECT_FALSE(village.continueGame);
  EXPECT_FALSE(village.restaurantStats);
  EXPECT_EQ(village.furthestDay, FIVE_DAYS + 1);
}

// Finishing the big city the first time gives its skill and raises the notice for the end of the
// career, even though no other city is finished here.
TEST_F(CareerProgressTest, OnlyTheFirstCompletionAwardsAndEndsTheCareer) {
  finish("BIGCITY", 10);
  EXPECT_EQ(map->awardSkill, SKILL);
  EXPECT_EQ(map->awardCity, "BIGCITY");
  EXPECT_EQ(SkillTree::instance()->getSkillLevel(SKILL), 2);
  EXPECT_TRUE(map->allCitiesFinishedPending);

  // Empties the notices by hand, so that anything found after the second run would have been set
  // by it.
  map->awardSkill.clear();
  map->awardCity.clear();
  map->allCitiesFinishedPending = false;
  finish("BIGCITY", 20);
  EXPECT_EQ(map->awardSkill, "");
  // Still 2: a second completion does not raise the skill again.
  EXPECT_EQ(SkillTree::instance()->getSkillLevel(SKILL), 2);
  EXPECT_FALSE(map->allCitiesFinishedPending);
}

TEST_F(CareerProgressTest, AFinishedCityUnlocksItsScenarioOnce) {
  finish("VILLAGE", 10);
  // The map is left with the scenario's title, not its id. A run of 10 is enough, so the city need
  // not be mastered.
  EXPECT_EQ(map->unlockedScenarioName, "Market hall");
  progress->showScenarioUnlocked();
  // Showing the notice uses the name up, so the same scenario is not announced twice.
  EXPECT_EQ(map->unlockedScenarioName, "");
  DialogGeneralQuestions *question = scope->openQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->findComponentOf<Label>("LABEL_TITLE")->getText(),
            u"New restaurant");
  EXPECT_EQ(question->findComponentOf<Label>("LABEL_QUESTION")->getText(),
            std::u16string(SCENARIO_TITLE) + u" is open now");
  // Other sounds may be in the log as well, so the unlock sample is searched for and not compared
  // with the whole list.
  std::vector<std::string> played = scope->sounds.plays();
  EXPECT_NE(std::find(played.begin(), played.end(), UNLOCK_SAMPLE),
            played.end());

  // Already open: nothing to tell, and a name still waiting is dropped.
  map->unlockedScenarioName = "waiting";
  finish("VILLAGE", 10);
  EXPECT_EQ(map->unlockedScenarioName, "");
}

TEST_F(CareerProgressTest, TheStoredProgressReadsBackAsItWasWritten) {
  finish("VILLAGE", 120);
  // Day 3 is stored for the town, so one of the eight records has a game to continue and the
  // others have none.
  endGame("TOWN_1", RESULT_DAY_WON, 3, 3, 80);
  progress->saveProgress();
  ASSERT_TRUE(map->progress);
  EXPECT_EQ(map->progress->name, "career_progress");
  // Fatal, since items are taken from the list by position further down.
  ASSERT_EQ(map->progress->count(), 8);
  std::vector<std::string> childNames;
  for (const RefPtr<Abstract> &item : map->progress->children) {
    EXPECT_EQ(item->typeName, "CitySaveNode");
    childNames.clear();
    for (const RefPtr<Abstract> &child : asNode(item.get()).children) {
      childNames.push_back(child->name);
    }
    // The order of the children matters as well as their names. The statistics are written only
    // for a city with a stored game, here TOWN_1.
    std::vector<std::string> expected = {"state", "city_continue", "highscore",
                                         "furthest_day"};
    if (item->name == "TOWN_1") {
      expected.push_back("restaurant_stats");
    }
    EXPECT_EQ(childNames, expected) << item->name;
  }
  EXPECT_EQ(asNode(map->progress->at(0)).findValue("highscore").toString(),
            "120");
  EXPECT_EQ(asNode(map->progress->at(1)).findValue("city_continue").toString(),
            "true");

  // Kept aside because loading rebuilds the records that states reads from.
  std::vector<int32_t> written = states();
  progress->loadProgress();
  EXPECT_EQ(states(), written);
  EXPECT_EQ(map->cities[0]->name, "VILLAGE");
  EXPECT_EQ(map->cities[0]->highscore, 120);
  EXPECT_EQ(map->cities[0]->furthestDay, FIVE_DAYS + 1);
  // The description is not among the saved children; it is looked up again from the texts by the
  // city's name.
  EXPECT_EQ(map->cities[0]->description, u"About VILLAGE");
  EXPECT_TRUE(city("TOWN_1").continueGame);
  ASSERT_TRUE(city("TOWN_1").restaurantStats);
  EXPECT_EQ(city("TOWN_1")
                .restaurantStats->findValue("restaurant_current_day")
                .toInt(),
            3);
  EXPECT_FALSE(city("TOWN_2").continueGame);
  EXPECT_FALSE(city("TOWN_2").restaurantStats);
}

// The stored progress is the player's own file: what it names stands, and
// what it holds wrongly reads as empty.
TEST_F(CareerProgressTest, StoredProgressOfTheWrongKindReadsEmpty) {
  RefPtr<Vector> stored(new Vector("career_progress"));
  // An integer where a city's node belongs still gives a record of that name, but its 3 is not
  // read as a state.
  stored->add(Value::makeInteger("STRAY", 3, false));
  RefPtr<Node> town(new Node("TOWN_1", "CitySaveNode"));
  town->add(Value::makeInteger("state", 3, false));
  // A string where a truth value belongs. Written with a capital it reads as true, so the record
  // claims a stored game.
  town->add(Value::makeString("city_continue", "False", false));
  town->add(Value::makeInteger("restaurant_stats", 7, false));
  stored->add(town.get());
  map->progress = stored;
  progress->loadProgress();
  // Two records and not eight: the saved list decides which cities exist, not the descriptions.
  ASSERT_EQ(map->cities.size(), 2u);
  EXPECT_EQ(map->cities[0]->name, "STRAY");
  EXPECT_EQ(map->cities[0]->state, 0);
  EXPECT_EQ(city("TOWN_1").state, 3);
  EXPECT_TRUE(city("TOWN_1").continueGame);
  ASSERT_TRUE(city("TOWN_1").restaurantStats);
  // The integer 7 is replaced by an empty node of the record's own. The shared dummy node also
  // serves the scenes, so a record must not hold it.
  EXPECT_NE(city("TOWN_1").restaurantStats.get(), &DUMMY_NODE);
  EXPECT_EQ(city("TOWN_1").restaurantStats->count(), 0);
}

// Results, unlocks and groups that name no record, and a city without a
// description, are passed over.
TEST_F(CareerProgressTest, NamesWithoutRecordsArePassedOver) {
  std::vector<CityDescription> cities = career();
  // The unknown name comes first in both lists, so the lookup has to go on past it to reach the
  // real one. In the group it must not count as a city still to be done, or TOWN_1 would never
  // open.
  cities[0].unlocks = {"NOWHERE", "TOWN_1"};
  cities[1].group = {"NOWHERE", "VILLAGE"};
  setDescriptions(cities);
  finish("VILLAGE", 10);
  EXPECT_EQ(city("TOWN_1").state, CityRecord::UNLOCKED);

  std::vector<int32_t> before = states();
  player()->dirty = false;
  // Neither name has a record, so neither a finished run nor a won day may change a state or mark
  // the player dirty.
  for (const char *level : {"NOWHERE", "TABLECITY"}) {
    finish(level, 10);
    endGame(level, RESULT_DAY_WON, 3, 3, 10);
  }
  EXPECT_EQ(states(), before);
  EXPECT_FALSE(player()->dirty);

  // A city the descriptions lost is finished and mastered by any run.
  setDescriptions({});
  // With no description there is no master score to miss, so even 1 is enough. The record itself
  // is still on the map from the set-up.
  finish("TOWN_1", 1);
  EXPECT_EQ(city("TOWN_1").state, CityRecord::MASTERED);
}

TEST_F(CareerProgressTest, TheCheatUnlocksEveryLockedCityAndNoMore) {
  city("TOWN_1").state = CityRecord::FINISHED;
  city("TOWN_2").state = CityRecord::MASTERED;
  progress->unlockAllCities();
  // Both locked states become 2, while the finished town keeps its 3 and the mastered one its 4.
  EXPECT_EQ(states(), (std::vector<int32_t>{2, 3, 4, 2, 2, 2, 2, 2}));
  // The cheat also writes the progress, so the change is ready to be saved with the player.
  ASSERT_TRUE(map->progress);
  EXPECT_EQ(map->progress->count(), 8);
  EXPECT_TRUE(player()->dirty);
}

// The profile hands its stored progress to the maps, takes it back from
// them, and has them forget the player who leaves.
TEST_F(CareerProgressTest, TheProfileMovesTheProgressBetweenFileAndMaps) {
  finish("VILLAGE", 10);
  // The scenario map needs its progress written before the player is asked for it; the career's
  // list is there without such a call in this test.
  scenarioMap->saveProgress();
  RefPtr<Node> saved(new Node("player", "Player"));
  player()->saveProgress(*saved);
  ASSERT_TRUE(saved->contains("career_progress"));
  // Compared by address: the profile is given the map's own list and not a copy.
  EXPECT_EQ(&saved->findVector("career_progress"), map->progress.get());
  EXPECT_EQ(saved->findVector("career_progress").count(), 8);
  EXPECT_EQ(&saved->findVector("scenario_progress"),
            scenarioMap->progress.get());

  // Each of these is given a value other than its empty one, so that the checks after the reset
  // show it was really cleared.
  map->pendingCity = &city("VILLAGE");
  map->allCitiesFinishedPending = true;
  map->reachedGroup = 2;
  map->shownGroup = 1;
  player()->reset();
  EXPECT_FALSE(map->progress);
  EXPECT_FALSE(map->built);
  EXPECT_FALSE(map->allCitiesFinishedPending);
  EXPECT_EQ(map->pendingCity, nullptr);
  EXPECT_EQ(map->reachedGroup, 0);
  EXPECT_EQ(map->shownGroup, 0);
  EXPECT_FALSE(scenarioMap->progress);

  // Set by hand so that loading the profile can be seen to clear it, which tells the map its
  // records no longer match the stored progress.
  map->built = true;
  player()->loadProgress(*saved);
  EXPECT_EQ(map->progress.get(), &saved->findVector("career_progress"));
  EXPECT_FALSE(map->built);
  // The profile only hands the list to the map; the records change when the progress is read from
  // it here.
  progress->loadProgress();
  EXPECT_EQ(city("VILLAGE").state, CityRecord::FINISHED);
  EXPECT_EQ(city("TOWN_1").state, CityRecord::UNLOCKED);
}

} // namespace
