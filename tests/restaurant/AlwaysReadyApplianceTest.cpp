#include "game/restaurant/AlwaysReadyAppliance.h"

#include "engine/graphics/ModifierFrame.h"
#include "engine/gui/Button.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "game/day/PulseModifier.h"
#include "game/restaurant/CleanStoveMessTask.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/StirSoupTask.h"
#include "game/restaurant/Worker.h"
#include "tests/restaurant/ApplianceStage.h"
#include "tests/restaurant/HintStage.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using appliance_test::ApplianceStage;
using appliance_test::describeAppliance;
using appliance_test::FRAME_MS;
using appliance_test::ProductSpec;

constexpr int32_t ENOUGH_FRAMES = 2000;
constexpr int32_t STIR_NEEDED_MS = 10000;
constexpr int32_t GETS_MESSY_MS = 5000;
constexpr int32_t SMALL_STIR_NEEDED_MS = 30000;
// The staff stage's WORKER_TIME_STIR.
constexpr int32_t STIR_MS = 1500;
constexpr int32_t MARK_X = 420;
constexpr int32_t MARK_Y = 90;

// The big stove stands at the end of the worker's way in, the small one
// further on; each picture is 120 x 80, standing on its feet.
constexpr int32_t STOVE_W = 120;
constexpr int32_t STOVE_H = 80;
constexpr int32_t STOVE_X = 300;
constexpr int32_t STOVE_Y = 300;
constexpr int32_t SMALL_STOVE_X = 300;
constexpr int32_t SMALL_STOVE_Y = 100;
constexpr int32_t SMOKE_SIDE = 10;
constexpr int32_t SMOKE_FRAMES = 4;

constexpr int32_t STIR_HINT = 108;
constexpr int32_t MESS_HINT = 109;

// Two stoves on a small floor with a real worker, their pictures and
// sounds, the current player and the game scene the blocking hints open
// in:
//   1 worker entry (0,300) - 2 worker start (100,300) - 3 STOVE (300,300)
//   - 4 SMALLSTOVE (300,100)
class AlwaysReadyApplianceTest : public ApplianceStage {
protected:
  void SetUp() override {
    ApplianceStage::SetUp();
    addSound(GAME_SOUNDS_SECTION, "SOUND_STIR_SOUP_ALERT");
    addSound(GAME_SOUNDS_SECTION, "SOUND_STOVE_DIRTY");
    for (const char *graphic : {"STOVE", "SMALLSTOVE"}) {
      addPicture(graphic, STOVE_W, STOVE_H);
      addPicture(std::string(graphic) + "_MESSY", STOVE_W, STOVE_H);
    }
    for (const char *button :
         {"TOMATO", "PUMPKIN", "TOMATO_MESS", "PUMPKIN_MESS"}) {
      addButtonPicture(button);
    }
    addPicture("SMOKE_TRAILS", SMOKE_SIDE, SMOKE_SIDE, SMOKE_FRAMES);
    addPicture("EXCLAMATION_MARK_STOVE", 8, 8, 4);
    addPicture("EXCLAMATION", 3, 5);
    Properties *properties = Properties::instance();
    properties->setInteger("soup_exclamation_offset_x", MARK_X);
    properties->setInteger("soup_exclamation_offset_y", MARK_Y);
    properties->setInteger("FRAME_RATE_WORKER_WALK", 10);
    properties->setInteger("FRAME_RATE_WORKER_WORK", 8);
    graph = WalkGraphBuilder()
                .node(1, 0, 300, "worker entry spot")
                .node(2, 100, 300, "worker start")
                .node(3, 300, 300, "use appliance spot", "STOVE")
                .node(4, 300, 100, "use appliance spot", "SMALLSTOVE")
                .edge(1, 2)
                .edge(2, 3)
                .edge(3, 4)
                .build();

    ASSERT_NO_FATAL_FAILURE(hints.create());

    offerProducts({"TOMATO", "PUMPKIN"});
    stove = makeStove("STOVE", STIR_NEEDED_MS,
                      {{"TOMATO", -40, -30}, {"PUMPKIN", 10, -30}}, STOVE_X,
                      STOVE_Y);
    smallStove =
        makeStove("SMALLSTOVE", SMALL_STIR_NEEDED_MS, {{"TOMATO", -10, -30}},
                  SMALL_STOVE_X, SMALL_STOVE_Y);
    soundsPlayed();
  }

