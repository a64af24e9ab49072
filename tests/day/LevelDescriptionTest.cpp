/*
 * Checks how a level description turns a day of a level into goals, parameters, starting products
 * and change values. The fixture loads the shipped default parameters and a sample level, and
 * other tests parse small levels from inline XML. A test first picks a game mode if it needs one,
 * then selects a level, sets the current day and loads the level node; the results are read from
 * the level object and from the shared day goals. That order matters because selecting resets what
 * earlier days left behind, while loading depends on both the mode and the day. The last test
 * needs none of this state and checks how mode and level name are mapped to a file path.
 */
#include "game/day/LevelDescription.h"
#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// The path is joined by string literal concatenation, so CULINARO_SOURCE_DIR has to expand to a
// string literal. The tests read the real content files, and editing those can change the results
// expected here.
constexpr const char *DEFAULTS_FILE =
    CULINARO_SOURCE_DIR "/content/data/default_level_parameters.xml";
constexpr const char *SAMPLE_FILE = CULINARO_SOURCE_DIR
    "/content/data/scenario_game_level_descriptions/SAMPLE.xml";
constexpr int32_t INT32_MAXIMUM = std::numeric_limits<int32_t>::max();
constexpr int32_t INT32_MINIMUM = std::numeric_limits<int32_t>::min();
// The lower float bound is written as -FLOAT_MAXIMUM, because numeric_limits<float>::min() is the
// smallest positive normal value and not the most negative one.
constexpr float FLOAT_MAXIMUM = std::numeric_limits<float>::max();

// Every test gets a fresh set of singletons, so no parameter, product or running game carries over
// from one test to the next.
class LevelDescriptionTest : public ::testing::Test {
protected:
  // Properties has to exist before the defaults are instantiated, since that step is what fills it
  // with the values that loading a level later falls back on. A failed ASSERT here returns early
  // and makes the framework skip the test body, though TearDown still runs.
  void SetUp() override {
    Properties::create();
    RefPtr<Document> defaults(new Document(DEFAULTS_FILE));
    ASSERT_TRUE(defaults->loadFile(DEFAULTS_FILE));
    instantiateDescribed(*defaults);
    createLevelDescription();
    level = LevelDescription::instance();
    sample = new Document(SAMPLE_FILE);
    ASSERT_TRUE(sample->loadFile(SAMPLE_FILE));
  }
  // GameFlow is released here even in tests that never started a game. Properties goes last, in
  // the reverse of the order in which SetUp created things.
  void TearDown() override {
    GameFlow::releaseInstance();
    LevelDescription::releaseInstance();
    Properties::releaseInstance();
  }

  // A running game of the mode; Career is also what no game means.
  static void runGame(std::optional<GameMode> mode) {
    // The previous game goes first in either case, so an empty mode really leaves no game running
    // instead of the one from the row before.
    GameFlow::releaseInstance();
    if (mode) {
      GameFlow::create();
      GameFlow::instance()->mode = *mode;
    }
  }

  // A level node "L" read from the text of its root's children.
  Node &levelFrom(const std::string &children) {
    // EXPECT is used because the ASSERT macros return without a value and so cannot be used in a
    // function that returns a reference. A parse failure is therefore reported, but the lookup
    // below still runs.
    RefPtr<Document> document(new Document(""));
    EXPECT_TRUE(document->loadText(
        ("<level><Node id=\"L\">" + children + "</Node></level>").c_str()));
    // The returned node belongs to the document, so the fixture keeps a reference to it. Without
    // this the document would go away with the local pointer and leave the caller with a dangling
    // reference.
    documents.push_back(document);
    return document->findNode("L");
  }

  // The day is set before loading because loadLevel takes no day argument and picks the applying
  // entries by currentDay.
  void play(Node &levelNode, int32_t day) {
    level->currentDay = day;
    level->loadLevel(levelNode);
  }

  Node &sampleLevel() { return sample->findNode("SAMPLE"); }
  DayGoals &goals() { return *DayGoals::instance(); }

  LevelDescription *level = nullptr;
  RefPtr<Document> sample;
  // Holds the documents behind the nodes handed out by levelFrom for as long as the test runs.
  std::vector<RefPtr<Document>> documents;
};

