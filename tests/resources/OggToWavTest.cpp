/*
 * Checks that Ogg files decode to 16-bit samples and that the samples are written as a WAV file
 * behind a 66-byte header. The tests make their Ogg input with an outside program, decode it,
 * write the WAV and read it back as raw bytes, so that header fields can be compared at fixed
 * offsets. Each test creates its TemporaryFolder first, because the relative names given to the
 * engine functions are found inside it.
 */
#include "engine/resources/OggToWav.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The Ogg files are made by a helper program with the Vorbis encoder.
void makeOgg(const std::string &path, long samples, int channels) {
  std::filesystem::create_directories(
      std::filesystem::path(path).parent_path());
  // The single quotes keep a path with spaces together as one shell argument.
  std::string command = std::string(MAKE_TEST_OGG) + " '" + path + "' " +
                        std::to_string(samples) + " " +
                        std::to_string(channels);
  ASSERT_EQ(std::system(command.c_str()), 0);
}

// Copies the bytes because an offset such as 50 or 62 need not be aligned for a direct read. The
// value comes out in the machine's own byte order, which has to be little-endian to match the WAV
// fields.
uint32_t u32At(const std::string &bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

uint16_t u16At(const std::string &bytes, size_t at) {
  uint16_t value = 0;
  std::memcpy(&value, bytes.data() + at, 2);
  return value;
}

TEST(OggToWav, ConvertsWithTheFixedHeader) {
  struct Case {
    long samples;
    int channels;
  };
  for (const Case &c : {Case{10000, 1}, Case{4410, 2}, Case{0, 1}}) {
    SCOPED_TRACE(std::to_string(c.samples) + " samples, " +
                 std::to_string(c.channels) + " channels");
    TemporaryFolder folder;
    makeOgg(folder.file("sounds/music.ogg"), c.samples, c.channels);
    // Case and separator differ from the name on disk, so this also checks that the lookup folds
    // both.
    std::optional<DecodedSound> sound = decodeOggFile("Sounds\\Music.ogg");
    ASSERT_TRUE(sound);
    // Two bytes for each sample of each channel: 4410 stereo samples give 4410 * 2 * 2 = 17640.
    // The case with 0 samples must still decode and give a WAV that is all header.
    uint32_t n = static_cast<uint32_t>(c.samples * c.channels * 2);
    EXPECT_EQ(sound->byteCount, n);
    ASSERT_TRUE(
        writeWavFile("sounds/music_new.wav", "sounds/music.ogg", *sound));

    std::string wav = folder.read("sounds/music_new.wav");
    // The header is 12 bytes of RIFF and WAVE, 24 of "fmt ", 22 of "dep " and 8 of "data", 66 in
    // all. The RIFF size leaves out its own first 8 bytes, hence n + 58 below.
    ASSERT_EQ(wav.size(), 66u + n);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(u32At(wav, 4), n + 58);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32At(wav, 16), 16u);
    EXPECT_EQ(u16At(wav, 20), 1u);
    EXPECT_EQ(u16At(wav, 22), c.channels);
    EXPECT_EQ(u32At(wav, 24), 44100u);
    EXPECT_EQ(u32At(wav, 28), 44100u * 2 * c.channels);
    EXPECT_EQ(u16At(wav, 32), 2 * c.channels);
    EXPECT_EQ(u16At(wav, 34), 16u);
    EXPECT_EQ(wav.substr(36, 4), "dep ");
    // The 14 bytes are a 2-byte length, the 4 letters "test" and an 8-byte file time, at offsets
    // 44, 46 and 50.
    EXPECT_EQ(u32At(wav, 40), 14u);
    EXPECT_EQ(u16At(wav, 44), 4u);
    EXPECT_EQ(wav.substr(46, 4), "test");
    uint64_t fileTime = 0;
    std::memcpy(&fileTime, wav.data() + 50, 8);
    // A time after 2000 in 100-ns ticks since 1601.
    EXPECT_GT(fileTime, 125911584000000000ULL);
    EXPECT_EQ(wav.substr(58, 4), "data");
    EXPECT_EQ(u32At(wav, 62), n);
  }
}

TEST(OggToWav, AShortDecodeIsFilledWithSilence) {
  TemporaryFolder folder;
  DecodedSound sound;
  sound.channels = 1;
  sound.rate = 22050;
  // Ten bytes are promised but four are there, so the file is 66 + 10 = 76 bytes and its last six
  // are zero.
  sound.byteCount = 10;
  sound.samples = {1, 2, 3, 4};
  ASSERT_TRUE(writeWavFile("short_new.wav", "absent.ogg", sound));
  std::string wav = folder.read("short_new.wav");
  ASSERT_EQ(wav.size(), 76u);
  EXPECT_EQ(wav.substr(66),
            std::string("\x01\x02\x03\x04", 4) + std::string(6, '\0'));
  // No Ogg file to take the time from: 0.
  EXPECT_EQ(wav.substr(50, 8), std::string(8, '\0'));
}

TEST(OggToWav, FailuresLeaveNoFile) {
  TemporaryFolder folder;
  folder.write("noise.ogg", std::string(5000, 'x'));
  EXPECT_FALSE(decodeOggFile("noise.ogg"));
  EXPECT_FALSE(decodeOggFile("missing.ogg"));

  makeOgg(folder.file("a.ogg"), 2000, 1);
  std::string whole = folder.read("a.ogg");
  folder.write("cut.ogg", whole.substr(0, whole.size() / 2));
  std::optional<DecodedSound> cut = decodeOggFile("cut.ogg");
  // A cut file may be refused or decoded in part. Either is accepted, as long as the samples do
  // not exceed the announced byte count.
  if (cut) {
    EXPECT_LE(cut->samples.size(), cut->byteCount);
  }

  DecodedSound sound;
  sound.channels = 1;
  sound.rate = 44100;
  EXPECT_FALSE(writeWavFile("", "a.ogg", sound));
  // The writer does not create missing folders.
  EXPECT_FALSE(writeWavFile("no/folder/a_new.wav", "a.ogg", sound));
  EXPECT_FALSE(isRegularFile("no/folder/a_new.wav"));
}

} // namespace
