#include "tests/contentload/StagedLevels.h"
#include "engine/core/Document.h"
#include "engine/core/Value.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"
#include "game/day/LevelDescription.h"
#include "game/day/LevelParameters.h"
#include "game/restaurant/Kitchen.h"
#include "tests/contentload/StagedContent.h"
#include "tests/property/DayRestaurant.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char *LEVEL_PARAMETERS_FILE =
    "data/default_level_parameters.xml";

// The level description for one test, over the staged properties.
struct StagedLevelDescription {
  StagedLevelDescription() { createLevelDescription(); }
  ~StagedLevelDescription() { LevelDescription::releaseInstance(); }
  LevelDescription *operator->() const { return LevelDescription::instance(); }
};

// Each level's numbered days, and the number of the day entry whose goals
// the first day takes: its own, or the one for every day.
struct LevelDays {
  GameMode mode;
  const char *name;
  int32_t dayCount;
  int32_t firstDayEntry;
};
constexpr LevelDays LEVEL_DAYS[] = {{GameMode::Scenario, "SAMPLE", 3, 1},
                                    {GameMode::Career, "VILLAGE", 5, 1},
                                    {GameMode::Scenario, "MARKETHALL", 0, -1}};

// A key of a level file and the kind its reader takes it as; a key of
// another kind reads as an empty one, so a wrong kind quietly empties a
// restaurant or a day. Values give their stored type.
struct Key {
  const char *name;
  int32_t kind;
  const char *valueType = nullptr;
};
constexpr int32_t VALUE = Abstract::KIND_VALUE;
constexpr int32_t NODE = Abstract::KIND_NODE;
constexpr int32_t VECTOR = Abstract::KIND_VECTOR;
constexpr const char *INTEGER = Value::INTEGER_TYPE;
constexpr const char *DOUBLE = Value::DOUBLE_TYPE;
constexpr const char *STRING = Value::STRING_TYPE;

constexpr Key LEVEL_KEYS[] = {
    {"shift_duration", VALUE, INTEGER},
    {"background_image_section", VALUE, STRING},
    {"pathnodes", VECTOR},
    {"paths", VECTOR},
    {"appliances", VECTOR},
    {"OBJECT_REGISTER", NODE},
    {"decoration", VECTOR},
    {"tables", VECTOR},
    {"groups_counter_ratio", VALUE, INTEGER},
    {"people_come_in_start_delay", VALUE, INTEGER},
    {"default_customer_composition", NODE},
    {"daysDescriptions", VECTOR},
};
constexpr const char *DAY_CHANGE_VALUES = "Day_Change_Values";
constexpr const char *DAY_SPECIFIC_VALUES = "Day_Specific_Values";
constexpr Key DAY_KEYS[] = {
    {"number", VALUE, INTEGER},
    {"moneyTarget", VALUE, INTEGER},
    {"rate", VALUE, DOUBLE},
    {"SpawnPeriods", VECTOR},
};
// The optional keys of a day and of its changes; when given, of their
// kinds. A day may bring no new product.
constexpr Key OPTIONAL_DAY_KEYS[] = {
    {"customersTarget", VALUE, INTEGER},
    {"ProductsAtStart", VECTOR},
    {DAY_CHANGE_VALUES, NODE},
    {DAY_SPECIFIC_VALUES, NODE},
};
constexpr Key DAY_CHANGE_KEYS[] = {
    {"MONEYTARGET_CHANGE", VALUE, INTEGER},
    {"RATE_CHANGE", VALUE, DOUBLE},
    {"MONEYTARGET_MAX", VALUE, INTEGER},
    {"RATE_MIN", VALUE, DOUBLE},
};

// The placed entries of a level's lists: written as attributes, so their
// numbers are texts the reader parses.
struct PlacedList {
  const char *list;
  std::vector<const char *> numbers;
  std::vector<const char *> texts;
};
const PlacedList PLACED_LISTS[] = {
    {"pathnodes", {"number", "x", "y"}, {"type"}},
    {"paths", {"node1", "node2"}, {}},
    {"appliances", {"x", "y"}, {"type", "achieved_idx"}},
    {"tables", {"x", "y"}, {"type", "achieved_idx", "mats"}},
    {"decoration", {"x", "y"}, {"type"}},
};
// The days an object stands, by digit, or on every day.
constexpr const char *DAY_MARKS = "-123456789";

