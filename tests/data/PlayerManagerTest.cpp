/*
 * Drives the player manager through adding, selecting, saving, deleting and reloading profiles,
 * with the files in a players folder of the user's data. The list of players and the name of the
 * current one are kept in players.plrs, while the progress of each player has its own .plr file
 * under an escaped name. TestPlayer counts the hooks called on it, which shows when the manager
 * saves, loads or resets a profile. Other tests feed in damaged, cut-off, marked and scrambled
 * files and check which players come out and what is set aside.
 */
#include "engine/data/PlayerManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/resources/Archive.h"
#include "tests/data/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts over the whole process, so a test that reads it sets it to zero first.
int trapsBuilt = 0;

// A profile whose progress is one number, counting the hooks it saw.
class TestPlayer : public PlayerBase {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit TestPlayer(Abstract *item) : PlayerBase(item) {}
  explicit TestPlayer(std::string name) : PlayerBase(std::move(name)) {}

  // The base fills the node first and the type name is set afterwards. That name appears in the
  // list file and leads loadList() back to the registered class.
  void writeTo(Node &node) override {
    PlayerBase::writeTo(node);
    node.typeName = "TestPlayer";
  }
  // Clears the dirty mark as soon as the level is in the node, which is before the file is known
  // to be written.
  void saveProgress(Node &node) override {
    ++saves;
    node.add(Value::makeInteger("level", level, true));
    dirty = false;
  }
  // A node without a level reads as 0, because the missing value has an empty text.
  void loadProgress(Node &node) override {
    ++loads;
    level = node.findValue("level").toInt();
    dirty = false;
  }
  // Leaves dirty alone and only drops the progress held in memory.
  void reset() override {
    ++resets;
    level = 0;
  }
  // Sets the mark that makes the manager save this player when another one is selected.
  void advance() {
    ++level;
    dirty = true;
  }

  int level = 0;
  int saves = 0;
  int loads = 0;
  int resets = 0;
};
// Points to the record of PlayerBase, which makes the class count as a kind of player. Trap below
// is registered without such a record.
const TypeRecord TestPlayer::typeRecord{&PlayerBase::typeRecord};

// Registered without a kind, like the value readers: a list entry must not
// be able to build it.
class Trap : public RefCounted {
public:
  explicit Trap(Abstract *) { ++trapsBuilt; }
};

const ClassRegistration playerRegistration("TestPlayer",
                                           createDescribed<TestPlayer>,
                                           &TestPlayer::typeRecord);
const ClassRegistration trapRegistration("Trap", createDescribed<Trap>);

// The cast is unchecked. It holds because the tests put only TestPlayer objects into a manager,
// and the pointer must not be null.
TestPlayer &asTest(PlayerBase *player) {
  return *static_cast<TestPlayer *>(player);
}

std::vector<std::string> names(const PlayerManager &manager) {
  std::vector<std::string> result;
  for (const RefPtr<PlayerBase> &player : manager.players) {
    result.push_back(player->name);
  }
  return result;
}

class PlayerManagerTest : public UserFolders {
protected:
  std::string currentName(const PlayerManager &manager) const {
    return manager.getCurrent() == nullptr ? "<none>"
                                           : manager.getCurrent()->name;
  }
  fs::path listFile() const { return playersFolder() / "players.plrs"; }
};

TEST_F(PlayerManagerTest, AddingWritesTheEscapedFileAndTheFirstBecomesCurrent) {
  PlayerManager manager;
  ASSERT_NE(manager.addPlayer(new TestPlayer("Ann Lee")), nullptr);
  ASSERT_NE(manager.addPlayer(new TestPlayer("Bob")), nullptr);

  // A space is written as _0_ in a file name, while the player keeps the name as entered.
  EXPECT_TRUE(fs::is_regular_file(playersFolder() / "Ann_0_Lee.plr"));
  EXPECT_TRUE(fs::is_regular_file(playersFolder() / "Bob.plr"));
  EXPECT_EQ(currentName(manager), "Ann Lee");
  EXPECT_FALSE(fs::exists(listFile())) << "adding does not write the list";
  // Adding saves the profile at once, so nothing is left to write.
  EXPECT_FALSE(manager.getCurrent()->dirty);
}

