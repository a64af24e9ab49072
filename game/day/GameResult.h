#pragma once

#include <cstdint>

// How a game hands its end to the map that started it.
enum GameResult : int32_t {
  // The restaurant's last day was won (or the tutorial's day ended).
  RESULT_FINISHED = 0,
  // The player quit after a lost day.
  RESULT_GAME_OVER_QUIT = 1,
  // The game was stopped from the game menu.
  RESULT_STOPPED = 2,
  // A day was won and days remain; the game goes on with the next one.
  RESULT_DAY_WON = 3,
};