// The day entries a level of each role numbers, in file order: five
// career days, the tutorial's one, one entry for every day of a scenario.
struct RoleDays {
  LevelRole role;
  const char *what;
  std::vector<int32_t> numbers;
};
const RoleDays ROLE_DAYS[] = {
    {LevelRole::City, "city", {1, 2, 3, 4, 5}},
    {LevelRole::TableCity, "table city", {1, 2, 3, 4, 5}},
    {LevelRole::Tutorial, "tutorial", {1}},
    {LevelRole::Scenario, "scenario", {-1}},
};
constexpr int32_t EVERY_DAY = -1;
// A scenario's target reaches its cap by this day.
constexpr int32_t CAPPED_BY_DAY = 8;
// Scenario days the reader must still get right: a target past its cap,
// days past the last digit an object's days can name.
constexpr int32_t LAST_PLAYED_DAY = 12;
constexpr int32_t SCENARIO_DAYS[] = {1, CAPPED_BY_DAY, 9, 10, LAST_PLAYED_DAY};
constexpr int32_t PAST_DIGIT_DAYS[] = {10, LAST_PLAYED_DAY};
constexpr const char *TABLE_TYPES[] = {"TWO_PERSON_TABLE", "FOUR_PERSON_TABLE",
                                       "SIX_PERSON_TABLE"};
constexpr uint32_t SEED = 1;

const RoleDays *daysOfRole(LevelRole role) {
  for (const RoleDays &days : ROLE_DAYS) {
    if (days.role == role) {
      return &days;
    }
  }
  return nullptr;
}

bool isIntegerText(const std::string &text) {
  size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  return text.size() > start &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                     text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDecimalText(const std::string &text) {
  char *end = nullptr;
  std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

// The key is there when required, and of its kind when there.
void expectKey(const Node &node, const Key &key, bool required) {
  Abstract *item = node.find(key.name);
  if (item == nullptr) {
    EXPECT_FALSE(required) << key.name << " missing";
    return;
  }
  EXPECT_EQ(item->kind, key.kind) << key.name;
  if (key.valueType != nullptr) {
    EXPECT_EQ(item->typeName, key.valueType) << key.name;
  }
}

std::vector<int32_t> dayNumbers(const Node &level) {
  std::vector<int32_t> numbers;
  for (const RefPtr<Abstract> &item :
       level.findVector("daysDescriptions").children) {
    numbers.push_back(asNode(item.get()).findValue("number").toInt());
  }
  return numbers;
}

const Node &everyDayEntry(const Node &level) {
  for (const RefPtr<Abstract> &item :
       level.findVector("daysDescriptions").children) {
    if (asNode(item.get()).findValue("number").toInt() == EVERY_DAY) {
      return asNode(item.get());
    }
  }
  return DUMMY_NODE;
}

// The day's money target as the reader gives it in the mode.
int32_t targetOn(const StagedLevel &level, GameMode mode, int32_t day) {
  GameFlow::instance()->mode = mode;
  LevelDescription *description = LevelDescription::instance();
  description->currentDay = day;
  description->loadLevel(level.node());
  return DayGoals::instance()->moneyTarget;
}

} // namespace

TEST_F(StagedContent, EveryLevelParameterHasADefaultOfItsKind) {
  RefPtr<Document> defaults(new Document(""));
  ASSERT_TRUE(defaults->loadFile(LEVEL_PARAMETERS_FILE));
  StagedLevelDescription level;
  level->loadLevel(DUMMY_NODE);
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    SCOPED_TRACE(parameter.name);
    Abstract *item = defaults->find(parameter.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->typeName,
              parameter.decimal ? Value::DOUBLE_TYPE : Value::INTEGER_TYPE);
    // Read through the properties, as a day's customers read them.
    EXPECT_GT(level->getParameter(parameter.name), 0.0);
  }
}

TEST_F(StagedContent, EveryLevelLoadsItsFirstDayFromItsLevelFile) {
  for (const LevelDays &expected : LEVEL_DAYS) {
    SCOPED_TRACE(expected.name);
    std::string file = levelFileName(expected.mode, expected.name);
    RefPtr<Document> document(new Document(""));
    ASSERT_TRUE(document->loadFile(file)) << file;
    StagedLevelDescription level;
    level->selectLevel(expected.name, 0);
    level->loadLevel(document->findNode(level->getCurrentLevelName()));
    EXPECT_EQ(level->dayCount, expected.dayCount);
    EXPECT_EQ(DayGoals::instance()->number, expected.firstDayEntry);
  }
}