// One row of expectations for the sample level. An empty mode means no game is running, and a
// goalsNumber of -1 is what day 4 gets, as it has no entry of its own and falls to the one
// numbered -1.
struct SampleDay {
  std::optional<GameMode> mode;
  int32_t day;
  int32_t moneyTarget;
  int32_t goalsNumber;
  double tipBig;
  double eatTimeShortMin;
  std::vector<std::string> ready;
  std::vector<std::string> notReady;
};

// Runs the same sample level with no game and in each mode. Without a game, and in Career and
// Tutorial, the written target stands; only Scenario raises it, so day 2 gives 600 in Tutorial but
// 620 in Scenario.
TEST_F(LevelDescriptionTest, SampleDaysByModeAndDay) {
  // The entry numbered -1 comes first, so a day's own entry gives the goals
  // and overrides the parameters both name; the unnumbered entry only lends
  // its products. Default TIP_BIG 20, EAT_TIME_SHORT_MIN 4000.
  const std::vector<SampleDay> days = {
      {std::nullopt,
       1,
       300,
       1,
       25,
       4000,
       {"CAPPU", "COOKIES", "TEA"},
       {"PIE", "TOMATO", "cappu"}},
      {std::nullopt,
       2,
       600,
       2,
       40,
       4000,
       {"PIE", "COOKIES", "CAPPU", "TEA"},
       {"TOMATO"}},
      {GameMode::Career,
       3,
       900,
       3,
       30,
       3000,
       {"TOMATO", "CAPPU", "COOKIES", "PIE", "TEA"},
       {}},
      {std::nullopt, 4, 500, -1, 30, 4000, {"TOMATO", "COOKIES"}, {}},
      {GameMode::Tutorial, 2, 600, 2, 40, 4000, {"PIE"}, {"TOMATO"}},
      // Each applying entry raises its own target by its own change per
      // day past the first, capped at its maximum.
      {GameMode::Scenario, 1, 300, 1, 25, 4000, {"CAPPU"}, {"PIE"}},
      {GameMode::Scenario, 2, 620, 2, 40, 4000, {"PIE"}, {"TOMATO"}},
      {GameMode::Scenario, 3, 1050, 3, 30, 3000, {"TOMATO"}, {}},
      {GameMode::Scenario, 4, 700, -1, 30, 4000, {"COOKIES", "TEA"}, {}},
  };
  // Read from the loaded defaults and not written as a number, so retuning the content file does
  // not break the test. Requiring it to be positive keeps the later comparison from passing merely
  // because both sides are 0.
  const int32_t shippedWaitingTime =
      Properties::instance()->getInteger("CUSTOMER_GET_ANGRY_WAITING_TIME");
  ASSERT_GT(shippedWaitingTime, 0);
  for (const SampleDay &row : days) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << (row.mode ? static_cast<int>(*row.mode) : -1)
                 << " day " << row.day);
    runGame(row.mode);
    // Selecting again for each row clears the products gathered by the row before. Without it
    // TOMATO from a day 3 or day 4 row would still be ready in the day 2 rows that expect it to be
    // absent.
    level->selectLevel("SAMPLE", 0);
    play(sampleLevel(), row.day);

    EXPECT_EQ(goals().moneyTarget, row.moneyTarget);
    EXPECT_EQ(goals().number, row.goalsNumber);
    EXPECT_EQ(level->dayCount, 3) << "-1 and unnumbered entries name no day";
    EXPECT_DOUBLE_EQ(level->getParameter("TIP_BIG"), row.tipBig);
    EXPECT_DOUBLE_EQ(level->getParameter("EAT_TIME_SHORT_MIN"),
                     row.eatTimeShortMin);
    EXPECT_DOUBLE_EQ(level->getParameter("PATIENCE_MULTIPLIER_NORMAL"), 1.25);
    EXPECT_DOUBLE_EQ(level->getParameter("PATIENCE_MULTIPLIER_PATIENT"), 1.5);
    // No entry names it: the shipped default, whatever its tuning.
    EXPECT_DOUBLE_EQ(level->getParameter("CUSTOMER_GET_ANGRY_WAITING_TIME"),
                     shippedWaitingTime);
    // An unknown name reads as 1 and not 0, so a caller that multiplies by a parameter is left
    // with its value unchanged.
    EXPECT_DOUBLE_EQ(level->getParameter("NO_SUCH_PARAMETER"), 1.0);
    for (const std::string &product : row.ready) {
      EXPECT_TRUE(level->isProductAtStart(product)) << product;
    }
    for (const std::string &product : row.notReady) {
      EXPECT_FALSE(level->isProductAtStart(product)) << product;
    }
  }
}

