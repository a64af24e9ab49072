/*
 * Drives the sound system over a recording library and compares the calls it makes, update by
 * update, with expected logs. Music lives in two slots: slotA holds what is playing, and a
 * cross-fade opens the next piece silently in slotB. Updates then lower the one and raise the
 * other, and at the end the incoming music moves to slotA. The system is a single shared instance,
 * so each test creates it over its own library and releases it afterwards.
 */
#include "engine/platform/SoundSystem.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr int RATE = 44100;
constexpr int CHANNELS = 32;
constexpr unsigned int MUSIC_MODE =
    FSOUND_LOOP_NORMAL | FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;
// The update numbers in the fade tests follow from this step: a time of t ms has run out at the
// first update whose number times 16 reaches t.
constexpr uint32_t FRAME_MS = 16;

bool contains(const Log &log, const std::string &call) {
  return std::find(log.begin(), log.end(), call) != log.end();
}

TEST(SoundSystemStart, ChecksTheVersionAndRetriesOnceWithAnotherOutput) {
  struct Case {
    const char *name;
    float version;
    std::deque<bool> initResults;
    Log calls;
    bool available;
  };
  // The retry differs from the first start only by the change of output before the second try; a
  // third try is never made.
  const Log first = {"GetVersion", "SetHWND null", "Init 44100 32 4"};
  const Log retried = {"GetVersion", "SetHWND null", "Init 44100 32 4",
                       "SetOutput 2", "Init 44100 32 4"};
  const Case cases[] = {
      {"too old", 3.74f, {}, {"GetVersion"}, false},
      {"first start", 3.75f, {true}, first, true},
      {"second start", 3.75f, {false, true}, retried, true},
      {"no start", 3.75f, {false, false}, retried, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSoundLibrary library;
    library.version = c.version;
    library.initResults = c.initResults;
    SoundSystem::create(RATE, CHANNELS, library);
    // The instance exists even when the start failed, so callers need no null check and learn of
    // the failure from the return values.
    ASSERT_NE(SoundSystem::instance(), nullptr) << "made in every case";
    EXPECT_EQ(library.takeLog(), c.calls);
    EXPECT_EQ(soundAvailable.load(), c.available);
    EXPECT_EQ(SoundSystem::holdsOutputDevice(), c.available);

    SoundSystem &system = *SoundSystem::instance();
    EXPECT_EQ(system.openMusic(system.slotA, "music/menu.ogg", MUSIC_MODE),
              c.available);
    SoundSystem::releaseInstance();
    EXPECT_FALSE(soundAvailable.load());
  }
}

class SoundSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    SoundSystem::create(RATE, CHANNELS, library);
    system = SoundSystem::instance();
    // Leaves only the calls made by the test itself in the log.
    library.takeLog();
  }
  void TearDown() override { SoundSystem::releaseInstance(); }

  // The calls of each update in turn.
  std::vector<Log> run(int updates) {
    // Entry 0 belongs to the first update, so update n is found at index n - 1.
    std::vector<Log> logs;
    for (int i = 0; i < updates; ++i) {
      system->update(FRAME_MS);
      logs.push_back(library.takeLog());
    }
    return logs;
  }

  // Afterwards stream1 plays on channel 1 from slotA, which the expected logs rely on.
  void playMenuMusic() {
    ASSERT_TRUE(system->openMusic(system->slotA, "music/menu.ogg", MUSIC_MODE));
    library.takeLog();
  }

  RecordingSoundLibrary library;
  SoundSystem *system = nullptr;
};

TEST_F(SoundSystemTest, OpeningMusicPlaysItAtItsVolume) {
  system->setMusicVolume(200);
  library.takeLog();
  EXPECT_TRUE(system->openMusic(system->slotA, "music/menu.ogg", MUSIC_MODE));
  // The recording library gives each play a new channel number, so the first number in the volume
  // calls counts the plays so far, while the stream number counts the opened files.
  EXPECT_EQ(library.takeLog(),
            (Log{"Stream_Open music/menu.ogg 0x132 0 0",
                 "Stream_Play -1 stream1", "SetVolumeAbsolute 1 200"}));
  // The same name plays the open stream again.
  EXPECT_TRUE(system->openMusic(system->slotA, "music/menu.ogg", MUSIC_MODE));
  EXPECT_EQ(library.takeLog(),
            (Log{"Stream_Play -1 stream1", "SetVolumeAbsolute 2 200"}));
  // Another name closes it first.
  EXPECT_TRUE(system->openMusic(system->slotA, "music/game.ogg", MUSIC_MODE));
  EXPECT_EQ(library.takeLog(),
            (Log{"Stream_Stop stream1", "Stream_Close stream1",
                 "Stream_Open music/game.ogg 0x132 0 0",
                 "Stream_Play -1 stream2", "SetVolumeAbsolute 3 200"}));

  // A failed open must leave the slot empty, without the name of a file that is not there.
  library.streamsOpen = false;
  EXPECT_FALSE(system->openMusic(system->slotB, "music/none.ogg", MUSIC_MODE));
  EXPECT_EQ(system->slotB.stream, nullptr);
  EXPECT_EQ(system->slotB.fileName, "");
}

