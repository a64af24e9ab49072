#pragma once

#include "game/day/GameMode.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class Dialog;
class GameNode;
class GameScene;
class Scene;

// The whole program as a player bot sees it: the program's own start-up on
// the dummy video and audio drivers, a profile of its own in a temporary
// folder, fixed seeds, and one clock for the frames and the millisecond
// clock that moves only by whole frames and by the main thread's sleeps.
// Input goes in only as window messages at screen points, as a player's
// mouse and keyboard would send them. One per process: the shutdown takes
// the class registry with it.
class BotHarness {
public:
  static constexpr uint32_t FRAME_MS = 20;

  struct Options {
    // The staged program folder (holding data/ and properties/).
    std::filesystem::path dataFolder;
    uint32_t seed = 1;
    bool cheats = false;
    // No profile is made: the program starts as on its very first run,
    // and a player makes one from the menu.
    bool firstRun = false;
  };

  explicit BotHarness(const Options &options);
  // The program's shutdown; the temporary profile goes with it.
  ~BotHarness();
  BotHarness(const BotHarness &) = delete;
  BotHarness &operator=(const BotHarness &) = delete;

  // Starts the level's game as the maps start it, with the least skills a
  // player can hold there, and runs frames until the game scene is shown.
  // False when the level cannot be started.
  bool startLevel(GameMode mode, const std::string &level);
  // The seed the next startLevel gives the game's generators.
  void reseed(uint32_t seed) { this->seed = seed; }
  // One frame of the program, the drawing included: FRAME_MS, or the
  // length last set.
  void frame();
  void setFrameLength(uint32_t milliseconds) { frameLength = milliseconds; }
  // The program's work in the last frame (its messages, updates and
  // drawing), by a steady clock of the machine.
  double lastFrameMicroseconds() const { return lastFrameWork; }
  // The one clock, in ms.
  uint32_t now() const;

  // Worked in the next frame.
  void click(int32_t x, int32_t y);
  void rightClick(int32_t x, int32_t y);
  void move(int32_t x, int32_t y);
  void typeText(const std::string &text);
  // Clicks the middle of the node's picture; false, with nothing sent, when
  // it is no sprite or it or a parent is hidden.
  bool clickOn(GameNode *node);

  Scene *currentScene() const;
  // The program's game scene, whether shown or not.
  GameScene *gameScene() const;
  // The topmost dialog taking input on the current scene, or null.
  Dialog *openDialog() const;
  // The program has been told to quit; no frame runs after it.
  bool hasQuit() const { return quitRequested; }

private:
  class Clock;

  // Switches to the scene and runs frames until it is shown.
  bool showScene(Scene *scene);
  void runFrameWork();

  uint32_t seed;
  uint32_t frameLength = FRAME_MS;
  double lastFrameWork = 0.0;
  bool quitRequested = false;
  std::unique_ptr<Clock> clock;
  std::filesystem::path profileFolder;
  std::filesystem::path startFolder;
};
