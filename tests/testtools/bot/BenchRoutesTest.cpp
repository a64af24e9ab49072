/*
 * Checks the route timing on small level trees written into a temporary folder. The constants
 * supply walk graphs, levelFile() wraps them into a level's XML, and BenchRoutes is then built
 * over the folder and asked for its levels and its worst search. Times vary from run to run, so
 * the tests compare them with each other and never with fixed figures.
 */
#include "testtools/bot/BenchRoutes.h"

#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The node's id is given apart from the file name, which lets a test make the two disagree.
std::string levelFile(const std::string &name, const std::string &inside) {
  return "<level><Node id=\"" + name + "\">" + inside + "</Node></level>";
}

// Numbered apart from their places in the list, so that a pair named by
// list position shows.
const std::string CHAIN = "<Vector id=\"pathnodes\">"
                          "<Node number=\"7\" x=\"0\" y=\"0\"/>"
                          "<Node number=\"30\" x=\"40\" y=\"0\"/>"
                          "<Node number=\"12\" x=\"80\" y=\"0\"/>"
                          "</Vector><Vector id=\"paths\">"
                          "<Node node1=\"7\" node2=\"30\"/>"
                          "<Node node1=\"30\" node2=\"12\"/>"
                          "</Vector>";
const std::string PAIR = "<Vector id=\"pathnodes\">"
                         "<Node number=\"1\" x=\"0\" y=\"0\"/>"
                         "<Node number=\"2\" x=\"5\" y=\"5\"/>"
                         "</Vector><Vector id=\"paths\">"
                         "<Node node1=\"1\" node2=\"2\"/></Vector>";
// One node and no paths: there is no pair to search between.
const std::string LONE_NODE = "<Vector id=\"pathnodes\">"
                              "<Node number=\"1\" x=\"0\" y=\"0\"/></Vector>";

} // namespace

// Every level with a walk graph is timed under its own name, its slowest
// pair named by node numbers; files that do not load, levels named other
// than their file, and graphs without a pair are left out.
TEST(BenchRoutesTest, TimesEveryLevelWithAWalkGraphAndLeavesTheRestOut) {
  TemporaryFolder folder;
  const std::string career = "data/career_game_level_descriptions/";
  const std::string scenario = "data/scenario_game_level_descriptions/";
  folder.write(career + "LINE.xml", levelFile("LINE", CHAIN));
  // Forty characters end inside the first Vector's id attribute, so the XML cannot be parsed.
  folder.write(career + "BROKEN.xml", levelFile("BROKEN", CHAIN).substr(0, 40));
  folder.write(career + "RENAMED.xml", levelFile("OTHER", CHAIN));
  // Valid level text under another extension, so only the file's ending can keep it out.
  folder.write(career + "NOTES.txt", levelFile("NOTES", CHAIN));
  folder.write(scenario + "ALONE.xml", levelFile("ALONE", LONE_NODE));
  folder.write(scenario + "PAIR.xml", levelFile("PAIR", PAIR));

  BenchRoutes routes(folder.path);

  std::vector<std::string> names;
  for (const BenchRoutes::Level &level : routes.levels()) {
    names.push_back(level.name);
    EXPECT_EQ(level.worst.level, level.name);
    EXPECT_NE(level.worst.from, level.worst.to);
    // The slowest search can equal the mean but not fall below it.
    EXPECT_GE(level.worst.microseconds, level.meanMicroseconds);
    EXPECT_GT(level.meanMicroseconds, 0.0);
  }
  // The order counts as well: the career folder's level comes before the scenario folder's.
  EXPECT_EQ(names, (std::vector<std::string>{"LINE", "PAIR"}));
  ASSERT_EQ(routes.levels().size(), 2u);
  const BenchRoutes::Level &line = routes.levels()[0];
  EXPECT_EQ(line.nodes, 3);
  // List positions would be 0, 1 and 2, none of which is in this set.
  const std::set<int32_t> numbers = {7, 30, 12};
  EXPECT_TRUE(numbers.count(line.worst.from) == 1 &&
              numbers.count(line.worst.to) == 1);
  // The overall worst has to be the larger of the two levels' own worst times.
  const BenchRoutes::Search worst = routes.worst();
  EXPECT_EQ(worst.microseconds,
            std::max(routes.levels()[0].worst.microseconds,
                     routes.levels()[1].worst.microseconds));
}

// An empty folder gives a worst search with an empty level name, not a failure.
TEST(BenchRoutesTest, NamesNoLevelWhenNoneWasTimed) {
  TemporaryFolder folder;
  BenchRoutes routes(folder.path);
  EXPECT_TRUE(routes.levels().empty());
  EXPECT_TRUE(routes.worst().level.empty());
}
