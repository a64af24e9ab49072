/*
 * Checks that a player's lasting state survives being written to a profile file and read back by a
 * later run, and that absent, damaged or odd files leave a defined state. That state lies partly
 * in CulinaroPlayer and partly in singletons, so the fixture builds the singletons, and tears them
 * down and rebuilds them to imitate a restart. Tests change the state, save it through
 * PlayerManager, then compare a text rendering of it or inspect the stored nodes. The
 * parameterised tests run with plain and with scrambled files.
 */
#include "game/day/CulinaroPlayer.h"
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/resources/Archive.h"
#include "engine/resources/DataScrambler.h"
#include "engine/resources/FileNames.h"
#include "game/day/LevelDescription.h"
#include "game/day/OverallStats.h"
#include "game/day/SkillTree.h"
#include "tests/data/UserFolders.h"
#include "tests/support/ProfileState.h"
#include "tests/support/TestMapScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int32_t INT32_MAX_VALUE = std::numeric_limits<int32_t>::max();

const char *const DEFAULT_SKILLS =
    R"(<root><Node id="people_descriptions"><SkillNode id="skill_node">
    <Vector id="skills_vector">
    <WorkerSkill id="TRAY"><Integer id="current" value="0"/><Integer id="levels" value="3"/></WorkerSkill>
    <WorkerSkill id="TREAT"><Integer id="current" value="0"/><Integer id="levels" value="2"/></WorkerSkill>
    <WorkerSkill id="PRICES"><Integer id="current" value="0"/><Integer id="levels" value="2"/></WorkerSkill>
    <WorkerSkill id="CLEANER"><Integer id="current" value="0"/><Integer id="levels" value="1"/></WorkerSkill>
    </Vector></SkillNode></Node></root>)";

// What a player plays with before anything of theirs is loaded.
const char *const NEW_PROFILE_STATE =
    "hints:\nshown: on\nskills:\nstatistics: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
    "career: none\nscenario: none\n";
// Has to agree with DEFAULT_SKILLS. Each entry is current/levels, in name order rather than
// document order, so TRAY with current 0 and levels 3 reads as TRAY 0/3.
const char *const DEFAULT_SKILLS_STATE =
    "skills: CLEANER 0/1 PRICES 0/2 TRAY 0/3 TREAT 0/2";

// The cast is unchecked: the player must not be null and must have been created as a
// CulinaroPlayer.
CulinaroPlayer &asCulinaro(PlayerBase *player) {
  return *static_cast<CulinaroPlayer *>(player);
}

// Also an unchecked cast, meant for the names that startRun registers as TestMapScene.
TestMapScene *mapScene(const char *name) {
  return static_cast<TestMapScene *>(SceneManager::instance()->getScene(name));
}

std::string describe(const Abstract &item) {
  std::ostringstream out;
  profile_state::describe(item, out);
  return out.str();
}

// Cuts the skills line out of a rendered state, without its newline. The text must hold such a
// line, since substr throws when the search finds nothing.
std::string skillsLine(const std::string &state) {
  size_t start = state.find("skills:");
  return state.substr(start, state.find('\n', start) - start);
}

// A game's lasting state over the players folder of a temporary user data
// home. Each run stands for one start of the program: fresh singletons,
// the map scenes registered, the default skills in the descriptions.
class ProfileRun : public UserFolders {
protected:
  // The homes are redirected first, so what startRun creates afterwards finds its folders in the
  // temporary home.
  void SetUp() override {
    UserFolders::SetUp();
    if (scrambled) {
      // Only the archive's default mode counts; nothing is read from it.
      Archive::create("absent.zip", 4);
    }
    startRun();
  }
  void TearDown() override {
    // The singletons go before the folder they work on. The archive stays through restart(), which
    // keeps the read mode equal in each run of a test, and is released only here, also in plain
    // mode where none was created.
    endRun();
    Archive::releaseInstance();
    UserFolders::TearDown();
  }

