/*
 * Drives a Register through pointer moves, clicks and frames, and checks its glow, its click
 * sound, the errand it queues and the coins it drops. Tests set the pointer in GameController and
 * then run frames, in which the register picks up the change. A click goes straight to onClick,
 * which plays the sample and queues a task in WorkerTaskManager. fadeGlow(true) holds the glow lit
 * and fadeGlow(false) lets it go out, even under the pointer. The recording sound library's log
 * tells whether a click was heard.
 */
#include "game/restaurant/Register.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/RegisterTask.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using day_test::EFFECT_FRAME_MS;
using day_test::EffectStage;

constexpr int32_t REGISTER_W = 40;
constexpr int32_t REGISTER_H = 30;
constexpr int32_t REGISTER_X = 100;
constexpr int32_t REGISTER_Y = 150;
// Inside the picture, which stands on its feet at the register's place.
constexpr int32_t OVER_X = 100;
constexpr int32_t OVER_Y = 140;
constexpr int32_t AWAY_X = 10;
constexpr int32_t AWAY_Y = 10;
constexpr int32_t FADE_MS = Register::GLOW_FADE_MILLISECONDS;

// The register on a stage with the hub, the task manager and a click sample
// that the recording library logs when it plays.
class RegisterTest : public ::testing::Test {
protected:
  void SetUp() override {
    click = new SoundSample;
    ASSERT_EQ(click->load("sounds/stir_soup_loop.wav",
                          FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED),
              SoundSystem::RESULT_OK);
    stage.resources.add("SECTION_SOUND", "SOUND_MOUSECLICK", click.get());
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "REGISTER",
        gui_test::filledSurface(REGISTER_W, REGISTER_H, 0xFF808080).get());
    // Two pixels larger each way than the register's picture, so when centred it reaches (42 - 40)
    // / 2 = 1 pixel past each side, the -1 expected as the glow's x.
    stage.resources.add(
        "SECTION_LUNCHROOMDEFAULT", "REGISTER_GLOW",
        gui_test::filledSurface(REGISTER_W + 2, REGISTER_H + 2, 0xFFFFFF00)
            .get());
    // The hub and the task manager have to exist before a test moves the pointer or clicks, since
    // both are reached through instance().
    GameController::create();
    WorkerTaskManager::create();
    cashRegister = new Register();
    cashRegister->setPositionAndDepth(REGISTER_X, REGISTER_Y, 0);
    cashRegister->setAnimation(0, 0, false);
    GameNode::appendChild(stage.root.get(), cashRegister.get());
    // Empties the log of what loading and building recorded, so clicksPlayed counts only what the
    // test itself causes.
    library.takeLog();
  }

  // Lets go of the register, in the scene and in the fixture, before the task manager and the hub
  // it works with.
  void TearDown() override {
    GameNode::releaseChildren(stage.root.get());
    cashRegister = nullptr;
    WorkerTaskManager::releaseInstance();
    GameController::releaseInstance();
  }

  void pointAt(int32_t x, int32_t y) {
    GameController::instance()->pointerX = x;
    GameController::instance()->pointerY = y;
  }

  // Frames until ms more have passed.
  void run(int32_t ms) { stage.runTo(stage.elapsed + ms); }

  int32_t glowAlpha() const { return cashRegister->glow->getAlpha(); }

  // Taking the log empties it, so the count covers the time since the last call: a second click
  // gives 1 again, not 2.
  size_t clicksPlayed() {
    std::vector<std::string> calls = library.takeLog();
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [](const std::string &call) {
          // Searching backwards from position 0 can match only at the start, so this is a prefix
          // test.
          return call.rfind("PlaySound", 0) == 0;
        }));
  }

  // The sound system outlives the stage's resources, which hold the sample.
  struct SoundScope {
    explicit SoundScope(RecordingSoundLibrary &library) {
      SoundSystem::create(44100, 32, library);
    }
    ~SoundScope() { SoundSystem::releaseInstance(); }
  };

  // Members are destroyed in reverse order: the register, the sample and the stage go first, then
  // the sound system, and last the library that the sound system calls.
  RecordingSoundLibrary library;
  SoundScope sound{library};
  EffectStage stage;
  RefPtr<SoundSample> click;
  RefPtr<Register> cashRegister;
};

