#pragma once

#include "game/day/GameMode.h"
#include "testtools/bot/OutcomeTable.h"

#include <cstdint>
#include <limits>
#include <string>

class BotHarness;
class BotPlayer;
class Scene;

// One game of a level by one player, started from the map: day after day
// until the days asked for are played, a day is lost or runs over its
// time, or the game goes back to the map. Each day's figures go into the
// table as the day ends.
class LevelRun {
public:
  // A day may run this long past its shift, unpaused, before the run gives
  // up on it.
  static constexpr uint32_t DAY_SLACK_MS = 120000;
  // The days asked for to play every day the level has.
  static constexpr int32_t ALL_DAYS = std::numeric_limits<int32_t>::max();

  LevelRun(BotHarness &harness, BotPlayer &player, std::string playerName);

  // False when the game did not start.
  bool play(GameMode mode, const std::string &level, uint32_t seed,
            int32_t days, OutcomeTable &table);
  // The same for a game already started and shown (a stored game
  // continued from the map).
  void playStarted(GameMode mode, const std::string &level, uint32_t seed,
                   int32_t days, OutcomeTable &table);
  // Whether the last game ended with the map it started from shown.
  bool endedOnMap() const { return backOnMap; }

private:
  DayOutcome today(DayResult result) const;
  // Runs frames until the scene is shown, for as long as a scene switch
  // takes at the most; whether it is.
  bool settlesOn(Scene *scene);

  BotHarness &harness;
  BotPlayer &player;
  std::string playerName;
  std::string level;
  uint32_t seed = 0;
  bool backOnMap = false;
};
