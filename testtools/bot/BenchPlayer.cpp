#include "testtools/bot/BenchPlayer.h"

#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "testtools/bot/BotHarness.h"

void BenchPlayer::act(BotHarness &harness) {
  // The player is called before each frame, so it sees the one before run.
  if (timingNextFrame) {
    frames.push_back(harness.lastFrameMicroseconds());
  }
  const GameFlow *flow = GameFlow::instance();
  const LevelDescription *level = LevelDescription::instance();
  const bool lastDay = flow != nullptr && level != nullptr &&
                       level->dayCount > 0 &&
                       level->currentDay >= level->dayCount;
  timingNextFrame = lastDay && !flow->dayEnded;
  // The dialogs after the last day are answered as after the others.
  if (timingNextFrame) {
    competent.act(harness);
  } else {
    cheatWinner.act(harness);
  }
}
