#include "game/restaurant/BlenderAppliance.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "engine/platform/SoundSample.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/BlenderTask.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/Staff.h"
#include "tests/restaurant/ApplianceStage.h"
#include "tests/restaurant/HintStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using appliance_test::FRAME_MS;
using appliance_test::PICTURE_H;
using appliance_test::PICTURE_W;

constexpr int32_t BLENDER_X = 100;
constexpr int32_t BLENDER_Y = 150;
// Inside the picture, which stands on its feet at the blender's place, and
// clear of the buttons above it.
constexpr int32_t OVER_X = 100;
constexpr int32_t OVER_Y = 140;
constexpr int32_t AWAY_X = 10;
constexpr int32_t AWAY_Y = 10;
constexpr int32_t BUTTON_Y = -PICTURE_H - 40;
constexpr int32_t WORKING_FRAMES = 4;
constexpr int32_t BLEND_MS = BlenderAppliance::BLEND_MILLISECONDS;
constexpr int32_t BLENDER_HINT = 110;
constexpr int32_t FULL_VOLUME = 255;

constexpr const char *START = "SOUND_BLENDER_START";
constexpr const char *LOOP = "SOUND_BLENDER_LOOP";
constexpr const char *END = "SOUND_BLENDER_END";

// A staff member that notes the drinks handed to it and, in a record that
// outlives it, when it is destroyed.
struct StaffRecord {
  std::vector<std::string> received;
  bool destroyed = false;
};

class NotingStaff : public Staff {
public:
  explicit NotingStaff(std::shared_ptr<StaffRecord> record)
      : Staff(&DUMMY_NODE), record(std::move(record)) {}
  ~NotingStaff() override { record->destroyed = true; }
  void receiveProduct(const std::string &product) override {
    record->received.push_back(product);
  }
  std::shared_ptr<StaffRecord> record;
};

