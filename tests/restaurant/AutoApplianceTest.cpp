/*
 * Runs an oven through its states (idle, baking, ready, being emptied, burned) and checks the
 * timer, mark, glow, smoke, sounds and tasks that go with them. Clicks and task calls move the
 * oven directly, while the ends of the countdowns reach it as messages, so a frame has to run
 * before their effect shows. The jars' stocks decide whether an idle oven asks for a batch, and a
 * finished batch raises them again. The tests work on one oven and two jars from the fixture and
 * drain the sound record before a step whose sounds they measure.
 */
#include "game/restaurant/AutoAppliance.h"
#include "engine/core/ClassRegistry.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "game/day/GameFlow.h"
#include "game/day/OvenTimer.h"
#include "game/restaurant/FillJarTask.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OvenTask.h"
#include "tests/restaurant/ApplianceStage.h"
#include "tests/restaurant/HintStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace appliance_test;

constexpr int32_t BAKE_MS = 2000;
constexpr int32_t BURN_MS = 3000;
constexpr int32_t BATCH = 12;
constexpr int32_t FULL_JAR = 10;
constexpr int32_t TIMER_X = -20;
constexpr int32_t TIMER_Y = -70;
constexpr int32_t MARK_X = 15;
constexpr int32_t MARK_Y = -60;
// The ovens stand on their feet at (OVEN_X, OVEN_Y) and (SECOND_OVEN_X,
// OVEN_Y); a point inside the first one's picture and one outside both.
constexpr int32_t OVEN_X = 200;
constexpr int32_t SECOND_OVEN_X = 320;
constexpr int32_t OVEN_Y = 300;
// The 60 x 50 picture hangs upwards from its foot, so the first oven covers x 170 to 230 and y 250
// to 300, the second x 290 to 350, and this point hits just the first.
constexpr int32_t OVER_X = 200;
constexpr int32_t OVER_Y = 280;
constexpr int32_t AWAY_X = 10;
constexpr int32_t AWAY_Y = 10;
constexpr int32_t SMOKE_SIDE = 10;
// At 800 milliseconds between puffs and 16 a frame this is 50 frames, with no remainder, so the
// puffs fall on exact frame numbers.
constexpr int32_t SMOKE_FRAMES =
    AutoAppliance::SMOKE_INTERVAL_MILLISECONDS / FRAME_MS;

// Two jars with ten cookies and ten pies and an oven that fills them, built
// through the kitchen from their descriptions.
class AutoApplianceTest : public ApplianceStage {
protected:
  void SetUp() override {
    ApplianceStage::SetUp();
    Properties *properties = Properties::instance();
    properties->setInteger("oven_timer_offset_x", TIMER_X);
    properties->setInteger("oven_timer_offset_y", TIMER_Y);
    properties->setInteger("oven_exclamation_offset_x", MARK_X);
    properties->setInteger("oven_exclamation_offset_y", MARK_Y);
    properties->setInteger("PRODUCTS_BURN_TIME", BURN_MS);
    addPicture("OVEN", PICTURE_W, PICTURE_H);
    addPicture("OVEN_WORKING", PICTURE_W, PICTURE_H, 2);
    addPicture("OVEN_READY", PICTURE_W, PICTURE_H, 2);
    addPicture("OVEN_BURNED", PICTURE_W, PICTURE_H, 4);
    addPicture("OVEN_GLOW", PICTURE_W, PICTURE_H);
    addPicture("SMOKE_PUFF", SMOKE_SIDE, SMOKE_SIDE);
    addPicture("OVEN_TIMER_BACK", 40, 8);
    addPicture("OVEN_TIMER_FRONT", 36, 6);
    addPicture("EXCLAMATION_MARK_OVEN", 20, 30, 4);
    addPicture("EXCLAMATION", 8, 20);
    addPicture("JAR", 30, 30);
    addPicture("JAR_WORKING", 30, 30);
    for (const char *product : {"COOKIES", "PIE"}) {
      addButtonPicture(product);
      addPicture(std::string("ICON_") + product, SMOKE_SIDE, SMOKE_SIDE);
    }
    for (const char *effect : {"SOUND_OVEN_BURNS", "SOUND_OVEN_READY_ALERT",
                               "SOUND_OVEN_ON", "SOUND_COOKIE_JAR_FILLED"}) {
      addSound(GAME_SOUNDS_SECTION, effect);
    }
    offerProducts({"COOKIES", "PIE"});
    cookieJar = buildJar("COOKYJAR", "COOKIES", 450);
    pieJar = buildJar("PIESJAR", "PIE", 550);
    oven = buildOven("SINGLEOVEN", OVEN_X);
    soundsPlayed();
  }