// Every level file, the tests' own too, gives each key as the kind its
// reader takes; the levels a player starts give every key.
TEST_F(StagedContent, EveryLevelGivesItsKeysAsTheirKinds) {
  std::vector<StagedLevel> levels = stagedLevels();
  ASSERT_FALSE(levels.empty());
  std::set<std::string> parameters;
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    parameters.insert(parameter.name);
  }
  for (const StagedLevel &level : levels) {
    SCOPED_TRACE(level.name);
    const Node &node = level.node();
    ASSERT_NE(&node, &DUMMY_NODE);
    bool shipped = roleOf(level) != LevelRole::TestLevel;
    for (const Key &key : LEVEL_KEYS) {
      expectKey(node, key, shipped);
    }
    for (const PlacedList &list : PLACED_LISTS) {
      for (const RefPtr<Abstract> &item : node.findVector(list.list).children) {
        SCOPED_TRACE(list.list);
        ASSERT_EQ(item->kind, Abstract::KIND_NODE);
        const Node &entry = asNode(item.get());
        for (const char *key : list.numbers) {
          EXPECT_TRUE(isIntegerText(entry.findValue(key).toString())) << key;
        }
        for (const char *key : list.texts) {
          EXPECT_TRUE(entry.contains(key)) << key;
        }
        if (entry.contains("achieved_idx")) {
          std::string days = entry.findValue("achieved_idx").toString();
          EXPECT_FALSE(days.empty());
          EXPECT_EQ(days.find_first_not_of(DAY_MARKS), std::string::npos)
              << days;
        }
      }
    }
    for (const char *key : {"x", "y"}) {
      EXPECT_TRUE(isIntegerText(
          node.findNode("OBJECT_REGISTER").findValue(key).toString()))
          << key;
    }
    for (const RefPtr<Abstract> &item :
         node.findVector("daysDescriptions").children) {
      ASSERT_EQ(item->kind, Abstract::KIND_NODE);
      const Node &day = asNode(item.get());
      SCOPED_TRACE("day entry " + day.findValue("number").toString());
      for (const Key &key : DAY_KEYS) {
        expectKey(day, key, shipped);
      }
      for (const Key &key : OPTIONAL_DAY_KEYS) {
        expectKey(day, key, false);
      }
      for (const Key &key : DAY_CHANGE_KEYS) {
        expectKey(day.findNode(DAY_CHANGE_VALUES), key, false);
      }
      // A misspelt parameter would be passed over without a word.
      for (const RefPtr<Abstract> &value :
           day.findNode(DAY_SPECIFIC_VALUES).children) {
        EXPECT_TRUE(parameters.contains(value->name)) << value->name;
        EXPECT_EQ(value->kind, Abstract::KIND_VALUE) << value->name;
        EXPECT_TRUE(isDecimalText(asValue(value.get()).toString()))
            << value->name;
      }
    }
  }
}

// Each level a map starts has the days of its kind: a city and the table
// city five numbered days, the tutorial one, a scenario one entry for
// every day whose target rises to its cap by the eighth day, on a
// restaurant that stands whole every day.
TEST_F(StagedContent, EveryShippedLevelHasTheDaysOfItsKind) {
  std::vector<StagedLevel> levels = shippedLevels();
  ASSERT_FALSE(levels.empty());
  for (const StagedLevel &level : levels) {
    SCOPED_TRACE(level.name);
    LevelRole role = roleOf(level);
    const RoleDays *expected = daysOfRole(role);
    ASSERT_NE(expected, nullptr) << "no map starts this level";
    SCOPED_TRACE(expected->what);
    const Node &node = level.node();
    EXPECT_EQ(dayNumbers(node), expected->numbers);
    for (const RefPtr<Abstract> &item :
         node.findVector("daysDescriptions").children) {
      EXPECT_GT(asNode(item.get()).findValue("moneyTarget").toInt(), 0);
    }
    // The tutorial's one day ends with its lesson, not by the clock.
    if (role != LevelRole::Tutorial) {
      EXPECT_GT(node.findValue("shift_duration").toInt(), 0);
    }
    if (role == LevelRole::TableCity) {
      std::set<std::string> types;
      for (const RefPtr<Abstract> &item : node.findVector("tables").children) {
        types.insert(asNode(item.get()).findValue("type").toString());
      }
      for (const char *type : TABLE_TYPES) {
        EXPECT_TRUE(types.contains(type)) << type;
      }
    }
    if (role != LevelRole::Scenario) {
      continue;
    }
    for (const char *list : {"appliances", "tables"}) {
      for (const RefPtr<Abstract> &item : node.findVector(list).children) {
        EXPECT_EQ(asNode(item.get()).findValue("achieved_idx").toString(), "-")
            << list << " " << asNode(item.get()).findValue("type").toString();
      }
    }
    const Node &changes = everyDayEntry(node).findNode(DAY_CHANGE_VALUES);
    ASSERT_TRUE(changes.contains("MONEYTARGET_CHANGE"));
    ASSERT_TRUE(changes.contains("MONEYTARGET_MAX"));
    int64_t base = everyDayEntry(node).findValue("moneyTarget").toInt();
    int64_t change = changes.findValue("MONEYTARGET_CHANGE").toInt();
    int64_t cap = changes.findValue("MONEYTARGET_MAX").toInt();
    EXPECT_GT(change, 0);
    EXPECT_LT(base, cap);
    EXPECT_GE(base + (CAPPED_BY_DAY - 1) * change, cap);
  }
}

