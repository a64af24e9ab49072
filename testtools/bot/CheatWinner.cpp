/*
 * Waits until a day has run for 400 ms of the harness clock, types the win word once and leaves
 * the dialogs to the idle player; the day's end resets it.
 */
#include "testtools/bot/CheatWinner.h"

#include "engine/graphics/GameNode.h"
#include "game/day/GameFlow.h"
#include "testtools/bot/BotHarness.h"

namespace {

constexpr const char *WIN_DAY_WORD = "n";
// A player's reaction to the day's opening.
constexpr uint32_t REACTION_MS = 400;

} // namespace

void CheatWinner::act(BotHarness &harness) {
  const GameFlow *flow = GameFlow::instance();
  if (flow == nullptr || flow->dayEnded) {
    typedToday = false;
    runningSince = 0;
    dialogs.act(harness);
    return;
  }
  if (flow->layers[0]->suspended || typedToday) {
    dialogs.act(harness);
    return;
  }
  // 0 stands for not yet started; the harness clock begins at 1000000.
  if (runningSince == 0) {
    runningSince = harness.now();
  } else if (harness.now() - runningSince >= REACTION_MS) {
    harness.typeText(WIN_DAY_WORD);
    typedToday = true;
  }
}