  Appliance *buildJar(const std::string &name, const std::string &product,
                      int32_t x) {
    Appliance *jar =
        build(describeAppliance(name, "ManualAppliance", "JAR", 0,
                                {{product, 0, -40, FULL_JAR}}, "AJAR"));
    jar->setPositionAndDepth(x, OVEN_Y, 0);
    return jar;
  }

  RefPtr<Node> ovenEntry(const std::string &name) {
    RefPtr<Node> entry =
        describeAppliance(name, "AutoAppliance", "OVEN", BAKE_MS, {});
    addText(*entry, "appliance_togiveto1", "COOKYJAR");
    addText(*entry, "appliance_togiveto2", "PIESJAR");
    addInteger(*entry, "quantityinabatch", BATCH);
    return entry;
  }

  AutoAppliance *buildOven(const std::string &name, int32_t x) {
    auto *made = asKindOf<AutoAppliance>(build(ovenEntry(name)));
    EXPECT_NE(made, nullptr);
    made->setPositionAndDepth(x, OVEN_Y, 0);
    return made;
  }

  // The oven looks at these stocks when clicked and during its frames, so a change needs one of
  // the two before it has an effect.
  void setStocks(int32_t cookies, int32_t pies) {
    cookieJar->findProduct("COOKIES")->stock = cookies;
    pieJar->findProduct("PIE")->stock = pies;
  }

  int32_t queued(const TypeRecord *kind) {
    const std::vector<WorkerTask *> &tasks = manager().getQueued();
    return static_cast<int32_t>(
        std::count_if(tasks.begin(), tasks.end(), [kind](WorkerTask *task) {
          return isKindOf(task, kind);
        }));
  }

  // Takes the one queued task of that kind off the manager, for the test
  // to carry as a staff member would.
  RefPtr<WorkerTask> takeQueued(const TypeRecord *kind) {
    // The reference is taken before clear, which empties the queue, so the task outlives its place
    // there. Without a match the result is null, which callers assert on; tasks of other kinds are
    // lost with the queue.
    RefPtr<WorkerTask> task;
    for (WorkerTask *candidate : manager().getQueued()) {
      if (isKindOf(candidate, kind)) {
        task = candidate;
      }
    }
    manager().clear();
    return task;
  }

  static int32_t count(const std::vector<std::string> &sounds,
                       const std::string &name) {
    return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), name));
  }

  // Puffs carry no mark of their own, so they are known by showing the very surface registered as
  // SMOKE_PUFF. One already asked to go is skipped, since it can hang in the tree until the
  // remover runs.
  std::vector<Sprite *> puffsOf(const AutoAppliance &someOven) {
    Surface *smoke = findLoaded<Surface>("SMOKE_PUFF", GAME_PICTURES_SECTION);
    std::vector<Sprite *> puffs;
    for (GameNode *child = someOven.getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      auto *sprite = asKindOf<Sprite>(child);
      if (sprite != nullptr && sprite->getImage() == smoke &&
          !sprite->isRemoveRequested()) {
        puffs.push_back(sprite);
      }
    }
    return puffs;
  }

  Appliance *cookieJar = nullptr;
  Appliance *pieJar = nullptr;
  AutoAppliance *oven = nullptr;
};