  void TearDown() override {
    hints.release();
    ApplianceStage::TearDown();
  }

  // Made by the kitchen from its description entry, standing at (x, y) on
  // its own spot of the walk graph.
  AlwaysReadyAppliance *makeStove(const std::string &name, int32_t stirNeeded,
                                  const std::vector<ProductSpec> &soups,
                                  int32_t x, int32_t y) {
    RefPtr<Node> entry =
        describeAppliance(name, "AlwaysReadyAppliance", name, 0, soups);
    appliance_test::addInteger(*entry, "stir_needed_time", stirNeeded);
    appliance_test::addInteger(*entry, "gets_messy_time", GETS_MESSY_MS);
    auto *made = asKindOf<AlwaysReadyAppliance>(build(entry));
    EXPECT_NE(made, nullptr);
    made->setPositionAndDepth(x, y, 0);
    made->place(*graph);
    return made;
  }

  // Runs frames until the condition holds, within a bound.
  void runUntil(const std::function<bool()> &condition) {
    int32_t frames = 0;
    while (!condition() && frames < ENOUGH_FRAMES) {
      frame();
      ++frames;
    }
    EXPECT_LT(frames, ENOUGH_FRAMES);
  }

  // The player's click on the middle of the stove's picture, between its
  // buttons.
  void clickOn(const AlwaysReadyAppliance &target) {
    click(target.getX(), target.getY() - STOVE_H / 2);
  }

  static Surface *picture(const std::string &name) {
    return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
  }
  // The picture each button shows, by its resource name.
  static std::vector<std::string> soupPictures(const AlwaysReadyAppliance &at) {
    std::vector<std::string> shown;
    for (GameNode *child = at.productGroup->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      auto *button = asKindOf<Button>(child);
      const std::string mess = button->name + "_MESS";
      shown.push_back(button->getImage() == picture(button->name) ? button->name
                      : button->getImage() == picture(mess)       ? mess
                                                                  : "other");
    }
    return shown;
  }
  static std::vector<bool> buttonsEnabled(const AlwaysReadyAppliance &at) {
    std::vector<bool> enabled;
    for (GameNode *child = at.productGroup->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      enabled.push_back(asKindOf<Button>(child)->isEnabled());
    }
    return enabled;
  }
  static bool markBlinks(const AlwaysReadyAppliance &at) {
    Sprite *mark = at.mark.getSprite();
    auto *sign = static_cast<Sprite *>(mark->getFirstChild());
    return mark->isVisible() && sign->getModifiers().size() == 1 &&
           asKindOf<PulseModifier>(sign->getModifiers()[0].get()) != nullptr;
  }

  size_t countTasks(const TypeRecord *record) const {
    auto isOfKind = [record](WorkerTask *task) {
      return task->getTypeRecord() == record;
    };
    const auto &queued = WorkerTaskManager::instance()->getQueued();
    const auto &running = WorkerTaskManager::instance()->getRunning();
    return static_cast<size_t>(
        std::count_if(queued.begin(), queued.end(), isOfKind) +
        std::count_if(running.begin(), running.end(), isOfKind));
  }

  // An open order of one customer for the soups.
  void orderSoups(const std::vector<std::string> &soups) {
    customers.push_back(new CountingCustomer());
    customerOrders.push_back(new CustomerOrder());
    order(*customers.back(), *customerOrders.back(), soups);
  }

  RefPtr<PathGraph> graph;
  HintStage hints;
  AlwaysReadyAppliance *stove = nullptr;
  AlwaysReadyAppliance *smallStove = nullptr;
  std::vector<RefPtr<CountingCustomer>> customers;
  std::vector<RefPtr<CustomerOrder>> customerOrders;
};

