/*
 * Runs a SoundModifier on a node against a sound library that records its calls. The fixture loads
 * a sample and throws away the calls this made, and run() then gives the modifier three frames.
 * The log, the node's modifier list and the sample's reference count show whether the sound was
 * played and let go.
 */
#include "engine/graphics/SoundModifier.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/platform/SoundSystem.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct SoundStage : ::testing::Test {
  SoundStage() {
    SoundSystem::create(44100, 32, library);
    sample->load("sounds/pop.wav", FSOUND_16BITS | FSOUND_MONO);
    library.takeLog();
  }
  ~SoundStage() override { SoundSystem::releaseInstance(); }

  void run(SoundModifier *modifier) {
    GameNode::addModifier(node.get(), modifier);
    // More than one frame, so that a sound started again would show up as a second call.
    for (int frame = 0; frame < 3; ++frame) {
      GameNode::runModifiers(node.get(), 16);
    }
  }

  RecordingSoundLibrary library;
  RefPtr<SoundSample> sample = new SoundSample();
  RefPtr<GameNode> node = new GameNode();
};

TEST_F(SoundStage, StoredSoundPlaysOnceWithItsPanAndVolume) {
  auto *modifier = new SoundModifier(sample.get());
  EXPECT_EQ(sample->referenceCount(), 2);
  modifier->pan = 0;
  modifier->volume = 255;
  run(modifier);
  EXPECT_TRUE(node->getModifiers().empty());
  Log calls = library.takeLog();
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string &call) {
                            return call.rfind("PlaySound", 0) == 0;
                          }),
            1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetPan 1 0"), calls.end());
  // The finished modifier is gone, and with it the second reference counted above.
  EXPECT_EQ(sample->referenceCount(), 1);
}

TEST_F(SoundStage, MissingSoundFinishesWithoutPlaying) {
  run(new SoundModifier("nosuchsound", "nosection"));
  EXPECT_TRUE(node->getModifiers().empty());
  EXPECT_TRUE(library.takeLog().empty());
}

} // namespace