// Fade-out 1000 ms, delay 600 ms, fade-in 100 ms, in frames of 16 ms.
TEST_F(SoundSystemTest, CrossFadeTimeline) {
  playMenuMusic();
  system->crossfadeMusic(1.0f, 100, "music/game.ogg", 600, MUSIC_MODE, 1000);
  // The incoming stream starts at volume 0 right away and runs unheard during the delay, which is
  // why it is set back to its beginning later.
  EXPECT_EQ(library.takeLog(),
            (Log{"Stream_Open music/game.ogg 0x132 0 0",
                 "Stream_Play -1 stream2", "SetVolumeAbsolute 2 0"}));
  // The gain moves per millisecond: from 1 to 0 in 1000 ms.
  EXPECT_FLOAT_EQ(system->slotA.gainStep, 0.001f);

  std::vector<Log> updates = run(70);
  auto at = [&](int update) {
    return updates[static_cast<size_t>(update - 1)];
  };
  // One step leaves a gain of 0.984, and 0.984 * 255 = 250.92 is cut to 250.
  EXPECT_EQ(at(1), (Log{"SetVolumeAbsolute 1 250"}));
  EXPECT_EQ(at(37), (Log{"SetVolumeAbsolute 1 104"}));
  // 38 * 16 = 608 ms is the first time past the delay of 600.
  EXPECT_EQ(at(38),
            (Log{"SetVolumeAbsolute 1 99", "Stream_SetPosition stream2 0"}))
      << "restarted once the delay runs out, its gain not yet moving";
  // The fade-in takes its first step: 16 of 100 ms gives 0.16 * 255 = 40.8, cut to 40.
  EXPECT_EQ(at(39), (Log{"SetVolumeAbsolute 1 95", "SetVolumeAbsolute 2 40"}));
  // The seventh step would reach 112 of 100 ms; the gain stops at its target, and from the next
  // update on this slot makes no more calls.
  EXPECT_EQ(at(45), (Log{"SetVolumeAbsolute 1 71", "SetVolumeAbsolute 2 255"}));
  EXPECT_EQ(at(46), (Log{"SetVolumeAbsolute 1 67"}));
  // 63 * 16 = 1008 ms passes the fade-out time. The old stream is closed in the same update that
  // silences it.
  EXPECT_EQ(at(63), (Log{"SetVolumeAbsolute 1 0", "Stream_Stop stream1",
                         "Stream_Close stream1"}));
  for (int update = 64; update <= 70; ++update) {
    EXPECT_EQ(at(update), Log{}) << "update " << update;
  }
  int restarts = 0;
  for (const Log &log : updates) {
    restarts += contains(log, "Stream_SetPosition stream2 0");
  }
  EXPECT_EQ(restarts, 1);

  EXPECT_FALSE(system->crossfading);
  // The incoming stream has changed slots without being reopened or restarted.
  EXPECT_EQ(system->slotA.fileName, "music/game.ogg");
  EXPECT_EQ(system->slotA.currentGain, 1.0f);
  EXPECT_EQ(system->slotB.stream, nullptr);
}

TEST_F(SoundSystemTest, IncomingMusicRestartsWhenItsDelayReachesZeroOrBelow) {
  struct Case {
    int32_t delay;
    // 0: never restarted.
    int restartUpdate;
  };
  // In frames of 16 ms.
  for (const Case &c :
       {Case{600, 38}, Case{32, 2}, Case{16, 1}, Case{10, 1}, Case{0, 0}}) {
    SCOPED_TRACE("delay " + std::to_string(c.delay));
    // Clears what the last case left, so that the same file name is opened anew and not taken for
    // music already coming in.
    system->stopMusic();
    system->crossfading = false;
    library.takeLog();
    system->crossfadeMusic(1.0f, 100, "music/game.ogg", c.delay, MUSIC_MODE,
                           1000);
    ASSERT_EQ(library.takeLog().front(),
              "Stream_Open music/game.ogg 0x132 0 0");
    std::vector<Log> updates = run(40);
    int restartedAt = 0;
    int fadeStartedAt = 0;
    for (size_t i = 0; i < updates.size(); ++i) {
      for (const std::string &call : updates[i]) {
        // Searching backwards from position 0 matches only at the start, so this tests for a
        // prefix.
        if (call.rfind("Stream_SetPosition", 0) == 0 && restartedAt == 0) {
          restartedAt = static_cast<int>(i) + 1;
        }
        // slotA is empty here and the call that sets volume 0 was taken from the log before, so
        // the first volume call marks the start of the fade-in. With delay 0 that is update 1,
        // with no restart.
        if (call.rfind("SetVolumeAbsolute", 0) == 0 && fadeStartedAt == 0) {
          fadeStartedAt = static_cast<int>(i) + 1;
        }
      }
    }
    EXPECT_EQ(restartedAt, c.restartUpdate);
    EXPECT_EQ(fadeStartedAt, c.restartUpdate + 1)
        << "the fade-in begins in the update after the restart";
  }
}