TEST_F(AutoApplianceTest, IsCreatedByItsClassNameWithTimerMarkAndGlow) {
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createFromNode(ovenEntry("DOUBLEOVEN").get()));
  auto *created = asKindOf<AutoAppliance>(made.get());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(AutoAppliance::typeRecord.parent, &Appliance::typeRecord);
  EXPECT_EQ(created->getName(), "DOUBLEOVEN");
  EXPECT_TRUE(created->isAuto());
  EXPECT_FALSE(created->isManual() || created->isAlwaysReady() ||
               created->isBlender());

  EXPECT_EQ(oven->quantityInABatch, BATCH);
  EXPECT_EQ(oven->giveTo1, "COOKYJAR");
  EXPECT_EQ(oven->giveTo2, "PIESJAR");
  EXPECT_EQ(oven->state, AutoAppliance::IDLE);
  EXPECT_EQ(oven->getCurrentAnimation(), 0);
  OvenTimer *timer = oven->getTimer();
  EXPECT_EQ(timer->getParent(), oven);
  EXPECT_EQ(timer->getX(), TIMER_X);
  EXPECT_EQ(timer->getY(), TIMER_Y);
  EXPECT_FALSE(timer->getFront()->isVisible());
  Sprite *mark = oven->mark.getSprite();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->getParent(), oven);
  EXPECT_EQ(mark->getX(), MARK_X);
  EXPECT_EQ(mark->getY(), MARK_Y);
  EXPECT_FALSE(mark->isVisible());
  Sprite *glow = oven->getGlowSprite();
  EXPECT_EQ(glow->getParent(), oven);
  EXPECT_EQ(glow->getNextSibling(), nullptr);
  EXPECT_EQ(glow->getAlpha(), 0);
  EXPECT_EQ(glow->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
}