TEST_F(PlayerManagerTest, NameExistsComparesEscapedNames) {
  PlayerManager manager;
  manager.addPlayer(new TestPlayer("Ann Lee"));
  struct Case {
    const char *name;
    bool exists;
  };
  // Upper and lower case and the number of spaces all matter. The name Ann_0_Lee is still free,
  // although Ann Lee is stored in a file called that.
  for (const Case &c : std::vector<Case>{{"Ann Lee", true},
                                         {"ann lee", false},
                                         {"Ann/Lee", false},
                                         {"Ann_0_Lee", false},
                                         {"Ann  Lee", false}}) {
    EXPECT_EQ(manager.nameExists(c.name), c.exists) << c.name;
  }
  EXPECT_EQ(manager.addPlayer(new TestPlayer("Ann Lee")), nullptr)
      << "a second profile would share the file";
  EXPECT_EQ(manager.players.size(), 1u);
}

TEST_F(PlayerManagerTest, NamesStayInsideTheirFolder) {
  PlayerManager manager;
  // Each slash becomes _2_ and the dots stay, so the result is one file name without a separator
  // and cannot lead out of the folder.
  manager.addPlayer(new TestPlayer("../../escape"));
  EXPECT_TRUE(fs::is_regular_file(playersFolder() / ".._2_.._2_escape.plr"));
  EXPECT_FALSE(fs::exists(dataFolder().parent_path() / "escape.plr"));
}

TEST_F(PlayerManagerTest, NamesTooLongForAFileNameAreRefused) {
  PlayerManager manager;
  // 244 bytes with ".plr" is the limit, so that the temporary file of a
  // save still fits; a space escapes to three bytes.
  struct Case {
    std::string name;
    bool accepted;
  };
  // With the four bytes of ".plr", 240 letters make 244 and fit, while 241 make 245 and do not.
  // Eighty spaces escape to 240 bytes and fit as well; 81 escape to 243 and end at 247.
  for (const Case &c : std::vector<Case>{{std::string(240, 'a'), true},
                                         {std::string(241, 'b'), false},
                                         {std::string(81, ' '), false},
                                         {std::string(80, ' '), true}}) {
    size_t before = manager.players.size();
    PlayerBase *added = manager.addPlayer(new TestPlayer(c.name));
    EXPECT_EQ(added != nullptr, c.accepted) << c.name.size();
    EXPECT_EQ(manager.players.size(), before + (c.accepted ? 1 : 0));
    if (added != nullptr) {
      EXPECT_FALSE(added->dirty) << "its file was written";
    }
  }
}

TEST_F(PlayerManagerTest, ListRoundTripsWithCurrentPlayerAndProgress) {
  {
    PlayerManager manager;
    manager.addPlayer(new TestPlayer("Ann"));
    manager.addPlayer(new TestPlayer("Bob Ray"));
    manager.addPlayer(new TestPlayer("Cy"));
    ASSERT_TRUE(manager.selectPlayer("Bob Ray"));
    asTest(manager.getCurrent()).advance();
    asTest(manager.getCurrent()).advance();
    // The current player is dirty here and is not saved separately, so the level of 2 read back
    // below shows that saveList() writes the progress too.
    ASSERT_TRUE(manager.saveList());
  }
  Document stored("");
  stored.loadFile(listFile().string());
  Node &list = stored.findNode("players");
  EXPECT_EQ(list.typeName, "Players");
  EXPECT_EQ(list.findValue("currentplayer").toString(), "Bob Ray");
  Vector &entries = list.findVector("playernames");
  ASSERT_EQ(entries.count(), 3);
  EXPECT_EQ(entries.at(0)->typeName, "TestPlayer");
  // List entries are unnamed items; the player's name is stored in an attribute.
  EXPECT_EQ(entries.at(0)->name, "");

  PlayerManager reloaded;
  reloaded.loadList();
  EXPECT_EQ(names(reloaded),
            (std::vector<std::string>{"Ann", "Bob Ray", "Cy"}));
  EXPECT_EQ(currentName(reloaded), "Bob Ray");
  EXPECT_EQ(asTest(reloaded.getCurrent()).level, 2);
}

