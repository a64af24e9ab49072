/*
 * Checks score tables first in memory and then through scores.xml in the players folder. The cases
 * in memory fix where a score is inserted, when the last entry falls off and how lastscore records
 * the result. The other tests save a HighScoreTables object and read the file back raw or through
 * a second object, with foreign items, cut-off text and a missing file among the inputs. Direction
 * and maximum are stored with each table, so a reloaded table goes on ranking by the same rules.
 */
#include "engine/data/HighScoreTables.h"
#include "engine/core/Document.h"
#include "tests/data/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<int32_t> scores(const ScoreTable &table) {
  std::vector<int32_t> result;
  for (const RefPtr<HighScoreEntry> &entry : table.entries) {
    result.push_back(entry->score);
  }
  return result;
}

TEST(ScoreTableTest, InsertPlacesRanksAndDropsBeyondTheMaximum) {
  struct Case {
    const char *what;
    bool descending;
    int32_t maxentries;
    std::vector<int32_t> before;
    int32_t score;
    int32_t index;
    std::vector<int32_t> after;
  };
  // An equal score ranks behind those already there: 300 put into {500, 300, 100} gets index 2,
  // and with a maximum of 3 the 100 drops out. A score that would land behind the last entry of a
  // full table is refused with -1, as 50 is below {500, 300, 300}.
  const std::vector<Case> cases = {
      {"equal goes after, last dropped",
       true,
       3,
       {500, 300, 100},
       300,
       2,
       {500, 300, 300}},
      {"below a full table", true, 3, {500, 300, 300}, 50, -1, {500, 300, 300}},
      {"new best", true, 3, {500, 300, 300}, 600, 0, {600, 500, 300}},
      {"ascending equal goes after", false, 3, {10, 20}, 20, 2, {10, 20, 20}},
      {"ascending new best", false, 3, {10, 20, 30}, 5, 0, {5, 10, 20}},
      {"appended below a table with room", true, 3, {500}, 100, 1, {500, 100}},
      {"no room at all", true, 0, {}, 1000, -1, {}},
  };
  for (const Case &c : cases) {
    ScoreTable table(c.descending, c.maxentries);
    for (int32_t score : c.before) {
      // The entries go in directly and not through addScore, so the starting order does not depend
      // on the method being tested.
      table.entries.emplace_back(new HighScoreEntry("p", score));
    }
    // No case expects 7, so the check below shows that lastscore is written even when the score is
    // refused.
    table.lastscore = 7;
    EXPECT_EQ(table.addScore("new", c.score), c.index) << c.what;
    EXPECT_EQ(table.lastscore, c.index) << c.what;
    EXPECT_EQ(scores(table), c.after) << c.what;
  }
}

class HighScoreTablesTest : public UserFolders {
protected:
  fs::path scoresFile() const { return playersFolder() / "scores.xml"; }
};

TEST_F(HighScoreTablesTest, TablesRoundTripWithTheirSettings) {
  fs::create_directories(playersFolder());
  {
    HighScoreTables tables;
    tables.setTable("easy", new ScoreTable(true, 5));
    tables.setTable("time", new ScoreTable(false, 2));
    tables.getTable("easy")->addScore("Ann Lee", 900);
    tables.getTable("easy")->addScore("Bob", 1200);
    ASSERT_TRUE(tables.save());
  }
  Document stored("");
  stored.loadFile(scoresFile().string());
  Vector &storedTables =
      stored.findNode("highscoretables").findVector("scoretables");
  ASSERT_EQ(storedTables.count(), 2);
  for (const RefPtr<Abstract> &table : storedTables.children) {
    EXPECT_EQ(table->typeName, "ScoreTable");
    EXPECT_EQ(asNode(table.get()).contains("entries"), table->name == "easy")
        << "a table without entries writes no entries element";
  }

  HighScoreTables loaded;
  loaded.load();
  ScoreTable *easy = loaded.getTable("easy");
  ScoreTable *time = loaded.getTable("time");
  ASSERT_NE(easy, nullptr);
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(scores(*easy), (std::vector<int32_t>{1200, 900}));
  EXPECT_EQ(easy->entries[1]->playername, "Ann Lee");
  // Bob's 1200 was added last and took index 0 ahead of 900, and this position is stored. The time
  // table never took a score and keeps -1.
  EXPECT_EQ(easy->lastscore, 0);
  EXPECT_EQ(easy->maxentries, 5);
  EXPECT_TRUE(easy->descending);
  EXPECT_TRUE(time->entries.empty());
  EXPECT_EQ(time->lastscore, -1);
  EXPECT_EQ(time->maxentries, 2);
  EXPECT_FALSE(time->descending);
}