  // Without the career map its scene is not registered, so career progress in a loaded profile
  // finds no scene to take it.
  void startRun(bool withCareerMap = true) {
    Properties::create();
    // The skill tree stays empty until a level is selected and then fills from this node. Tests
    // that need skills therefore call selectLevel first.
    RefPtr<Document> descriptions(new Document(""));
    descriptions->loadText(DEFAULT_SKILLS);
    Properties::instance()->setNode(
        "people_descriptions", &descriptions->findNode("people_descriptions"));
    createLevelDescription();
    PlayerManager::create();
    SceneManager::create();
    if (withCareerMap) {
      TestMapScene::registerAs(TestMapScene::CAREER);
    }
    TestMapScene::registerAs(TestMapScene::SCENARIO);
  }
  // Releases in the reverse order of creation. Whatever a test got from the old singletons has to
  // be fetched again after the next startRun.
  void endRun() {
    SceneManager::releaseInstance();
    PlayerManager::releaseInstance();
    LevelDescription::releaseInstance();
    Properties::releaseInstance();
  }
  // Leaves the players folder alone, so the new run finds what the old one saved.
  void restart(bool withCareerMap = true) {
    endRun();
    startRun(withCareerMap);
  }

  // The profile's file as the read mode stores it.
  fs::path fileOf(const std::string &name) const {
    // A plain profile ends in .plr and a scrambled one in .plr.!, each after the escaped player
    // name.
    return playersFolder() /
           (escapeFileName(name, false) + ".plr" + (scrambled ? ".!" : ""));
  }
  void writeProfile(const std::string &name, std::string bytes) const {
    if (scrambled) {
      // Scrambling works in place, so it is done on this function's own copy and the caller's
      // bytes stay plain.
      DataScrambler::apply(reinterpret_cast<uint8_t *>(bytes.data()),
                           bytes.size());
    }
    writeText(fileOf(name), bytes);
  }
  // The "player" node of the profile's file.
  RefPtr<Node> storedProfile(const std::string &name) const {
    RefPtr<Document> document(new Document(""));
    // The mode has to be set before loading. The path below ends in .plr in both modes, and the
    // read mode is what leads to the scrambled file.
    document->readMode = PlayerManager::playerFilesReadMode();
    EXPECT_TRUE(document->loadFile(
        (playersFolder() / (escapeFileName(name, false) + ".plr")).string()));
    // The returned reference keeps the node alive after the document goes out of scope.
    return &document->findNode("player");
  }

  // A player with something of every kind of state, current and saved.
  static CulinaroPlayer &addFullPlayer(PlayerManager &manager,
                                       const std::string &name) {
    auto &player = asCulinaro(manager.addPlayer(new CulinaroPlayer(name)));
    player.shownHints = {101, 102};
    player.showHints = false;
    // Selecting a level comes before raising a skill, because the tree holds no TRAY until then.
    LevelDescription::instance()->selectLevel("VILLAGE", 2);
    SkillTree::instance()->raiseSkillLevel("TRAY");
    OverallStats::instance()->moneyEarnedAll = 4000;
    mapScene(TestMapScene::CAREER)
        ->takeProgress(TestMapScene::record("career_progress", 2).get());
    mapScene(TestMapScene::SCENARIO)
        ->takeProgress(TestMapScene::record("scenario_progress", 1).get());
    // Writing the fields directly marks nothing as changed, and a save skips a profile that is not
    // dirty.
    player.dirty = true;
    return player;
  }

  static PlayerManager &players() { return *PlayerManager::instance(); }

  bool scrambled = false;
};

class ProfileFiles : public ProfileRun,
                     public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    // Has to be set before the base SetUp, which reads it to decide whether to create the archive.
    scrambled = GetParam();
    ProfileRun::SetUp();
  }
};

