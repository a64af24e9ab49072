#pragma once

#include "tests/screen/VirtualScreen.h"
#include "tests/screen/WindowDump.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace screen_test {

using namespace std::chrono_literals;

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

// The 5-6-5 pixels of a 16-bit screen keep 5 bits of red and blue.
constexpr int32_t TOLERANCE = 10;

// A rectangle of the picture, right and bottom excluded.
struct Box {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// How many pixels of the box differ between two pictures.
inline int32_t countChanged(const WindowDump &before, const WindowDump &after,
                            const Box &box) {
  int32_t count = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) {
      count += near(before.rgbAt(x, y), after.rgbAt(x, y), TOLERANCE) ? 0 : 1;
    }
  }
  return count;
}

inline bool shows(const WindowDump &dump, const Look &look) {
  return std::all_of(look.begin(), look.end(), [&](const Spot &spot) {
    Rgb seen = dump.rgbAt(spot.at.x, spot.at.y);
    return std::any_of(
        spot.colours.begin(), spot.colours.end(),
        [&](Rgb colour) { return near(seen, colour, TOLERANCE); });
  });
}

// A wait for the box to show the same in two screenshots in a row: the
// fades that change it are over.
inline std::function<bool(const WindowDump &)> stillIn(Box box) {
  auto previous = std::make_shared<std::optional<WindowDump>>();
  return [previous, box](const WindowDump &dump) {
    bool still =
        previous->has_value() && countChanged(**previous, dump, box) == 0;
    *previous = dump;
    return still;
  };
}

// The front end's colours, and the screens every run passes through: the
// full-screen question, the loaded bar, the name dialog, the menu and its
// quit question.
constexpr Rgb YES_GREEN{70, 168, 104};
constexpr Rgb NO_RED{226, 72, 56};
constexpr Rgb MENU_YELLOW{246, 186, 58};
constexpr Rgb CREAM{255, 248, 232};
// The dialogs' frame, drawn from 4 pixels outside the dialog's edge to 4
// inside it.
constexpr Rgb FRAME_RED{226, 72, 56};
constexpr Rgb BAR_GREEN{70, 168, 104};
constexpr Rgb BAR_LIGHT_GREEN{100, 196, 130};
// The loading bar's right end, drawn once loading is complete.
const Look LOADED = {{{596, 350}, {BAR_GREEN, BAR_LIGHT_GREEN}}};
// The question of the loading screen: "Yes" and "No".
const Point FULLSCREEN_NO{484, 290};
const Look FULLSCREEN_QUESTION = {{{330, 290}, {YES_GREEN}},
                                  {FULLSCREEN_NO, {NO_RED}}};
// A click anywhere on the loaded screen goes on to the menu.
const Point LOADED_CLICK{400, 300};
// The name dialog: its empty field on the dialog's paper.
const Look NAME_DIALOG = {{{400, 321}, {{255, 255, 255}}},
                          {{215, 321}, {CREAM}}};
// The main menu with no dialog over it: its small buttons; its mode,
// settings and high-score buttons.
const Point CAREER{400, 277};
const Point SCENARIOS{400, 343};
const Point SETTINGS{323, 405};
const Point HIGH_SCORES{323, 459};
const Point CHANGE_PLAYER{600, 554};
const Point QUIT{520, 459};
const Look MENU = {{{280, 405}, {MENU_YELLOW}},
                   {QUIT, {MENU_YELLOW}},
                   {CHANGE_PLAYER, {MENU_YELLOW}}};
// The quit question over the menu.
const Point QUIT_YES{330, 275};
const Look QUIT_QUESTION = {{QUIT_YES, {YES_GREEN}}, {{484, 275}, {NO_RED}}};

constexpr auto STEP_LIMIT = 60s;
constexpr auto EXIT_LIMIT = 60s;
constexpr auto POLL = 100ms;
// A dialog takes input once its 400 ms fade has ended and a scene once its
// 900 ms cross-fade has; their last frames already look finished.
constexpr auto SETTLE = 500ms;

// One run of a program on the screen, driven with xdotool as a player
// would; each awaited step leaves its screenshot in `shots`.
class GameRun {
public:
  GameRun(const std::string &programPath, const VirtualScreen &screen,
          const std::filesystem::path &folders,
          const std::filesystem::path &shots, const std::string &runName)
      : screen(screen), shots(shots), runName(runName),
        program({programPath}, environmentFor(screen, folders)) {}