// The reader's mends over the shipped levels: only numbered days count,
// a scenario's target stops at its own cap whatever was played before it,
// and days past the last digit still build a scenario's whole restaurant.
TEST_F(StagedContent, TheLevelReaderReadsEveryShippedLevelsDays) {
  std::vector<StagedLevel> levels = shippedLevels();
  std::vector<const StagedLevel *> scenarios;
  {
    StagedLevelDescription description;
    GameFlow::create();
    for (const StagedLevel &level : levels) {
      SCOPED_TRACE(level.name);
      // A level no map starts is reported by the days of its kind.
      const RoleDays *expected = daysOfRole(roleOf(level));
      if (expected == nullptr) {
        continue;
      }
      description->selectLevel(level.name, 0);
      targetOn(level, playedMode(level), 1);
      EXPECT_EQ(description->dayCount,
                std::count_if(expected->numbers.begin(),
                              expected->numbers.end(),
                              [](int32_t number) { return number > 0; }));
      if (roleOf(level) == LevelRole::Scenario) {
        scenarios.push_back(&level);
      }
    }
    // Each scenario's targets alone, then after every other one was
    // played past its cap.
    std::map<std::string, std::vector<int32_t>> alone;
    for (const StagedLevel *scenario : scenarios) {
      description->selectLevel(scenario->name, 0);
      for (int32_t day : SCENARIO_DAYS) {
        alone[scenario->name].push_back(
            targetOn(*scenario, GameMode::Scenario, day));
      }
      const std::vector<int32_t> &targets = alone[scenario->name];
      EXPECT_EQ(
          targets.front(),
          everyDayEntry(scenario->node()).findValue("moneyTarget").toInt())
          << scenario->name;
      for (int32_t target : targets) {
        EXPECT_LE(target, description->moneyTargetMax) << scenario->name;
      }
    }
    for (const StagedLevel *before : scenarios) {
      for (const StagedLevel *scenario : scenarios) {
        SCOPED_TRACE(scenario->name + " after " + before->name);
        description->selectLevel(before->name, 0);
        targetOn(*before, GameMode::Scenario, LAST_PLAYED_DAY);
        description->selectLevel(scenario->name, 0);
        std::vector<int32_t> targets;
        for (int32_t day : SCENARIO_DAYS) {
          targets.push_back(targetOn(*scenario, GameMode::Scenario, day));
        }
        EXPECT_EQ(targets, alone[scenario->name]);
      }
    }
    GameFlow::releaseInstance();
  }
  for (const StagedLevel *scenario : scenarios) {
    for (int32_t day : PAST_DIGIT_DAYS) {
      SCOPED_TRACE(scenario->name + " day " + std::to_string(day));
      DayRestaurant restaurant(GameMode::Scenario, scenario->name, day, SEED, 0,
                               0);
      ASSERT_TRUE(restaurant.isBuilt());
      EXPECT_EQ(static_cast<int32_t>(Kitchen::instance()->appliances.size()),
                scenario->node().findVector("appliances").count());
      EXPECT_EQ(static_cast<int32_t>(Kitchen::instance()->tables.size()),
                scenario->node().findVector("tables").count());
    }
  }
}