TEST_F(LevelDescriptionTest,
       TheNextDayRestoresDefaultsAndKeepsEarlierProducts) {
  // The level is selected once and then played on two days, so this covers what one load leaves
  // for the next. Day 3 overrides both parameters; day 4 has no entry naming them, so they return
  // to 3 and 4000 instead of keeping 4 and 3000. TOMATO, gained on day 3, stays.
  level->selectLevel("SAMPLE", 0);
  play(sampleLevel(), 3);
  EXPECT_DOUBLE_EQ(level->getParameter("ORDER_ITEMS_BIG_MAX"), 4);
  play(sampleLevel(), 4);
  EXPECT_DOUBLE_EQ(level->getParameter("ORDER_ITEMS_BIG_MAX"), 3);
  EXPECT_DOUBLE_EQ(level->getParameter("EAT_TIME_SHORT_MIN"), 4000);
  EXPECT_TRUE(level->isProductAtStart("TOMATO"));
  EXPECT_FLOAT_EQ(level->rateMin, 0.5f);
  EXPECT_FLOAT_EQ(level->rateChange, 0.25f);
}

// The default parameters are already in Properties at this point, yet TIP_BIG reads 1 and not 20:
// the level takes them over only when it loads. A dayCount of -1 marks that nothing was loaded,
// which differs from the 0 of a loaded level without numbered days.
TEST_F(LevelDescriptionTest, BeforeAnyLevelEveryParameterReadsOne) {
  EXPECT_EQ(level->dayCount, -1);
  EXPECT_TRUE(level->getCurrentLevelName().empty());
  EXPECT_DOUBLE_EQ(level->getParameter("TIP_BIG"), 1.0);
  EXPECT_DOUBLE_EQ(level->getParameter(""), 1.0);
}

TEST_F(LevelDescriptionTest, SelectingStartsTheLevelOver) {
  level->selectLevel("SAMPLE", 0);
  play(sampleLevel(), 3);
  // These values differ from what selecting sets, so the checks below cannot pass on leftovers.
  // The second argument of selectLevel becomes furthestDay, while currentDay goes back to 1
  // whatever that argument is.
  level->treatsLeft = 4;
  level->furthestDay = 3;

  level->selectLevel("OTHER", 2);
  EXPECT_EQ(level->getCurrentLevelName(), "OTHER");
  EXPECT_EQ(level->furthestDay, 2);
  EXPECT_EQ(level->currentDay, 1);
  EXPECT_EQ(level->treatsLeft, 1);
  EXPECT_FALSE(level->isProductAtStart("TOMATO"));
  // The largest int32 stands for no cap: a target limited to it is never lowered.
  EXPECT_EQ(level->moneyTargetMax, INT32_MAXIMUM);
  EXPECT_EQ(level->dayCount, 3) << "left until the next level loads";
}

// The sample's cap holds its day 4 target at 700. The second level names no cap, so its target is
// 500 + 3 * 100 = 800; had the old cap survived the selection, it would read 700 again.
TEST_F(LevelDescriptionTest, OneLevelsCapNeverLimitsTheNext) {
  runGame(GameMode::Scenario);
  level->selectLevel("SAMPLE", 0);
  play(sampleLevel(), 4);
  ASSERT_EQ(goals().moneyTarget, 700);

  Node &uncapped = levelFrom(R"(<Vector id="daysDescriptions">
      <Node number="-1" moneyTarget="500">
        <Node id="Day_Change_Values" MONEYTARGET_CHANGE="100"/></Node>
    </Vector>)");
  level->selectLevel("L", 0);
  play(uncapped, 4);
  EXPECT_EQ(goals().moneyTarget, 800);
}