  bool findWindow() {
    auto deadline = std::chrono::steady_clock::now() + STEP_LIMIT;
    while (std::chrono::steady_clock::now() < deadline && program.isRunning()) {
      window = screen.read(WINDOW_SEARCH);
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
               const std::function<bool(const WindowDump &)> &wanted,
               std::chrono::milliseconds limit = STEP_LIMIT) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    std::string dumpPath = (shots / (runName + "-" + step + ".xwd")).string();
    while (std::chrono::steady_clock::now() < deadline && program.isRunning()) {
      // The window found first may be gone: a window of the run before
      // that the server had not yet removed.
      if (screen.run("xwd -silent -id " + window + " -out " + dumpPath) != 0) {
        std::string found = screen.read(WINDOW_SEARCH);
        window = found.empty() ? window : found;
      } else {
        WindowDump dump(dumpPath);
        bool whole = dump.valid && dump.width >= 800 && dump.height >= 600;
        if (whole && answerInterruption(dump)) {
          continue;
        }
        if (whole && wanted(dump)) {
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
  // A dialog that opens at a moment of its own, such as a hint: from now
  // on the first wait that sees `look` saves its screenshot under `step`,
  // lets its fade end and clicks `answer`, then goes on waiting.
  void answerWhenShown(const std::string &step, const Look &look,
                       Point answer) {
    interruptions.push_back({step, look, answer, false});
  }
  bool wasAnswered(const std::string &step) const {
    return std::any_of(interruptions.begin(), interruptions.end(),
                       [&](const Interruption &interruption) {
                         return interruption.step == step &&
                                interruption.answered;
                       });
  }

  bool waitForLook(const std::string &step, const Look &look) {
    return waitFor(step,
                   [&](const WindowDump &dump) { return shows(dump, look); });
  }

  void click(Point at) {
    screen.run("xdotool mousemove --window " + window + " " + place(at) +
               " click 1");
  }
  // A drag in steps, each step awaited by the caller.
  void press(Point at) {
    screen.run("xdotool mousemove --window " + window + " " + place(at) +
               " mousedown 1");
  }
  void moveTo(Point at) {
    screen.run("xdotool mousemove --window " + window + " " + place(at));
  }
  void release() { screen.run("xdotool mouseup 1"); }
  // Typed keys, such as a cheat word.
  void typeKeys(const std::string &text) {
    screen.run("xdotool windowfocus --sync " + window);
    screen.run("xdotool type --delay 60 '" + text + "'");
  }
  // A line typed into a field, ended with Return.
  void type(const std::string &text) {
    typeKeys(text);
    screen.run("xdotool key Return");
  }

  // From a fresh profile folder to the menu greeting the named player.
  bool reachMenuAsNewPlayer(const std::string &name) {
    if (!findWindow() ||
        !waitForLook("01-fullscreen-question", FULLSCREEN_QUESTION)) {
      return false;
    }
    click(FULLSCREEN_NO);
    if (!waitForLook("02-loaded", LOADED)) {
      return false;
    }
    click(LOADED_CLICK);
    if (!waitForLook("03-name-asked", NAME_DIALOG)) {
      return false;
    }
    type(name);
    return waitForLook("04-menu", MENU);
  }

  // The quit button and the question's "Yes"; the program's exit code.
  int quitFromMenu(const std::string &step) {
    click(QUIT);
    if (!waitForLook(step, QUIT_QUESTION)) {
      return -1;
    }
    click(QUIT_YES);
    return waitForExit();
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

  static constexpr const char *WINDOW_SEARCH =
      "xdotool search --name '^Culinaro$' 2>/dev/null | tail -n 1";

  struct Interruption {
    std::string step;
    Look look;
    Point answer;
    bool answered;
  };

  bool answerInterruption(const WindowDump &dump) {
    for (Interruption &interruption : interruptions) {
      if (!interruption.answered && shows(dump, interruption.look)) {
        finishShot(dump, interruption.step);
        std::this_thread::sleep_for(SETTLE);
        click(interruption.answer);
        interruption.answered = true;
        return true;
      }
    }
    return false;
  }

  static std::string place(Point at) {
    return std::to_string(at.x) + " " + std::to_string(at.y);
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
  std::vector<Interruption> interruptions;
};

} // namespace screen_test
