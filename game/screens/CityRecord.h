#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

#include <cstdint>
#include <string>

// What the career map knows of one city for the current player.
struct CityRecord {
  // The states a city passes through; nothing lowers a state from
  // UNLOCKED or above.
  enum State : int32_t {
    LOCKED_SHOWN = 0,
    LOCKED_HIDDEN = 1,
    UNLOCKED = 2,
    FINISHED = 3,
    MASTERED = 4,
  };

  // The city id: its description's and stored item's name, its level's
  // name and its button's name.
  std::string name;
  std::u16string description;
  int32_t state = LOCKED_SHOWN;
  // A stored game of the city can be continued.
  bool continueGame = false;
  // The best money result of a completed run.
  int32_t highscore = 0;
  // The furthest day reached; the day count + 1 after a completed run.
  int32_t furthestDay = 0;
  // The stored game ("restaurant_stats"), null when there is none.
  RefPtr<Node> restaurantStats;
};
