/*
 * Checks the skill table that SkillTree::instance() holds, by feeding it XML through read() and
 * looking at levels, stored entries and the node that write() gives back. SetUp loads the same two
 * skills before each test, so expected values start from TRAY at 2 of 3 and CLEANER at 1 of 1. The
 * level a caller sees also depends on the GameFlow and LevelDescription singletons, and raising a
 * skill touches the current player in PlayerManager. TearDown therefore releases those three, so
 * that a mode, day or player set by one test does not reach the next.
 */
#include "game/day/SkillTree.h"
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/data/PlayerManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "tests/data/UserFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A skill tree read from an XML text of the profile's form.
RefPtr<Node> skillNode(const std::string &skills) {
  // The document is local to this function, so the node is handed back in a RefPtr that holds it
  // after the document's own reference is dropped.
  RefPtr<Document> document(new Document(""));
  document->loadText(("<root><SkillNode id=\"skill_node\"><Vector "
                      "id=\"skills_vector\">" +
                      skills + "</Vector></SkillNode></root>")
                         .c_str());
  return &document->findNode(SkillTree::NODE_NAME);
}

std::string skill(const char *name, int current, int levels) {
  return std::string("<WorkerSkill id=\"") + name +
         "\"><Integer id=\"current\" value=\"" + std::to_string(current) +
         "\"/><Integer id=\"levels\" value=\"" + std::to_string(levels) +
         "\"/></WorkerSkill>";
}

class SkillTreeTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    createLevelDescription();
    tree = SkillTree::instance();
    ASSERT_NE(tree, nullptr);
    // TRAY has one raise left and CLEANER has none, which gives the tests both sides of the upper
    // limit.
    tree->read(*skillNode(skill("TRAY", 2, 3) + skill("CLEANER", 1, 1)));
  }
  void TearDown() override {
    GameFlow::releaseInstance();
    PlayerManager::releaseInstance();
    LevelDescription::releaseInstance();
    UserFolders::TearDown();
  }

  SkillTree *tree = nullptr;
};

// Zero needs both a running Tutorial flow and day 1. The other rows break one or both conditions,
// and TRAY then reads its stored 2.
TEST_F(SkillTreeTest, TheTutorialsFirstDayReadsEverySkillAsZero) {
  struct Case {
    std::optional<GameMode> running;
    int32_t day;
    int32_t tray;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 1, 2},       {GameMode::Tutorial, 1, 0},
      {GameMode::Tutorial, 2, 2}, {GameMode::Career, 1, 2},
      {GameMode::Scenario, 1, 2}, {std::nullopt, 2, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.running ? static_cast<int>(*c.running) : -1) << " day "
                 << c.day);
    // Releasing first makes the nullopt rows run with no GameFlow at all, not with the mode of the
    // row before.
    GameFlow::releaseInstance();
    if (c.running) {
      GameFlow::create();
      GameFlow::instance()->mode = *c.running;
    }
    LevelDescription::instance()->currentDay = c.day;
    EXPECT_EQ(tree->getSkillLevel("TRAY"), c.tray);
    EXPECT_EQ(tree->getSkillLevel("TREAT"), 0) << "not held";
  }
}

// The 7 is kept although TRAY has only 3 levels. PRICES is not in the table, so setting it is
// dropped and creates no entry.
TEST_F(SkillTreeTest, SettingIsUnboundedAndAddsNothing) {
  tree->setSkillLevel("TRAY", 7);
  tree->setSkillLevel("PRICES", 2);
  EXPECT_EQ(tree->getSkillLevel("TRAY"), 7);
  EXPECT_EQ(tree->skills.count("PRICES"), 0u);
}

// The rows share one tree and run in order: TRAY goes from 2 to 3, then stays at 3. CLEANER is
// full at 1, and PRICES is absent, so it reads 0 and is not inserted.
TEST_F(SkillTreeTest, RaisingStopsAtTheTopAndAlwaysMarksThePlayer) {
  PlayerManager::create();
  PlayerManager &players = *PlayerManager::instance();
  PlayerBase &ann = *players.addPlayer(new CulinaroPlayer(std::string("Ann")));
  struct Case {
    const char *skill;
    int32_t after;
  };
  for (const Case &c : std::vector<Case>{
           {"TRAY", 3}, {"TRAY", 3}, {"CLEANER", 1}, {"PRICES", 0}}) {
    SCOPED_TRACE(c.skill);
    // Cleared for each row, so the flag seen afterwards comes from this raise, even when the raise
    // changed no level.
    ann.dirty = false;
    tree->raiseSkillLevel(c.skill);
    EXPECT_EQ(tree->getSkillLevel(c.skill), c.after);
    EXPECT_TRUE(ann.dirty);
  }
  EXPECT_EQ(tree->skills.count("PRICES"), 0u);
}

