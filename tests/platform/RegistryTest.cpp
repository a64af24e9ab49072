/*
 * Exercises the registry calls over a store kept in a file below the user's config home. The
 * round-trip tests write through a key opened for writing, close it and read everything back
 * through a second handle with enumerate(), so the values compared have survived a close and a
 * reopen. Other tests check how refused calls, short buffers, damaged store files and failing
 * writes are reported.
 */
#include "platform/Registry.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Points the user's config home at a fresh temporary folder.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side apart; a folder left over under
    // the same name is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("registry-test-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // This has to happen before a test opens its first key, or the store would land in the real
    // config folder of whoever runs the tests.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder);
  }

  // A failing ASSERT returns from this helper alone; the calling test is marked as failed but
  // carries on.
  static void setDword(HKEY key, const char *name, DWORD number) {
    ASSERT_EQ(RegSetValueExA(key, name, REG_DWORD,
                             reinterpret_cast<const uint8_t *>(&number),
                             sizeof number),
              ERROR_SUCCESS);
  }
  // Without `withZero` the stored size leaves out the terminating zero that c_str() supplies.
  static void setText(HKEY key, const char *name, const std::string &text,
                      bool withZero = true) {
    ASSERT_EQ(
        RegSetValueExA(key, name, REG_SZ,
                       reinterpret_cast<const uint8_t *>(text.c_str()),
                       static_cast<DWORD>(text.size() + (withZero ? 1 : 0))),
        ERROR_SUCCESS);
  }

  struct Entry {
    std::string name;
    DWORD type;
    std::vector<uint8_t> data;
  };
  // A key that can't be opened gives an empty list, so callers can't tell a missing key from one
  // without values.
  static std::vector<Entry> enumerate(const char *path) {
    HKEY key = nullptr;
    std::vector<Entry> entries;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS) {
      return entries;
    }
    DWORD count = 0;
    RegQueryInfoKeyA(key, &count);
    for (DWORD index = 0; index < count; ++index) {
      char name[260];
      uint8_t data[260];
      // Both lengths go in as buffer sizes and come back as the lengths used, so they have to be
      // set anew for each value.
      DWORD nameLength = sizeof name;
      DWORD dataLength = sizeof data;
      DWORD type = 0;
      if (RegEnumValueA(key, index, name, &nameLength, &type, data,
                        &dataLength) == ERROR_SUCCESS) {
        entries.push_back({std::string(name, nameLength), type,
                           std::vector<uint8_t>(data, data + dataLength)});
      }
    }
    RegCloseKey(key);
    return entries;
  }

  // The bytes are in the machine's own order, the same order in which setDword() hands them over.
  static std::vector<uint8_t> dwordBytes(DWORD number) {
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &number, 4);
    return bytes;
  }
  // Texts read back with their terminating zero, so the expected bytes need one as well.
  static std::vector<uint8_t> textBytes(const std::string &text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
  }

  std::filesystem::path folder;
};

TEST_F(RegistryTest, KeysAreFoundWithoutRegardToCaseAndKeepValueOrder) {
  HKEY key = nullptr;
  // Opening doesn't create: the key is unknown until RegCreateKeyExA makes it.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Halvo\\Games\\a\\b",
                          KEY_QUERY_VALUE, &key),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Halvo\\Games\\a\\b",
                            KEY_WRITE, &key),
            ERROR_SUCCESS);
  setDword(key, "fullscreen", 1);
  setDword(key, "soundvolume", 300);
  setText(key, "dgfilename", "/home/cook/gd.xml", false);
  // The name matches "fullscreen" apart from case, so this overwrites that value: the count stays
  // at three, and the first spelling and position are kept while the data turns to 0.
  setDword(key, "FullScreen", 0);
  RegCloseKey(key);

  // Different case and a trailing backslash still lead to the same key.
  std::vector<Entry> entries = enumerate("software\\halvo\\GAMES\\A\\b\\");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "fullscreen");
  EXPECT_EQ(entries[0].data, dwordBytes(0));
  EXPECT_EQ(entries[1].name, "soundvolume");
  EXPECT_EQ(entries[1].type, REG_DWORD);
  EXPECT_EQ(entries[1].data, dwordBytes(300));
  EXPECT_EQ(entries[2].name, "dgfilename");
  EXPECT_EQ(entries[2].type, REG_SZ);
  // The text was stored without its terminating zero and still comes back with one.
  EXPECT_EQ(entries[2].data, textBytes("/home/cook/gd.xml"));
  EXPECT_TRUE(std::filesystem::exists(folder / GAME_FOLDER_NAME / "registry"));
}

