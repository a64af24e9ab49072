// culinaro_soak: the soak of the staged game, meant for the sanitizer
// build. Every level gets the competent bot's and the random clicker's games of
// two days, from the maps of a profile with everything unlocked; every day
// must end within its shift and the slack, and after every game the files
// the game keeps must read back whole and match what it holds.
//
//   culinaro_soak [--level NAME]... [--seed N] [--seconds N] [--data FOLDER]
//   culinaro_soak --cheats [--continue SCENARIO] ...
//
// --cheats plays in a copy of the data whose default properties turn the
// cheats on: the unlock is typed on the career map, the clicker types the
// game's cheat words among its letters, and a scenario (the first one, or
// the one named) is continued from a game stored at day 9 to day 12.
// --seconds plays round after round, each from the next seed, until that
// much real time has passed. Run from the staged program folder
// (build/bin) or name it with --data. The exit code is 1 when something
// went wrong, 2 on a wrong command line.

#include "testtools/bot/BotHarness.h"
#include "testtools/bot/CheatingData.h"
#include "testtools/bot/Soak.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int FAILED = 1;
constexpr int USAGE_ERROR = 2;

struct CommandLine {
  std::filesystem::path dataFolder = ".";
  std::vector<std::string> levels;
  std::string continued;
  uint64_t seed = 1;
  int32_t seconds = 0;
  bool cheats = false;
};

bool parse(int argc, char **argv, CommandLine &line) {
  for (int index = 1; index < argc; ++index) {
    std::string option = argv[index];
    if (option == "--cheats") {
      line.cheats = true;
      continue;
    }
    if (index + 1 >= argc) {
      return false;
    }
    std::string value = argv[++index];
    if (option == "--level") {
      line.levels.push_back(value);
    } else if (option == "--continue") {
      line.continued = value;
    } else if (option == "--seed") {
      line.seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (option == "--seconds") {
      line.seconds =
          static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
    } else if (option == "--data") {
      line.dataFolder = value;
    } else {
      return false;
    }
  }
  return line.continued.empty() || line.cheats;
}

// One round: the unlock, every level's games, the continued scenario.
void playRound(Soak &soak, const CommandLine &line) {
  if (!soak.unlockEverything()) {
    return;
  }
  std::vector<std::string> levels =
      line.levels.empty() ? Soak::knownLevels() : line.levels;
  for (const std::string &level : levels) {
    std::printf("soak: %s\n", level.c_str());
    std::fflush(stdout);
    soak.playLevel(level);
  }
  if (line.cheats) {
    std::string scenario = line.continued;
    if (scenario.empty()) {
      std::vector<std::string> known = Soak::knownLevels();
      scenario = known.back();
    }
    soak.continueScenario(scenario);
  }
}

} // namespace

int main(int argc, char **argv) {
  CommandLine line;
  if (!parse(argc, argv, line)) {
    std::fprintf(stderr, "usage: culinaro_soak [--level NAME]... [--seed N] "
                         "[--seconds N] [--data FOLDER] [--cheats [--continue "
                         "SCENARIO]]\n");
    return USAGE_ERROR;
  }
  std::filesystem::path data = line.dataFolder;
  if (line.cheats) {
    data = makeCheatingData(line.dataFolder);
    if (data.empty()) {
      std::fprintf(stderr, "culinaro_soak: no data copy with the cheats on\n");
      return FAILED;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> failures;
  int32_t rounds = 0;
  {
    BotHarness harness({data, static_cast<uint32_t>(line.seed), false});
    do {
      Soak soak(harness, line.seed + static_cast<uint64_t>(rounds),
                line.cheats);
      playRound(soak, line);
      soak.table.print(stdout);
      failures.insert(failures.end(), soak.failures.begin(),
                      soak.failures.end());
      ++rounds;
    } while (failures.empty() && std::chrono::steady_clock::now() - start <
                                     std::chrono::seconds(line.seconds));
  }
  if (line.cheats) {
    std::filesystem::remove_all(data);
  }
  std::printf("soak: %d rounds from seed %llu\n", rounds,
              static_cast<unsigned long long>(line.seed));
  for (const std::string &failure : failures) {
    std::fprintf(stderr, "FAILED %s\n", failure.c_str());
  }
  return failures.empty() ? 0 : FAILED;
}