// One inline level with the day and mode to play it in, and what it should give. Only the single
// parameter named in the row is compared.
struct SmallLevel {
  const char *what;
  GameMode mode;
  int32_t day;
  const char *children;
  int32_t moneyTarget;
  int32_t dayCount;
  const char *parameter;
  double value;
};

// Each row isolates one parsing or selection rule. A raise is the change times the days past the
// first: "#100" and "#10" on day 3 are 256 + 2 * 16 = 288. Two raises of 2000000000 on top of
// 2000000000 make 6000000000, beyond int32, so the sum stops at the limit. The cap comes after
// that: 2147483647 doubled saturates first and is then cut to 900. An applying entry without
// moneyTarget writes 0, which is why several parameter rows expect 0.
TEST_F(LevelDescriptionTest, SmallLevels) {
  const std::vector<SmallLevel> levels = {
      {"-1 only, Career", GameMode::Career, 4,
       R"(<Vector id="daysDescriptions"><Node number="-1" moneyTarget="500">
            <Node id="Day_Change_Values" MONEYTARGET_CHANGE="100"
                  MONEYTARGET_MAX="700"/></Node></Vector>)",
       500, 0, "TIP_BIG", 20},
      {"-1 only, Scenario day 2", GameMode::Scenario, 2,
       R"(<Vector id="daysDescriptions"><Node number="-1" moneyTarget="500">
            <Node id="Day_Change_Values" MONEYTARGET_CHANGE="100"
                  MONEYTARGET_MAX="700"/></Node></Vector>)",
       600, 0, "TIP_BIG", 20},
      {"hexadecimal integers", GameMode::Scenario, 3,
       R"(<Vector id="daysDescriptions"><Node number="#3" moneyTarget="#100">
            <Node id="Day_Change_Values" MONEYTARGET_CHANGE="#10"/></Node>
          </Vector>)",
       256 + 32, 1, "TIP_BIG", 20},
      {"raise beyond int32 saturates", GameMode::Scenario, 3,
       R"(<Vector id="daysDescriptions"><Node number="-1"
            moneyTarget="2000000000"><Node id="Day_Change_Values"
            MONEYTARGET_CHANGE="2000000000"/></Node></Vector>)",
       INT32_MAXIMUM, 0, "TIP_BIG", 20},
      {"raise below int32 saturates", GameMode::Scenario, 3,
       R"(<Vector id="daysDescriptions"><Node number="-1"
            moneyTarget="-2000000000"><Node id="Day_Change_Values"
            MONEYTARGET_CHANGE="-2000000000"/></Node></Vector>)",
       INT32_MINIMUM, 0, "TIP_BIG", 20},
      {"saturated raise is then capped", GameMode::Scenario, 2,
       R"(<Vector id="daysDescriptions"><Node number="-1"
            moneyTarget="2147483647"><Node id="Day_Change_Values"
            MONEYTARGET_CHANGE="2147483647" MONEYTARGET_MAX="900"/></Node>
          </Vector>)",
       900, 0, "TIP_BIG", 20},
      {"letters only read 0", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Node number="1">
            <Node id="Day_Specific_Values" TIP_BIG="many"/></Node></Vector>)",
       0, 1, "TIP_BIG", 0},
      {"infinity reads 0", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Node number="1">
            <Node id="Day_Specific_Values"><Double id="TIP_BIG" value="inf"/>
            </Node></Node></Vector>)",
       0, 1, "TIP_BIG", 0},
      {"not a number reads 0", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Node number="1">
            <Node id="Day_Specific_Values" TIP_SMALL="nan"/></Node></Vector>)",
       0, 1, "TIP_SMALL", 0},
      {"out of range reads 0", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Node number="1">
            <Node id="Day_Specific_Values" TIP_SMALL="1e400"/></Node></Vector>)",
       0, 1, "TIP_SMALL", 0},
      {"a name outside the 26 is not taken", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Node number="1">
            <Node id="Day_Specific_Values" TIP_HUGE="7"/></Node></Vector>)",
       0, 1, "TIP_HUGE", 1.0},
      {"a later applying entry overrides", GameMode::Career, 2,
       R"(<Vector id="daysDescriptions">
            <Node number="-1" moneyTarget="1">
              <Node id="Day_Specific_Values" TIP_NORMAL="11" TIP_BIG="21"/>
            </Node>
            <Node number="2" moneyTarget="2">
              <Node id="Day_Specific_Values" TIP_NORMAL="12"/></Node>
            <Node number="-1" moneyTarget="3"/>
          </Vector>)",
       3, 1, "TIP_NORMAL", 12},
      {"entries of another kind are empty", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Integer value="1"/>
            <Vector><Integer id="number" value="1"/></Vector>
            <Node number="1" moneyTarget="40"/></Vector>)",
       40, 1, "TIP_BIG", 20},
      {"unnumbered entries never apply", GameMode::Career, 1,
       R"(<Vector id="daysDescriptions"><Node number="1" moneyTarget="40"/>
            <Node moneyTarget="50"><Node id="Day_Specific_Values"
              TIP_BIG="3"/></Node>
            <Node number="0" moneyTarget="60"/></Vector>)",
       40, 1, "TIP_BIG", 20},
      {"daysDescriptions of another kind", GameMode::Career, 1,
       R"(<Node id="daysDescriptions"><Node number="1" moneyTarget="40"/>
          </Node>)",
       -7, 0, "TIP_BIG", 20},
      {"no daysDescriptions", GameMode::Scenario, 1, "", -7, 0, "TIP_SMALL", 5},
  };
  for (const SmallLevel &row : levels) {
    SCOPED_TRACE(row.what);
    runGame(row.mode);
    // All rows use the same level name, so only this call separates them and drops caps and
    // products from the row before.
    level->selectLevel("L", 0);
    // What a level that applies no entry leaves in place.
    goals().moneyTarget = -7;
    // The marker set above must come before this call. It separates "no entry applied", which
    // leaves -7, from "an entry applied without a target", which writes 0.
    play(levelFrom(row.children), row.day);
    EXPECT_EQ(goals().moneyTarget, row.moneyTarget);
    EXPECT_EQ(level->dayCount, row.dayCount);
    EXPECT_DOUBLE_EQ(level->getParameter(row.parameter), row.value);
  }
}

