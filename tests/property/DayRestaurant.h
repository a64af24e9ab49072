#pragma once

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "game/day/GameMode.h"

#include <cstdint>
#include <functional>
#include <string>

// A shipped level's restaurant for one day, built from the staged program
// folder by the day's own assembly, with every per-game object the day
// needs, run frame by frame through the real walks. Input goes
// through the hub's own dispatcher. Made by the property test and the
// rush-hour benchmark; neither needs a screen.
class DayRestaurant {
public:
  // The staged program folder as start-up loads it: the description files,
  // the dialog descriptions, and every resource section, waited for. Once
  // per program; returns false when a section did not load in time.
  static bool loadContent();
  static void unloadContent();

  // The level of that mode's folder on that day, with those skill levels;
  // `randomSeed` seeds the game's generator. `changeLevel` may alter the
  // level node after it is read and before anything is built from it.
  DayRestaurant(GameMode mode, const std::string &levelName, int32_t day,
                uint32_t randomSeed, int32_t treatSkill, int32_t cleanerSkill,
                const std::function<void(Node &)> &changeLevel = {});
  ~DayRestaurant();
  DayRestaurant(const DayRestaurant &) = delete;
  DayRestaurant &operator=(const DayRestaurant &) = delete;

  // False when the level file did not load.
  bool isBuilt() const { return built; }
  Node &level() const { return document->findNode(levelName); }

  // The day's begin button: the message goes out, as the start dialog posts
  // it.
  void startDay();
  // One frame of the game scene: the hub, then the layers in order, then
  // the removal walk.
  void frame(int32_t ms);
  // The same frame in its steps, for a caller that times the layers one by
  // one: walkHub, walkLayer for every layer in order, removeFinished.
  void walkHub(int32_t ms);
  // A suspended layer is skipped, as the scene's walk skips it.
  void walkLayer(size_t index, int32_t ms);
  void removeFinished(int32_t ms);

  // The player's pointer: one window message each, worked in the next frame.
  void move(int32_t x, int32_t y);
  void pressLeft(int32_t x, int32_t y);
  void releaseLeft(int32_t x, int32_t y);
  void pressRight(int32_t x, int32_t y);
  void releaseRight(int32_t x, int32_t y);

private:
  void createGameObjects(GameMode mode, uint32_t randomSeed);

  std::string levelName;
  RefPtr<Document> document;
  bool built = false;
  RefPtr<GameNode> root{new GameNode()};
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
};