// Each state takes clicks on the oven's picture its own way; every click
// plays the click sound.
TEST_F(AutoApplianceTest, ClicksByState) {
  // Stops early if the point misses the picture: the cases that expect no task could otherwise
  // pass their task counts without the oven seeing a click.
  ASSERT_TRUE(oven->containsPoint(OVER_X, OVER_Y));
  struct Case {
    const char *what;
    int32_t state;
    int32_t cookies;
    int32_t pies;
    int32_t clicks;
    int32_t stateAfter;
    int32_t ovenTasks;
    int32_t fillTasks;
    bool timerRuns;
    int32_t mark;
    int32_t animation;
  };
  const int32_t hidden = ExclamationMark::HIDDEN;
  const int32_t blinking = ExclamationMark::BLINKING;
  // Jars at 5 ask for nothing while one at 4 is enough, so low means below 5. Cases with several
  // clicks show that a task already queued is not queued twice. In the ready cases the countdown
  // reads as stopped because the click itself stops it, whereas an oven being emptied keeps its
  // countdown through the clicks.
  const std::vector<Case> cases = {
      {"idle, both jars at 5", AutoAppliance::IDLE, 5, 5, 1,
       AutoAppliance::IDLE, 0, 0, false, hidden, 0},
      {"idle, the pies at 4", AutoAppliance::IDLE, 5, 4, 3, AutoAppliance::IDLE,
       1, 0, false, hidden, 0},
      {"idle, the cookies at 4", AutoAppliance::IDLE, 4, 5, 1,
       AutoAppliance::IDLE, 1, 0, false, hidden, 0},
      {"baking", AutoAppliance::BAKING, 0, 0, 2, AutoAppliance::BAKING, 0, 0,
       true, hidden, 1},
      {"ready", AutoAppliance::READY, 0, 0, 1, AutoAppliance::READY, 0, 1,
       false, blinking, 2},
      {"ready, clicked twice", AutoAppliance::READY, 0, 0, 2,
       AutoAppliance::READY, 0, 1, false, blinking, 2},
      {"being emptied", AutoAppliance::BEING_EMPTIED, 0, 0, 2,
       AutoAppliance::BEING_EMPTIED, 0, 0, true, blinking, 2},
      {"burned", AutoAppliance::BURNED, 5, 5, 1, AutoAppliance::IDLE, 0, 0,
       false, hidden, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    manager().clear();
    // Passing through idle gives each case the same start whatever the last one left behind. The
    // two ready cases follow each other, and the second would otherwise begin with a blinking mark
    // and a stopped countdown.
    oven->setOvenState(AutoAppliance::IDLE);
    setStocks(c.cookies, c.pies);
    oven->setOvenState(c.state);
    oven->inUse = true;
    soundsPlayed();
    for (int32_t i = 0; i < c.clicks; ++i) {
      // Each click runs three frames, 48 milliseconds, so even three clicks stay far below the
      // 2000 of baking and the 3000 of burning and no state changes by time.
      click(OVER_X, OVER_Y);
    }
    EXPECT_EQ(count(soundsPlayed(), "SOUND_MOUSECLICK"), c.clicks);
    EXPECT_EQ(oven->state, c.stateAfter);
    EXPECT_EQ(queued(&OvenTask::typeRecord), c.ovenTasks);
    EXPECT_EQ(queued(&FillJarTask::typeRecord), c.fillTasks);
    EXPECT_EQ(oven->getTimer()->getRemaining() > 0, c.timerRuns);
    EXPECT_EQ(oven->mark.getState(), c.mark);
    EXPECT_EQ(oven->getCurrentAnimation(), c.animation);
    const bool clickFrees =
        c.state == AutoAppliance::READY || c.state == AutoAppliance::BURNED;
    EXPECT_EQ(oven->inUse, !clickFrees);
  }
}

// A batch from the click that starts it to the jars: the worker's oven task
// starts the baking, the timer's end makes it ready, a click sends it to
// the jars and stops the burn, the worker's start of the emptying restarts
// the countdown, and its end fills the jars.
TEST_F(AutoApplianceTest, ABatchBakesWaitsAndIsCarriedToTheJars) {
  // Low cookies alone are enough for a batch; the pies stay at 10 so that the end can show how a
  // jar that is not empty is filled.
  setStocks(4, FULL_JAR);
  click(OVER_X, OVER_Y);
  RefPtr<WorkerTask> bake = takeQueued(&OvenTask::typeRecord);
  ASSERT_TRUE(bake);
  soundsPlayed();
  bake->start();
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SOUND_OVEN_ON"});
  EXPECT_TRUE(oven->inUse);
  EXPECT_EQ(oven->state, AutoAppliance::BAKING);
  EXPECT_EQ(oven->getCurrentAnimation(), 1);
  EXPECT_EQ(oven->getTimer()->getRemaining(), BAKE_MS);
  EXPECT_TRUE(oven->getTimer()->getFront()->isVisible());
  bake->finish();
  EXPECT_FALSE(oven->inUse);

  // Baking takes 125 frames of 16 milliseconds. This runs 123 of them, and the next three pass the
  // end with one frame to spare for the message to arrive.
  runFor(BAKE_MS - 2 * FRAME_MS);
  EXPECT_EQ(oven->state, AutoAppliance::BAKING);
  runFor(3 * FRAME_MS);
  EXPECT_EQ(oven->state, AutoAppliance::READY);
  EXPECT_EQ(oven->getCurrentAnimation(), 2);
  EXPECT_EQ(oven->mark.getState(), ExclamationMark::BLINKING);
  EXPECT_TRUE(oven->getTimer()->isBurning());
  EXPECT_EQ(count(soundsPlayed(), "SOUND_OVEN_READY_ALERT"), 1);

  // Sent to the jars, the batch no longer burns however long it waits.
  runFor(1000);
  // About 1000 of the 3000 milliseconds to burning have gone. The wait of 3500 that follows would
  // burn the batch if the click had not stopped the countdown.
  click(OVER_X, OVER_Y);
  EXPECT_EQ(oven->getTimer()->getRemaining(), 0);
  runFor(BURN_MS + 500);
  EXPECT_EQ(oven->state, AutoAppliance::READY);
  EXPECT_EQ(counters().ovensBurned, 0);
  RefPtr<WorkerTask> fill = takeQueued(&FillJarTask::typeRecord);
  ASSERT_TRUE(fill);

  RefPtr<RecordingStaff> carrier(new RecordingStaff);
  fill->worker = carrier.get();
  fill->start();
  EXPECT_EQ(oven->state, AutoAppliance::BEING_EMPTIED);
  // Full length again, not what was left at the click: the carrier gets the whole 3000
  // milliseconds, of which half are used before the finish.
  EXPECT_EQ(oven->getTimer()->getRemaining(), BURN_MS);
  EXPECT_TRUE(oven->getTimer()->isBurning());
  EXPECT_EQ(carrier->serveWalks, std::vector<RestaurantObject *>{cookieJar});
  runFor(BURN_MS / 2);
  soundsPlayed();
  fill->finish();
  // 4 cookies and 10 pies both end at 12, so the stock is set and not added to. The sound comes
  // once for the two jars together.
  EXPECT_EQ(cookieJar->findProduct("COOKIES")->stock, BATCH);
  EXPECT_EQ(pieJar->findProduct("PIE")->stock, BATCH);
  EXPECT_EQ(count(soundsPlayed(), "SOUND_COOKIE_JAR_FILLED"), 1);
  EXPECT_EQ(oven->state, AutoAppliance::IDLE);
  EXPECT_EQ(oven->getCurrentAnimation(), 0);
  EXPECT_EQ(oven->mark.getState(), ExclamationMark::HIDDEN);
  EXPECT_EQ(oven->getTimer()->getRemaining(), 0);
  // Outlasts the 1500 milliseconds that were left, so a countdown not stopped by the finish would
  // burn the empty oven here.
  runFor(BURN_MS);
  EXPECT_EQ(oven->state, AutoAppliance::IDLE);
}

TEST_F(AutoApplianceTest, ABatchBurnedWhileCarriedStillFillsTheJars) {
  setStocks(0, 0);
  oven->setOvenState(AutoAppliance::READY);
  RefPtr<RecordingStaff> carrier(new RecordingStaff);
  RefPtr<FillJarTask> fill(
      new FillJarTask(oven, cookieJar, pieJar, FillJarTask::ALL_PRODUCTS));
  fill->worker = carrier.get();
  fill->start();
  soundsPlayed();
  // runFor rounds up to whole frames: 3016 milliseconds become 189 frames or 3024, just past the
  // burning.
  runFor(BURN_MS + FRAME_MS);
  EXPECT_EQ(oven->state, AutoAppliance::BURNED);
  EXPECT_EQ(count(soundsPlayed(), "SOUND_OVEN_BURNS"), 1);
  EXPECT_EQ(oven->getCurrentAnimation(), 3);
  EXPECT_EQ(oven->mark.getState(), ExclamationMark::SHOWN);
  EXPECT_EQ(oven->getTimer()->getRemaining(), 0);
  EXPECT_EQ(counters().ovensBurned, 1);

  // Burning changes the oven and the count of burned ovens but not the task: it still fills both
  // jars, and its finish takes the oven from BURNED to IDLE without a click.
  fill->finish();
  EXPECT_EQ(cookieJar->findProduct("COOKIES")->stock, BATCH);
  EXPECT_EQ(pieJar->findProduct("PIE")->stock, BATCH);
  EXPECT_EQ(oven->state, AutoAppliance::IDLE);
  EXPECT_EQ(oven->mark.getState(), ExclamationMark::HIDDEN);
}

TEST_F(AutoApplianceTest, GlowsWhileThePointerRestsOnItAndAJarRunsLow) {
  Sprite *glow = oven->getGlowSprite();
  move(OVER_X, OVER_Y);
  runFor(300);
  EXPECT_FALSE(oven->isGlowing());
  EXPECT_EQ(glow->getAlpha(), 0);

  // Up in half a second, held for a fifth, down in half a second, again.
  setStocks(FULL_JAR, 4);
  frame();
  EXPECT_TRUE(oven->isGlowing());
  ASSERT_EQ(glow->getModifiers().size(), 1u);
  EXPECT_TRUE(
      isKindOf(glow->getModifiers()[0].get(), &AlphaPulseModifier::typeRecord));
  // About 250 of the 500 milliseconds of the rise, so alpha is near 255 / 2. The next steps land
  // near 650, inside the hold that lasts from 500 to 700, then near 1210, just after the fall ends
  // at 1200, then near 1450, halfway up the second rise.
  runFor(240);
  EXPECT_GT(glow->getAlpha(), 90);
  EXPECT_LT(glow->getAlpha(), 160);
  runFor(400);
  EXPECT_EQ(glow->getAlpha(), 255);
  runFor(560);
  EXPECT_LT(glow->getAlpha(), 30);
  runFor(240);
  EXPECT_GT(glow->getAlpha(), 90);

  move(AWAY_X, AWAY_Y);
  EXPECT_FALSE(oven->isGlowing());
  EXPECT_EQ(glow->getAlpha(), 0);
  EXPECT_TRUE(glow->getModifiers().empty());

  // Pointing at it again glows again; filling the jar ends it.
  move(OVER_X, OVER_Y);
  EXPECT_TRUE(oven->isGlowing());
  setStocks(FULL_JAR, FULL_JAR);
  frame();
  EXPECT_FALSE(oven->isGlowing());
  EXPECT_EQ(glow->getAlpha(), 0);
}

// Only the cookie jar's cookies and the pie jar's pies count; a jar
// without its product never asks for a batch, however empty.
TEST_F(AutoApplianceTest, AJarWithoutItsProductNeverRunsLow) {
  struct Case {
    const char *what;
    const char *cookieJarProduct;
    const char *pieJarProduct;
    bool low;
  };
  // The low result can come from either jar: with no cookies in the cookie jar, the pie jar's pies
  // at 0 still ask for a batch. When each jar holds the other's product, both empty stocks go
  // unseen.
  const std::vector<Case> cases = {
      {"both products", "COOKIES", "PIE", true},
      {"the cookie jar without cookies", "PIE", "PIE", true},
      {"the pie jar without pie", "COOKIES", "COOKIES", true},
      {"neither jar with its product", "PIE", "COOKIES", false},
  };
  // Fetched before the loop, because the loop renames these products and a later search by the old
  // name would find nothing.
  Product *cookies = cookieJar->findProduct("COOKIES");
  Product *pies = pieJar->findProduct("PIE");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    manager().clear();
    cookies->name = c.cookieJarProduct;
    pies->name = c.pieJarProduct;
    cookies->stock = 0;
    pies->stock = 0;
    EXPECT_EQ(AutoAppliance::jarRunsLow(), c.low);
    click(OVER_X, OVER_Y);
    frame();
    EXPECT_EQ(oven->isGlowing(), c.low);
    EXPECT_EQ(queued(&OvenTask::typeRecord), c.low ? 1 : 0);
    move(AWAY_X, AWAY_Y);
  }
}

