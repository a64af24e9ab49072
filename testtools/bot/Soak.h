#pragma once

#include "game/day/GameMode.h"
#include "testtools/bot/OutcomeTable.h"

#include <cstdint>
#include <string>
#include <vector>

class BotHarness;

// The soak's games in one program run, every one started from the maps of
// a profile with everything unlocked: per level a bot's and the random
// clicker's game of a few days, each day held to its shift and the slack
// of the level run; the cheat run (the cheat words typed on the map and in
// the games); and a scenario continued from a game stored at its ninth day.
// After every game the program is back on its map and everything it keeps
// on disk reads back whole and matches what it holds.
class Soak {
public:
  // The days of each game.
  static constexpr int32_t DAYS_PER_GAME = 2;

  Soak(BotHarness &harness, uint64_t seed, bool cheats);

  // Opens every city and scenario: with the cheats by typing the word on
  // the career map, else as the word does it. False when something stayed
  // locked.
  bool unlockEverything();
  // The level's games: the competent bot's, then the clicker's.
  void playLevel(const std::string &level);
  // Stores a game of the scenario at its ninth day, continues it from the
  // map and plays on to the twelfth, each day won by the cheat word.
  void continueScenario(const std::string &scenario);

  // The levels the maps and the program's start know, in map order: the
  // career's cities, the table city, the tutorial, the scenarios.
  static std::vector<std::string> knownLevels();

  OutcomeTable table;
  // What went wrong, one line each.
  std::vector<std::string> failures;

private:
  // The game back on its map, left through the game's menu when it still
  // runs, then the files checked.
  void afterGame(const std::string &game);
  bool leaveGame();
  void checkDays(size_t firstRow, const std::string &game);

  BotHarness &harness;
  uint64_t seed;
  bool cheats;
  int32_t gamesPlayed = 0;
};
