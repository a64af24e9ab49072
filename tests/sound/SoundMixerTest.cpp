/*
 * Checks the mixer's arithmetic and channel bookkeeping by reading the frames it produces straight
 * from memory. A test hands samples or streams to the mixer, starts them, keeps the returned
 * channel number for later settings, and then pulls interleaved stereo frames. Each pull moves the
 * playing sounds on, so the order and length of the pulls decide what the next one returns.
 * Channel numbers belong to one playing of a sound: once it has ended or been stopped, calls with
 * its number must report failure and change nothing.
 */
#include "platform/sound/SoundMixer.h"
#include "tests/sound/SoundFiles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int RATE = 44100;
constexpr int CHANNELS = 32;
constexpr int16_t LEVEL = 20000;

// Returns two values a frame, left before right. The mixer keeps its position between calls, so a
// second call continues where the first stopped.
std::vector<int16_t> mix(SoundMixer &mixer, size_t frames) {
  std::vector<int16_t> out(2 * frames);
  mixer.mix(out.data(), frames);
  return out;
}

// Picks the even entries. This is enough for mono sounds at the centre, whose two sides are equal.
std::vector<int16_t> left(const std::vector<int16_t> &frames) {
  std::vector<int16_t> side;
  for (size_t i = 0; i < frames.size(); i += 2) {
    side.push_back(frames[i]);
  }
  return side;
}

class SoundMixerTest : public ::testing::Test {
protected:
  // Ownership goes to the mixer; the returned pointer serves as a handle until the sample is
  // freed. The loop flag is set before the sample is handed over, so it holds from the first play.
  PcmSample *sample(std::vector<int16_t> samples, int channels = 1,
                    int rate = RATE, bool loop = false) {
    auto made = std::make_unique<PcmSample>(channels, rate, std::move(samples));
    made->loop = loop;
    return mixer.addSample(std::move(made));
  }
  // A looping constant never ends and has the same value at every frame, so a test can read any
  // single frame without tracking the position.
  PcmSample *steady(int16_t level = LEVEL) {
    return sample(std::vector<int16_t>(64, level), 1, RATE, true);
  }

  SoundMixer mixer{RATE, CHANNELS};
};

TEST_F(SoundMixerTest, FullVolumeAtTheCentrePlaysTheSampleUnchangedThenEnds) {
  int channel =
      mixer.playSample(sample({1000, -2000, 32767, -32768, 5}), false);
  ASSERT_GE(channel, 0);
  // Both extremes of the 16-bit range must come through without scaling loss. The sixth frame lies
  // past the five samples and is silent.
  EXPECT_EQ(mix(mixer, 6),
            (std::vector<int16_t>{1000, 1000, -2000, -2000, 32767, 32767,
                                  -32768, -32768, 5, 5, 0, 0}));
  EXPECT_FALSE(mixer.setVolume(channel, 100, false))
      << "the ended sound's number is stale";
}

