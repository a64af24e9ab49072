#include "engine/core/Document.h"
#include "engine/core/Value.h"
#include "game/day/GameMode.h"
#include "game/day/LevelDescription.h"
#include "game/day/LevelParameters.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>
#include <string>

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