// No game is running here, so the change values are stored whatever the mode; only the raise of
// the target depends on it. The days are played in sequence without selecting again, because the
// test is about what carries over: the two change amounts return to 0 on each load, while the cap
// and the lowest rate stay until an entry names them.
TEST_F(LevelDescriptionTest, DayChangeValuesAreTakenOnlyWhenPresent) {
  Node &changing = levelFrom(R"(<Vector id="daysDescriptions">
      <Node number="1"><Node id="Day_Change_Values" MONEYTARGET_CHANGE="5"
        RATE_CHANGE="1e300" MONEYTARGET_MAX="70" RATE_MIN="-1e300"/></Node>
      <Node number="2"/>
      <Node number="3"><Node id="Day_Change_Values" RATE_CHANGE="inf"
        RATE_MIN="0.75"/></Node>
    </Vector>)");
  level->selectLevel("L", 0);
  play(changing, 1);
  EXPECT_EQ(level->moneyTargetChange, 5);
  EXPECT_EQ(level->moneyTargetMax, 70);
  EXPECT_FLOAT_EQ(level->rateChange, FLOAT_MAXIMUM) << "clamped, not wrapped";
  EXPECT_FLOAT_EQ(level->rateMin, -FLOAT_MAXIMUM);

  play(changing, 2);
  EXPECT_EQ(level->moneyTargetChange, 0);
  EXPECT_FLOAT_EQ(level->rateChange, 0);
  EXPECT_EQ(level->moneyTargetMax, 70) << "kept from the day before";
  EXPECT_FLOAT_EQ(level->rateMin, -FLOAT_MAXIMUM);

  // An infinite RATE_CHANGE reads as 0, unlike the finite 1e300 of day 1, which is clamped to the
  // largest float. RATE_MIN is named again and replaces the value kept since day 1.
  play(changing, 3);
  EXPECT_FLOAT_EQ(level->rateChange, 0);
  EXPECT_FLOAT_EQ(level->rateMin, 0.75f);
}