TEST_F(SoundSystemTest, ANewCrossFadeEndsTheOneUnderWay) {
  playMenuMusic();
  system->crossfadeMusic(1.0f, 100, "music/game.ogg", 600, MUSIC_MODE, 1000);
  run(5);
  library.takeLog();

  // Asking again for the music in slotB must not restart its fade, as a caller may repeat the
  // request.
  system->crossfadeMusic(1.0f, 100, "music/game.ogg", 600, MUSIC_MODE, 1000);
  EXPECT_EQ(library.takeLog(), Log{}) << "that music is already coming in";

  // Only two slots exist, so the oldest music is cut off at once, the half-arrived one moves to
  // slotA to fade out, and the new one takes slotB.
  system->crossfadeMusic(1.0f, 100, "music/map.ogg", 600, MUSIC_MODE, 1000);
  EXPECT_EQ(library.takeLog(),
            (Log{"Stream_Stop stream1", "Stream_Close stream1",
                 "Stream_Open music/map.ogg 0x132 0 0",
                 "Stream_Play -1 stream3", "SetVolumeAbsolute 3 0"}));
  EXPECT_EQ(system->slotA.fileName, "music/game.ogg");
  EXPECT_FLOAT_EQ(system->slotA.targetGain, 0.0f);
  EXPECT_EQ(system->slotB.fileName, "music/map.ogg");
}

TEST_F(SoundSystemTest, CrossFadeToMusicThatCannotOpenFadesToSilence) {
  playMenuMusic();
  library.streamsOpen = false;
  // The fade-out takes 160 ms, or 10 updates. The silent stream is kept until the missing music's
  // own time is over: 38 updates of delay and 7 of fade-in make 45, the last entry.
  system->crossfadeMusic(1.0f, 100, "music/missing.ogg", 600, MUSIC_MODE, 160);
  std::vector<Log> updates = run(45);
  EXPECT_EQ(updates[9], (Log{"SetVolumeAbsolute 1 0"}));
  EXPECT_EQ(updates[43], Log{});
  EXPECT_EQ(updates[44], (Log{"Stream_Stop stream1", "Stream_Close stream1"}))
      << "once the empty slot's fade has run its course";
  EXPECT_FALSE(system->crossfading);
  EXPECT_EQ(system->slotA.stream, nullptr);
  EXPECT_EQ(system->slotB.stream, nullptr);
}

TEST_F(SoundSystemTest, MutedFadesMoveTheirGainsSilently) {
  playMenuMusic();
  system->fadeSlot(system->slotA, 0.0f, 1000);
  system->mute();
  EXPECT_EQ(library.takeLog(),
            (Log{"SetSFXMasterVolume 0", "SetVolumeAbsolute 1 0"}));
  // The fade goes on in time while muted but makes no volume calls, which would make the music
  // audible again. Ten updates take 160 of 1000 ms, leaving 0.84.
  EXPECT_EQ(run(10), std::vector<Log>(10));
  EXPECT_NEAR(system->slotA.currentGain, 0.84f, 1e-5f);

  system->setSoundVolume(100);
  EXPECT_EQ(library.takeLog(), Log{}) << "kept for unmuting";
  system->unmute();
  // Unmuting uses the values reached or set meanwhile: the effects volume of 100, and 0.84 * 255 =
  // 214.2, cut to 214, for the music.
  EXPECT_EQ(library.takeLog(),
            (Log{"SetSFXMasterVolume 100", "SetVolumeAbsolute 1 214",
                 "SetVolumeAbsolute 1 214"}));
}

TEST_F(SoundSystemTest, VolumesOutsideTheByteAreClamped) {
  playMenuMusic();
  struct Case {
    int32_t volume;
    const char *music;
    const char *sound;
  };
  // Kept in a byte without clamping, 300 would become 44, 256 would become silence and -4 nearly
  // full volume.
  for (const Case &c :
       {Case{300, "SetVolumeAbsolute 1 255", "SetSFXMasterVolume 255"},
        Case{256, "SetVolumeAbsolute 1 255", "SetSFXMasterVolume 255"},
        Case{-4, "SetVolumeAbsolute 1 0", "SetSFXMasterVolume 0"},
        Case{85, "SetVolumeAbsolute 1 85", "SetSFXMasterVolume 85"}}) {
    SCOPED_TRACE(c.volume);
    system->setMusicVolume(c.volume);
    system->setSoundVolume(c.volume);
    EXPECT_EQ(library.takeLog(), (Log{c.music, c.sound}));
  }
}

TEST_F(SoundSystemTest, ShutdownStopsEverythingBeforeClosing) {
  playMenuMusic();
  // TearDown releases again, so a release without an instance must do nothing. The stream is
  // stopped and closed before the library, because its handle belongs to the library.
  SoundSystem::releaseInstance();
  EXPECT_EQ(library.takeLog(), (Log{"StopSound -2", "Stream_Stop stream1",
                                    "Stream_Close stream1", "Close"}));
  EXPECT_FALSE(soundAvailable.load());
}

} // namespace