TEST_F(AutoApplianceTest, ABurnedBatchSmokesAtOnceThenEvery800Milliseconds) {
  for (int32_t burn = 0; burn < 2; ++burn) {
    SCOPED_TRACE(burn);
    // Cleared at an odd moment, so the next burn cannot ride on the
    // countdown left from this one.
    postMessage(MSG_OVEN_BURNED, nullptr);
    std::vector<int32_t> puffFrames;
    // Puffs from the first round still hang in the air during the second, so new ones are found by
    // growth in number. That works because the two rounds last about 322 frames, some 5.2 seconds,
    // and no puff goes before its six seconds are over.
    size_t seen = puffsOf(*oven).size();
    for (int32_t i = 1; i <= 3 * SMOKE_FRAMES + 1; ++i) {
      frame();
      std::vector<Sprite *> puffs = puffsOf(*oven);
      if (puffs.size() > seen) {
        puffFrames.push_back(i);
        Sprite *newest = puffs.back();
        EXPECT_GE(newest->getX(), -20);
        // A puff starts between -20 and 19 and drifts 14 to the right, which gives the upper bound
        // of 33.
        EXPECT_LE(newest->getX(), 19 + 14);
        EXPECT_EQ(newest->getAnchorKind(), Sprite::ANCHOR_CENTER);
      }
      seen = puffs.size();
    }
    EXPECT_EQ(puffFrames,
              (std::vector<int32_t>{1, 1 + SMOKE_FRAMES, 1 + 2 * SMOKE_FRAMES,
                                    1 + 3 * SMOKE_FRAMES}));
    runFor(7 * FRAME_MS);
    click(OVER_X, OVER_Y);
    EXPECT_EQ(oven->state, AutoAppliance::IDLE);
  }

  // Each puff rises 125 pixels in six seconds and is gone.
  runFor(6500);
  EXPECT_TRUE(puffsOf(*oven).empty());
}