TEST_F(AlwaysReadyApplianceTest, IsMadeByNameWithSteamOverEachPotAndItsMark) {
  EXPECT_TRUE(isKindOf(static_cast<RefCounted *>(static_cast<Sprite *>(stove)),
                       &Appliance::typeRecord));
  EXPECT_EQ(AlwaysReadyAppliance::typeRecord.parent, &Appliance::typeRecord);
  EXPECT_TRUE(stove->isAlwaysReady());
  EXPECT_FALSE(stove->isManual());
  EXPECT_FALSE(stove->isBlender());
  EXPECT_FALSE(stove->isAuto());
  EXPECT_EQ(stove->stirNeededTime, STIR_NEEDED_MS);
  EXPECT_EQ(stove->getsMessyTime, GETS_MESSY_MS);
  EXPECT_EQ(stove->state, AlwaysReadyAppliance::COOKING);
  EXPECT_EQ(stove->getImage(), picture("STOVE"));

  struct Steam {
    Sprite *smoke;
    int32_t x;
  };
  for (const Steam &steam : {Steam{stove->tomatoSmoke.get(), -35},
                             Steam{stove->pumpkinSmoke.get(), 1},
                             Steam{smallStove->tomatoSmoke.get(), -35}}) {
    ASSERT_NE(steam.smoke, nullptr);
    EXPECT_EQ(steam.smoke->getParent(),
              steam.smoke == smallStove->tomatoSmoke.get()
                  ? static_cast<GameNode *>(smallStove)
                  : static_cast<GameNode *>(stove));
    EXPECT_EQ(steam.smoke->getX(), steam.x);
    EXPECT_EQ(steam.smoke->getY(), -154);
    EXPECT_EQ(steam.smoke->getHeight(), SMOKE_SIDE);
    ASSERT_EQ(steam.smoke->getModifiers().size(), 1u);
    auto *steps = asKindOf<ModifierFrame>(steam.smoke->getModifiers()[0].get());
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->delay, 400);
    EXPECT_EQ(steps->loopCount, ModifierFrame::ENDLESS);
  }
  // A stove without pumpkin soup has no steam over that pot.
  EXPECT_EQ(smallStove->pumpkinSmoke, nullptr);

  // The steam steps through its frames in every state.
  int32_t firstFrame = appliance_test::shownFrame(*stove->tomatoSmoke);
  runUntil([&] {
    return appliance_test::shownFrame(*stove->tomatoSmoke) != firstFrame;
  });

  Sprite *mark = stove->mark.getSprite();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->getParent(), GameFlow::instance()->layers[4].get());
  EXPECT_EQ(mark->getX(), MARK_X);
  EXPECT_EQ(mark->getY(), MARK_Y);
  EXPECT_FALSE(mark->isVisible());

  // Gone, the stove takes its mark out of the layer.
  RefPtr<Sprite> markHeld(mark);
  Kitchen::instance()->appliances.clear();
  stove->setRemoveRequested(true);
  stove = nullptr;
  frame();
  frame();
  EXPECT_EQ(markHeld->getParent(), nullptr);
}

