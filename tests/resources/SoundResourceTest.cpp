/*
 * Tests which file a sound resource hands to the sound library, when it converts an Ogg file to a
 * WAV beside it, and what it holds when sound is off or a load is refused. A recording library
 * takes the place of a real one and logs calls as text, so the tests compare lists of calls. SetUp
 * makes an Ogg file and starts the sound system on that library; loadMusic then loads a new
 * resource for the file and returns its load calls.
 */
#include "engine/core/Properties.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/Sound.h"
#include "tests/TemporaryFolder.h"
#include "tests/resources/ResourceKindsFixture.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr long OGG_SAMPLES = 4410;
// The WAV header plus 4410 mono samples of two bytes each: 66 + 8820 = 8886.
constexpr size_t WAV_BYTES = 66 + 2 * OGG_SAMPLES;
const std::string CONVERTED_LOAD =
    "Sample_Load -1 sounds/music_new.wav 0x130 0 0";

class SoundResourceTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.file("sounds"));
    std::string command = std::string(MAKE_TEST_OGG) + " '" +
                          folder.file("sounds/music.ogg") + "' " +
                          std::to_string(OGG_SAMPLES) + " 1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    startSound({});
  }
  // The sound system was given the fixture's library, so it is released before that member is
  // destroyed.
  void TearDown() override { SoundSystem::releaseInstance(); }

  // Also restarts a running sound system, with the given results for the library's start. The log
  // is emptied at the end, so start-up calls do not show up in what a test compares.
  void startSound(std::deque<bool> initResults) {
    SoundSystem::releaseInstance();
    library.initResults = std::move(initResults);
    SoundSystem::create(44100, 32, library);
    library.takeLog();
  }

  // A fresh resource of the Ogg file, loaded; the loads it asked for.
  Log loadMusic(RefPtr<Sound> *loaded = nullptr) {
    auto sound = describeResource<Sound>(
        R"(<Sound id="SOUND_MUSIC" file="sounds\music.ogg"/>)");
    sound->load();
    EXPECT_TRUE(sound->isLoaded());
    if (loaded != nullptr) {
      *loaded = sound;
    }
    Log loads;
    for (const std::string &call : library.takeLog()) {
      // rfind with position 0 matches only at the start, which makes it a prefix test.
      if (call.rfind("Sample_Load", 0) == 0) {
        loads.push_back(call);
      }
    }
    return loads;
  }

  TemporaryFolder folder;
  RecordingSoundLibrary library;
};

TEST_F(SoundResourceTest, AnOggFileIsConvertedOnceAndTheWavUsedAfterwards) {
  RefPtr<Sound> sound;
  EXPECT_EQ(loadMusic(&sound), Log{CONVERTED_LOAD});
  EXPECT_FALSE(sound->hasError());
  EXPECT_EQ(folder.read("sounds/music_new.wav").size(), WAV_BYTES);
  // The resource keeps the Ogg name, so a later load works out the WAV name from it again.
  EXPECT_EQ(sound->file, "sounds/music.ogg");

  // Loaded again, also by a later run: the file beside the Ogg is used as
  // it stands.
  folder.write("sounds/music_new.wav", std::string("kept"));
  sound->unload();
  sound->load();
  // Four bytes that are no WAV were handed over as they stood, so an existing file is not checked
  // for its content.
  EXPECT_EQ(library.takeLog(), (Log{"Sample_Free sample1", CONVERTED_LOAD}));
  EXPECT_EQ(loadMusic(), Log{CONVERTED_LOAD});
  EXPECT_EQ(folder.read("sounds/music_new.wav"), "kept");

  // What a failed conversion left is converted again.
  folder.write("sounds/music_new.wav", std::string());
  // An empty file counts as not converted, unlike the four bytes of "kept", and is replaced by the
  // full 8886 bytes.
  EXPECT_EQ(loadMusic(), Log{CONVERTED_LOAD});
  EXPECT_EQ(folder.read("sounds/music_new.wav").size(), WAV_BYTES);
}

TEST_F(SoundResourceTest, WithoutConversionTheOggItselfIsLoaded) {
  Properties::create();
  ResourceManager::create();
  // The other tests here run without a resource manager, and then conversion is on. The switch is
  // a field of the manager, so this test has to create one.
  ResourceManager::instance()->oggToWav = false;
  EXPECT_EQ(loadMusic(), Log{"Sample_Load -1 sounds/music.ogg 0x130 0 0"});
  EXPECT_FALSE(std::filesystem::exists(folder.file("sounds/music_new.wav")));
  EXPECT_TRUE(ResourceManager::shutdown());
  Properties::releaseInstance();
}

TEST_F(SoundResourceTest, WithoutSoundNothingIsConvertedOrLoaded) {
  // Both attempts to start the library fail, which leaves the sound system without sound.
  startSound({false, false});
  RefPtr<Sound> sound;
  EXPECT_EQ(loadMusic(&sound), Log{});
  // Missing sound is no error of the resource. It still has a sample, so callers can play it
  // without a check and get NO_CHANNEL.
  EXPECT_FALSE(sound->hasError());
  EXPECT_FALSE(std::filesystem::exists(folder.file("sounds/music_new.wav")));
  ASSERT_NE(sound->getPayload(), nullptr);
  EXPECT_EQ(sound->sample->play(255, 128, false), SoundSample::NO_CHANNEL);
}

TEST_F(SoundResourceTest, ASoundTheLibraryRefusesKeepsASilentSample) {
  library.samplesLoad = false;
  auto sound = describeResource<Sound>(
      R"(<Sound id="SOUND_CLICK" file="sounds/click.wav"/>)");
  sound->load();
  EXPECT_TRUE(sound->isLoaded());
  // A refused load sets the error flag, yet the resource still counts as loaded.
  EXPECT_TRUE(sound->hasError());
  ASSERT_NE(sound->getPayload(), nullptr);
  // Drops the refused load from the log, so the empty log below shows that play did not reach the
  // library.
  library.takeLog();
  EXPECT_EQ(sound->sample->play(255, 128, false), SoundSample::NO_CHANNEL);
  EXPECT_EQ(library.takeLog(), Log{});
}

TEST_F(SoundResourceTest, TheVolumeKeyIsClampedToAByte) {
  struct Case {
    const char *element;
    int volume;
  };
  // Plain truncation to a byte would turn 256 into 0, 300 into 44 and -5 into 251; clamping gives
  // 255, 255 and 0. Without the key the volume is 255.
  for (const Case &c :
       {Case{R"(<Sound id="S" file="a.wav"/>)", 255},
        Case{R"(<Sound id="S" file="a.wav" volume="100"/>)", 100},
        Case{R"(<Sound id="S" file="a.wav" volume="300"/>)", 255},
        Case{R"(<Sound id="S" file="a.wav" volume="256"/>)", 255},
        Case{R"(<Sound id="S" file="a.wav" volume="-5"/>)", 0}}) {
    SCOPED_TRACE(c.element);
    auto sound = describeResource<Sound>(c.element);
    EXPECT_EQ(sound->volume, c.volume);
    sound->load();
    // The sample takes over the volume when it is loaded.
    EXPECT_EQ(sound->sample->volume, c.volume);
  }
}

} // namespace