// A puff fades in, then slowly out, while it drifts up and to the right.
TEST_F(AutoApplianceTest, APuffRisesAndFades) {
  oven->setOvenState(AutoAppliance::BURNED);
  frame();
  ASSERT_EQ(puffsOf(*oven).size(), 1u);
  // The reference keeps the sprite alive after the remover takes it out of the tree, so the
  // missing parent can be checked at the end.
  RefPtr<Sprite> puff = puffsOf(*oven)[0];
  const int32_t startX = puff->getX();
  EXPECT_EQ(puff->getY(), -35);
  runFor(400);
  EXPECT_GE(puff->getAlpha(), 240);
  // Brings the puff to about 5.8 of its 6 seconds. At an even speed it has then risen some 121 of
  // its 125 pixels from -35, to about -156, which is why the check for -160 allows 6.
  runFor(5400);
  EXPECT_LT(puff->getAlpha(), 60);
  EXPECT_NEAR(puff->getX(), startX + 14, 2);
  EXPECT_NEAR(puff->getY(), -160, 6);
  runFor(300);
  EXPECT_EQ(puff->getParent(), nullptr);
}

// Each timer moves its own oven; a sender that is no timer, as the burn
// cheat, moves them all.
TEST_F(AutoApplianceTest, TimersMoveTheirOwnOvenTheCheatBurnsEvery) {
  AutoAppliance *second = buildOven("DOUBLEOVEN", SECOND_OVEN_X);
  oven->setOvenState(AutoAppliance::BAKING);
  runFor(BAKE_MS + FRAME_MS);
  EXPECT_EQ(oven->state, AutoAppliance::READY);
  EXPECT_EQ(second->state, AutoAppliance::IDLE);
  EXPECT_FALSE(second->getTimer()->isBurning());

  // The message of a timer gone before it arrives moves no oven.
  {
    // Destroyed at the closing brace, before the next frame delivers the message. The sender
    // belongs to neither living oven, so both keep their state and nothing is counted as burned.
    RefPtr<AutoAppliance> gone(new AutoAppliance(ovenEntry("GONE").get()));
    postMessage(MSG_OVEN_BURNED, gone->getTimer());
  }
  frame();
  EXPECT_EQ(oven->state, AutoAppliance::READY);
  EXPECT_EQ(second->state, AutoAppliance::IDLE);
  EXPECT_EQ(counters().ovensBurned, 0);

  soundsPlayed();
  postMessage(MSG_OVEN_BURNED, Kitchen::instance());
  frame();
  EXPECT_EQ(oven->state, AutoAppliance::BURNED);
  EXPECT_EQ(second->state, AutoAppliance::BURNED);
  EXPECT_EQ(second->getCurrentAnimation(), 3);
  EXPECT_EQ(count(soundsPlayed(), "SOUND_OVEN_BURNS"), 2);
  EXPECT_EQ(counters().ovensBurned, 2);
  EXPECT_EQ(oven->getTimer()->getRemaining(), 0);
  runFor(BURN_MS);
  EXPECT_EQ(counters().ovensBurned, 2);

  // A message posted with no sender at all is the cheat's too.
  click(OVER_X, OVER_Y);
  // The click has just taken the first oven back to idle while the second is still burned; the
  // message makes both ready from wherever they stand.
  postMessage(MSG_OVEN_BAKED, nullptr);
  frame();
  EXPECT_EQ(oven->state, AutoAppliance::READY);
  EXPECT_EQ(second->state, AutoAppliance::READY);
}

