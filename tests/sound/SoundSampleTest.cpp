/*
 * Checks the library calls that a sound sample makes when it loads, plays and is destroyed. A
 * sound system is created over a recording library that writes each call down as text, and tests
 * compare that log with the expected one. The log is emptied after the setup steps, so a
 * comparison covers only the action under test. Switches on the recording library make start-up,
 * loading or finding a channel fail.
 */
#include "engine/platform/SoundSample.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/SoundSystem.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr unsigned int SAMPLE_MODE =
    FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;

// A sound system over a recording library of its own, for one scope.
struct RecordedSoundSystem {
  // The list holds the answers to successive tries to start the library; two false ones leave the
  // game without sound. The default empty list lets it start.
  explicit RecordedSoundSystem(std::deque<bool> initResults = {}) {
    library.initResults = std::move(initResults);
    SoundSystem::create(44100, 32, library);
    library.takeLog();
  }
  // Runs before the library member is destroyed, which matters because shutting down still makes
  // calls on it.
  ~RecordedSoundSystem() { SoundSystem::releaseInstance(); }

  // The volume is set on the sample itself and later scales the one passed to play. The load call
  // is dropped from the log.
  RefPtr<SoundSample> loadedSample(uint8_t volume) {
    RefPtr<SoundSample> sample(new SoundSample);
    sample->volume = volume;
    EXPECT_EQ(sample->load("sounds/click.wav", SAMPLE_MODE),
              SoundSystem::RESULT_OK);
    library.takeLog();
    return sample;
  }

  RecordingSoundLibrary library;
};

TEST(SoundSample, PlayTable) {
  struct Case {
    const char *name;
    uint8_t sampleVolume;
    int32_t volume;
    int32_t pan;
    bool loop;
    Log calls;
  };
  // After clamping, a sound at full volume and centre needs a single call. Any other is started
  // paused, given its volume and pan, and then released, so it is never heard with the wrong
  // settings. The sample's own volume scales the requested one: 100 * 128 / 255 is cut to 50. The
  // last case clamps 256 to 255 before choosing, and so takes the short way.
  const Case cases[] = {
      {"full volume, centred",
       255,
       255,
       128,
       false,
       {"Sample_SetMode sample1 0x1", "PlaySound -1 sample1"}},
      {"scaled by the sample's volume",
       100,
       128,
       128,
       false,
       {"Sample_SetMode sample1 0x1", "PlaySoundEx -1 sample1 nodsp paused",
        "SetVolume 1 50", "SetPan 1 128", "SetPaused 1 false"}},
      {"looping, hard left",
       255,
       255,
       0,
       true,
       {"Sample_SetMode sample1 0x2", "PlaySoundEx -1 sample1 nodsp paused",
        "SetVolume 1 255", "SetPan 1 0", "SetPaused 1 false"}},
      {"too loud and too far right",
       255,
       300,
       999,
       false,
       {"Sample_SetMode sample1 0x1", "PlaySoundEx -1 sample1 nodsp paused",
        "SetVolume 1 255", "SetPan 1 255", "SetPaused 1 false"}},
      {"too loud, centred",
       255,
       256,
       128,
       false,
       {"Sample_SetMode sample1 0x1", "PlaySound -1 sample1"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A new library for each case restarts the numbering, so the sample is sample1 and the channel
    // 1 throughout. The sample is declared after it and therefore released first.
    RecordedSoundSystem sound;
    RefPtr<SoundSample> sample = sound.loadedSample(c.sampleVolume);
    EXPECT_EQ(sample->play(c.volume, c.pan, c.loop), 1);
    EXPECT_EQ(sample->channel, 1);
    EXPECT_EQ(sound.library.takeLog(), c.calls);
  }
}

TEST(SoundSample, LoadsByNameInTheResourcesMode) {
  RecordedSoundSystem sound;
  RefPtr<SoundSample> sample(new SoundSample);
  EXPECT_EQ(sample->load("sounds/click.wav", SAMPLE_MODE),
            SoundSystem::RESULT_OK);
  EXPECT_EQ(sound.library.takeLog(),
            (Log{"Sample_Load -1 sounds/click.wav 0x130 0 0"}));
  EXPECT_EQ(sample->fileName, "sounds/click.wav");
}

TEST(SoundSample, WithoutAChannelNothingIsSetOnIt) {
  RecordedSoundSystem sound;
  RefPtr<SoundSample> sample = sound.loadedSample(255);
  sound.library.channelsFree = false;
  // Volume 100 and pan 50 choose the longer way, the one with settings to leave out when no
  // channel was given.
  EXPECT_EQ(sample->play(100, 50, false), SoundSample::NO_CHANNEL);
  EXPECT_EQ(sound.library.takeLog(),
            (Log{"Sample_SetMode sample1 0x1",
                 "PlaySoundEx -1 sample1 nodsp paused"}));
}

TEST(SoundSample, ASampleThatDidNotLoadPlaysNothing) {
  RecordedSoundSystem sound;
  sound.library.samplesLoad = false;
  RefPtr<SoundSample> sample(new SoundSample);
  EXPECT_EQ(sample->load("sounds/broken.wav", SAMPLE_MODE),
            SoundSystem::RESULT_FAILED);
  sound.library.takeLog();
  EXPECT_EQ(sample->play(255, 128, false), SoundSample::NO_CHANNEL);
  EXPECT_EQ(sample->channel, SoundSample::NO_CHANNEL);
  // Drops the last reference. As no sample was loaded, there is nothing to stop or free and the
  // log stays empty.
  sample.reset();
  EXPECT_EQ(sound.library.takeLog(), Log{});
}

TEST(SoundSample, WithoutSoundEverythingSucceedsSilently) {
  RecordedSoundSystem silent({false, false});
  RefPtr<SoundSample> sample(new SoundSample);
  // Loading reports success although nothing is loaded, so a missing sound device does not look
  // like a missing file. No library call is made at all.
  EXPECT_EQ(sample->load("sounds/click.wav", SAMPLE_MODE),
            SoundSystem::RESULT_OK);
  EXPECT_EQ(sample->play(255, 128, false), SoundSample::NO_CHANNEL);
  sample.reset();
  EXPECT_EQ(silent.library.takeLog(), Log{});
}

TEST(SoundSample, TheChannelStopsBeforeTheSampleIsFreed) {
  RecordedSoundSystem sound;
  RefPtr<SoundSample> sample = sound.loadedSample(255);
  // A looping sound would not end by itself, so its channel is still busy when the sample goes
  // away and must stop reading it first.
  ASSERT_EQ(sample->play(255, 128, true), 1);
  sound.library.takeLog();
  sample.reset();
  EXPECT_EQ(sound.library.takeLog(),
            (Log{"StopSound 1", "Sample_Free sample1"}));
}

} // namespace