TEST_F(SoundMixerTest, VolumePanAndMasterVolumeScaleTheSides) {
  struct Case {
    int volume, pan, master;
    double left, right;
  };
  // Pan 128 leaves both sides full; moving away from it lowers the opposite side only. The two
  // halves differ in length: pan 64 gives the right side 64 / 128, pan 192 gives the left (255 -
  // 192) / 127. Volume and master volume multiply on top as fractions of 255, so volume 51 with
  // pan 64 and master 128 gives 20000 * 0.2 * 128 / 255, about 2008, on the left and half of that
  // on the right.
  const Case cases[] = {
      {255, 128, 255, 20000, 20000},
      {0, 128, 255, 0, 0},
      {255, 0, 255, 20000, 0},
      {255, 255, 255, 0, 20000},
      {255, 64, 255, 20000, 10000},
      {255, 192, 255, 20000 * 63 / 127.0, 20000},
      {128, 128, 255, 10039, 10039},
      {255, 128, 51, 4000, 4000},
      {255, 128, 0, 0, 0},
      {51, 64, 128, 20000 * 0.2 * 128 / 255, 20000 * 0.2 * 64 / 255},
      // Out of range: clamped, where a byte would wrap 300 to 44.
      {300, 128, 255, 20000, 20000},
      {-5, 128, 255, 0, 0},
      {255, 128, 999, 20000, 20000},
      {255, 400, 255, 0, 20000},
  };
  for (const Case &c : cases) {
    // A new mixer for each case keeps one case's master volume and sounds out of the next.
    SoundMixer fresh(RATE, CHANNELS);
    auto made =
        std::make_unique<PcmSample>(1, RATE, std::vector<int16_t>(8, LEVEL));
    // Started paused, so that all three settings are in place before the first frame is mixed.
    int channel = fresh.playSample(fresh.addSample(std::move(made)), true);
    fresh.setVolume(channel, c.volume, false);
    fresh.setPan(channel, c.pan);
    fresh.setMasterVolume(c.master);
    fresh.setPaused(channel, false);
    std::vector<int16_t> out = mix(fresh, 1);
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan
                                    << " master " << c.master);
    // The gain and the scaled sample are each truncated once.
    EXPECT_NEAR(out[0], c.left, 2.0);
    EXPECT_NEAR(out[1], c.right, 2.0);
  }
}

TEST_F(SoundMixerTest, MasterVolumeLeavesStreamsAndAbsoluteVolumesAlone) {
  SoundFiles files;
  auto stream = MusicStream::open(
      files.wav("music.wav", 1, RATE, std::vector<int16_t>(64, LEVEL)), true);
  ASSERT_TRUE(stream);
  int music = mixer.playStream(mixer.addStream(std::move(stream)));
  int absolute = mixer.playSample(steady(), false);
  // The level is negative so that this sound, once audible again, lowers the sum and can be told
  // from the other two.
  int scaled = mixer.playSample(steady(-LEVEL), false);
  mixer.setMasterVolume(0);
  mixer.setVolume(music, 200, false);
  mixer.setVolume(absolute, 200, true);
  mixer.setVolume(scaled, 200, false);
  // Music and the absolute sample each give 20000 * 200 / 255; the other
  // sample is silenced by the master volume.
  EXPECT_NEAR(mix(mixer, 1)[0], 2 * 15686, 2.0);
  // The scaled sample is back and takes 15686 away from twice 15686. Its volume of 200 was set
  // while the master volume was 0 and must have been kept.
  mixer.setMasterVolume(255);
  EXPECT_NEAR(mix(mixer, 1)[0], 15686, 2.0);
}

TEST_F(SoundMixerTest, SumsClipToSixteenBits) {
  mixer.playSample(steady(30000), false);
  mixer.playSample(steady(30000), false);
  EXPECT_EQ(mix(mixer, 1)[0], 32767);
  // Without this the first pair would still be looping and would cancel the negative pair.
  mixer.stopAll();
  mixer.playSample(steady(-30000), false);
  mixer.playSample(steady(-30000), false);
  EXPECT_EQ(mix(mixer, 1)[1], -32768);
}

TEST_F(SoundMixerTest, StereoSampleKeepsItsSidesAndPanTurnsThem) {
  int channel = mixer.playSample(sample({100, -200, 300, -400}, 2), false);
  EXPECT_EQ(mix(mixer, 1), (std::vector<int16_t>{100, -200}));
  // Pan only turns down the right side and does not fold it into the left: the second frame gives
  // 300 and 0, where a fold would mix in the -400.
  mixer.setPan(channel, 0);
  EXPECT_EQ(mix(mixer, 1), (std::vector<int16_t>{300, 0}));
}

TEST_F(SoundMixerTest, LowerRateIsInterpolatedToTheOutputRate) {
  // At half the output rate each output frame advances half a sample, so every second value is the
  // mean of its neighbours. The last sample has no successor to blend with and is repeated, which
  // makes eight frames from four samples before the silence.
  mixer.playSample(sample({0, 1000, 2000, 3000}, 1, RATE / 2), false);
  EXPECT_EQ(left(mix(mixer, 9)), (std::vector<int16_t>{0, 500, 1000, 1500, 2000,
                                                       2500, 3000, 3000, 0}));
}

