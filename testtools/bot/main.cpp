// culinaro_bot: plays levels of the staged game with a bot player and checks
// how the days end.
//
//   culinaro_bot --level VILLAGE --player idle --seed 1 --seed 2 --days 1
//   culinaro_bot --bench [--seed N]
//   culinaro_bot --playthrough [--seed N]
//
// --playthrough plays the whole career as a new player on the program's
// first run, in a copy of the data with the cheat words on, and prints the
// notices met on the way.
//
// Run from the staged program folder (build/bin) or name it with --data.
// Prints the table of the days played; the exit code is 1 when a day did
// not end as the player expects, 2 on a wrong command line.

#include "game/day/GameMode.h"
#include "testtools/bot/Bench.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/CheatingData.h"
#include "testtools/bot/CompetentPlayer.h"
#include "testtools/bot/IdlePlayer.h"
#include "testtools/bot/LevelRun.h"
#include "testtools/bot/OutcomeTable.h"
#include "testtools/bot/Playthrough.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char *TUTORIAL = "TUTORIAL";
// Every staged program folder holds it.
constexpr const char *STAGED_MARK = "properties/default.xml";
constexpr int EXPECTATION_FAILED = 1;
constexpr int USAGE_ERROR = 2;

// The days of one game, in order, and whether it ended back on the map.
struct Game {
  GameMode mode;
  std::vector<DayOutcome> days;
  bool endedOnMap;
};

struct PlayerKind {
  const char *name;
  std::function<std::unique_ptr<BotPlayer>()> make;
  // The complaint about the game, empty when it went as expected.
  std::function<std::string(const Game &)> check;
};

// The tutorial's day has no goal to miss: it is never lost.
std::string expectLostFirstDay(const Game &game) {
  if (game.mode == GameMode::Tutorial) {
    for (const DayOutcome &day : game.days) {
      if (day.result == DayResult::Lost) {
        return "the tutorial was lost";
      }
    }
    return "";
  }
  if (game.days.empty() || game.days.front().result != DayResult::Lost) {
    return "the first day was not lost";
  }
  // The player quits the lost game.
  return game.endedOnMap ? "" : "the lost game did not go back to the map";
}

// Every day played is won; the tutorial, whose day has no goal, ends back
// on the map.
std::string expectEveryDayWon(const Game &game) {
  if (game.days.empty()) {
    return "no day was played";
  }
  for (const DayOutcome &day : game.days) {
    const bool ended =
        day.result == DayResult::Won ||
        (game.mode == GameMode::Tutorial && day.result == DayResult::BackOnMap);
    if (!ended) {
      return "day " + std::to_string(day.day) + " was " +
             dayResultName(day.result);
    }
  }
  if (game.mode == GameMode::Tutorial && !game.endedOnMap) {
    return "the tutorial did not end on the map";
  }
  return "";
}

const std::vector<PlayerKind> &playerKinds() {
  static const std::vector<PlayerKind> kinds = {
      {"idle", [] { return std::make_unique<IdlePlayer>(); },
       expectLostFirstDay},
      {"competent", [] { return std::make_unique<CompetentPlayer>(); },
       expectEveryDayWon},
  };
  return kinds;
}

struct CommandLine {
  std::filesystem::path dataFolder = ".";
  std::string level;
  std::vector<std::string> players;
  std::vector<uint32_t> seeds;
  int32_t days = LevelRun::ALL_DAYS;
  bool cheats = false;
  bool bench = false;
  bool playthrough = false;
};

void printUsage() {
  std::fprintf(
      stderr, "usage: culinaro_bot --level NAME [--player idle|competent]... "
              "[--seed N]... [--days N] [--data FOLDER] [--cheats]\n"
              "       culinaro_bot --bench [--seed N] [--data FOLDER]\n"
              "       culinaro_bot --playthrough [--seed N] [--data FOLDER]\n");
}

