#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "tests/screen/VirtualScreen.h"
#include "tests/screen/WindowDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using screen_test::ChildProcess;
using screen_test::Rgb;
using screen_test::VirtualScreen;
using screen_test::WindowDump;

// Picture coordinates of the staged content.
struct Point {
  int32_t x;
  int32_t y;
};

// A place of the picture and the colours it may show in a given state
// (a striped or shaded area has more than one).
struct Spot {
  Point at;
  std::vector<Rgb> colours;
};
using Look = std::vector<Spot>;

constexpr Rgb BAR_GREEN{70, 168, 104};
constexpr Rgb BAR_LIGHT_GREEN{100, 196, 130};
constexpr Rgb YES_GREEN{70, 168, 104};
constexpr Rgb NO_RED{226, 72, 56};
constexpr Rgb MENU_YELLOW{246, 186, 58};
constexpr Rgb CREAM{255, 248, 232};
// The 5-6-5 pixels of a 16-bit screen keep 5 bits of red and blue.
constexpr int32_t TOLERANCE = 10;

// The loading bar's right end, drawn once loading is complete.
const Look LOADED = {{{596, 350}, {BAR_GREEN, BAR_LIGHT_GREEN}}};
// The question of the loading screen: "Yes" and "No".
const Point FULLSCREEN_NO{484, 290};
const Look FULLSCREEN_QUESTION = {{{330, 290}, {YES_GREEN}},
                                  {FULLSCREEN_NO, {NO_RED}}};
// The main menu with no dialog over it: its small buttons.
const Point CHANGE_PLAYER{600, 554};
const Point QUIT{520, 459};
const Look MENU = {{{280, 405}, {MENU_YELLOW}},
                   {QUIT, {MENU_YELLOW}},
                   {CHANGE_PLAYER, {MENU_YELLOW}}};
// The name dialog: its empty field on the dialog's paper.
const Look NAME_DIALOG = {{{400, 321}, {{255, 255, 255}}},
                          {{215, 321}, {CREAM}}};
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
// The quit question over the menu.
const Point QUIT_YES{330, 275};
const Look QUIT_QUESTION = {{QUIT_YES, {YES_GREEN}}, {{484, 275}, {NO_RED}}};
// The player's name on the menu's plate.
constexpr int32_t PLATE_LEFT = 229;
constexpr int32_t PLATE_RIGHT = 461;
constexpr int32_t PLATE_TOP = 540;
constexpr int32_t PLATE_BOTTOM = 567;
constexpr int32_t TEXT_DARKNESS = 120;

constexpr auto STEP_LIMIT = 60s;
constexpr auto EXIT_LIMIT = 60s;
constexpr auto POLL = 100ms;
// A dialog takes input once its 400 ms fade has ended and a scene once its
// 900 ms cross-fade has; their last frames already look finished.
constexpr auto SETTLE = 500ms;

bool shows(const WindowDump &dump, const Look &look) {
  return std::all_of(look.begin(), look.end(), [&](const Spot &spot) {
    Rgb seen = dump.rgbAt(spot.at.x, spot.at.y);
    return std::any_of(
        spot.colours.begin(), spot.colours.end(),
        [&](Rgb colour) { return screen_test::near(seen, colour, TOLERANCE); });
  });
}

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

// One run of the real program on the screen, driven with xdotool as a
// player would; each awaited step leaves its screenshot in `shots`.
class GameRun {
public:
  GameRun(const VirtualScreen &screen, const std::filesystem::path &folders,
          const std::filesystem::path &shots, const std::string &runName)
      : screen(screen), shots(shots), runName(runName),
        program({PROGRAM_PATH}, environmentFor(screen, folders)) {}

  bool findWindow() {
    auto deadline = std::chrono::steady_clock::now() + STEP_LIMIT;
    while (std::chrono::steady_clock::now() < deadline && program.isRunning()) {
      window = screen.read("xdotool search --name '^Culinaro$'");
      if (!window.empty()) {
        return true;
      }
      std::this_thread::sleep_for(POLL);
    }
    return false;
  }