TEST_F(SoundMixerTest, ChannelsRunOutAndAStaleNumberActsOnNothing) {
  std::vector<int> numbers;
  for (int i = 0; i < CHANNELS; ++i) {
    numbers.push_back(mixer.playSample(steady(1), false));
    ASSERT_GE(numbers.back(), 0);
  }
  // With every channel taken, a new sound is refused and no playing one is displaced.
  EXPECT_EQ(mixer.playSample(steady(1), false), -1);
  EXPECT_TRUE(mixer.stop(numbers[5]));
  int again = mixer.playSample(steady(100), false);
  ASSERT_GE(again, 0);
  EXPECT_NE(again, numbers[5]) << "the channel's new sound has a new number";
  EXPECT_FALSE(mixer.setVolume(numbers[5], 0, false));
  EXPECT_FALSE(mixer.setPaused(numbers[5], true));
  EXPECT_FALSE(mixer.stop(numbers[5]));
  // 31 remaining sounds at level 1 plus the new one at 100 make 131. Had the old number still
  // reached the channel, the volume of 0, the pause or the stop would have left 31.
  EXPECT_EQ(mix(mixer, 1)[0], CHANNELS - 1 + 100)
      << "the new sound plays on untouched";
  // -1 is what a failed play returns, so callers may pass it on without checking.
  EXPECT_FALSE(mixer.stop(-1));
  EXPECT_FALSE(mixer.setVolume(0x7FFFFFFF, 0, false));
}

TEST_F(SoundMixerTest, EndedSoundGivesItsChannelBack) {
  SoundMixer single(RATE, 1);
  PcmSample *shortSample = single.addSample(
      std::make_unique<PcmSample>(1, RATE, std::vector<int16_t>{1, 2}));
  ASSERT_GE(single.playSample(shortSample, false), 0);
  EXPECT_EQ(single.playSample(shortSample, false), -1);
  // Three frames are more than the two-frame sample holds, so it ends and frees the only channel.
  mix(single, 3);
  EXPECT_GE(single.playSample(shortSample, false), 0);
}

