#include "testtools/bot/BenchPlayer.h"

#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "testtools/bot/BotHarness.h"

void BenchPlayer::act(BotHarness &harness) {
  const GameFlow *flow = GameFlow::instance();
  const LevelDescription *level = LevelDescription::instance();
  const bool lastDay = flow != nullptr && level != nullptr &&
                       level->dayCount > 0 &&
                       level->currentDay >= level->dayCount;
  const bool lastDayRuns = lastDay && !flow->dayEnded;
  // The player is called before each frame, so it sees the state the frame
  // just run left. A frame belongs to the day when the day ran before it or
  // after it: the frame setting the day up and the one ending it count.
  if (lastDayRanBefore || lastDayRuns) {
    frames.push_back(harness.lastFrameMicroseconds());
  }
  lastDayRanBefore = lastDayRuns;
  // The dialogs after the last day are answered as after the others.
  if (lastDayRuns) {
    competent.act(harness);
  } else {
    cheatWinner.act(harness);
  }
}
