#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The walk graph's route search without its cache, timed over every pair
// of nodes of every staged level file. Needs the program's start-up (the
// readers and the data folder) done.
class BenchRoutes {
public:
  // One search, its time the fastest of the passes.
  struct Search {
    std::string level;
    int32_t from = 0;
    int32_t to = 0;
    double microseconds = 0.0;
  };
  struct Level {
    std::string name;
    int32_t nodes = 0;
    Search worst;
    double meanMicroseconds = 0.0;
  };

  // Level files that do not load or hold no walk graph are left out.
  explicit BenchRoutes(const std::filesystem::path &dataFolder);

  const std::vector<Level> &levels() const { return timedLevels; }
  // The slowest over every level; empty level name when none was timed.
  Search worst() const;

private:
  void timeLevel(const std::string &name, const std::string &fileName);

  std::vector<Level> timedLevels;
};