// The first raise runs with no PlayerManager and takes TRAY from 2 to 3. The second runs with a
// manager that has no player and finds TRAY at its top.
TEST_F(SkillTreeTest, RaisingWithoutACurrentPlayerMarksNobody) {
  tree->raiseSkillLevel("TRAY");
  PlayerManager::create();
  tree->raiseSkillLevel("TRAY");
  EXPECT_EQ(tree->getSkillLevel("TRAY"), 3);
}

TEST_F(SkillTreeTest, ReadingReplacesTheTableAndTheLaterDuplicateWins) {
  tree->read(*skillNode(skill("TREAT", 1, 2) + skill("TREAT", 2, 4) +
                        "<Integer id=\"stray\" value=\"5\"/>" +
                        "<WorkerSkill id=\"PRICES\"/>"));
  EXPECT_EQ(tree->skills.count("TRAY"), 0u) << "the old table is gone";
  EXPECT_EQ(tree->skills.at("TREAT").current, 2);
  EXPECT_EQ(tree->skills.at("TREAT").levels, 4);
  EXPECT_EQ(tree->skills.at("PRICES").current, 0) << "missing keys read 0";
  EXPECT_EQ(tree->skills.at("stray").levels, 0)
      << "an entry of another kind reads as an empty skill";
}

// The 7 above TRAY's 3 levels must survive the round trip too, so neither writing nor reading may
// clamp it.
TEST_F(SkillTreeTest, WrittenTreeReadsBackTheSameTable) {
  tree->setSkillLevel("TRAY", 7);
  RefPtr<Node> written = tree->write();
  EXPECT_EQ(written->name, "skill_node");
  EXPECT_EQ(written->typeName, "SkillNode");
  Vector &entries = written->findVector("skills_vector");
  ASSERT_EQ(entries.count(), 2);
  Node &first = asNode(entries.at(0));
  EXPECT_EQ(first.typeName, "WorkerSkill");
  ASSERT_EQ(first.children.size(), 2u);
  EXPECT_EQ(first.children[0]->name, "current");
  EXPECT_EQ(first.children[1]->name, "levels");

  // Through the file form, as a profile stores it.
  RefPtr<Document> document(new Document(""));
  document->add(written.get());
  std::string path = testing::TempDir() + "skills.xml";
  document->savePath = path;
  ASSERT_TRUE(document->save());
  RefPtr<Document> loaded(new Document(""));
  ASSERT_TRUE(loaded->loadFile(path));
  // A copy is kept for comparison and the table is emptied, so what is found afterwards can only
  // come from the file.
  std::map<std::string, WorkerSkill> before = tree->skills;
  tree->skills.clear();
  tree->read(loaded->findNode("skill_node"));
  ASSERT_EQ(tree->skills.size(), before.size());
  for (const auto &[name, held] : before) {
    EXPECT_EQ(tree->skills.at(name).current, held.current) << name;
    EXPECT_EQ(tree->skills.at(name).levels, held.levels) << name;
  }
}

// load() takes the skill node held under people_descriptions and replaces the table from SetUp,
// leaving TREAT alone. With Properties released it still empties the table, so old skills do not
// linger.
TEST_F(SkillTreeTest, DefaultsComeFromThePeopleDescriptions) {
  Properties::create();
  RefPtr<Node> people(new Node("people_descriptions", "Node"));
  people->add(skillNode(skill("TREAT", 0, 2)).get());
  Properties::instance()->setNode("people_descriptions", people.get());
  tree->load();
  EXPECT_EQ(tree->skills.size(), 1u);
  EXPECT_EQ(tree->skills.at("TREAT").levels, 2);
  Properties::releaseInstance();
  tree->load();
  EXPECT_TRUE(tree->skills.empty()) << "no descriptions: no skills";
}

} // namespace
