#pragma once

#include "engine/core/RefPtr.h"
#include "engine/gui/Scene.h"
#include "game/day/GameMode.h"

#include <cstdint>
#include <filesystem>
#include <string>

class Dialog;
class GameNode;
class GameScene;

// The program's game scene and its days without a screen: the staged
// content (loaded once, see DayRestaurant::loadContent), a display on the
// dummy video driver, the real scene manager holding the game scene and a
// plain scene to come back to, and a player of its own in a temporary user
// folder. Input goes in as window messages through the display, as the
// player's would.
class GameSession {
public:
  static constexpr const char *RETURN_SCENE = "SCENE_SELECTION";

  GameSession();
  ~GameSession();
  GameSession(const GameSession &) = delete;
  GameSession &operator=(const GameSession &) = delete;

  // Starts the level's first day in that mode, as the menu does, and runs
  // frames until the game scene is current.
  bool startGame(GameMode mode, const std::string &level);
  // One frame of the scene manager.
  void frame(uint32_t milliseconds);

  // Whether the game scene is the scene shown (not the return scene, nor
  // a fade to or from it).
  bool gameShown() const;
  // Whether the return scene is shown and the game scene has been left.
  bool returnShown() const;
  // The game scene's open dialog of that name that takes input, or null.
  Dialog *dialogTakingInput(const std::string &name) const;
  // Null when the game scene has no such component.
  GameNode *sceneComponent(const std::string &name) const;

  // The pointer moved, pressed and released at that place or on the middle
  // of the node; worked in the next frame.
  static void click(int32_t x, int32_t y);
  static void clickOn(GameNode *node);
  static void rightClick(int32_t x, int32_t y);
  // The window loses the keyboard focus.
  static void loseFocus();

  GameScene *gameScene = nullptr;
  Scene *returnScene = nullptr;

private:
  std::filesystem::path userFolder;
};
