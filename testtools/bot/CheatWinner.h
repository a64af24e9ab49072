#pragma once

#include "testtools/bot/IdlePlayer.h"

#include <cstdint>

// A player of a run with the cheats on who wins every day by typing the
// cheat word for it once the day runs, and otherwise answers the dialogs
// as the idle player does.
class CheatWinner : public BotPlayer {
public:
  void act(BotHarness &harness) override;

private:
  IdlePlayer dialogs;
  // The day's running time before the word, counted in the player's calls.
  uint32_t runningSince = 0;
  bool typedToday = false;
};