bool parse(int argc, char **argv, CommandLine &line) {
  for (int index = 1; index < argc; ++index) {
    std::string option = argv[index];
    if (option == "--cheats") {
      line.cheats = true;
      continue;
    }
    if (option == "--bench") {
      line.bench = true;
      continue;
    }
    if (option == "--playthrough") {
      line.playthrough = true;
      continue;
    }
    if (index + 1 >= argc) {
      return false;
    }
    std::string value = argv[++index];
    if (option == "--level") {
      line.level = value;
    } else if (option == "--player") {
      line.players.push_back(value);
    } else if (option == "--seed") {
      line.seeds.push_back(
          static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10)));
    } else if (option == "--days") {
      line.days = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    } else if (option == "--data") {
      line.dataFolder = value;
    } else {
      return false;
    }
  }
  if (line.players.empty()) {
    line.players.push_back(playerKinds().front().name);
  }
  if (line.seeds.empty()) {
    line.seeds.push_back(1);
  }
  return (line.bench || line.playthrough || !line.level.empty()) &&
         line.days > 0;
}

const PlayerKind *findKind(const std::string &name) {
  for (const PlayerKind &kind : playerKinds()) {
    if (name == kind.name) {
      return &kind;
    }
  }
  return nullptr;
}

GameMode modeOf(const CommandLine &line) {
  if (line.level == TUTORIAL) {
    return GameMode::Tutorial;
  }
  return std::filesystem::exists(line.dataFolder /
                                 levelFileName(GameMode::Career, line.level))
             ? GameMode::Career
             : GameMode::Scenario;
}

int playThrough(const CommandLine &line) {
  const std::filesystem::path data = makeCheatingData(line.dataFolder);
  if (data.empty()) {
    std::fprintf(stderr, "culinaro_bot: no data copy with the cheats on\n");
    return EXPECTATION_FAILED;
  }
  std::vector<std::string> failures;
  bool passed = false;
  {
    BotHarness::Options options{data, line.seeds.front(), false};
    options.firstRun = true;
    BotHarness harness(options);
    Playthrough playthrough(harness, line.seeds.front());
    passed = playthrough.play();
    playthrough.table.print(stdout);
    for (const std::string &notice : playthrough.shown) {
      std::printf("shown: %s\n", notice.c_str());
    }
    failures = playthrough.failures;
  }
  std::filesystem::remove_all(data);
  for (const std::string &failure : failures) {
    std::fprintf(stderr, "FAILED playthrough: %s\n", failure.c_str());
  }
  return passed ? 0 : EXPECTATION_FAILED;
}

} // namespace

int main(int argc, char **argv) {
  CommandLine line;
  if (!parse(argc, argv, line)) {
    printUsage();
    return USAGE_ERROR;
  }
  for (const std::string &name : line.players) {
    if (findKind(name) == nullptr) {
      std::fprintf(stderr, "culinaro_bot: no player \"%s\"\n", name.c_str());
      return USAGE_ERROR;
    }
  }
  if (!std::filesystem::exists(line.dataFolder / STAGED_MARK)) {
    std::fprintf(stderr, "culinaro_bot: no staged program in \"%s\"\n",
                 line.dataFolder.c_str());
    return USAGE_ERROR;
  }
  if (line.bench) {
    return runBench(line.dataFolder, line.seeds.front(), stdout);
  }
  if (line.playthrough) {
    return playThrough(line);
  }
  GameMode mode = modeOf(line);
  OutcomeTable table;
  std::vector<std::string> complaints;
  {
    BotHarness harness({line.dataFolder, line.seeds.front(), line.cheats});
    for (const std::string &name : line.players) {
      const PlayerKind &kind = *findKind(name);
      for (uint32_t seed : line.seeds) {
        std::unique_ptr<BotPlayer> player = kind.make();
        LevelRun run(harness, *player, name);
        size_t firstRow = table.rows().size();
        bool started = run.play(mode, line.level, seed, line.days, table);
        Game game{mode,
                  {table.rows().begin() + static_cast<ptrdiff_t>(firstRow),
                   table.rows().end()},
                  run.endedOnMap()};
        std::string complaint =
            started ? kind.check(game) : "the game did not start";
        if (!complaint.empty()) {
          complaints.push_back(line.level + " seed " + std::to_string(seed) +
                               " " + name + ": " + complaint);
        }
      }
    }
  }
  table.print(stdout);
  for (const std::string &complaint : complaints) {
    std::fprintf(stderr, "FAILED %s\n", complaint.c_str());
  }
  return complaints.empty() ? 0 : EXPECTATION_FAILED;
}