  // Waits until the window shows `wanted` and then a little longer, for
  // the fade that got there to end; the screenshot of the moment is saved
  // under the step's name.
  bool waitFor(const std::string &step,
               const std::function<bool(const WindowDump &)> &wanted) {
    auto deadline = std::chrono::steady_clock::now() + STEP_LIMIT;
    std::string dumpPath = (shots / (runName + "-" + step + ".xwd")).string();
    while (std::chrono::steady_clock::now() < deadline && program.isRunning()) {
      if (screen.run("xwd -silent -id " + window + " -out " + dumpPath) == 0) {
        WindowDump dump(dumpPath);
        if (dump.valid && dump.width >= 800 && dump.height >= 600 &&
            wanted(dump)) {
          finishShot(dump, step);
          last = std::make_unique<WindowDump>(dumpPath);
          std::filesystem::remove(dumpPath);
          std::this_thread::sleep_for(SETTLE);
          return true;
        }
      }
      std::this_thread::sleep_for(POLL);
    }
    if (std::filesystem::exists(dumpPath)) {
      WindowDump dump(dumpPath);
      finishShot(dump, step + "-timed-out");
      std::filesystem::remove(dumpPath);
    }
    return false;
  }
  bool waitForLook(const std::string &step, const Look &look) {
    return waitFor(step,
                   [&](const WindowDump &dump) { return shows(dump, look); });
  }

  void click(Point at) {
    screen.run("xdotool mousemove --window " + window + " " +
               std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
  }
  void type(const std::string &text) {
    screen.run("xdotool windowfocus --sync " + window);
    screen.run("xdotool type --delay 60 '" + text + "'");
    screen.run("xdotool key Return");
  }

  int waitForExit() { return program.waitForExit(EXIT_LIMIT); }
  const WindowDump &lastShot() const { return *last; }

private:
  static std::map<std::string, std::string>
  environmentFor(const VirtualScreen &screen,
                 const std::filesystem::path &folders) {
    std::map<std::string, std::string> changes = {
        {"DISPLAY", screen.display},
        {"SDL_VIDEODRIVER", ""},
        {"XDG_DATA_HOME", (folders / "data").string()},
        {"XDG_CONFIG_HOME", (folders / "config").string()},
        {"XDG_STATE_HOME", (folders / "state").string()},
    };
    std::string extra = SCREEN_ENVIRONMENT;
    size_t start = 0;
    while (start < extra.size()) {
      size_t end = extra.find(' ', start);
      std::string item = extra.substr(start, end - start);
      size_t equals = item.find('=');
      if (equals != std::string::npos) {
        changes[item.substr(0, equals)] = item.substr(equals + 1);
      }
      start = end == std::string::npos ? extra.size() : end + 1;
    }
    return changes;
  }

  void finishShot(const WindowDump &dump, const std::string &step) {
    dump.writePng((shots / (runName + "-" + step + ".png")).string());
  }

  const VirtualScreen &screen;
  std::filesystem::path shots;
  std::string runName;
  ChildProcess program;
  std::string window;
  std::unique_ptr<WindowDump> last;
};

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
    GameRun run(screen, folders, shots, "1");
    ASSERT_TRUE(run.findWindow());
    ASSERT_TRUE(run.waitForLook("01-fullscreen-question", FULLSCREEN_QUESTION));
    run.click(FULLSCREEN_NO);
    ASSERT_TRUE(run.waitForLook("02-loaded", LOADED));
    run.click({400, 300});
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
    GameRun run(screen, folders, shots, "2");
    ASSERT_TRUE(run.findWindow());
    // With a profile there is no question: the bar fills and waits.
    ASSERT_TRUE(run.waitForLook("01-loaded", LOADED));
    EXPECT_FALSE(shows(run.lastShot(), FULLSCREEN_QUESTION));
    run.click({400, 300});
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
    GameRun run(screen, folders, shots, "3");
    ASSERT_TRUE(run.findWindow());
    ASSERT_TRUE(run.waitForLook("01-loaded", LOADED));
    run.click({400, 300});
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
