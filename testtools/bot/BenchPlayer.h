#pragma once

#include "testtools/bot/BotPlayer.h"
#include "testtools/bot/CheatWinner.h"
#include "testtools/bot/CompetentPlayer.h"

#include <vector>

// Gets to a level's last day fast and plays that day as a good player
// would, keeping the work time of each of its frames: the earlier days are
// won by the cheat word (the run needs the cheats on), the last is played
// by the competent player until it ends.
class BenchPlayer : public BotPlayer {
public:
  void act(BotHarness &harness) override;
  // In microseconds, in the order the frames ran: from the frame setting
  // the last day up to the one that ended it.
  const std::vector<double> &lastDayFrames() const { return frames; }

private:
  CheatWinner cheatWinner;
  CompetentPlayer competent;
  // The last day ran before the frame just run.
  bool lastDayRanBefore = false;
  std::vector<double> frames;
};
