/*
 * Checks that makeCheatingData() copies a program folder with the cheat switch turned on, and
 * answers with an empty path when it cannot. Each test stages a folder from short texts, and the
 * file contents are compared whole, so a change anywhere else in the defaults shows too.
 */
#include "testtools/bot/CheatingData.h"

#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string CHEATS_OFF =
    "<Boolean id=\"CHEATS_ACTIVE\" value=\"false\"/>";
const std::string CHEATS_ON = "<Boolean id=\"CHEATS_ACTIVE\" value=\"true\"/>";
// Other content around the switch, including line breaks and indentation, which the copy must keep
// to the byte.
const std::string DEFAULTS_BEFORE =
    "<properties>\n  <Integer id=\"A\" value=\"1\"/>\n  ";
const std::string DEFAULTS_AFTER = "\n</properties>\n";

// Binary mode keeps line endings as they are. A file that does not open reads as an empty string.
std::string readWhole(const std::filesystem::path &file) {
  std::ifstream stream(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

TEST(CheatingDataTest, CopyTurnsTheCheatsOnAndKeepsEverythingElse) {
  TemporaryFolder staged;
  staged.write("properties/default.xml",
               DEFAULTS_BEFORE + CHEATS_OFF + DEFAULTS_AFTER);
  staged.write("properties/text.xml", "<texts/>");
  staged.write("data/level.xml", "<level/>");

  const std::filesystem::path copy = makeCheatingData(staged.path);
  // Stops the test here on failure, so the paths below and the final remove_all() never work from
  // an empty path.
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(readWhole(copy / "properties/default.xml"),
            DEFAULTS_BEFORE + CHEATS_ON + DEFAULTS_AFTER);
  EXPECT_EQ(readWhole(copy / "properties/text.xml"), "<texts/>");
  EXPECT_EQ(readWhole(copy / "data/level.xml"), "<level/>");
  // The staged program keeps its cheats off.
  EXPECT_EQ(staged.read("properties/default.xml"),
            DEFAULTS_BEFORE + CHEATS_OFF + DEFAULTS_AFTER);
  // The copy lies at its own path and is deleted here by the test.
  std::filesystem::remove_all(copy);
}

// A run that needs the cheats learns that it cannot have them, rather
// than playing with them off.
TEST(CheatingDataTest, NoCopyWithoutTheCheatSwitchInTheDefaults) {
  struct Case {
    const char *name;
    const char *file;
    const char *text;
  };
  const Case cases[] = {
      {"defaults without the switch", "properties/default.xml",
       "<properties/>"},
      {"empty defaults", "properties/default.xml", ""},
      {"no properties folder", "data/level.xml", "<level/>"},
  };
  for (const Case &each : cases) {
    SCOPED_TRACE(each.name);
    // Made anew in each round, so no file from an earlier case can supply what this one lacks.
    TemporaryFolder staged;
    staged.write(each.file, each.text);
    EXPECT_TRUE(makeCheatingData(staged.path).empty());
  }
  // A source folder that does not exist is answered in the same way, with an empty path.
  EXPECT_TRUE(makeCheatingData("/nonexistent/culinaro-program").empty());
}

} // namespace