// Each case starts from an empty players folder, changes one player, renders the state, saves,
// restarts and expects the same rendering after loading the list.
TEST_P(ProfileFiles, EachKindOfStateComesBackEqualInTheNextRun) {
  struct Case {
    const char *what;
    std::function<void(CulinaroPlayer &)> change;
  };
  const std::vector<Case> cases = {
      {"a new profile saved at once", [](CulinaroPlayer &) {}},
      {"hints shown and switched off",
       [](CulinaroPlayer &player) {
         player.shownHints = {3, 7, 104};
         player.showHints = false;
         player.dirty = true;
       }},
      {"skills raised and set past their top",
       [](CulinaroPlayer &) {
         // No dirty flag is set here: the skill changes themselves have to mark the player, or the
         // state would not reach the file. TRAY has 3 levels, so 7 lies past its top, and whatever
         // level the tree keeps must come back.
         LevelDescription::instance()->selectLevel("VILLAGE", 0);
         SkillTree::instance()->raiseSkillLevel("TREAT");
         SkillTree::instance()->setSkillLevel("TRAY", 7);
       }},
      {"fifteen distinct statistics",
       [](CulinaroPlayer &player) {
         OverallStats &stats = *OverallStats::instance();
         // The fourteen fields get 11, 22 and so on up to 154, so two that are mixed up in the
         // file show in the comparison. The fifteenth takes the largest int32_t to cover the end
         // of the range.
         int32_t next = 1;
         for (int32_t *field :
              {&stats.customersServedAll, &stats.customersLeftAll,
               &stats.coffeeServedAll, &stats.moneyEarnedAll,
               &stats.distanceWalkedAll, &stats.trashCleanedAll,
               &stats.ovenBurnedAll, &stats.soupSpilledAll,
               &stats.workingDaysDoneAll, &stats.tipsEarnedAll,
               &stats.cookiesServedAll, &stats.customersServedMax,
               &stats.customersLeftMax, &stats.moneyEarnedMax}) {
           *field = next++ * 11;
         }
         stats.tipsEarnedMax = INT32_MAX_VALUE;
         // The current day and money are not part of the profile: the next run is expected to show
         // 1 and 0 again.
         stats.currentDay = 4;
         stats.money = 900;
         player.dirty = true;
       }},
      {"progress on both maps, the scenario's empty",
       [](CulinaroPlayer &player) {
         mapScene(TestMapScene::CAREER)
             ->takeProgress(TestMapScene::record("career_progress", 3).get());
         mapScene(TestMapScene::SCENARIO)
             ->takeProgress(TestMapScene::record("scenario_progress", 0).get());
         player.dirty = true;
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(playersFolder());
    restart();
    std::string saved;
    {
      // Adding a player already writes its profile, so the first case needs no change of its own.
      auto &player = asCulinaro(players().addPlayer(new CulinaroPlayer("Ann")));
      c.change(player);
      saved = profile_state::of(player);
      ASSERT_TRUE(players().saveList());
      EXPECT_FALSE(player.dirty);
    }
    EXPECT_EQ(storedProfile("Ann")->contains("scenario_progress"), false)
        << "no record, or an empty one";
    restart();
    PlayerManager &second = players();
    second.loadList();
    ASSERT_NE(second.getCurrent(), nullptr);
    EXPECT_EQ(profile_state::of(asCulinaro(second.getCurrent())), saved);
    EXPECT_EQ(OverallStats::instance()->currentDay, 1);
    EXPECT_EQ(OverallStats::instance()->money, 0);
    // Loading fills the fields but must not count as a change, or the next save would write the
    // file again for nothing.
    EXPECT_FALSE(second.getCurrent()->dirty);
  }
}

TEST_P(ProfileFiles, ANewProfileHoldsEveryRecordAndNoProgress) {
  // Without a selected level the skill tree would be empty and the stored vector would not hold
  // the four default skills.
  LevelDescription::instance()->selectLevel("VILLAGE", 0);
  // No saveList follows, so the file read next comes from addPlayer alone. The space in the name
  // also takes it through the file name escaping.
  players().addPlayer(new CulinaroPlayer("Ann Lee"));
  RefPtr<Node> stored = storedProfile("Ann Lee");
  EXPECT_EQ(stored->typeName, "Player");
  EXPECT_EQ(describe(stored->findVector("dont_show_hints")),
            "Vector \"dont_show_hints\" {}");
  EXPECT_EQ(stored->find("show_hints")->typeName, "Boolean");
  EXPECT_EQ(stored->findValue("show_hints").toString(), "true");
  EXPECT_FALSE(stored->contains("career_progress"));
  EXPECT_FALSE(stored->contains("scenario_progress"));
  EXPECT_EQ(stored->findNode("skill_node").typeName, "SkillNode");
  EXPECT_EQ(stored->findNode("skill_node").findVector("skills_vector").count(),
            4);
  Node &stats = stored->findNode("overall_stats");
  EXPECT_EQ(stats.typeName, "OverallStats");
  // Statistics at zero are written too, not left out.
  ASSERT_EQ(stats.children.size(), 15u);
  for (const RefPtr<Abstract> &value : stats.children) {
    EXPECT_EQ(value->toString(), "0") << value->name;
  }
}

TEST_P(ProfileFiles, ProgressReadWhileItsMapIsAbsentIsWrittenBackAsRead) {
  addFullPlayer(players(), "Ann");
  std::string career = describe(*mapScene(TestMapScene::CAREER)->getProgress());
  ASSERT_TRUE(players().saveList());
  // This run has no career scene, so the player itself has to hold on to the career record it
  // read.
  restart(false);
  players().loadList();
  EXPECT_NE(mapScene(TestMapScene::SCENARIO)->getProgress(), nullptr);
  auto &ann = asCulinaro(players().getCurrent());
  // A change is needed to get the profile written at all. The save then replaces the whole file,
  // and the career record would be lost if the player had not kept it.
  ann.shownHints.push_back(105);
  ann.dirty = true;
  ASSERT_TRUE(players().saveList());
  EXPECT_EQ(describe(storedProfile("Ann")->findVector("career_progress")),
            career);
  restart();
  players().loadList();
  ASSERT_NE(mapScene(TestMapScene::CAREER)->getProgress(), nullptr);
  EXPECT_EQ(describe(*mapScene(TestMapScene::CAREER)->getProgress()), career);
  EXPECT_EQ(asCulinaro(players().getCurrent()).shownHints,
            (std::vector<int32_t>{101, 102, 105}));
}

TEST_P(ProfileFiles, SwitchingToAnotherPlayerLeaksNothing) {
  PlayerManager &manager = players();
  addFullPlayer(manager, "Bob");
  // Taken while Bob is current, since the rendering also covers the shared singletons, which
  // follow the current player.
  std::string bob = profile_state::of(asCulinaro(manager.getCurrent()));
  manager.addPlayer(new CulinaroPlayer("Ann"));

  ASSERT_TRUE(manager.selectPlayer("Ann"));
  // Skills, statistics and map progress sit in singletons that both players share, so selecting
  // Ann has to clear Bob's values out of them.
  EXPECT_EQ(profile_state::of(asCulinaro(manager.getCurrent())),
            NEW_PROFILE_STATE);
  EXPECT_EQ(LevelDescription::instance()->getCurrentLevelName(), "UNKNOWN");
  EXPECT_EQ(mapScene(TestMapScene::CAREER)->forgotten, 1);
  LevelDescription::instance()->selectLevel("VILLAGE", 0);
  EXPECT_EQ(skillsLine(profile_state::of(asCulinaro(manager.getCurrent()))),
            DEFAULT_SKILLS_STATE);

  // The test never calls saveList: adding or selecting Ann has to have stored Bob's changes for
  // them to come back here.
  ASSERT_TRUE(manager.selectPlayer("Bob"));
  EXPECT_EQ(profile_state::of(asCulinaro(manager.getCurrent())), bob);
}

// A profile that is missing, of the front end's older form, or does not
// read back whole: the player starts as a new one. Only the last kind is
// set aside, and a new file takes its place at the next save.
TEST_P(ProfileFiles, DamagedAndOlderProfilesStartAsNew) {
  // Hint 3 and the switched-off flag both differ from a new player's state, so anything taken over
  // from a damaged copy would show.
  const std::string whole =
      R"(<root><Player id="player"><Vector id="dont_show_hints"><Integer value="3"/>
      </Vector><Boolean id="show_hints" value="false"/></Player></root>)";
  struct Case {
    const char *what;
    // Absent when null.
    const char *bytes;
    // Zero means the bytes end at their terminator and strlen measures them. Data with zero bytes
    // inside has to give its size.
    size_t size;
    // Whether selecting the player moves the file to its name plus .unreadable.
    bool setAside;
  };
  // These strings have to outlive the cases, which only hold pointers into them.
  const std::string truncated = whole.substr(0, whole.size() / 2);
  // The explicit length of 5 keeps the leading zero byte, at which a plain C string would end.
  const std::string binaryTail = whole + std::string("\0\xff\x13<x", 5);
  const std::string binary("\x00\x89PNG\r\n\x1a\n\xff\xfe\x00", 12);
  const std::vector<Case> cases = {
      {"absent", nullptr, 0, false},
      {"older, a player node without children",
       R"(<root><Player id="player"/></root>)", 0, false},
      {"truncated", truncated.data(), truncated.size(), true},
      {"not XML", "\x01\x02 garbage <<<", 0, true},
      {"empty", "", 0, true},
      {"binary", binary.data(), binary.size(), true},
      {"a profile followed by binary bytes", binaryTail.data(),
       binaryTail.size(), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(playersFolder());
    restart();
    PlayerManager &manager = players();
    // Bob is current and holds non-default values of each kind, so leftovers of his would show in
    // Ann's state.
    addFullPlayer(manager, "Bob");
    manager.addPlayer(new CulinaroPlayer("Ann"));
    std::string bytes;
    if (c.bytes == nullptr) {
      fs::remove(fileOf("Ann"));
    } else {
      bytes.assign(c.bytes, c.size == 0 ? std::strlen(c.bytes) : c.size);
      writeProfile("Ann", bytes);
    }
    // Read back from disk, so in scrambled mode the later comparisons are between scrambled bytes.
    std::string stored = c.bytes == nullptr ? "" : readText(fileOf("Ann"));

    ASSERT_TRUE(manager.selectPlayer("Ann"));
    auto &ann = asCulinaro(manager.getCurrent());
    EXPECT_EQ(profile_state::of(ann), NEW_PROFILE_STATE);
    LevelDescription::instance()->selectLevel("VILLAGE", 0);
    EXPECT_EQ(skillsLine(profile_state::of(ann)), DEFAULT_SKILLS_STATE);

    fs::path aside = fileOf("Ann").string() + ".unreadable";
    EXPECT_EQ(fs::exists(aside), c.setAside);
    if (c.setAside) {
      // The file is moved with its bytes untouched, and its old place stays free until the next
      // save.
      EXPECT_EQ(readText(aside), stored);
      EXPECT_FALSE(fs::exists(fileOf("Ann")));
    } else if (c.bytes != nullptr) {
      EXPECT_EQ(readText(fileOf("Ann")), stored);
    }
    ASSERT_TRUE(manager.saveList());
    if (c.setAside) {
      EXPECT_EQ(readText(aside), stored) << "never written over";
      EXPECT_EQ(storedProfile("Ann")->findValue("show_hints").toString(),
                "true")
          << "a new file at the next save";
    } else {
      // Both branches give false when nothing was written: an absent file still does not exist,
      // and an older one still equals its stored bytes.
      EXPECT_EQ(c.bytes == nullptr ? fs::exists(fileOf("Ann"))
                                   : readText(fileOf("Ann")) != stored,
                false)
          << "nothing changed, nothing written";
      // One change is enough to have the profile written in full: the older file had no
      // overall_stats, and now it must.
      ann.showHints = false;
      ann.dirty = true;
      ASSERT_TRUE(manager.saveList());
      RefPtr<Node> written = storedProfile("Ann");
      EXPECT_EQ(written->findValue("show_hints").toString(), "false");
      EXPECT_TRUE(written->contains("overall_stats")) << "written whole";
    }
  }
}

TEST_P(ProfileFiles, WrongKindsReadAsEmptyItems) {
  // Most records here have another type than the one a save writes. The XML itself is sound, so
  // the file counts as readable and is not set aside.
  const char *const profile = R"(<root><Player id="player">
    <Integer id="dont_show_hints" value="3"/>
    <Node id="show_hints" value="true"/>
    <Vector id="skill_node"/>
    <Node id="overall_stats"><String id="MoneyEarned_all" value="lots"/>
      <Text id="TipsEarned_all">12</Text><Vector id="TrashCleaned_all"/></Node>
    <Integer id="career_progress" value="1"/>
    <Vector id="scenario_progress"><Integer value="4"/><String value="x"/></Vector>
    </Player></root>)";
  PlayerManager &manager = players();
  addFullPlayer(manager, "Bob");
  manager.addPlayer(new CulinaroPlayer("Ann"));
  writeProfile("Ann", profile);
  std::string stored = readText(fileOf("Ann"));

  ASSERT_TRUE(manager.selectPlayer("Ann"));
  auto &ann = asCulinaro(manager.getCurrent());
  EXPECT_TRUE(ann.shownHints.empty());
  // An empty flag switches hints off, so this ends up false although a new player has them on.
  EXPECT_FALSE(ann.showHints) << "a flag of another kind reads as empty";
  EXPECT_TRUE(SkillTree::instance()->skills.empty());
  EXPECT_EQ(OverallStats::instance()->moneyEarnedAll, 0);
  // Statistics go by the item's text, not its kind: a Text of 12 gives 12, while the String lots
  // and the Vector give 0.
  EXPECT_EQ(OverallStats::instance()->tipsEarnedAll, 12);
  EXPECT_EQ(OverallStats::instance()->trashCleanedAll, 0);
  ASSERT_NE(mapScene(TestMapScene::CAREER)->getProgress(), nullptr);
  EXPECT_EQ(mapScene(TestMapScene::CAREER)->getProgress()->count(), 0);
  // The scene must not be handed the global DUMMY_VECTOR, because progress added to it later would
  // turn up wherever that object is used.
  EXPECT_NE(mapScene(TestMapScene::CAREER)->getProgress(), &DUMMY_VECTOR);
  // A vector is taken over whole, whatever its items are, so the Integer and the String both
  // count.
  EXPECT_EQ(mapScene(TestMapScene::SCENARIO)->getProgress()->count(), 2);
  EXPECT_FALSE(fs::exists(fileOf("Ann").string() + ".unreadable"));
  ASSERT_TRUE(manager.saveList());
  EXPECT_EQ(readText(fileOf("Ann")), stored) << "unchanged, so not written";
}

TEST_P(ProfileFiles, AFailedSaveKeepsTheOldFileAndThePlayerDirty) {
  PlayerManager &manager = players();
  CulinaroPlayer &ann = addFullPlayer(manager, "Ann");
  ASSERT_TRUE(manager.saveList());
  std::string before = readText(fileOf("Ann"));
  ann.shownHints.push_back(110);
  ann.dirty = true;
  // A folder where the save's temporary file goes.
  fs::create_directories(fileOf("Ann").string() + ".tmp" +
                         std::to_string(getpid()) + "/inside");

  // The blocking folder is not empty, so it can neither be opened as a file nor be cleared by a
  // simple remove. The flag has to stay set for a later save to try again.
  EXPECT_FALSE(manager.saveList());
  EXPECT_EQ(readText(fileOf("Ann")), before);
  EXPECT_TRUE(ann.dirty);
}

// The generated names end up in the test names, as in
// ReadModes/ProfileFiles.WrongKindsReadAsEmptyItems/Plain.
INSTANTIATE_TEST_SUITE_P(ReadModes, ProfileFiles, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &mode) {
                           return mode.param ? "Scrambled" : "Plain";
                         });

