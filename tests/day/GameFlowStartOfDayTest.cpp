/*
 * Checks what the opening of a day does: which kitchen hint comes up, how new equipment is
 * highlighted, and in which mode a reputation meter exists. Each test starts a game on the stage
 * from GameStage, puts its equipment into the running kitchen, and only then presses the begin
 * button. The results are read from the open dialogs, the nodes' modifiers and the flow's layers.
 */
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/graphics/SoundModifier.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/ReputationMeter.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/Table.h"
#include "game/screens/HintDialog.h"
#include "tests/day/GameStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace game_stage;

namespace {

constexpr const char *LEVEL = "FLOWTEST";
constexpr int32_t OVEN_HINT = 111;
constexpr int32_t STOVE_HINT = 112;
constexpr int32_t NO_HINT = -1;
// The opening, and a frame more.
constexpr int32_t OPENING_MS = 1100 + FRAME_MS;

// Call it after startGame, since it adds to the running game's kitchen. The kitchen's list and the
// returned pointer both hold the appliance.
RefPtr<Appliance> appliance(const std::string &name) {
  RefPtr<Node> description(new Node(name, "Node"));
  RefPtr<Appliance> made(new ManualAppliance(description.get()));
  Kitchen::instance()->appliances.push_back(made);
  return made;
}

// True only with both a sound modifier and a child node; either alone does not count.
bool heralded(GameNode &node) {
  const auto &modifiers = node.getModifiers();
  return std::any_of(modifiers.begin(), modifiers.end(),
                     [](const RefPtr<Modifier> &modifier) {
                       return isKindOf(modifier.get(),
                                       &SoundModifier::typeRecord);
                     }) &&
         node.getFirstChild() != nullptr;
}

class GameFlowStartOfDayTest : public GameStage {
protected:
  void SetUp() override {
    GameStage::SetUp();
    for (int32_t hint : {OVEN_HINT, STOVE_HINT}) {
      RefPtr<Node> description(new Node("", "Node"));
      Properties::instance()->setNode("hint_desc_" + std::to_string(hint),
                                      description.get());
    }
    // Two days, because one test starts on day 2 and the scenario test plays on from day 1 into
    // day 2.
    writeLevel(GameMode::Career, LEVEL, 2);
    writeLevel(GameMode::Scenario, LEVEL, 2);
  }
  // Gives NO_HINT both when the dialog is not open and when it is of another kind.
  int32_t openHint() const {
    auto *hint = asKindOf<HintDialog>(openDialog("DIALOG_BLOCKING_HINT"));
    return hint != nullptr ? hint->hintId : NO_HINT;
  }
};

// The day opens with the oven's hint, else the small stove's, each once
// per player.
TEST_F(GameFlowStartOfDayTest, TheDayOpensWithTheHintOfItsKitchen) {
  // GameStage switches hints off for its player, so without this no case could expect one.
  player->showHints = true;
  struct HintCase {
    const char *what;
    bool oven;
    bool stove;
    std::vector<int32_t> seen;
    int32_t opened;
  };
  const HintCase cases[] = {
      {"oven and stove", true, true, {}, OVEN_HINT},
      {"oven seen", true, true, {OVEN_HINT}, STOVE_HINT},
      {"stove only", false, true, {}, STOVE_HINT},
      {"both seen", true, true, {OVEN_HINT, STOVE_HINT}, NO_HINT},
      {"neither", false, false, {}, NO_HINT},
  };
  for (const HintCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Replaced for each case, so a hint shown in an earlier one cannot affect the next. With 111
    // already seen, the oven is passed over and 112 opens.
    player->shownHints = c.seen;
    startGame(GameMode::Career, LEVEL);
    if (c.oven) {
      appliance("DOUBLEOVEN");
    }
    if (c.stove) {
      appliance("SMALLSTOVE");
    }
    // A hint halts the day again as it opens.
    ASSERT_NO_FATAL_FAILURE(answer("DIALOG_STARTDAY", "BUTTON_BEGIN"));
    // A fixed time, as beginDay would wait for the halt to end. The 1116 ms take 70 frames of 16
    // ms, 1120 ms in all.
    run(OPENING_MS);
    EXPECT_EQ(openHint(), c.opened);
    leaveGame();
  }
}

// What is new today sparkles, sounds and blinks once; the rest stays
// quiet.
TEST_F(GameFlowStartOfDayTest, WhatIsNewTodayIsHighlightedOnce) {
  startGame(GameMode::Career, LEVEL, 2);
  RefPtr<Appliance> old = appliance("COFFEEMACHINE");
  RefPtr<Appliance> fresh = appliance("BLENDER");
  fresh->isNew = true;
  fresh->newAnimRadius = 3;
  Table *table = Kitchen::instance()->createTable("TWO_PERSON_TABLE", false);
  table->isNew = true;
  ASSERT_NO_FATAL_FAILURE(beginDay());
  // The cleared flags are what keep the highlight from coming twice.
  EXPECT_FALSE(fresh->isNew);
  EXPECT_FALSE(table->isNew);
  EXPECT_TRUE(heralded(*fresh));
  EXPECT_TRUE(heralded(*table));
  EXPECT_FALSE(heralded(*old));
}

// A scenario shows its reputation meter last in the HUD layer, every day
// anew; the other modes have none.
TEST_F(GameFlowStartOfDayTest, OnlyAScenarioHasAReputationMeter) {
  for (GameMode mode : {GameMode::Career, GameMode::Scenario}) {
    SCOPED_TRACE(static_cast<int>(mode));
    startGame(mode, LEVEL);
    GameFlow &flow = *GameFlow::instance();
    const bool scenario = mode == GameMode::Scenario;
    // Must stop the test on failure, as the scenario branch dereferences the meter.
    ASSERT_EQ(flow.reputationMeter != nullptr, scenario);
    if (scenario) {
      EXPECT_EQ(flow.reputationMeter->getParent(),
                flow.layers[GameFlow::HUD_LAYER].get());
      EXPECT_EQ(flow.reputationMeter->getNextSibling(), nullptr);
      // Kept for its address only; it is not dereferenced once the day has changed.
      ReputationMeter *first = flow.reputationMeter;
      ASSERT_NO_FATAL_FAILURE(beginDay());
      // Pays 60 against a target of 50, so that the day ends in DIALOG_ENDDAY, which is answered
      // below; finishDay would also accept DIALOG_GAMEOVER.
      earnTarget();
      ASSERT_TRUE(finishDay());
      ASSERT_NO_FATAL_FAILURE(answer("DIALOG_ENDDAY", "BUTTON_CONTINUE"));
      ASSERT_NE(flow.reputationMeter, nullptr);
      EXPECT_NE(flow.reputationMeter, first);
      EXPECT_EQ(flow.reputationMeter->getParent(),
                flow.layers[GameFlow::HUD_LAYER].get());
    }
    leaveGame();
  }
}

} // namespace