// Player files go to a fresh folder of their own.
class PlayerFolder {
public:
  PlayerFolder()
      : home(std::filesystem::temp_directory_path() /
             ("culinaro-blender-test-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  }
  ~PlayerFolder() {
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(home);
  }
  PlayerFolder(const PlayerFolder &) = delete;
  PlayerFolder &operator=(const PlayerFolder &) = delete;

private:
  std::filesystem::path home;
};

// A blender of BANANA and STRAWBERRY, BANANA first so that a blend of the
// other drink shows whether the blender makes what was ordered, built as
// the kitchen builds it; a worker, the current player and the game scene
// where blocking hints open.
class BlenderApplianceTest : public appliance_test::ApplianceStage {
protected:
  void SetUp() override {
    ApplianceStage::SetUp();
    addPicture("BLENDER", PICTURE_W, PICTURE_H);
    addPicture("BLENDER_GLOW", PICTURE_W + 2, PICTURE_H + 2);
    addPicture("BLENDER1_WORKING", PICTURE_W, PICTURE_H, WORKING_FRAMES);
    addPicture("BLENDER2_WORKING", PICTURE_W, PICTURE_H, WORKING_FRAMES);
    for (const char *sound : {START, LOOP, END}) {
      addSound(GAME_SOUNDS_SECTION, sound);
      learnHandle(sound);
    }
    for (const char *product : {"BANANA", "STRAWBERRY"}) {
      addButtonPicture(product);
    }

    ASSERT_NO_FATAL_FAILURE(hints.create());
    // Seen already: only the hint's own test sees it.
    hints.player->shownHints = {BLENDER_HINT};

    // After the player is chosen: loading a player selects its level anew.
    offerProducts({"BANANA", "STRAWBERRY"});
    blender = makeBlender();
    ASSERT_TRUE(blender);
    move(AWAY_X, AWAY_Y);
    staff = new NotingStaff(record);
    sound.library.takeLog();
  }

  void TearDown() override {
    tasks.clear();
    blender = nullptr;
    staff = nullptr;
    hints.release();
    ApplianceStage::TearDown();
  }

  RefPtr<BlenderAppliance> makeBlender() {
    RefPtr<BlenderAppliance> made(
        asKindOf<BlenderAppliance>(build(appliance_test::describeAppliance(
            "BLENDER", BlenderAppliance::CLASS_NAME, "BLENDER", 1000,
            {{"BANANA", -30, BUTTON_Y}, {"STRAWBERRY", 0, BUTTON_Y}}))));
    if (made) {
      made->setPositionAndDepth(BLENDER_X, BLENDER_Y, 0);
    }
    return made;
  }

  // A blending task of the product, given to the staff member (or to none)
  // and started, as the task manager and the worker do.
  void startBlend(const std::string &productName, Staff *carrier) {
    RefPtr<BlenderTask> task(
        new BlenderTask(blender.get(), blender->findProduct(productName)));
    if (carrier != nullptr) {
      carrier->assignTask(task.get());
      carrier->state = Staff::WORKING;
    }
    task->start();
    tasks.push_back(task);
  }

  // The sound calls since the last look: plays by resource name, marked
  // when they loop, and stops by channel.
  std::vector<std::string> soundCalls() {
    std::vector<std::string> calls;
    bool looping = false;
    for (const std::string &call : sound.library.takeLog()) {
      if (call.rfind("Sample_SetMode", 0) == 0) {
        looping = call.substr(call.rfind(' ') + 1) != "0x1";
      } else if (call.rfind("PlaySound", 0) == 0) {
        calls.push_back(handles[handleIn(call)] + (looping ? " looping" : ""));
      } else if (call.rfind("StopSound", 0) == 0) {
        calls.push_back("stop " + call.substr(call.rfind(' ') + 1));
      }
    }
    return calls;
  }
  // Dropped by the kitchen and taken off the floor by the frame's removal
  // walk.
  void destroyBlender() {
    blender->setRemoveRequested(true);
    Kitchen::instance()->clear();
    blender = nullptr;
    frame();
  }
  static std::string stop(int32_t channel) {
    return "stop " + std::to_string(channel);
  }

  Surface *picture(const std::string &name) const {
    return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
  }

  PlayerFolder folder;
  HintStage hints;
  RefPtr<BlenderAppliance> blender;
  std::shared_ptr<StaffRecord> record = std::make_shared<StaffRecord>();
  RefPtr<NotingStaff> staff;
  std::vector<RefPtr<BlenderTask>> tasks;

private:
  // "PlaySound <channel> <sample>"
  static std::string handleIn(const std::string &call) {
    size_t start = call.find(' ', call.find(' ') + 1) + 1;
    return call.substr(start, call.find(' ', start) - start);
  }
  // The recording library's name of the sample, from one play of it.
  void learnHandle(const std::string &name) {
    sound.library.takeLog();
    findLoaded<SoundSample>(name, GAME_SOUNDS_SECTION)
        ->play(FULL_VOLUME, SoundSample::CENTRE_PAN, false);
    handles[handleIn(sound.library.takeLog().back())] = name;
  }

  std::map<std::string, std::string> handles;
};

TEST_F(BlenderApplianceTest, TwoTasksBlendBackToBackWithTheirSounds) {
  startBlend("STRAWBERRY", staff.get());
  startBlend("BANANA", staff.get());
  EXPECT_EQ(blender->worker, staff.get());
  EXPECT_EQ(blender->pendingBlends,
            (std::deque<std::string>{"STRAWBERRY", "BANANA"}));
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);

  // The first blend starts in the next frame.
  frame();
  EXPECT_EQ(blender->state, BlenderAppliance::BLENDING);
  EXPECT_EQ(blender->timeLeft, BLEND_MS);
  int32_t firstLoop = blender->loopChannel;
  ASSERT_NE(firstLoop, SoundSample::NO_CHANNEL);
  EXPECT_EQ(soundCalls(),
            (std::vector<std::string>{START, std::string(LOOP) + " looping"}));
  frame(BLEND_MS - 1);
  EXPECT_EQ(blender->state, BlenderAppliance::BLENDING);
  EXPECT_TRUE(record->received.empty());
  EXPECT_TRUE(soundCalls().empty());

  // The frame that counts the 3000th millisecond hands the drink over and
  // starts the next blend.
  frame(1);
  EXPECT_EQ(record->received, std::vector<std::string>{"STRAWBERRY"});
  EXPECT_EQ(soundCalls(),
            (std::vector<std::string>{stop(firstLoop), END, START,
                                      std::string(LOOP) + " looping"}));
  EXPECT_EQ(blender->state, BlenderAppliance::BLENDING);
  EXPECT_EQ(blender->timeLeft, BLEND_MS);
  int32_t secondLoop = blender->loopChannel;
  EXPECT_NE(secondLoop, SoundSample::NO_CHANNEL);
  EXPECT_NE(secondLoop, firstLoop);

  frame(BLEND_MS);
  EXPECT_EQ(record->received,
            (std::vector<std::string>{"STRAWBERRY", "BANANA"}));
  EXPECT_EQ(soundCalls(), (std::vector<std::string>{stop(secondLoop), END}));
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
  EXPECT_EQ(blender->getCurrentAnimation(), BlenderAppliance::STILL_ANIMATION);
  EXPECT_EQ(blender->loopChannel, SoundSample::NO_CHANNEL);
  EXPECT_TRUE(blender->pendingBlends.empty());

  // The tasks end without touching the blender.
  for (const RefPtr<BlenderTask> &task : tasks) {
    task->finish();
    EXPECT_TRUE(task->done);
  }
  runFor(BLEND_MS);
  EXPECT_EQ(record->received.size(), 2u);
  EXPECT_TRUE(soundCalls().empty());
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
}

TEST_F(BlenderApplianceTest, ABlendEndsInTheFrameThatCountsItsTime) {
  startBlend("STRAWBERRY", staff.get());
  frame();
  frame(BLEND_MS - 50);
  EXPECT_EQ(blender->timeLeft, 50);
  EXPECT_EQ(blender->state, BlenderAppliance::BLENDING);

  // 100 ms at 2950 ends the blend 50 ms over.
  frame(100);
  EXPECT_EQ(blender->timeLeft, -50);
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
  EXPECT_EQ(record->received.size(), 1u);

  // The next one counts its 3000 ms afresh.
  startBlend("STRAWBERRY", staff.get());
  frame();
  EXPECT_EQ(blender->timeLeft, BLEND_MS);
  frame(BLEND_MS - 1);
  EXPECT_EQ(blender->state, BlenderAppliance::BLENDING);
  frame(1);
  EXPECT_EQ(blender->timeLeft, 0);
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
  EXPECT_EQ(record->received.size(), 2u);
}

// The drink and the working picture follow what was ordered, not the
// blender's first product.
TEST_F(BlenderApplianceTest, TheOrderedDrinkIsMadeAndShown) {
  ASSERT_EQ(blender->firstProductName(), "BANANA");
  struct DrinkCase {
    const char *ordered;
    int32_t animation;
    const char *picture;
  };
  const DrinkCase cases[] = {
      {"STRAWBERRY", BlenderAppliance::OTHER_ANIMATION, "BLENDER2_WORKING"},
      {"BANANA", BlenderAppliance::BANANA_ANIMATION, "BLENDER1_WORKING"},
  };
  for (const DrinkCase &drink : cases) {
    SCOPED_TRACE(drink.ordered);
    record->received.clear();
    startBlend(drink.ordered, staff.get());
    frame();
    EXPECT_EQ(blender->getCurrentAnimation(), drink.animation);
    EXPECT_EQ(blender->getImage(), picture(drink.picture));
    // The working strip plays on through the blend.
    runFor(BLEND_MS / 2);
    EXPECT_EQ(blender->getImage(), picture(drink.picture));
    EXPECT_NE(appliance_test::shownFrame(*blender), 0);
    runFor(BLEND_MS / 2);
    EXPECT_EQ(record->received, std::vector<std::string>{drink.ordered});
    EXPECT_EQ(blender->getCurrentAnimation(),
              BlenderAppliance::STILL_ANIMATION);
    EXPECT_EQ(blender->getImage(), picture("BLENDER"));
  }
}

TEST_F(BlenderApplianceTest, TheGlowFollowsThePointerAlone) {
  Sprite *glow = blender->glowSprite.get();
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->getParent(), blender.get());
  EXPECT_EQ(glow->getNextSibling(), nullptr);
  EXPECT_EQ(glow->getImage(), picture("BLENDER_GLOW"));
  EXPECT_EQ(glow->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
  EXPECT_EQ(glow->getAlpha(), 0);
  runFor(10 * FRAME_MS);
  EXPECT_FALSE(blender->glowing);
  EXPECT_EQ(glow->getAlpha(), 0);

  // Lit from the first frame over it: up in 500 ms, held 200 ms, down in
  // 500 ms, and over again at once.
  move(OVER_X, OVER_Y);
  EXPECT_TRUE(blender->glowing);
  runFor(250);
  EXPECT_GT(glow->getAlpha(), 0);
  EXPECT_LT(glow->getAlpha(), 255);
  runFor(350);
  EXPECT_EQ(glow->getAlpha(), 255);
  runFor(550);
  EXPECT_LT(glow->getAlpha(), 255);
  runFor(100);
  EXPECT_LT(glow->getAlpha(), 80);
  runFor(300);
  EXPECT_GT(glow->getAlpha(), 80);

  // Off the blender it goes out at once; blending changes nothing of it.
  move(AWAY_X, AWAY_Y);
  EXPECT_FALSE(blender->glowing);
  EXPECT_EQ(glow->getAlpha(), 0);
  EXPECT_TRUE(glow->getModifiers().empty());
  startBlend("BANANA", staff.get());
  frame();
  ASSERT_EQ(blender->state, BlenderAppliance::BLENDING);
  EXPECT_FALSE(blender->glowing);
  move(OVER_X, OVER_Y);
  EXPECT_TRUE(blender->glowing);
  ASSERT_EQ(glow->getModifiers().size(), 1u);
  EXPECT_TRUE(
      isKindOf(glow->getModifiers()[0].get(), &AlphaPulseModifier::typeRecord));
  runFor(250);
  EXPECT_GT(glow->getAlpha(), 0);
  move(AWAY_X, AWAY_Y);
  EXPECT_EQ(glow->getAlpha(), 0);
  runFor(BLEND_MS);
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
  EXPECT_EQ(glow->getAlpha(), 0);
}

TEST_F(BlenderApplianceTest, ABlenderDestroyedMidBlendStopsItsLoop) {
  startBlend("BANANA", staff.get());
  runFor(BLEND_MS / 2);
  int32_t loop = blender->loopChannel;
  ASSERT_NE(loop, SoundSample::NO_CHANNEL);
  soundCalls();
  destroyBlender();
  EXPECT_EQ(soundCalls(), std::vector<std::string>{stop(loop)});
}

// The blender holds the worker it was given, so a drink finished after he
// has gone reaches him and nothing released; with no worker recorded the
// drink goes to no one.
TEST_F(BlenderApplianceTest, TheWorkerIsHeldUntilTheDrinkIsHandedOver) {
  startBlend("STRAWBERRY", staff.get());
  staff = nullptr;
  runFor(BLEND_MS / 2);
  EXPECT_FALSE(record->destroyed);
  runFor(BLEND_MS / 2 + FRAME_MS);
  EXPECT_EQ(record->received, std::vector<std::string>{"STRAWBERRY"});
  EXPECT_FALSE(record->destroyed);
  tasks.clear();
  destroyBlender();
  EXPECT_TRUE(record->destroyed);

  blender = makeBlender();
  ASSERT_TRUE(blender);
  startBlend("BANANA", nullptr);
  EXPECT_FALSE(blender->worker);
  runFor(BLEND_MS + FRAME_MS);
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
  EXPECT_TRUE(blender->pendingBlends.empty());
  std::vector<std::string> calls = soundCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), END);
}