// Leaves scrambled at false, so these tests can search the files as text.
class CulinaroPlayerTest : public ProfileRun {};

TEST_F(CulinaroPlayerTest, TheListRecreatesTheGamesProfileClass) {
  {
    // A manager separate from the singleton. The block ends its life before the next one loads,
    // which then knows only what is on disk.
    PlayerManager manager;
    PlayerBase *added = manager.addPlayer(new CulinaroPlayer("Ann Lee"));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->dirty) << "saving its progress cleared the flag";
    ASSERT_TRUE(manager.saveList());
  }
  // The element is named after the class, and that name has to lead the reader back to
  // CulinaroPlayer.
  EXPECT_NE(readText(playersFolder() / "players.plrs")
                .find(R"(<CulinaroPlayer name="Ann Lee")"),
            std::string::npos);

  PlayerManager reloaded;
  reloaded.loadList();
  ASSERT_EQ(reloaded.players.size(), 1u);
  PlayerBase *player = reloaded.getCurrent();
  EXPECT_TRUE(isKindOf(player, &CulinaroPlayer::typeRecord));
  EXPECT_EQ(player->name, "Ann Lee");
  EXPECT_FALSE(player->dirty);
}

TEST_F(CulinaroPlayerTest, LoadedHintsAddToTheListAndOnlyFalseSwitchesOff) {
  struct Case {
    const char *flag;
    bool shown;
  };
  // The flag is matched by its exact text: false in lower case and an empty value give false,
  // while False and 0 give true.
  for (const Case &c : std::vector<Case>{
           {"false", false}, {"", false}, {"False", true}, {"0", true}}) {
    SCOPED_TRACE(c.flag);
    RefPtr<Document> document(new Document(""));
    document->loadText((std::string(R"(<root><Player id="player">
      <Vector id="dont_show_hints"><Integer value="3"/><Integer value="7"/>
      </Vector><Boolean id="show_hints" value=")") +
                        c.flag + R"("/></Player></root>)")
                           .c_str());
    CulinaroPlayer player(std::string("Ann"));
    // Loading appends without clearing or removing duplicates: 3 in the list plus 3 and 7 from the
    // file gives 3, 3, 7.
    player.shownHints = {3};
    player.loadProgress(document->findNode("player"));
    EXPECT_EQ(player.shownHints, (std::vector<int32_t>{3, 3, 7}));
    EXPECT_EQ(player.showHints, c.shown);
    EXPECT_FALSE(player.dirty);
  }
}