// The entries are deliberately out of day order, and one has no number, so the result cannot
// simply follow the document.
TEST_F(LevelDescriptionTest, ProductsOfEarlierDaysStayReady) {
  Node &products = levelFrom(R"(<Vector id="daysDescriptions">
      <Node number="4"><Vector id="ProductsAtStart"><Node type="LATER"/>
        </Vector></Node>
      <Node><Vector id="ProductsAtStart"><Node type="ALWAYS"/>
        <Integer value="NOT_A_NODE"/></Vector></Node>
      <Node number="1"><Vector id="ProductsAtStart"><Node type="FIRST"/>
        </Vector></Node>
      <Node number="2"><Vector id="ProductsAtStart"><Node type="SECOND"/>
        <Node type="FIRST"/></Vector></Node>
      <Node number="3"><Vector id="ProductsAtStart"><Node type="THIRD"/>
        </Vector></Node>
    </Vector>)");
  level->selectLevel("L", 0);
  play(products, 1);
  // The exact list shows the order: products of numbered days come before those of unnumbered
  // entries, although ALWAYS stands earlier in the document. The Integer element has no type to
  // read and adds an empty name instead of being skipped.
  EXPECT_EQ(level->productsAtStart,
            (std::vector<std::string>{"FIRST", "ALWAYS", ""}));
  // Day 2 was never played, but its SECOND is ready: products are gathered from every day up to
  // the current one, not only from days that were loaded. LATER belongs to day 4 and stays out,
  // and names are compared with their case.
  play(products, 3);
  for (const char *ready : {"FIRST", "SECOND", "THIRD", "ALWAYS"}) {
    EXPECT_TRUE(level->isProductAtStart(ready)) << ready;
  }
  EXPECT_FALSE(level->isProductAtStart("LATER"));
  EXPECT_FALSE(level->isProductAtStart("first"));
}

// An empty file means that the mode or the name is refused.
struct LevelFile {
  GameMode mode;
  const char *name;
  const char *file;
};

// Tutorial levels share the scenario folder. A name may hold spaces and single dots, but an empty
// name, a slash, a backslash or two dots in a row anywhere in it gives an empty path, as does a
// mode outside the enumeration.
TEST(GameModeTest, LevelFileNames) {
  const std::vector<LevelFile> files = {
      {GameMode::Career, "VILLAGE",
       "data/career_game_level_descriptions/VILLAGE.xml"},
      {GameMode::Scenario, "SAMPLE",
       "data/scenario_game_level_descriptions/SAMPLE.xml"},
      {GameMode::Tutorial, "TUTORIAL",
       "data/scenario_game_level_descriptions/TUTORIAL.xml"},
      {GameMode::Career, "A B.c",
       "data/career_game_level_descriptions/A B.c.xml"},
      {static_cast<GameMode>(3), "SAMPLE", ""},
      {GameMode::Career, "", ""},
      {GameMode::Career, "..", ""},
      {GameMode::Career, "../../players/Ann", ""},
      {GameMode::Scenario, "a/b", ""},
      {GameMode::Scenario, "a\\b", ""},
      {GameMode::Scenario, "a..b", ""},
      {GameMode::Scenario, "/etc/passwd", ""},
  };
  for (const LevelFile &row : files) {
    EXPECT_EQ(levelFileName(row.mode, row.name), row.file) << row.name;
  }
  // Stands outside the table because the rows hold C strings, which would end at the zero byte and
  // turn this into the valid name "A". The explicit length of 3 keeps the byte inside the string.
  EXPECT_EQ(levelFileName(GameMode::Career, std::string("A\0B", 3)), "");
  EXPECT_EQ(usageDataName(GameMode::Career), "Career");
  EXPECT_EQ(usageDataName(GameMode::Scenario), "Scenario");
  EXPECT_EQ(usageDataName(GameMode::Tutorial), "Tutorial");
  EXPECT_EQ(usageDataName(static_cast<GameMode>(-1)), "Unknown");
  EXPECT_EQ(levelFolder(static_cast<GameMode>(3)), "");
}

} // namespace