// The stop message silences the blend under way; as it stays pending, it
// starts again from the beginning and is handed over once.
TEST_F(BlenderApplianceTest, TheStopMessageRestartsTheBlendUnderWay) {
  startBlend("STRAWBERRY", staff.get());
  runFor(BLEND_MS / 2);
  int32_t loop = blender->loopChannel;
  soundCalls();
  postMessage(MSG_BLENDER_STOP, nullptr);
  frame();
  frame();
  EXPECT_EQ(soundCalls(),
            (std::vector<std::string>{stop(loop), START,
                                      std::string(LOOP) + " looping"}));
  EXPECT_EQ(blender->state, BlenderAppliance::BLENDING);
  EXPECT_GE(blender->timeLeft, BLEND_MS - FRAME_MS);
  EXPECT_TRUE(record->received.empty());
  runFor(BLEND_MS);
  EXPECT_EQ(record->received, std::vector<std::string>{"STRAWBERRY"});
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
}

// Hint 110 explains the blender once, while the player has hints on,
// outside the tutorial's first day.
TEST_F(BlenderApplianceTest, TheFirstBlendShowsItsHintOnce) {
  for (const HintCase &hint : oneTimeHintCases(BLENDER_HINT, {})) {
    SCOPED_TRACE(hint.what);
    hints.gameScene->closeAllDialogs();
    hints.apply(hint);
    startBlend("BANANA", staff.get());
    frame();
    ASSERT_EQ(blender->state, BlenderAppliance::BLENDING);
    ASSERT_EQ(hints.gameScene->getOpenDialogs().size(), hint.opens ? 1u : 0u);
    if (hint.opens) {
      EXPECT_EQ(hints.gameScene->getOpenDialogs()[0]->name,
                "DIALOG_BLOCKING_HINT");
    }
    runFor(BLEND_MS + FRAME_MS);
    ASSERT_EQ(blender->state, BlenderAppliance::IDLE);
  }
}