// The game scene and the current player, for the hint a baked batch opens.
class AutoApplianceHintTest : public AutoApplianceTest {
protected:
  void SetUp() override {
    AutoApplianceTest::SetUp();
    // A fatal failure in a helper leaves just the helper; the macro checks for it and leaves SetUp
    // too, and GoogleTest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(hints.create());
  }
  void TearDown() override {
    hints.release();
    AutoApplianceTest::TearDown();
  }

  HintStage hints;
};

TEST_F(AutoApplianceHintTest, TheFirstBakedBatchExplainsItselfOnce) {
  const std::vector<HintCase> cases = {
      {"a career day", true, {105}, GameMode::Career, 1, true},
      {"already seen", true, {107}, GameMode::Career, 1, false},
      {"hints off", false, {}, GameMode::Career, 1, false},
      {"the tutorial's first day", true, {}, GameMode::Tutorial, 1, false},
  };
  for (const HintCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Closes what the case before opened, since the open dialogs are counted below.
    hints.gameScene->closeAllDialogs();
    oven->setOvenState(AutoAppliance::IDLE);
    hints.apply(c);
    postMessage(MSG_OVEN_BAKED, oven->getTimer());
    frame();
    EXPECT_EQ(oven->state, AutoAppliance::READY);
    ASSERT_EQ(hints.gameScene->getOpenDialogs().size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(hints.gameScene->getOpenDialogs()[0]->name,
                "DIALOG_BLOCKING_HINT");
    }
  }
}

} // namespace
