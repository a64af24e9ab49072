/*
 * Checks which skill raises a player must at least have earned before a level opens, and how those
 * raises are put into the skill tree. Each test describes a small career as City rows, which
 * setCareer() turns into the property nodes that the search reads. The first tests compare the
 * computed raises alone; the later ones also create the level description, so that there is a
 * skill tree to fill.
 */
#include "testtools/bot/LeastSkills.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/day/LevelDescription.h"
#include "game/day/SkillTree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// One row of a test career. Empty lists and null texts mean that the property is left out of the
// city's node altogether.
struct City {
  const char *name;
  int32_t defaultState;
  std::vector<const char *> unlocks;
  // The cities that must all be finished before this one opens, unlike unlocks, where one finished
  // city is enough to open those it lists.
  std::vector<const char *> group;
  const char *scenario;
  const char *skill;
};

RefPtr<Vector> names(const char *listName,
                     const std::vector<const char *> &entries) {
  RefPtr<Vector> list(new Vector(listName));
  for (const char *entry : entries) {
    list->add(Value::makeString("", entry, false));
  }
  return list;
}

void setCareer(const std::vector<City> &cities) {
  RefPtr<Vector> descriptions(new Vector("career_descriptions"));
  for (const City &city : cities) {
    RefPtr<Node> node(new Node(city.name, "Node"));
    node->add(Value::makeInteger("default_state", city.defaultState, false));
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
    descriptions->add(node.get());
  }
  // Has to happen before leastSkillRaises() or holdLeastSkills() is called, since they find the
  // career through Properties.
  Properties::instance()->setVector("career_descriptions", descriptions.get());
}

const std::vector<const char *> TOWNS = {"TOWN_1", "TOWN_2"};
const std::vector<const char *> SMALL = {"SMALL_1", "SMALL_2"};

// A career of the game's shape: the village opens either town; a small city
// needs both towns; the big city, hidden, any one small city.
std::vector<City> career() {
  // SMALL_1 and SMALL_2 are equally far from the start, but their rewards differ, so the raises
  // expected for BIG show which of them was counted: CLEANER stands for SMALL_1, the first listed.
  return {
      {"VILLAGE", 2, TOWNS, {}, "SCENARIO_1", "TRAY"},
      {"TOWN_1", 0, SMALL, {}, "SCENARIO_2", "TREAT"},
      {"TOWN_2", 0, SMALL, {}, "SCENARIO_3", "PRICES"},
      {"SMALL_1", 0, {"BIG"}, TOWNS, "SCENARIO_4", "CLEANER"},
      {"SMALL_2", 0, {"BIG"}, TOWNS, nullptr, "TREAT"},
      {"BIG", 1, {}, {}, "SCENARIO_5", "TRAY"},
  };
}

using Raises = std::map<std::string, int32_t>;

// Gives each test its own Properties, so one test's career cannot reach the next.
class LeastSkillsTest : public ::testing::Test {
protected:
  void SetUp() override { Properties::create(); }
  void TearDown() override { Properties::releaseInstance(); }
};

TEST_F(LeastSkillsTest, EachLevelCountsTheFewestFinishedCitiesThatOpenIt) {
  setCareer(career());
  struct Case {
    GameMode mode;
    const char *level;
    Raises raises;
  };
  // A career level counts the cities before it, a scenario also the city that unlocks it. BIG
  // needs VILLAGE, both towns and SMALL_1, hence one raise each of TRAY, TREAT, PRICES and
  // CLEANER; SCENARIO_5 needs BIG finished too, whose reward makes TRAY 2. Unknown names and the
  // tutorial need nothing.
  const Case cases[] = {
      {GameMode::Career, "VILLAGE", {}},
      // Either town opens once the village is done.
      {GameMode::Career, "TOWN_2", {{"TRAY", 1}}},
      {GameMode::Career, "SMALL_2", {{"TRAY", 1}, {"TREAT", 1}, {"PRICES", 1}}},
      // A member of the group list opens it: no further city is needed.
      {GameMode::Career,
       "BIG",
       {{"TRAY", 1}, {"TREAT", 1}, {"PRICES", 1}, {"CLEANER", 1}}},
      {GameMode::Scenario, "SCENARIO_1", {{"TRAY", 1}}},
      {GameMode::Scenario, "SCENARIO_3", {{"TRAY", 1}, {"PRICES", 1}}},
      {GameMode::Scenario,
       "SCENARIO_5",
       {{"TRAY", 2}, {"TREAT", 1}, {"PRICES", 1}, {"CLEANER", 1}}},
      {GameMode::Scenario, "UNLINKED", {}},
      {GameMode::Career, "TABLECITY", {}},
      {GameMode::Tutorial, "TUTORIAL", {}},
  };
  for (const Case &test : cases) {
    EXPECT_EQ(leastSkillRaises(test.mode, test.level), test.raises)
        << test.level;
  }
}