TEST_F(PlayerManagerTest, SelectionSavesOnlyADirtyOutgoingPlayer) {
  PlayerManager manager;
  manager.addPlayer(new TestPlayer("Ann"));
  manager.addPlayer(new TestPlayer("Bob"));
  TestPlayer &ann = asTest(manager.players[0].get());
  TestPlayer &bob = asTest(manager.players[1].get());
  // This one save comes from addPlayer, and the counts below build on it.
  ASSERT_EQ(ann.saves, 1);

  ann.advance();
  ASSERT_TRUE(manager.selectPlayer("Bob"));
  EXPECT_EQ(ann.saves, 2);
  EXPECT_EQ(ann.resets, 1);
  // The outgoing player gives up its level in memory, so from here on the value 1 exists only in
  // Ann.plr.
  EXPECT_EQ(ann.level, 0);
  EXPECT_EQ(bob.loads, 1);

  ASSERT_TRUE(manager.selectPlayer("Ann"));
  EXPECT_EQ(bob.saves, 1) << "Bob was clean";
  EXPECT_EQ(bob.resets, 1);
  EXPECT_EQ(ann.level, 1) << "loaded back from Ann.plr";

  EXPECT_FALSE(manager.selectPlayer("Nobody"));
  EXPECT_EQ(currentName(manager), "Ann");
}

TEST_F(PlayerManagerTest, AFailedSaveKeepsThePlayerDirtyAndCurrent) {
  PlayerManager manager;
  manager.addPlayer(new TestPlayer("Ann"));
  manager.addPlayer(new TestPlayer("Bob"));
  TestPlayer &ann = asTest(manager.players[0].get());
  ann.advance();
  // A folder where the file should go makes the rename fail.
  fs::remove(playersFolder() / "Ann.plr");
  fs::create_directories(playersFolder() / "Ann.plr" / "inside");

  EXPECT_FALSE(manager.savePlayer(ann));
  // TestPlayer cleared the mark while its data was collected, so it has to be set again once the
  // write has failed.
  EXPECT_TRUE(ann.dirty);
  // The switch is refused because it would reset Ann and lose a level that is in no file.
  EXPECT_FALSE(manager.selectPlayer("Bob"));
  EXPECT_EQ(currentName(manager), "Ann");
  EXPECT_EQ(ann.level, 1) << "not reset while unsaved";
  // Saving the list reports failure as well when the current player's file cannot be written.
  EXPECT_FALSE(manager.saveList());
  EXPECT_TRUE(ann.dirty);
}

TEST_F(PlayerManagerTest, DeletingRemovesBothFileFormsAndSavesTheList) {
  PlayerManager manager;
  manager.addPlayer(new TestPlayer("Ann"));
  manager.addPlayer(new TestPlayer("Bob Ray"));
  // The manager writes the plain form in this test, so the scrambled one is put there by hand.
  writeText(playersFolder() / "Bob_0_Ray.plr.!", "scrambled");

  EXPECT_FALSE(manager.deletePlayer("Ann")) << "the current player stays";
  EXPECT_FALSE(manager.deletePlayer("Nobody"));
  ASSERT_TRUE(manager.deletePlayer("Bob Ray"));

  EXPECT_FALSE(fs::exists(playersFolder() / "Bob_0_Ray.plr"));
  EXPECT_FALSE(fs::exists(playersFolder() / "Bob_0_Ray.plr.!"));
  // Adding does not write the list, so finding Ann here shows that deletePlayer did.
  PlayerManager reloaded;
  reloaded.loadList();
  EXPECT_EQ(names(reloaded), std::vector<std::string>{"Ann"});
}

