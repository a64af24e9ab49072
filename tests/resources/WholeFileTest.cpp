/*
 * Tests reading a whole file into a buffer from a folder or a zip archive, plain or scrambled,
 * together with the scrambling and the file name helpers behind it. The fixture writes loose files
 * and a zip with both honest and lying members, then creates the one Archive that member reads go
 * through. Scrambled content is stored under the plain name with ".!" added but asked for by the
 * plain name. readWholeFile returns true on failure, so EXPECT_TRUE around it means the read must
 * fail.
 */
#include "engine/resources/WholeFile.h"
#include "engine/resources/Archive.h"
#include "engine/resources/DataBuffer.h"
#include "engine/resources/DataScrambler.h"
#include "engine/resources/FileNames.h"
#include "engine/resources/ReadMode.h"
#include "tests/TemporaryFolder.h"
#include "tests/resources/ZipFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The first 16 table bytes (low 7 bits) of the seed 0x43554C49.
constexpr const char *GOLDEN_KEY = "4b227d716f1715725f204a7e00134c3f";

// Works on its own copy of the bytes. The scrambling is an XOR, so the same call also restores
// scrambled bytes.
std::string scrambled(std::string bytes) {
  DataScrambler::apply(reinterpret_cast<uint8_t *>(bytes.data()), bytes.size());
  return bytes;
}

// Takes the length from size, so zero bytes inside the content are kept.
std::string contentOf(const DataBuffer &buffer) {
  return std::string(reinterpret_cast<const char *>(buffer.data.get()),
                     static_cast<size_t>(buffer.size));
}

class WholeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder.write("data/plain.xml", "plain bytes");
    folder.write("data/secret.xml.!", scrambled("secret bytes"));
    ZipFixture zip(folder.file("resources.zip"));
    zip.add("images/Member.png", "member bytes");
    zip.add("images/hidden.png.!", scrambled("hidden bytes"));
    zip.add("empty.txt", "");
    // Each lying member is wrong in its own way: this one claims 15 bytes but holds 5, the next
    // claims nearly 2 GiB, and the last has the right size but the checksum of other bytes.
    zip.addLying("short.bin", "12345", 15, crcOf("12345"));
    zip.addLying("huge.bin", "12345", 0x7FFFFFF0u, 0);
    zip.addLying("corrupt.bin", "12345", 5, crcOf("54321"));
    // Closing writes the zip's directory. The destructor would do it only after Archive::create
    // below.
    zip.close();
    // The second argument becomes the default read mode, so ReadMode::DEFAULT reads loose files in
    // these tests.
    Archive::create("resources.zip", ReadMode::FILE);
  }
  void TearDown() override { Archive::releaseInstance(); }

  TemporaryFolder folder;
};

