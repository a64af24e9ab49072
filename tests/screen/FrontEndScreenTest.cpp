#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "tests/screen/GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace screen_test;

// The player selection: add and OK on the dialog's paper, and remove
// only while more than one profile exists.
const Point PLAYERS_ADD{200, 469};
const Point PLAYERS_REMOVE{360, 469};
const Point PLAYERS_OK{520, 469};
const Look PLAYER_SELECT = {{{180, 480}, {MENU_YELLOW}},
                            {{520, 480}, {YES_GREEN}},
                            {{150, 300}, {CREAM}}};
const Look PLAYER_SELECT_WITH_REMOVE = {{{180, 480}, {MENU_YELLOW}},
                                        {{360, 480}, {NO_RED}},
                                        {{520, 480}, {YES_GREEN}}};
// The mark on the current player's slot, the first or the second.
constexpr Rgb MARK_YELLOW = MENU_YELLOW;
const Point FIRST_SLOT{400, 203};
const Point SECOND_SLOT{400, 253};
const Look FIRST_MARKED = {{{260, 203}, {MARK_YELLOW}}, {{260, 253}, {CREAM}}};
const Look SECOND_MARKED = {{{260, 253}, {MARK_YELLOW}}, {{260, 203}, {CREAM}}};
// The question asked over the player selection, 100 pixels lower.
const Point REMOVE_YES{330, 390};
const Look REMOVE_QUESTION = {{REMOVE_YES, {YES_GREEN}},
                              {{484, 390}, {NO_RED}}};
// The player's name on the menu's plate.
constexpr int32_t PLATE_LEFT = 229;
constexpr int32_t PLATE_RIGHT = 461;
constexpr int32_t PLATE_TOP = 540;
constexpr int32_t PLATE_BOTTOM = 567;
constexpr int32_t TEXT_DARKNESS = 120;

// The plate's pixels, dark ones marked: the name's letters.
std::vector<bool> plateText(const WindowDump &dump) {
  std::vector<bool> text;
  for (int32_t y = PLATE_TOP; y < PLATE_BOTTOM; ++y) {
    for (int32_t x = PLATE_LEFT; x < PLATE_RIGHT; ++x) {
      Rgb colour = dump.rgbAt(x, y);
      text.push_back(colour.red + colour.green + colour.blue <
                     3 * TEXT_DARKNESS);
    }
  }
  return text;
}

bool hasText(const std::vector<bool> &text) {
  return std::find(text.begin(), text.end(), true) != text.end();
}

