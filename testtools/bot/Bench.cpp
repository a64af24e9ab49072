/*
 * Plays one career level to its last day on a harness with the cheats on, then prints the times of
 * that day's frames, the route search times of the level files and a yes or no for each target.
 * The player collects the frame times while the run drives it, and the statistics are taken from
 * its list afterwards. The harness is made before the routes are timed and lives until the end,
 * since its constructor does the start-up that reading the levels needs.
 */
#include "testtools/bot/Bench.h"

#include "benchmarks/BenchTiming.h"
#include "benchmarks/FrameStatistics.h"
#include "game/day/GameMode.h"
#include "testtools/bot/BenchPlayer.h"
#include "testtools/bot/BenchRoutes.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/LevelRun.h"
#include "testtools/bot/OutcomeTable.h"

#include <algorithm>

namespace {

constexpr const char *LEVEL = "BIGCITY";
constexpr const char *PLAYER_NAME = "bench";
constexpr double FRAME_P99_TARGET_US = 2000.0;
constexpr double FRAME_WORST_TARGET_US = 8000.0;
constexpr double ROUTE_TARGET_US = 100.0;
constexpr int BENCH_FAILED = 1;

const char *yesNo(bool value) { return value ? "yes" : "no"; }

} // namespace

int runBench(const std::filesystem::path &dataFolder, uint32_t seed,
             std::FILE *out) {
  // Before the start-up, so that the loader thread shares the core.
  const int32_t core = pinToOneCore();
  // The start-up moves into the data folder.
  const std::filesystem::path levelsFolder =
      std::filesystem::absolute(dataFolder);
  BotHarness harness({dataFolder, seed, true});
  BenchPlayer player;
  OutcomeTable table;
  LevelRun run(harness, player, PLAYER_NAME);
  const bool started =
      run.play(GameMode::Career, LEVEL, seed, LevelRun::ALL_DAYS, table);
  const std::vector<double> &frames = player.lastDayFrames();
  FrameStatistics statistics = FrameStatistics::of(frames);
  const auto worstFrame = std::max_element(frames.begin(), frames.end());
  // With no frames max_element gives end(), which must not be read; the figure is then 0, and so
  // is the frame number printed below.
  const double worstFrameUs = worstFrame != frames.end() ? *worstFrame : 0.0;
  // The first frame sets the day up: it reads the level and stores the
  // profile, which no frame of the running day does.
  const double worstRunningUs =
      frames.size() > 1 ? *std::max_element(frames.begin() + 1, frames.end())
                        : 0.0;

  table.print(out);
  std::fprintf(out, "core: %d\n", core);
  std::fprintf(out, "frame_level: %s, the last day, seed %u\n", LEVEL, seed);
  std::fprintf(out, "frames: %zu\n", frames.size());
  std::fprintf(out, "frame_p50_us: %.1f\n", statistics.median);
  std::fprintf(out, "frame_p99_us: %.1f\n", statistics.percentile99);
  // Frames count from 0, so frame 0 is the one that set the day up.
  std::fprintf(out, "frame_worst_us: %.1f (frame %ld of the day)\n",
               worstFrameUs, static_cast<long>(worstFrame - frames.begin()));
  std::fprintf(out, "frame_worst_after_setup_us: %.1f\n", worstRunningUs);

  BenchRoutes routes(levelsFolder);
  for (const BenchRoutes::Level &level : routes.levels()) {
    std::fprintf(out,
                 "route_%s: %d nodes, mean %.2f us, worst %.2f us (%d to %d)\n",
                 level.name.c_str(), level.nodes, level.meanMicroseconds,
                 level.worst.microseconds, level.worst.from, level.worst.to);
  }
  const BenchRoutes::Search worstRoute = routes.worst();
  std::fprintf(out, "route_worst_us: %.2f (%s, %d to %d)\n",
               worstRoute.microseconds, worstRoute.level.c_str(),
               worstRoute.from, worstRoute.to);

  // The target is part of the printed name, as in frame_p99_under_2000_us, so changing a target
  // renames its line. The comparison is strict: exactly 2000.0 prints no.
  std::fprintf(out, "frame_p99_under_%.0f_us: %s\n", FRAME_P99_TARGET_US,
               yesNo(statistics.percentile99 < FRAME_P99_TARGET_US));
  std::fprintf(out, "frame_worst_under_%.0f_us: %s\n", FRAME_WORST_TARGET_US,
               yesNo(worstFrameUs < FRAME_WORST_TARGET_US));
  std::fprintf(out, "route_worst_under_%.0f_us: %s\n", ROUTE_TARGET_US,
               yesNo(worstRoute.microseconds < ROUTE_TARGET_US));
  // A missed target does not fail the run; a false from play, a last day without frames or no
  // timed level does.
  return started && !frames.empty() && !routes.levels().empty() ? 0
                                                                : BENCH_FAILED;
}