TEST_F(RegisterTest, IsBuiltAsTheNamedRegisterWithAnUnlitGlow) {
  EXPECT_EQ(cashRegister->name, "OBJECT_REGISTER");
  EXPECT_EQ(cashRegister->getName(), "BASE");
  EXPECT_FALSE(cashRegister->isAppliance());
  EXPECT_EQ(day_test::spritesUnder(*cashRegister).back(),
            cashRegister->glow.get());
  EXPECT_EQ(cashRegister->glow->getX(), -1);
  EXPECT_EQ(cashRegister->glow->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
  EXPECT_EQ(glowAlpha(), 0);
}

TEST_F(RegisterTest, HoveringFadesTheGlowFromWhereItStands) {
  pointAt(OVER_X, OVER_Y);
  // The two runs bracket the end of the fade: five frames before the full time the glow is below
  // 255, five frames after it has arrived.
  run(FADE_MS - 5 * EFFECT_FRAME_MS);
  EXPECT_TRUE(cashRegister->hovered);
  EXPECT_LT(glowAlpha(), 255);
  run(10 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 255);

  // Leaving half-way through the fade-in turns back from the alpha reached
  // and still takes the whole time.
  pointAt(AWAY_X, AWAY_Y);
  run(FADE_MS / 2);
  pointAt(OVER_X, OVER_Y);
  run(EFFECT_FRAME_MS);
  int32_t turned = glowAlpha();
  EXPECT_GT(turned, 0);
  EXPECT_LT(turned, 255);
  pointAt(AWAY_X, AWAY_Y);
  run(FADE_MS - 5 * EFFECT_FRAME_MS);
  // This fade began at a partial alpha, yet near the end of the full time it is still above 0. A
  // fade of fixed speed would have covered the shorter way sooner.
  EXPECT_GT(glowAlpha(), 0);
  run(10 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 0);
  EXPECT_FALSE(cashRegister->hovered);
}

TEST_F(RegisterTest, AQueuedErrandHoldsTheGlowUntilFadedOff) {
  EXPECT_TRUE(cashRegister->onClick());
  EXPECT_EQ(clicksPlayed(), 1u);
  EXPECT_TRUE(cashRegister->taskQueued);
  EXPECT_EQ(WorkerTaskManager::instance()->getQueued().size(), 1u);
  // The click alone lights the glow. The three extra frames allow for a fade that starts or ends a
  // little after the exact time.
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 255);

  // The pointer passing over and away leaves the held glow lit.
  pointAt(OVER_X, OVER_Y);
  run(FADE_MS);
  pointAt(AWAY_X, AWAY_Y);
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 255);
  EXPECT_FALSE(cashRegister->hovered);

  // A second click sounds and is taken, but queues nothing more.
  EXPECT_TRUE(cashRegister->onClick());
  EXPECT_EQ(clicksPlayed(), 1u);
  EXPECT_EQ(WorkerTaskManager::instance()->getQueued().size(), 1u);

  // Released with the pointer away, the glow goes out.
  cashRegister->fadeGlow(false);
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 0);
  EXPECT_FALSE(cashRegister->taskQueued);
}

TEST_F(RegisterTest, AReleasedHoldUnderThePointerWaitsForTheNextVisit) {
  pointAt(OVER_X, OVER_Y);
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  ASSERT_TRUE(cashRegister->hovered);
  cashRegister->fadeGlow(true);
  // The glow follows the pointer's arrival, not its presence: after this release it goes out
  // although hovered stays true.
  cashRegister->fadeGlow(false);
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 0);
  EXPECT_TRUE(cashRegister->hovered);

  pointAt(AWAY_X, AWAY_Y);
  // These frames let the register see that the pointer has gone; without them the return would not
  // count as a new visit.
  run(3 * EFFECT_FRAME_MS);
  pointAt(OVER_X, OVER_Y);
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  EXPECT_EQ(glowAlpha(), 255);
}

// A refused click leaves no trace: no sound, no flag and no queued task.
TEST_F(RegisterTest, ABlockedClickIsNotTakenAndSilent) {
  cashRegister->blocked = true;
  EXPECT_FALSE(cashRegister->onClick());
  EXPECT_EQ(clicksPlayed(), 0u);
  EXPECT_FALSE(cashRegister->taskQueued);
  EXPECT_TRUE(WorkerTaskManager::instance()->getQueued().empty());
}

TEST_F(RegisterTest, ASuspendedRegisterNeitherHoversNorGlows) {
  cashRegister->suspended = true;
  pointAt(OVER_X, OVER_Y);
  run(FADE_MS + 3 * EFFECT_FRAME_MS);
  EXPECT_FALSE(cashRegister->hovered);
  EXPECT_EQ(glowAlpha(), 0);
}

TEST_F(RegisterTest, ThreeCoinsFallIntoTheDrawer120MsApart) {
  GameNode *glowNode = cashRegister->glow.get();
  cashRegister->spinCoin(3);
  std::vector<Sprite *> coins;
  for (Sprite *child : day_test::spritesUnder(*cashRegister)) {
    // The glow is also a sprite under the register, so it is skipped to leave only the coins.
    if (child != glowNode) {
      coins.push_back(child);
    }
  }
  ASSERT_EQ(coins.size(), 3u);
  for (Sprite *coin : coins) {
    EXPECT_EQ(coin->getX(), -19);
    EXPECT_EQ(coin->getY(), -175);
    EXPECT_EQ(coin->getFrameCount(), day_test::COIN_FRAMES);
  }
  // Each coin leaves its start 120 ms after the one before.
  std::vector<int32_t> leaves(coins.size(), -1);
  while (stage.elapsed < 1000) {
    stage.frame();
    for (size_t k = 0; k < coins.size(); ++k) {
      // Keeps the time of the first frame that finds the coin off its start height; -1 marks a
      // coin still waiting.
      if (leaves[k] < 0 && coins[k]->getY() != -175) {
        leaves[k] = stage.elapsed;
      }
    }
  }
  for (size_t k = 1; k < coins.size(); ++k) {
    // Departures are noticed only once a frame, so the gap is compared with 120 ms loosely, not
    // exactly.
    day_test::expectAround(leaves[k] - leaves[k - 1], 120);
  }
}

} // namespace