TEST_F(RegistryTest, ValuesSurviveAnyBytesAndForeignTypes) {
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", KEY_WRITE, &key),
      ERROR_SUCCESS);
  // Tab and line break separate fields and lines in the store file and the percent sign starts an
  // escape, so unescaped they would break the entry apart.
  const std::string awkward = "tab\there\nnew line 100% \\back\\ \xE9";
  setText(key, "awkward\tname", awkward);
  const uint8_t binary[] = {0, 1, '\n', '%', 0xFF};
  ASSERT_EQ(RegSetValueExA(key, "blob", REG_BINARY, binary, sizeof binary),
            ERROR_SUCCESS);
  RegCloseKey(key);

  std::vector<Entry> entries = enumerate("Software\\Test");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "awkward\tname");
  EXPECT_EQ(entries[0].data, textBytes(awkward));
  EXPECT_EQ(entries[1].type, REG_BINARY);
  EXPECT_EQ(entries[1].data,
            std::vector<uint8_t>(binary, binary + sizeof binary));
}

TEST_F(RegistryTest, SmallBuffersAndBadCallsAreRefused) {
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", KEY_WRITE, &key),
      ERROR_SUCCESS);
  setText(key, "name", "a longer text");
  const uint8_t two[] = {1, 2};
  // A REG_DWORD needs four bytes; two are refused.
  EXPECT_NE(RegSetValueExA(key, "short", REG_DWORD, two, 2), ERROR_SUCCESS);
  RegCloseKey(key);

  ASSERT_EQ(
      RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test", KEY_QUERY_VALUE, &key),
      ERROR_SUCCESS);
  DWORD one = 1;
  // The key was opened for querying only, so writing through it is denied.
  EXPECT_EQ(
      RegSetValueExA(key, "x", REG_DWORD, reinterpret_cast<uint8_t *>(&one), 4),
      ERROR_ACCESS_DENIED);
  char name[4];
  uint8_t data[64];
  DWORD nameLength = sizeof name;
  DWORD dataLength = sizeof data;
  // "name" takes five bytes with its terminating zero, one more than the buffer has.
  EXPECT_EQ(
      RegEnumValueA(key, 0, name, &nameLength, nullptr, data, &dataLength),
      ERROR_MORE_DATA);
  // Now the name fits exactly, but the text needs 13 characters and a zero, 14 bytes against the 4
  // offered.
  nameLength = sizeof name + 1;
  char longerName[5];
  dataLength = 4;
  EXPECT_EQ(RegEnumValueA(key, 0, longerName, &nameLength, nullptr, data,
                          &dataLength),
            ERROR_MORE_DATA);
  dataLength = sizeof data;
  // Index 1 is already past the end, which also shows that the two refused writes left no value
  // behind.
  EXPECT_EQ(RegEnumValueA(key, 1, longerName, &nameLength, nullptr, data,
                          &dataLength),
            ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedStoreReadsAsEmptyOrKeepsWhatParses) {
  std::filesystem::create_directories(folder / GAME_FOLDER_NAME);
  struct Case {
    const char *content;
    size_t expectedValues;
  };
  // The first two files lack the opening line "key store 1", and in the third the value comes
  // before any key line. In the last, the type "x" is no number, "cut%" ends inside an escape and
  // the final line has a field too many, so just "good" remains.
  const Case cases[] = {
      {"", 0},
      {"\x01\x02garbage\nkey\tSoftware\\Test\n", 0},
      {"key store 1\nvalue\torphan\t4\t%01%00%00%00\n", 0},
      {"key store 1\nkey\tSoftware\\Test\nvalue\tbad\tx\t\nvalue\tcut%\t1\tz\n"
       "value\tgood\t1\tok\nvalue\ttoo\tmany\tfields\there\n",
       1},
  };
  for (const Case &c : cases) {
    // The temporary stream is closed at the end of this statement, so the content is in the file
    // before enumerate() reads it.
    std::ofstream(folder / GAME_FOLDER_NAME / "registry", std::ios::binary)
        << c.content;
    EXPECT_EQ(enumerate("Software\\Test").size(), c.expectedValues)
        << c.content;
  }
}

TEST_F(RegistryTest, AFailedWriteIsReported) {
  // A file where the game's folder should be makes every write fail.
  std::ofstream(folder / GAME_FOLDER_NAME) << "in the way";
  HKEY key = nullptr;
  // Creating the key already reports the failure, before any value is set.
  EXPECT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Test", KEY_WRITE, &key),
      ERROR_WRITE_FAULT);
}

} // namespace
