/*
 * Checks which sound files are refused and what accepted ones decode to. Valid WAV bytes are built
 * in memory, patched or cut at known offsets, written to a temporary folder and loaded back by
 * path, while Ogg files come from an encoder program. Whole-file loading goes through PcmSample,
 * and the malformed cases are also opened as a MusicStream. The last test works on PcmDecoder
 * directly, since it needs to read part of a file and seek back.
 */
#include "platform/sound/PcmDecoder.h"
#include "platform/sound/MusicStream.h"
#include "platform/sound/PcmSample.h"
#include "tests/sound/SoundFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr int RATE = 22050;

// Overwrites bytes in a copy, so the good file stays usable for the next case. The length is
// unchanged as long as the patch ends inside the string; an offset past the end throws.
std::string replaced(std::string bytes, size_t at, const std::string &with) {
  return bytes.replace(at, with.size(), with);
}

std::string readAll(const std::string &fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(PcmDecoder, MalformedFilesFailToLoad) {
  SoundFiles files;
  const std::string good = SoundFiles::wavBytes(1, RATE, {1, 2, 3, 4});
  const std::string ogg = readAll(files.ogg("tone.ogg", 1, RATE, RATE / 4));
  // A failed encoder gives an empty name and so no bytes. More than 200 are needed for the cut at
  // 200 to remove something and for the 64 zeros at offset 40 to fit.
  ASSERT_GT(ogg.size(), 200u);
  // Offsets into the WAV file: format tag 20, channels 22, rate 24, block
  // alignment 32, bits 34, data size 62.
  const struct {
    const char *name;
    // Patches with embedded zeros are built with an explicit length, because a string made from a
    // bare literal ends at its first zero.
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"only the RIFF header", good.substr(0, 12)},
      {"cut inside the format", good.substr(0, 30)},
      {"no data chunk", good.substr(0, 58)},
      {"no samples", good.substr(0, 66)},
      {"data smaller than a frame",
       replaced(good, 62, std::string("\x01\0\0\0", 4)).substr(0, 67)},
      {"floating point", replaced(good, 20, std::string("\x03\0", 2))},
      {"three channels", replaced(good, 22, std::string("\x03\0", 2))},
      {"24 bits", replaced(good, 34, std::string("\x18\0", 2))},
      {"rate 0", replaced(good, 24, std::string("\0\0\0\0", 4))},
      {"absurd rate", replaced(good, 24, std::string("\0\0\0\x40", 4))},
      {"wrong block alignment", replaced(good, 32, std::string("\x04\0", 2))},
      {"format chunk size beyond the file",
       replaced(good, 16, "\xff\xff\xff\x7f")},
      {"not a sound", "hello, this is text and nothing to play"},
      {"Ogg signature and garbage", "OggS" + std::string(300, '\x5a')},
      {"Ogg cut after its first page", ogg.substr(0, 200)},
      {"Ogg with a damaged header", replaced(ogg, 40, std::string(64, '\0'))},
  };
  for (const auto &c : cases) {
    // The name has no extension, so only the content can reveal the format. Each case overwrites
    // the file of the one before.
    std::string fileName = files.write("bad", c.bytes);
    EXPECT_EQ(PcmSample::load(fileName), nullptr) << c.name;
    EXPECT_EQ(MusicStream::open(fileName, true), nullptr) << c.name;
  }
  EXPECT_EQ(PcmSample::load(files.path("missing.wav")), nullptr);
}

TEST(PcmDecoder, WavVariantsDecode) {
  SoundFiles files;
  // The size field claims 65535 bytes where 10 follow. A stereo frame takes 4, so two whole frames
  // remain and the fifth sample is dropped.
  std::string longData =
      replaced(SoundFiles::wavBytes(2, RATE, {1, 2, 3, 4, 5}), 62,
               std::string("\xff\xff\0\0", 4));
  // Offset 36 is the end of the format chunk. The inserted chunk says it holds 3 bytes but takes
  // up 4, so a reader that skips just 3 misses the next chunk.
  std::string oddChunk = SoundFiles::wavBytes(1, RATE, {9, 8});
  // An unknown chunk of odd length is padded to an even one.
  oddChunk.insert(36, std::string("junk\x03\0\0\0abc\0", 12));
  const struct {
    const char *name;
    std::string bytes;
    int channels;
    // Only multiples of 256 survive 8 bits: 32512 is 127 * 256, stored as byte 255.
    std::vector<int16_t> samples;
  } cases[] = {
      {"8 bits, unsigned around 128",
       SoundFiles::wavBytes(1, RATE, {0, -32768, 32512}, 8),
       1,
       {0, -32768, 32512}},
      {"data size beyond the file: the whole frames there",
       longData,
       2,
       {1, 2, 3, 4}},
      {"odd-sized chunk before the data", oddChunk, 1, {9, 8}},
  };
  for (const auto &c : cases) {
    auto sample = PcmSample::load(files.write("variant.wav", c.bytes));
    ASSERT_NE(sample, nullptr) << c.name;
    EXPECT_EQ(sample->channels(), c.channels) << c.name;
    EXPECT_EQ(sample->rate(), RATE) << c.name;
    std::vector<int16_t> got(
        sample->frame(0), sample->frame(0) + sample->frameCount() * c.channels);
    EXPECT_EQ(got, c.samples) << c.name;
  }
}

TEST(PcmDecoder, OggDecodesWithItsChannelsRateAndLength) {
  SoundFiles files;
  const struct {
    int channels, rate, frames;
  } cases[] = {{1, 22050, 11025}, {2, 44100, 20000}};
  for (const auto &c : cases) {
    std::string fileName = files.ogg("tone.ogg", c.channels, c.rate, c.frames);
    ASSERT_FALSE(fileName.empty());
    auto sample = PcmSample::load(fileName);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->channels(), c.channels);
    EXPECT_EQ(sample->rate(), c.rate);
    EXPECT_EQ(sample->frameCount(), static_cast<size_t>(c.frames));
    int peak = 0;
    for (size_t i = 0; i < sample->frameCount(); ++i) {
      peak = std::max(peak, std::abs(int{sample->frame(i)[0]}));
      // Compares the first and last channel; for mono these are the same sample.
      EXPECT_EQ(sample->frame(i)[0], sample->frame(i)[c.channels - 1]);
    }
    // The tone's amplitude is half the full scale.
    EXPECT_NEAR(peak, 16384, 1500);
  }
}

TEST(PcmDecoder, OggStreamRestartsWithTheSameFrames) {
  SoundFiles files;
  auto decoder = PcmDecoder::open(files.ogg("tone.ogg", 2, 44100, 30000));
  ASSERT_NE(decoder, nullptr);
  // Reads are counted in frames, so a stereo buffer needs two samples for each.
  std::vector<int16_t> first(2 * 5000), again(2 * 5000);
  ASSERT_EQ(decoder->read(first.data(), 5000), 5000u);
  ASSERT_TRUE(decoder->seek(0));
  ASSERT_EQ(decoder->read(again.data(), 5000), 5000u);
  EXPECT_EQ(first, again);
}

} // namespace