// Neither can ever open; the search ends, and the level is never among
// the cities it needs finished.
TEST_F(LeastSkillsTest, CitiesThatOpenEachOtherEndTheSearch) {
  setCareer({
      {"A", 0, {"B"}, {}, nullptr, "TRAY"},
      {"B", 0, {"A"}, {}, nullptr, "TREAT"},
  });
  // A is opened by B, so B's TREAT counts. B in turn would need A, which is the level asked for,
  // so A's own TRAY stays out.
  EXPECT_EQ(leastSkillRaises(GameMode::Career, "A"), (Raises{{"TREAT", 1}}));
}

TEST_F(LeastSkillsTest, HeldSkillsStartFromNothingAndStopAtTheirTop) {
  setCareer({
      {"FIRST", 2, {"SECOND"}, {}, nullptr, "TRAY"},
      {"SECOND", 0, {"THIRD"}, {}, nullptr, "TRAY"},
      {"THIRD", 0, {}, {}, nullptr, nullptr},
  });
  // Comes before SkillTree::instance(), which the test then requires to be non-null.
  createLevelDescription();
  SkillTree *skills = SkillTree::instance();
  ASSERT_NE(skills, nullptr);
  // Both skills start at their top, so a value left over from before would show.
  skills->skills["TRAY"] = {1, 1};
  skills->skills["CLEANER"] = {1, 1};
  holdLeastSkills(GameMode::Career, "THIRD");
  // FIRST and SECOND each reward TRAY, which makes two raises, but the skill has a single level
  // and stops at 1.
  EXPECT_EQ(skills->skills["TRAY"].current, 1);
  // No city on the way rewards CLEANER, so its earlier 1 goes back to 0.
  EXPECT_EQ(skills->skills["CLEANER"].current, 0);
  LevelDescription::releaseInstance();
}

TEST_F(LeastSkillsTest, AFreshPlayersSkillsComeFromTheDefaults) {
  setCareer(career());
  RefPtr<Node> tray(new Node("TRAY", "WorkerSkill"));
  tray->add(Value::makeInteger("current", 0, false));
  tray->add(Value::makeInteger("levels", 3, false));
  RefPtr<Vector> entries(new Vector("skills_vector"));
  entries->add(tray.get());
  // The defaults are nested: people_descriptions holds the tree's node, that holds skills_vector,
  // and that holds one entry per skill.
  RefPtr<Node> tree(new Node(SkillTree::NODE_NAME, "SkillNode"));
  tree->add(entries.get());
  RefPtr<Node> people(new Node("people_descriptions", "Node"));
  people->add(tree.get());
  Properties::instance()->setNode("people_descriptions", people.get());
  createLevelDescription();
  SkillTree *skills = SkillTree::instance();
  ASSERT_NE(skills, nullptr);
  // Shows that the TRAY entry checked below comes from holdLeastSkills() and was not there
  // already.
  ASSERT_TRUE(skills->skills.empty());
  holdLeastSkills(GameMode::Career, "BIG");
  // VILLAGE gives the one TRAY raise on the way to BIG; BIG's own TRAY is not counted, as BIG is
  // not finished yet.
  EXPECT_EQ(skills->skills["TRAY"].current, 1);
  LevelDescription::releaseInstance();
}

} // namespace