TEST_F(CulinaroPlayerTest, AResetLeavesNoSkillsUntilTheNextLevel) {
  CulinaroPlayer player(std::string("Ann"));
  LevelDescription &level = *LevelDescription::instance();
  level.selectLevel("VILLAGE", 3);
  SkillTree::instance()->setSkillLevel("TRAY", 2);
  OverallStats::instance()->currentDay = 3;
  OverallStats::instance()->cookiesServedAll = 8;
  player.shownHints = {4};
  player.showHints = false;

  // One call has to clear the player's own fields and the shared level, skills and statistics
  // alike.
  player.reset();
  EXPECT_EQ(profile_state::of(player), NEW_PROFILE_STATE);
  EXPECT_EQ(OverallStats::instance()->currentDay, 1);
  EXPECT_EQ(level.getCurrentLevelName(), "UNKNOWN");
  EXPECT_EQ(level.furthestDay, 0);
  // Asking an empty tree for a skill gives level 0.
  EXPECT_EQ(SkillTree::instance()->getSkillLevel("TRAY"), 0);
  // The skills come back at their defaults, so the TRAY level 2 set above must not have reached
  // the descriptions.
  level.selectLevel("VILLAGE", 0);
  EXPECT_EQ(skillsLine(profile_state::of(player)), DEFAULT_SKILLS_STATE);
}

TEST_F(CulinaroPlayerTest, WithoutTheGamesRecordsOnlyThePlayersOwnAreKept) {
  // From here the singletons are gone, and saving, loading and resetting have to manage without
  // them.
  endRun();
  RefPtr<Node> saved(new Node("player", "Player"));
  CulinaroPlayer player(std::string("Ann"));
  player.shownHints = {9};
  player.saveProgress(*saved);
  EXPECT_EQ(saved->children.size(), 2u) << "hints and their setting";
  CulinaroPlayer loaded(std::string("Ann"));
  loaded.loadProgress(*saved);
  loaded.reset();
  EXPECT_TRUE(loaded.showHints);
  // TearDown ends a run, so there has to be one again for it to release.
  startRun();
}

} // namespace