TEST_F(PlayerManagerTest, BadListFilesGiveADefinedList) {
  struct Case {
    const char *what;
    const char *text;
    std::vector<std::string> players;
    const char *current;
  };
  // A missing or unknown current name falls back to the first player, and an empty list has no
  // current player. A repeated name gives one player, entries of other classes are passed over,
  // and a "playernames" that is a Node and not a Vector gives no players.
  const std::vector<Case> cases = {
      {"no current player",
       R"(<root><Players id="players"><Vector id="playernames">
         <TestPlayer name="Ann"/><TestPlayer name="Bob"/></Vector></Players></root>)",
       {"Ann", "Bob"},
       "Ann"},
      {"unknown current player",
       R"(<root><Players id="players" currentplayer="Zed">
         <Vector id="playernames"><TestPlayer name="Ann"/><TestPlayer name="Bob"/>
         </Vector></Players></root>)",
       {"Ann", "Bob"},
       "Ann"},
      {"current player of an empty list",
       R"(<root><Players id="players" currentplayer="Ann"/></root>)",
       {},
       "<none>"},
      {"classes that are not players",
       R"(<root><Players id="players"
         currentplayer="Bob"><Vector id="playernames"><Trap name="x"/>
         <Unregistered name="y"/><Node id="z"/><String id="GAME_ID" value="w"/>
         <HighScoreEntry playername="v"/><TestPlayer name="Bob"/></Vector>
         </Players></root>)",
       {"Bob"},
       "Bob"},
      {"the same name twice",
       R"(<root><Players id="players"><Vector
         id="playernames"><TestPlayer name="Ann"/><TestPlayer name="Ann"/>
         </Vector></Players></root>)",
       {"Ann"},
       "Ann"},
      {"playernames of another kind",
       R"(<root><Players id="players"
         currentplayer="Ann"><Node id="playernames"><TestPlayer name="Ann"/>
         </Node></Players></root>)",
       {},
       "<none>"},
      {"not XML", "\x01\x02 garbage <<<", {}, "<none>"},
      {"empty file", "", {}, "<none>"},
  };
  for (const Case &c : cases) {
    // Removes everything the previous case left, files set aside included.
    fs::remove_all(playersFolder());
    writeText(listFile(), c.text);
    trapsBuilt = 0;
    PlayerManager manager;
    manager.loadList();
    EXPECT_EQ(names(manager), c.players) << c.what;
    EXPECT_EQ(currentName(manager), c.current) << c.what;
    EXPECT_EQ(trapsBuilt, 0) << c.what;
  }
}

TEST_F(PlayerManagerTest, ATruncatedListIsSetAsideSoNoProfileIsLost) {
  const std::string whole = R"(<root><Players id="players" currentplayer="Bob">
    <Vector id="playernames"><TestPlayer name="Ann"/><TestPlayer name="Bob"/>
    <TestPlayer name="Cy"/></Vector></Players></root>)";
  // Cuts right before Cy, so the text ends between two entries and none of the enclosing elements
  // is closed.
  std::string truncated = whole.substr(0, whole.find("<TestPlayer name=\"Cy"));
  writeText(listFile(), truncated);

  PlayerManager manager;
  manager.loadList();
  // The save writes a new list under the old name, so the text that was read must be kept
  // elsewhere by then.
  ASSERT_TRUE(manager.saveList());

  EXPECT_EQ(readText(playersFolder() / "players.plrs.unreadable"), truncated);
  PlayerManager reloaded;
  reloaded.loadList();
  EXPECT_EQ(names(reloaded), names(manager));
}

