#pragma once

#include "testtools/bot/BotPlayer.h"

#include <cstdint>

class Dialog;

// A player who serves no one: it only begins each day, goes on after a won
// one, quits after a lost one and reads the hints that halt the day,
// pressing the dialogs' buttons as a player would once the dialog has been
// up for a reaction time.
class IdlePlayer : public BotPlayer {
public:
  void act(BotHarness &harness) override;

private:
  const Dialog *shownDialog = nullptr;
  uint32_t shownSince = 0;
  uint32_t lastClick = 0;
};