TEST_F(HighScoreTablesTest, ClearingEntriesKeepsEveryTableInTheFile) {
  fs::create_directories(playersFolder());
  HighScoreTables tables;
  tables.setTable("easy", new ScoreTable(true, 5));
  tables.getTable("easy")->addScore("Ann", 10);
  tables.clearAllEntries();
  ASSERT_TRUE(tables.save());

  HighScoreTables loaded;
  loaded.load();
  ASSERT_NE(loaded.getTable("easy"), nullptr);
  EXPECT_TRUE(loaded.getTable("easy")->entries.empty());
  // Clearing drops the entries but not lastscore, which still holds the index from Ann's score.
  EXPECT_EQ(loaded.getTable("easy")->lastscore, 0);
  EXPECT_EQ(loaded.getTable("easy")->maxentries, 5);
}

TEST_F(HighScoreTablesTest, EntriesOfOtherKindsAreSkipped) {
  writeText(scoresFile(), R"(<root><HighScoreTables id="highscoretables">
    <Vector id="scoretables"><Integer id="loose" value="3"/>
    <ScoreTable id="easy" lastscore="1"><Vector id="entries">
      <CulinaroPlayer name="x"/><Node id="n"/><Unknown scorevalue="9"/>
      <String id="GAME_ID" value="y"/>
      <HighScoreEntry scorevalue="50" playername="Ann"/>
      <HighScoreEntry scorevalue="#10" playername="Bob"/>
    </Vector></ScoreTable></Vector></HighScoreTables></root>)");
  HighScoreTables tables;
  // Loading adds to the tables already present, so this one must still be there afterwards.
  tables.setTable("kept", new ScoreTable(true, 1));
  tables.load();

  EXPECT_EQ(tables.tables.size(), 2u) << "the loose value makes no table";
  ASSERT_NE(tables.getTable("kept"), nullptr);
  ScoreTable *easy = tables.getTable("easy");
  ASSERT_NE(easy, nullptr);
  // Of the stored items only the two HighScoreEntry elements count, and "#10" is hexadecimal for
  // 16.
  EXPECT_EQ(scores(*easy), (std::vector<int32_t>{50, 16}));
  EXPECT_EQ(easy->maxentries, 0) << "absent maxentries accepts no score";
  EXPECT_TRUE(easy->descending);
  // A score that ranks ahead of an existing entry goes in even with a maximum of 0, and the last
  // entry makes way. The table goes from {50, 16} to {100, 50} and keeps its length.
  EXPECT_EQ(easy->addScore("Cy", 100), 0);
  EXPECT_EQ(scores(*easy), (std::vector<int32_t>{100, 50}));
}

TEST_F(HighScoreTablesTest,
       AnUnreadableFileIsSetAsideAndMissingOneChangesNothing) {
  HighScoreTables tables;
  tables.load();
  EXPECT_TRUE(tables.tables.empty());

  const std::string truncated = R"(<root><HighScoreTables id="highscoretables">
    <Vector id="scoretables"><ScoreTable id="easy" maxentries="3">)";
  writeText(scoresFile(), truncated);
  tables.load();
  // Saving writes scores.xml again, so the cut-off text must survive under another name.
  ASSERT_TRUE(tables.save());
  EXPECT_EQ(readText(playersFolder() / "scores.xml.unreadable"), truncated);
}

} // namespace