TEST_F(PlayerManagerTest, ATruncatedProfileIsSetAsideAndNotLoaded) {
  writeText(listFile(), R"(<root><Players id="players"><Vector
    id="playernames"><TestPlayer name="Ann"/></Vector></Players></root>)");
  writeText(playersFolder() / "Ann.plr",
            R"(<root><Player id="player" level="7")");

  PlayerManager manager;
  manager.loadList();
  ASSERT_NE(manager.getCurrent(), nullptr);
  // The level of 7 stands before the break, but nothing is taken from a profile that is not whole.
  EXPECT_EQ(asTest(manager.getCurrent()).loads, 0);
  EXPECT_TRUE(fs::exists(playersFolder() / "Ann.plr.unreadable"));
}

TEST_F(PlayerManagerTest, FilesSavedWithAByteOrderMarkReadNormally) {
  const std::string mark = "\xEF\xBB\xBF";
  writeText(listFile(), mark + R"(<root><Players id="players"
    currentplayer="Bob"><Vector id="playernames"><TestPlayer name="Ann"/>
    <TestPlayer name="Bob"/></Vector></Players></root>)");
  writeText(playersFolder() / "Bob.plr",
            mark + R"(<root><Player id="player" level="7"/></root>)");

  PlayerManager manager;
  manager.loadList();
  EXPECT_EQ(names(manager), (std::vector<std::string>{"Ann", "Bob"}));
  ASSERT_EQ(currentName(manager), "Bob");
  EXPECT_EQ(asTest(manager.getCurrent()).level, 7);
  // If the mark had made either text unreadable, the file would have been moved aside.
  EXPECT_FALSE(fs::exists(playersFolder() / "players.plrs.unreadable"));
  EXPECT_FALSE(fs::exists(playersFolder() / "Bob.plr.unreadable"));
}

TEST_F(PlayerManagerTest, MissingFilesChangeNothing) {
  PlayerManager manager;
  manager.loadList();
  EXPECT_TRUE(manager.players.empty());
  EXPECT_EQ(manager.getCurrent(), nullptr);

  manager.addPlayer(new TestPlayer("Ann"));
  asTest(manager.getCurrent()).advance();
  fs::remove(playersFolder() / "Ann.plr");
  manager.loadPlayer(*manager.getCurrent());
  // Without a file the player is left as it was; loading from an empty node would have set the
  // level to 0.
  EXPECT_EQ(asTest(manager.getCurrent()).level, 1);
}

TEST_F(PlayerManagerTest, ScrambledModesKeepPlainFilesOutOfTheArchive) {
  // Nothing is read from the archive itself; only its default mode counts.
  Archive::create("absent.zip", 4);
  {
    PlayerManager manager;
    manager.addPlayer(new TestPlayer("Ann"));
    asTest(manager.getCurrent()).advance();
    ASSERT_TRUE(manager.saveList());
  }
  // Both the list and the profile take the scrambled form with the added ending, and no plain list
  // is written next to it.
  EXPECT_TRUE(fs::is_regular_file(playersFolder() / "players.plrs.!"));
  EXPECT_TRUE(fs::is_regular_file(playersFolder() / "Ann.plr.!"));
  EXPECT_FALSE(fs::exists(listFile()));
  // The attribute name would be readable in plain XML.
  EXPECT_EQ(readText(playersFolder() / "Ann.plr.!").find("level"),
            std::string::npos);

  PlayerManager reloaded;
  reloaded.loadList();
  // Later tests expect plain files again. The reloaded manager has already read its data and no
  // longer needs the archive.
  Archive::releaseInstance();
  ASSERT_EQ(names(reloaded), std::vector<std::string>{"Ann"});
  EXPECT_EQ(asTest(reloaded.getCurrent()).level, 1);
}

TEST_F(PlayerManagerTest, TheGlobalIsCreatedAndReleased) {
  PlayerManager::create();
  ASSERT_NE(PlayerManager::instance(), nullptr);
  EXPECT_EQ(PlayerManager::instance()->folder, playersFolder().string());
  PlayerManager::releaseInstance();
  // Releasing also clears the global pointer, so a later instance() gives null and not a stale
  // address.
  EXPECT_EQ(PlayerManager::instance(), nullptr);
}

} // namespace