// Both stoves through their states, frame by frame: the quiet time, the
// cheat, stirring, boiling over, cleaning and the alert.
TEST_F(AlwaysReadyApplianceTest, AsksForStirringBoilsOverAndIsCleaned) {
  // Nobody works yet, so a soup for the small stove waits in the queue: at
  // 10000 ms counted the big stove starts its quiet time over.
  orderSoups({"TOMATO", "TOMATO"});
  manager().useAppliance(smallStove, smallStove->findProduct("TOMATO"));
  ASSERT_TRUE(manager().isStoveTaskQueued());
  runUntil([&] { return stove->timer + FRAME_MS >= STIR_NEEDED_MS; });
  frame();
  EXPECT_EQ(stove->state, AlwaysReadyAppliance::COOKING);
  EXPECT_EQ(stove->timer, 0);
  EXPECT_TRUE(soundsPlayed().empty());
  EXPECT_EQ(trays().countItems("TOMATO", true), 1);

  // The stove cheat: every stove needs stirring, and every soup task of any
  // stove goes, with the tray places it held open.
  postMessage(MSG_STOVE_OVERDUE, nullptr);
  frame();
  for (AlwaysReadyAppliance *each : {stove, smallStove}) {
    EXPECT_EQ(each->state, AlwaysReadyAppliance::NEEDS_STIRRING);
    EXPECT_TRUE(markBlinks(*each));
  }
  EXPECT_FALSE(manager().isStoveTaskQueued());
  EXPECT_EQ(trays().itemCount(), 0);
  EXPECT_EQ(soupPictures(*stove),
            (std::vector<std::string>{"TOMATO", "PUMPKIN"}));
  Kitchen::instance()->setGlow(true);
  EXPECT_EQ(buttonsEnabled(*stove), (std::vector<bool>{false, false}));
  EXPECT_EQ(buttonsEnabled(*smallStove), (std::vector<bool>{false}));

  // Two clicks on the big stove send the worker once; while he stirs the
  // mess clock stands.
  RefPtr<Worker> worker = hire(graph.get());
  clickOn(*stove);
  frame();
  clickOn(*stove);
  frame();
  EXPECT_EQ(countTasks(&StirSoupTask::typeRecord), 1u);
  runUntil([&] { return stove->inUse; });
  const int32_t stirStart = stove->timer;
  EXPECT_LT(stirStart, GETS_MESSY_MS);
  int32_t stirFrames = 0;
  while (stove->inUse && stirFrames < ENOUGH_FRAMES) {
    EXPECT_EQ(stove->timer, stirStart);
    frame();
    ++stirFrames;
  }
  EXPECT_GE(stirFrames * FRAME_MS, STIR_MS);
  EXPECT_EQ(stove->state, AlwaysReadyAppliance::COOKING);
  EXPECT_FALSE(stove->mark.getSprite()->isVisible());
  EXPECT_EQ(buttonsEnabled(*stove), (std::vector<bool>{true, true}));

  // Left alone for its mess time after the cheat, the small stove boils
  // over: one spilled soup, the mess pictures on disabled buttons, the
  // messy look and the mark lit steadily.
  runUntil([&] { return smallStove->state == AlwaysReadyAppliance::MESSY; });
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SOUND_STOVE_DIRTY"});
  EXPECT_EQ(counters().soupSpilled, 1);
  EXPECT_EQ(soupPictures(*smallStove),
            (std::vector<std::string>{"TOMATO_MESS"}));
  EXPECT_EQ(buttonsEnabled(*smallStove), (std::vector<bool>{false}));
  EXPECT_EQ(smallStove->getImage(), picture("SMALLSTOVE_MESSY"));
  EXPECT_TRUE(smallStove->mark.getSprite()->isVisible());
  EXPECT_FALSE(markBlinks(*smallStove));
  Kitchen::instance()->setGlow(false);
  Kitchen::instance()->setGlow(true);
  EXPECT_EQ(buttonsEnabled(*smallStove), (std::vector<bool>{false}));
  EXPECT_EQ(buttonsEnabled(*stove), (std::vector<bool>{true, true}));

  // A click on a cooking stove queues nothing; two on the messy one send
  // the worker once to clean it, which brings the soup back.
  clickOn(*stove);
  frame();
  EXPECT_FALSE(manager().hasTasks());
  clickOn(*smallStove);
  frame();
  clickOn(*smallStove);
  frame();
  EXPECT_EQ(countTasks(&CleanStoveMessTask::typeRecord), 1u);
  runUntil([&] { return smallStove->state == AlwaysReadyAppliance::COOKING; });
  EXPECT_EQ(soupPictures(*smallStove), (std::vector<std::string>{"TOMATO"}));
  EXPECT_EQ(buttonsEnabled(*smallStove), (std::vector<bool>{true}));
  EXPECT_EQ(smallStove->getImage(), picture("SMALLSTOVE"));
  EXPECT_FALSE(smallStove->mark.getSprite()->isVisible());

  // With nothing queued the big stove asks for stirring in the first frame
  // with 10000 ms counted since the stir.
  runUntil([&] { return stove->timer + FRAME_MS >= STIR_NEEDED_MS; });
  EXPECT_EQ(stove->state, AlwaysReadyAppliance::COOKING);
  EXPECT_TRUE(soundsPlayed().empty());
  frame();
  EXPECT_EQ(stove->state, AlwaysReadyAppliance::NEEDS_STIRRING);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SOUND_STIR_SOUP_ALERT"});
  EXPECT_TRUE(markBlinks(*stove));

  // Messy in its turn, the cheat puts it back to needing a stir, its clock
  // started over and its mark blinking.
  runUntil([&] { return stove->state == AlwaysReadyAppliance::MESSY; });
  EXPECT_EQ(counters().soupSpilled, 2);
  EXPECT_EQ(soupPictures(*stove),
            (std::vector<std::string>{"TOMATO_MESS", "PUMPKIN_MESS"}));
  postMessage(MSG_STOVE_OVERDUE, nullptr);
  frame();
  EXPECT_EQ(stove->state, AlwaysReadyAppliance::NEEDS_STIRRING);
  EXPECT_EQ(stove->timer, FRAME_MS);
  EXPECT_TRUE(markBlinks(*stove));
  EXPECT_EQ(stove->getImage(), picture("STOVE"));
  EXPECT_EQ(soupPictures(*stove),
            (std::vector<std::string>{"TOMATO", "PUMPKIN"}));
  EXPECT_EQ(buttonsEnabled(*stove), (std::vector<bool>{false, false}));
}