std::string readFile(const std::filesystem::path &path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

// A profile written by the game holds every record of the player, not only
// the engine's part.
void expectWholePlayerNode(const std::filesystem::path &file) {
  SCOPED_TRACE(file.string());
  RefPtr<Document> profile(new Document(""));
  ASSERT_TRUE(profile->loadFile(file.string()));
  Node &player = profile->findNode("player");
  EXPECT_EQ(player.findVector("dont_show_hints").typeName, "Vector");
  EXPECT_EQ(player.findValue("show_hints").toString(), "true");
  EXPECT_EQ(player.findNode("skill_node").typeName, "SkillNode");
  EXPECT_EQ(player.findNode("overall_stats").children.size(), 15u);
}

class FrontEndScreenTest : public ::testing::TestWithParam<const char *> {};

// A player's first three sessions: the loading screen fills its bar and
// asks about full screen, the menu asks for a name, a second profile is
// added, the player switches between the two and removes the second, and
// the quit question ends the program; the second session finds the profile
// again, and the third one starts with that profile damaged.
TEST_P(FrontEndScreenTest, PlayerManagesProfilesAcrossSessions) {
  std::string depth = GetParam();
  std::filesystem::path shots =
      std::filesystem::current_path() / "screenshots" / ("depth-" + depth);
  std::filesystem::remove_all(shots);
  std::filesystem::create_directories(shots);
  std::filesystem::path folders =
      std::filesystem::temp_directory_path() /
      ("culinaro-front-end-" + depth + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folders);
  VirtualScreen screen("1024x768x" + depth);
  ASSERT_FALSE(screen.display.empty());

  std::vector<bool> firstName;
  {
    GameRun run(PROGRAM_PATH, screen, folders, shots, "1");
    ASSERT_TRUE(run.findWindow());
    ASSERT_TRUE(run.waitForLook("01-fullscreen-question", FULLSCREEN_QUESTION));
    run.click(FULLSCREEN_NO);
    ASSERT_TRUE(run.waitForLook("02-loaded", LOADED));
    run.click(LOADED_CLICK);
    ASSERT_TRUE(run.waitForLook("03-name-asked", NAME_DIALOG));
    run.type("Alice");
    ASSERT_TRUE(run.waitFor("04-menu-with-name", [](const WindowDump &dump) {
      return shows(dump, MENU) && hasText(plateText(dump));
    }));
    firstName = plateText(run.lastShot());

    run.click(CHANGE_PLAYER);
    ASSERT_TRUE(run.waitForLook("05-players", PLAYER_SELECT));
    run.click(PLAYERS_ADD);
    ASSERT_TRUE(run.waitForLook("06-second-name-asked", NAME_DIALOG));
    run.type("Bruno");
    ASSERT_TRUE(
        run.waitFor("07-second-player-selected", [&](const WindowDump &dump) {
          std::vector<bool> text = plateText(dump);
          return shows(dump, MENU) && hasText(text) && text != firstName;
        }));

    // A click on the first name switches back to it.
    run.click(CHANGE_PLAYER);
    ASSERT_TRUE(run.waitFor("08-players", [](const WindowDump &dump) {
      return shows(dump, PLAYER_SELECT_WITH_REMOVE) &&
             shows(dump, SECOND_MARKED);
    }));
    run.click(FIRST_SLOT);
    ASSERT_TRUE(run.waitForLook("09-first-marked", FIRST_MARKED));
    run.click(PLAYERS_OK);
    ASSERT_TRUE(
        run.waitFor("10-switched-to-first", [&](const WindowDump &dump) {
          return shows(dump, MENU) && plateText(dump) == firstName;
        }));

    // The second player, selected again, is removed: the first is current.
    run.click(CHANGE_PLAYER);
    ASSERT_TRUE(run.waitForLook("11-players", FIRST_MARKED));
    run.click(SECOND_SLOT);
    ASSERT_TRUE(run.waitForLook("12-second-marked", SECOND_MARKED));
    run.click(PLAYERS_REMOVE);
    ASSERT_TRUE(run.waitForLook("13-remove-question", REMOVE_QUESTION));
    run.click(REMOVE_YES);
    ASSERT_TRUE(
        run.waitFor("14-second-player-removed", [](const WindowDump &dump) {
          return shows(dump, PLAYER_SELECT) && shows(dump, FIRST_MARKED) &&
                 !shows(dump, PLAYER_SELECT_WITH_REMOVE);
        }));
    run.click(PLAYERS_OK);
    ASSERT_TRUE(
        run.waitFor("15-first-player-back", [&](const WindowDump &dump) {
          return shows(dump, MENU) && plateText(dump) == firstName;
        }));

    run.click(QUIT);
    ASSERT_TRUE(run.waitForLook("16-quit-question", QUIT_QUESTION));
    run.click(QUIT_YES);
    EXPECT_EQ(run.waitForExit(), 0);
  }
  std::filesystem::path players = folders / "data/culinaro/players";
  EXPECT_TRUE(std::filesystem::exists(players / "players.plrs"));
  EXPECT_TRUE(std::filesystem::exists(players / "Alice.plr"));
  EXPECT_FALSE(std::filesystem::exists(players / "Bruno.plr"));
  expectWholePlayerNode(players / "Alice.plr");

  {
    GameRun run(PROGRAM_PATH, screen, folders, shots, "2");
    ASSERT_TRUE(run.findWindow());
    // With a profile there is no question: the bar fills and waits.
    ASSERT_TRUE(run.waitForLook("01-loaded", LOADED));
    EXPECT_FALSE(shows(run.lastShot(), FULLSCREEN_QUESTION));
    run.click(LOADED_CLICK);
    ASSERT_TRUE(run.waitFor("02-menu-with-name", [&](const WindowDump &dump) {
      return shows(dump, MENU) && plateText(dump) == firstName;
    }));
    run.click(QUIT);
    ASSERT_TRUE(run.waitForLook("03-quit-question", QUIT_QUESTION));
    run.click(QUIT_YES);
    EXPECT_EQ(run.waitForExit(), 0);
  }
  expectWholePlayerNode(players / "Alice.plr");

  // A profile cut short, as a crash in the middle of a save could leave it:
  // the program starts for that player and keeps the damaged file aside.
  std::string whole = readFile(players / "Alice.plr");
  std::string damaged = whole.substr(0, whole.size() / 2);
  std::ofstream(players / "Alice.plr", std::ios::binary) << damaged;
  {
    GameRun run(PROGRAM_PATH, screen, folders, shots, "3");
    ASSERT_TRUE(run.findWindow());
    ASSERT_TRUE(run.waitForLook("01-loaded", LOADED));
    run.click(LOADED_CLICK);
    ASSERT_TRUE(
        run.waitFor("02-menu-greets-the-player", [&](const WindowDump &dump) {
          return shows(dump, MENU) && plateText(dump) == firstName;
        }));
    EXPECT_EQ(readFile(players / "Alice.plr.unreadable"), damaged);
    run.click(QUIT);
    ASSERT_TRUE(run.waitForLook("03-quit-question", QUIT_QUESTION));
    run.click(QUIT_YES);
    EXPECT_EQ(run.waitForExit(), 0);
  }
  EXPECT_EQ(readFile(players / "Alice.plr.unreadable"), damaged);
  expectWholePlayerNode(players / "Alice.plr");
  std::filesystem::remove_all(folders);
}

INSTANTIATE_TEST_SUITE_P(Depths, FrontEndScreenTest,
                         ::testing::Values("24", "16"));

} // namespace