TEST_F(SoundMixerTest, LoopingSampleRepeatsUntilStopped) {
  int channel = mixer.playSample(sample({1, 2, 3}, 1, RATE, true), false);
  // The wrap happens inside a single call, twice over, with no gap between the last sample and the
  // first.
  EXPECT_EQ(left(mix(mixer, 7)), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
  mixer.stop(channel);
  EXPECT_EQ(left(mix(mixer, 2)), (std::vector<int16_t>{0, 0}));
}

TEST_F(SoundMixerTest, LoopModeAppliesFromTheNextPlay) {
  PcmSample *once = sample({7, 8});
  int first = mixer.playSample(once, false);
  // The sound already playing keeps the mode it started with and ends after two frames; the next
  // play picks up the new one.
  mixer.setSampleLoop(once, true);
  EXPECT_EQ(left(mix(mixer, 3)), (std::vector<int16_t>{7, 8, 0}));
  EXPECT_FALSE(mixer.stop(first));
  mixer.playSample(once, false);
  EXPECT_EQ(left(mix(mixer, 3)), (std::vector<int16_t>{7, 8, 7}));
}

TEST_F(SoundMixerTest, PausedStartWaitsForTheUnpause) {
  int channel = mixer.playSample(sample({5, 6, 7}), true);
  // A paused sound gives silence and does not advance, so the unpaused one still begins with its
  // first sample.
  EXPECT_EQ(left(mix(mixer, 2)), (std::vector<int16_t>{0, 0}));
  EXPECT_TRUE(mixer.setPaused(channel, false));
  EXPECT_EQ(left(mix(mixer, 2)), (std::vector<int16_t>{5, 6}));
}

TEST_F(SoundMixerTest, FreeingASampleStopsItsChannelsFirst) {
  PcmSample *freed = steady();
  int first = mixer.playSample(freed, false);
  int second = mixer.playSample(freed, false);
  int other = mixer.playSample(steady(3), false);
  mixer.freeSample(freed);
  // Only the unrelated sound at level 3 is left; both channels that read the freed sample are
  // gone, so neither can touch its memory.
  EXPECT_EQ(mix(mixer, 1)[0], 3);
  EXPECT_FALSE(mixer.stop(first));
  EXPECT_FALSE(mixer.stop(second));
  EXPECT_TRUE(mixer.stop(other));
  EXPECT_EQ(mixer.playSample(freed, false), -1)
      << "a freed sample is no sample";
}

class MusicStreamTest : public SoundMixerTest {
protected:
  // Gives null if the file does not open. Each call writes to the same file name, so a test should
  // open one stream at a time.
  MusicStream *open(std::vector<int16_t> samples, bool loop) {
    auto stream =
        MusicStream::open(files.wav("music.wav", 1, RATE, samples), loop);
    return stream ? mixer.addStream(std::move(stream)) : nullptr;
  }
  SoundFiles files;
};

TEST_F(MusicStreamTest, PlaysOnOneChannelAndRestartsAtPositionZero) {
  MusicStream *stream = open({10, 20, 30, 40}, true);
  ASSERT_NE(stream, nullptr);
  int channel = mixer.playStream(stream);
  ASSERT_GE(channel, 0);
  // Playing a stream that is already on a channel takes no second one and keeps its number.
  EXPECT_EQ(mixer.playStream(stream), channel);
  EXPECT_EQ(left(mix(mixer, 6)),
            (std::vector<int16_t>{10, 20, 30, 40, 10, 20}));
  // After six frames the next value would be 30; the seek brings back 10, and the channel number
  // stays valid.
  EXPECT_TRUE(mixer.setStreamPosition(stream, 0));
  EXPECT_EQ(left(mix(mixer, 2)), (std::vector<int16_t>{10, 20}));
  EXPECT_TRUE(mixer.setVolume(channel, 0, true));
  EXPECT_EQ(left(mix(mixer, 1)), (std::vector<int16_t>{0}));
}

TEST_F(MusicStreamTest, StopRewindsAndCloseEndsTheStream) {
  MusicStream *stream = open({10, 20, 30}, false);
  int channel = mixer.playStream(stream);
  mix(mixer, 2);
  EXPECT_TRUE(mixer.stopStream(stream));
  EXPECT_FALSE(mixer.setVolume(channel, 10, true));
  EXPECT_EQ(left(mix(mixer, 1)), (std::vector<int16_t>{0}));
  // Two of the three frames were heard before the stop, so starting at 10 again shows that
  // stopping rewinds. The number is new, as for any fresh start.
  int again = mixer.playStream(stream);
  EXPECT_NE(again, channel);
  EXPECT_EQ(left(mix(mixer, 4)), (std::vector<int16_t>{10, 20, 30, 0}));
  EXPECT_TRUE(mixer.stopStream(stream))
      << "a stream that played to its end stops too";
  EXPECT_TRUE(mixer.closeStream(stream));
  // After closing, the pointer is no longer known to the mixer: stopping and closing report false
  // and playing returns -1.
  EXPECT_FALSE(mixer.stopStream(stream));
  EXPECT_FALSE(mixer.closeStream(stream));
  EXPECT_EQ(mixer.playStream(stream), -1);
}

TEST_F(MusicStreamTest, StoppingEveryChannelStopsTheMusicToo) {
  MusicStream *stream = open({10, 20, 30}, true);
  int channel = mixer.playStream(stream);
  // Stops the channel without going through the stream. If the stream still believed in its old
  // channel, the next play would return that dead number.
  mixer.stopAll();
  EXPECT_FALSE(mixer.setVolume(channel, 10, true));
  EXPECT_NE(mixer.playStream(stream), channel)
      << "the stream knows it lost its channel";
}

} // namespace