// The kitchen makes it through the class registry by the entry's type name.
TEST_F(BlenderApplianceTest, TheRegistryMakesAnIdleBlender) {
  EXPECT_TRUE(ClassRegistry::instance().isRegistered("BlenderAppliance"));
  EXPECT_EQ(blender->getTypeRecord(), &BlenderAppliance::typeRecord);
  EXPECT_EQ(BlenderAppliance::typeRecord.parent, &Appliance::typeRecord);
  EXPECT_TRUE(blender->isBlender());
  EXPECT_FALSE(blender->isManual());
  EXPECT_FALSE(blender->isAlwaysReady());
  EXPECT_FALSE(blender->isAuto());
  EXPECT_EQ(blender->getName(), "BLENDER");
  EXPECT_EQ(blender->productNames(),
            (std::vector<std::string>{"BANANA", "STRAWBERRY"}));
  EXPECT_EQ(blender->state, BlenderAppliance::IDLE);
  EXPECT_EQ(blender->getCurrentAnimation(), BlenderAppliance::STILL_ANIMATION);
  EXPECT_EQ(blender->getImage(), picture("BLENDER"));
  EXPECT_EQ(blender->loopSample.get(),
            findLoaded<SoundSample>(LOOP, GAME_SOUNDS_SECTION));
  EXPECT_EQ(blender->loopChannel, SoundSample::NO_CHANNEL);
  EXPECT_TRUE(blender->pendingBlends.empty());
  EXPECT_FALSE(blender->worker);
}

} // namespace