TEST_F(WholeFileTest, ReadModeTable) {
  struct Case {
    const char *name;
    int32_t mode;
    const char *expected; // null: nothing is read
  };
  // Names are matched without regard to case, slash direction or doubled slashes, for loose files
  // and members alike.
  const Case cases[] = {
      {"data/plain.xml", ReadMode::FILE, "plain bytes"},
      {"data\\plain.xml", ReadMode::DEFAULT, "plain bytes"},
      {"DATA/Plain.XML", ReadMode::FILE, "plain bytes"},
      {"data//plain.xml", ReadMode::FILE, "plain bytes"},
      {"data/secret.xml", ReadMode::SCRAMBLED_FILE, "secret bytes"},
      {"images/member.png", ReadMode::MEMBER, "member bytes"},
      {"images\\hidden.png", ReadMode::SCRAMBLED_MEMBER, "hidden bytes"},
      {"empty.txt", ReadMode::MEMBER, ""},
      // No fall-back between modes.
      {"data/plain.xml", ReadMode::SCRAMBLED_FILE, nullptr},
      {"data/secret.xml", ReadMode::FILE, nullptr},
      {"images/member.png", ReadMode::FILE, nullptr},
      {"data/plain.xml", ReadMode::MEMBER, nullptr},
      // A folder is not a file.
      {"data", ReadMode::FILE, nullptr},
      {"missing.xml", ReadMode::FILE, nullptr},
      // Members whose header lies about their size or content.
      {"short.bin", ReadMode::MEMBER, nullptr},
      {"huge.bin", ReadMode::MEMBER, nullptr},
      {"corrupt.bin", ReadMode::MEMBER, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
    DataBuffer buffer;
    // Old content shows whether a failed read leaves the caller's buffer as it was.
    buffer.assign(reinterpret_cast<const uint8_t *>("old"), 3);
    bool failed = readWholeFile(c.name, buffer, c.mode);
    if (c.expected == nullptr) {
      EXPECT_TRUE(failed);
      EXPECT_EQ(contentOf(buffer), "old");
    } else {
      ASSERT_FALSE(failed);
      EXPECT_EQ(contentOf(buffer), c.expected);
      // A zero byte follows the content without being counted in size, even for an empty file, so
      // the data can be used as a C string.
      EXPECT_EQ(buffer.data[buffer.size], 0);
    }
  }
}

TEST_F(WholeFileTest, ArchiveRecoversAfterAFailedMemberRead) {
  DataBuffer buffer;
  EXPECT_TRUE(readWholeFile("corrupt.bin", buffer, ReadMode::MEMBER));
  // Uses the same Archive object, so the failed read before it must not leave a member open or the
  // archive unusable.
  EXPECT_FALSE(readWholeFile("images/member.png", buffer, ReadMode::MEMBER));
  EXPECT_EQ(contentOf(buffer), "member bytes");
}

TEST_F(WholeFileTest, MembersCanBeWalked) {
  Archive &archive = *Archive::instance();
  ASSERT_TRUE(archive.open());
  ASSERT_TRUE(archive.goToFirstMember());
  // Starts at 1 because goToFirstMember already stands on a member. Two images, the empty file and
  // three lying members make 6.
  int members = 1;
  while (archive.goToNextMember()) {
    ++members;
  }
  EXPECT_EQ(members, 6);
  // Finds a member even after the walk has run off the end. The info gives the name as stored, not
  // as asked for, and 12 is the length of "member bytes".
  ASSERT_TRUE(archive.locateMember("IMAGES/MEMBER.PNG"));
  EXPECT_EQ(archive.getMemberInfo().fileName, "images/Member.png");
  EXPECT_EQ(archive.getMemberInfo().uncompressedSize, 12u);
}

TEST(WholeFile, MissingArchiveFailsEveryLookup) {
  TemporaryFolder folder;
  Archive::create("absent.zip", 0);
  // Created with mode 0, the archive makes SCRAMBLED_MEMBER the default, so the DEFAULT read below
  // looks in the absent zip and fails.
  EXPECT_EQ(Archive::defaultReadMode(), ReadMode::SCRAMBLED_MEMBER);
  DataBuffer buffer;
  EXPECT_TRUE(readWholeFile("a.xml", buffer, ReadMode::DEFAULT));
  EXPECT_TRUE(Archive::instance()->isOpen());
  Archive::releaseInstance();
  // Without an archive, the default mode is a plain file.
  folder.write("a.xml", "a");
  EXPECT_FALSE(readWholeFile("a.xml", buffer, ReadMode::DEFAULT));
  EXPECT_TRUE(readWholeFile("a.xml", buffer, ReadMode::MEMBER));
}

TEST(DataScrambler, TwiceIsTheIdentityAndTheTopBitStays) {
  std::string original;
  // 600 bytes run through the 256-entry table more than twice, and steps of 7 produce every byte
  // value.
  for (int i = 0; i < 600; ++i) {
    original.push_back(static_cast<char>(i * 7));
  }
  std::string once = scrambled(original);
  EXPECT_NE(once, original);
  EXPECT_EQ(scrambled(once), original);
  for (size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ(once[i] & 0x80, original[i] & 0x80);
  }
  // Bytes 256 apart are XORed with the same table entry.
  std::string zeros(512, '\0');
  // Zero XORed with the table gives the table itself, so scrambling zeros shows the key.
  std::string key = scrambled(zeros);
  EXPECT_EQ(key.substr(0, 256), key.substr(256));
}

// Pins the seed: files scrambled by an earlier build must still read back.
TEST(DataScrambler, GoldenBytes) {
  std::string zeros(16, '\0');
  std::string key = scrambled(zeros);
  char hex[3];
  std::string printed;
  for (char byte : key) {
    // Without the cast, a negative char would widen to eight hex digits and be cut to "ff".
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    printed += hex;
  }
  EXPECT_EQ(printed, GOLDEN_KEY);
}

TEST(FileNames, Table) {
  // An escaped character becomes a digit between two underscores, such as "_0_" for a space. The
  // underscore itself becomes "___", so it cannot be mistaken for the start of an escape.
  EXPECT_EQ(escapeFileName("a_b c?", false), "a___b_0_c_6_");
  // With true, the space is kept.
  EXPECT_EQ(escapeFileName("a b", true), "a b");
  EXPECT_EQ(escapeFileName("\\/*|:\"<>", false), "_1__2__3__4__5__7__8__9_");
  EXPECT_EQ(fileExtension("Music.OGG"), "ogg");
  // A name without a dot comes back whole, in lower case, as its own extension.
  EXPECT_EQ(fileExtension("README"), "readme");
  // Only the part after the last dot is removed.
  EXPECT_EQ(stripExtension("a.b.ogg"), "a.b");
  EXPECT_EQ(stripExtension("plain"), "plain");
  EXPECT_EQ(toArchivePath("\\sounds\\a.wav"), "sounds/a.wav");
  std::string name = "data\\x//y.xml";
  normalizeSeparators(name);
  EXPECT_EQ(name, "data/x/y.xml");
}

TEST(FileNames, StoredFileName) {
  EXPECT_EQ(storedFileName(ReadMode::SCRAMBLED_MEMBER, "players/x.plr"),
            "players/x.plr.!");
  // With no archive created, DEFAULT means a plain file and the name stays as it is.
  EXPECT_EQ(storedFileName(ReadMode::DEFAULT, "players/x.plr"),
            "players/x.plr");
  TemporaryFolder folder;
  // The same DEFAULT call now follows the archive's mode and gets the ".!" ending.
  Archive::create("", ReadMode::SCRAMBLED_FILE);
  EXPECT_EQ(storedFileName(ReadMode::DEFAULT, "players/x.plr"),
            "players/x.plr.!");
  Archive::releaseInstance();
}

} // namespace
