/*
 * Times the route search between the nodes of each level file in the career and scenario folders
 * and keeps one record per level. The constructor lists a folder's files and hands each name to
 * timeLevel, which builds the graph, searches it in several passes and appends the record; worst
 * then picks from those records. All timing is over when the constructor returns.
 */
#include "testtools/bot/BenchRoutes.h"

#include "engine/core/Document.h"
#include "engine/core/RefPtr.h"
#include "game/day/GameMode.h"
#include "game/restaurant/PathGraph.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace {

// Every pair is searched this often and its fastest search counted, so
// that the worst figure is the worst search rather than the worst
// interruption.
constexpr int32_t PASSES = 3;
// The staff's walks: the widest search, over every node.
constexpr int32_t NO_EXCLUDED_TYPES = 0;
constexpr const char *LEVEL_FILE_EXTENSION = ".xml";
constexpr std::array<GameMode, 2> LEVEL_FOLDERS = {GameMode::Career,
                                                   GameMode::Scenario};

} // namespace

BenchRoutes::BenchRoutes(const std::filesystem::path &dataFolder) {
  for (GameMode mode : LEVEL_FOLDERS) {
    std::vector<std::string> names;
    // With the error code a folder that cannot be opened gives an empty loop instead of an
    // exception, and the other folder is still tried.
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(
             dataFolder / levelFolder(mode), error)) {
      if (entry.path().extension() == LEVEL_FILE_EXTENSION) {
        names.push_back(entry.path().stem().string());
      }
    }
    // Directory order is unspecified; sorting keeps the report's lines in the same order from run
    // to run.
    std::sort(names.begin(), names.end());
    for (const std::string &name : names) {
      timeLevel(name, levelFileName(mode, name));
    }
  }
}

void BenchRoutes::timeLevel(const std::string &name,
                            const std::string &fileName) {
  RefPtr<Document> file(new Document(""));
  if (!file->loadFile(fileName)) {
    return;
  }
  const Node &level = file->findNode(name);
  RefPtr<PathGraph> graph(new PathGraph(level.findVector("pathnodes"),
                                        level.findVector("paths"), name));
  const auto &nodes = graph->getNodes();
  const size_t count = nodes.size();
  // A single node has no pair to search, and the mean below would divide by 1 * 0.
  if (count < 2) {
    return;
  }
  // The cache holds only the last pair found, and each search is of
  // another pair than the one before, so none is answered from it.
  std::vector<double> fastest(count * count, 0.0);
  std::vector<PathNode *> route;
  for (int32_t pass = 0; pass < PASSES; ++pass) {
    for (size_t a = 0; a < count; ++a) {
      for (size_t b = 0; b < count; ++b) {
        if (a == b) {
          continue;
        }
        auto start = std::chrono::steady_clock::now();
        graph->findPath(route, nodes[a].get(), nodes[b].get(),
                        NO_EXCLUDED_TYPES);
        double microseconds = std::chrono::duration<double, std::micro>(
                                  std::chrono::steady_clock::now() - start)
                                  .count();
        // Row a, column b: with 5 nodes the pair (2, 3) is at 13. The diagonal stays 0 and is
        // skipped when the figures are summed.
        double &best = fastest[a * count + b];
        // The first pass has to overwrite the initial 0.0, which min would otherwise keep; times
        // of 7, 5 and 6 us leave 5.
        best = pass == 0 ? microseconds : std::min(best, microseconds);
      }
    }
  }
  Level timed;
  timed.name = name;
  timed.nodes = static_cast<int32_t>(count);
  timed.worst.level = name;
  double sum = 0.0;
  for (size_t a = 0; a < count; ++a) {
    for (size_t b = 0; b < count; ++b) {
      if (a == b) {
        continue;
      }
      double microseconds = fastest[a * count + b];
      sum += microseconds;
      // With >= even a pair timed at 0.0 sets the node numbers.
      if (microseconds >= timed.worst.microseconds) {
        timed.worst.from = nodes[a]->number;
        timed.worst.to = nodes[b]->number;
        timed.worst.microseconds = microseconds;
      }
    }
  }
  timed.meanMicroseconds = sum / static_cast<double>(count * (count - 1));
  timedLevels.push_back(timed);
}

BenchRoutes::Search BenchRoutes::worst() const {
  Search slowest;
  for (const Level &level : timedLevels) {
    // The first level is taken whatever its time; a later one must be slower, so a tie keeps the
    // earlier.
    if (slowest.level.empty() ||
        level.worst.microseconds > slowest.microseconds) {
      slowest = level.worst;
    }
  }
  return slowest;
}
