/*
 * Runs the FSOUND functions against SDL's audio drivers, with sound files that the fixture
 * generates. Each test calls FSOUND_Init itself, after any environment variable that selects the
 * driver, and TearDown() closes the output again. The disk driver writes the mix to a file, which
 * lets one test compare single sample values, while the last test loads on one thread and plays
 * and frees on another.
 */
#include "platform/FSound.h"
#include "platform/Clock.h"
#include "tests/sound/SoundFiles.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 32;
constexpr unsigned int SAMPLE_MODE =
    FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;
constexpr unsigned int MUSIC_MODE = FSOUND_LOOP_NORMAL | SAMPLE_MODE;

class FSoundTest : public ::testing::Test {
protected:
  // Runs after a failed assertion too, so no device stays open for the next test. It also follows
  // a failed FSOUND_Init and an earlier FSOUND_Close, so closing has to bear both.
  void TearDown() override { FSOUND_Close(); }
  SoundFiles files;
};

TEST_F(FSoundTest, WithoutAnAudioDeviceNothingStartsAndEveryCallFails) {
  // SDL reads this variable when audio starts, so it is set before FSOUND_Init; no driver has that
  // name, and opening fails.
  ScopedVariable driver("SDL_AUDIODRIVER", "no-such-driver");
  std::string wav = files.wav("click.wav", 1, RATE, {1, 2, 3});
  EXPECT_GE(FSOUND_GetVersion(), 3.75f);
  EXPECT_FALSE(FSOUND_Init(RATE, CHANNELS, FSOUND_INIT_GLOBALFOCUS));
  // Choosing another output must not help: the second attempt fails as well.
  FSOUND_SetOutput(FSOUND_OUTPUT_WINMM);
  EXPECT_FALSE(FSOUND_Init(RATE, CHANNELS, FSOUND_INIT_GLOBALFOCUS));
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, wav.c_str(), SAMPLE_MODE, 0, 0),
            nullptr);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
  EXPECT_EQ(FSOUND_Stream_Open(wav.c_str(), MUSIC_MODE, 0, 0), nullptr);
  EXPECT_FALSE(FSOUND_StopSound(FSOUND_ALL));
}

TEST_F(FSoundTest, EffectsAndMusicPlayThroughTheDevice) {
  std::string wav =
      files.wav("click.wav", 1, 22050, std::vector<int16_t>(2000, 100));
  std::string ogg = files.ogg("music.ogg", 2, RATE, RATE);
  ASSERT_TRUE(FSOUND_SetHWND(nullptr));
  ASSERT_TRUE(FSOUND_Init(RATE, CHANNELS, FSOUND_INIT_GLOBALFOCUS));
  FSOUND_SetSFXMasterVolume(200);

  FSOUND_SAMPLE *sample =
      FSOUND_Sample_Load(FSOUND_FREE, wav.c_str(), SAMPLE_MODE, 0, 0);
  ASSERT_NE(sample, nullptr);
  // The same file loads with a fourth argument of 0 but is refused with 4.
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, wav.c_str(), SAMPLE_MODE, 4, 0),
            nullptr);
  EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, files.path("none.wav").c_str(),
                               SAMPLE_MODE, 0, 0),
            nullptr);
  // Without looping, 2000 frames at 22050 Hz end after about 91 ms, and whether the channel could
  // still be stopped below would depend on timing.
  FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL);
  int plain = FSOUND_PlaySound(FSOUND_FREE, sample);
  int paused = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, true);
  ASSERT_GE(plain, 0);
  ASSERT_GE(paused, 0);
  EXPECT_TRUE(FSOUND_SetVolume(paused, 180));
  EXPECT_TRUE(FSOUND_SetPan(paused, 40));
  EXPECT_TRUE(FSOUND_SetPaused(paused, false));
  EXPECT_EQ(FSOUND_PlaySound(3, sample), -1) << "only a free channel is chosen";

  FSOUND_STREAM *stream = FSOUND_Stream_Open(ogg.c_str(), MUSIC_MODE, 0, 0);
  ASSERT_NE(stream, nullptr);
  int music = FSOUND_Stream_Play(FSOUND_FREE, stream);
  ASSERT_GE(music, 0);
  EXPECT_TRUE(FSOUND_SetVolumeAbsolute(music, 128));
  Sleep(50);
  EXPECT_TRUE(FSOUND_Stream_SetPosition(stream, 0));

  EXPECT_TRUE(FSOUND_StopSound(plain));
  // The first stop gave the channel up, so stopping it again reports failure. The same goes for
  // unpausing a channel after everything was stopped.
  EXPECT_FALSE(FSOUND_StopSound(plain));
  EXPECT_TRUE(FSOUND_StopSound(FSOUND_ALL));
  EXPECT_FALSE(FSOUND_SetPaused(paused, false));
  FSOUND_Sample_Free(sample);
  EXPECT_TRUE(FSOUND_Stream_Stop(stream));
  EXPECT_TRUE(FSOUND_Stream_Close(stream));
  EXPECT_FALSE(FSOUND_Stream_Close(nullptr));
}