// Soup being taken when the stove starts to need stirring: the dropped task
// frees the stove, so the stirring and the next soup still reach it.
TEST_F(AlwaysReadyApplianceTest, DroppedSoupTaskLeavesTheStoveFree) {
  RefPtr<Worker> worker = hire(graph.get());
  orderSoups({"TOMATO"});
  manager().useAppliance(stove, stove->findProduct("TOMATO"));
  runUntil([&] { return stove->inUse; });
  ASSERT_TRUE(manager().isStoveTaskQueued());

  postMessage(MSG_STOVE_OVERDUE, nullptr);
  frame();
  EXPECT_FALSE(manager().isStoveTaskQueued());
  EXPECT_FALSE(stove->inUse);
  EXPECT_EQ(trays().itemCount(), 0);

  clickOn(*stove);
  runUntil([&] { return stove->state == AlwaysReadyAppliance::COOKING; });
  manager().useAppliance(stove, stove->findProduct("TOMATO"));
  runUntil([&] { return stove->inUse; });
  runUntil([&] { return !manager().hasTasks(); });
  EXPECT_FALSE(stove->inUse);
}

// The stirring and the mess explain themselves once per player, while the
// player has hints on, never on the tutorial's first day.
TEST_F(AlwaysReadyApplianceTest,
       HintsOpenOncePerPlayerOutsideTheFirstTutorialDay) {
  struct Case {
    int32_t soupState;
    HintCase hint;
  };
  const Case cases[] = {
      {AlwaysReadyAppliance::NEEDS_STIRRING,
       {"needs stirring", true, {}, GameMode::Career, 1, true}},
      {AlwaysReadyAppliance::MESSY,
       {"messy after the stirring hint",
        true,
        {STIR_HINT},
        GameMode::Career,
        1,
        true}},
      {AlwaysReadyAppliance::NEEDS_STIRRING,
       {"stirring seen", true, {STIR_HINT}, GameMode::Career, 1, false}},
      {AlwaysReadyAppliance::MESSY,
       {"mess seen", true, {MESS_HINT}, GameMode::Career, 1, false}},
      {AlwaysReadyAppliance::MESSY,
       {"hints off", false, {}, GameMode::Career, 1, false}},
      {AlwaysReadyAppliance::NEEDS_STIRRING,
       {"the tutorial's first day", true, {}, GameMode::Tutorial, 1, false}},
      {AlwaysReadyAppliance::MESSY,
       {"the tutorial's first day, messy",
        true,
        {},
        GameMode::Tutorial,
        1,
        false}},
      {AlwaysReadyAppliance::MESSY,
       {"the tutorial's second day", true, {}, GameMode::Tutorial, 2, true}},
      {AlwaysReadyAppliance::COOKING,
       {"cooking", true, {}, GameMode::Career, 1, false}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.hint.what);
    stove->setSoupState(AlwaysReadyAppliance::COOKING);
    hints.gameScene->closeAllDialogs();
    hints.apply(c.hint);
    stove->setSoupState(c.soupState);
    ASSERT_EQ(hints.gameScene->getOpenDialogs().size(), c.hint.opens ? 1u : 0u);
    if (c.hint.opens) {
      EXPECT_EQ(hints.gameScene->getOpenDialogs()[0]->name,
                "DIALOG_BLOCKING_HINT");
    }
  }
}

} // namespace
