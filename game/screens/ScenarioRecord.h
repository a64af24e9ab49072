#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <string>

// What the scenario map knows of one scenario for the current player.
struct ScenarioRecord {
  // Nothing lowers a state once it is above LOCKED.
  enum State : int32_t {
    LOCKED = 0,
    UNLOCKED = 1,
    FINISHED = 2,
    MASTERED = 3,
  };

  // The scenario's description and stored item name, its level name and
  // the base of its image names.
  std::string name;
  int32_t state = LOCKED;
  // A stored game of the scenario can be continued.
  bool continueGame = false;
  // The photo slot, 1 to 8.
  int32_t slotnr = 0;
  // The best money result of a completed run.
  int32_t highscore = 0;
  int32_t furthestDay = 0;
  // The stored game ("restaurant_stats"), null when there is none.
  RefPtr<Node> restaurantStats;
};