TEST_F(FSoundTest, DiskDeviceRecordsTheMix) {
  std::string recording = files.path("out.raw");
  ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  ScopedVariable file("SDL_DISKAUDIOFILE", recording.c_str());
  std::string wav =
      files.wav("tone.wav", 1, RATE, std::vector<int16_t>(4410, 12000));
  ASSERT_TRUE(FSOUND_Init(RATE, CHANNELS, FSOUND_INIT_GLOBALFOCUS));
  FSOUND_SAMPLE *sample =
      FSOUND_Sample_Load(FSOUND_FREE, wav.c_str(), SAMPLE_MODE, 0, 0);
  FSOUND_SetSFXMasterVolume(128);
  // The device has been recording since FSOUND_Init, so the wait below counts from the size
  // reached before the effect starts.
  uintmax_t before = std::filesystem::file_size(recording);
  // Started paused so that the pan is in place before the first frame is mixed; otherwise early
  // frames could reach the right side and fail the check for 0.
  int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, true);
  FSOUND_SetPan(channel, 0);
  FSOUND_SetPaused(channel, false);
  // Waits for the device to record well past the effect, however slowly
  // its thread runs.
  constexpr uintmax_t RECORDED = 4 * 4410 * 2 * sizeof(int16_t);
  // The effect takes 17640 bytes as 16-bit stereo and the loop waits for four times that, 70560,
  // but gives up after about 5000 ms of sleeping.
  for (int waited = 0; waited < 5000 && std::filesystem::file_size(recording) <
                                            before + RECORDED;
       waited += 10) {
    Sleep(10);
  }
  // Closed before reading, so that the recording is complete and no longer growing.
  FSOUND_Close();

  std::ifstream in(recording, std::ios::binary);
  std::vector<int16_t> frames;
  int16_t value = 0;
  while (in.read(reinterpret_cast<char *>(&value), sizeof value)) {
    frames.push_back(value);
  }
  // Skips the silence before the effect. The right side is 0 throughout, so the first value other
  // than 0 is a left one, and i + 1 below is its right partner.
  size_t first = 0;
  while (first < frames.size() && frames[first] == 0) {
    ++first;
  }
  ASSERT_LT(first + 2 * 4410, frames.size());
  // 12000 at half the master volume, all on the left.
  for (size_t i = first; i < first + 2 * 4410; i += 2) {
    // 12000 * 128 / 255 is 6023.5, so a tolerance of 1 accepts rounding either way.
    ASSERT_NEAR(frames[i], 6023, 1) << "frame " << (i - first) / 2;
    ASSERT_EQ(frames[i + 1], 0);
  }
  EXPECT_EQ(frames[first + 2 * 4410], 0) << "the effect ends after its frames";
}

TEST_F(FSoundTest, SamplesLoadAndFreeOnAnotherThreadWhileTheDeviceMixes) {
  // More loads than the 32 channels. As every sample loops, playing all 60 works only if freeing a
  // sample also gives back its channel.
  constexpr int LOADS = 60;
  std::string wav =
      files.wav("loop.wav", 1, RATE, std::vector<int16_t>(300, 500));
  ASSERT_TRUE(FSOUND_Init(RATE, CHANNELS, FSOUND_INIT_GLOBALFOCUS));
  // Guards the queue alone. Loading happens outside the lock, so it can overlap with playing and
  // freeing on the main thread.
  std::mutex queueMutex;
  std::deque<FSOUND_SAMPLE *> loaded;
  std::thread loader([&] {
    for (int i = 0; i < LOADS; ++i) {
      FSOUND_SAMPLE *sample =
          FSOUND_Sample_Load(FSOUND_FREE, wav.c_str(), SAMPLE_MODE, 0, 0);
      // Set before the sample is queued, since the main thread may play it as soon as it is there.
      // Its 300 frames last under 7 ms, so only looping keeps it playing until it is freed.
      FSOUND_Sample_SetMode(sample, FSOUND_LOOP_NORMAL);
      std::lock_guard lock(queueMutex);
      loaded.push_back(sample);
    }
  });
  int played = 0;
  std::vector<FSOUND_SAMPLE *> playing;
  while (played < LOADS) {
    FSOUND_SAMPLE *next = nullptr;
    {
      std::lock_guard lock(queueMutex);
      if (!loaded.empty()) {
        next = loaded.front();
        loaded.pop_front();
      }
    }
    if (next == nullptr) {
      Sleep(1);
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, next), 0);
    playing.push_back(next);
    ++played;
    // Free while it plays, a few behind, as unloading resources does.
    if (playing.size() > 4) {
      // The fifth sample pushes out the oldest, so four remain after each round and are freed at
      // the end.
      FSOUND_Sample_Free(playing.front());
      playing.erase(playing.begin());
    }
    Sleep(2);
  }
  // Joined before the queue and its mutex go out of scope, as the loader uses both by reference.
  loader.join();
  for (FSOUND_SAMPLE *sample : playing) {
    FSOUND_Sample_Free(sample);
  }
}

} // namespace
