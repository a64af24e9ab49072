#include "tests/property/VisitBound.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/PathWalker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The moods a customer may have, and the walks one visit may take: in, to
// the counter to pay, back to the table when the queue is full, out.
constexpr int32_t HIGHEST_MOOD = 5;
constexpr int32_t WALKS_PER_VISIT = 4;
// At the table for the order, in the queue, at the register.
constexpr int32_t WAITING_STATES = 3;
// Fades in and out, a group's members coming in one after another, the
// register's collection round: time a visit spends beyond its waits and
// walks.
constexpr int32_t FADES_AND_ROUNDS_MS = 10000;
constexpr float SLOWEST_WALK = PathWalker::MINIMUM_SPEED;
const char *const TIME_WORDS[] = {"SHORT", "NORMAL", "LONG"};
const char *const PATIENCE_WORDS[] = {"IMPATIENT", "NORMAL", "PATIENT"};

// The longest of the shortest walks between two nodes of the level's walk
// graph, in pixels.
double graphDiameter(Node &level) {
  std::map<int32_t, std::pair<double, double>> nodes;
  for (const RefPtr<Abstract> &item : level.findVector("pathnodes").children) {
    Node &entry = asNode(item.get());
    nodes[entry.findValue("number").toInt()] = {entry.findValue("x").toInt(),
                                                entry.findValue("y").toInt()};
  }
  std::vector<int32_t> numbers;
  for (const auto &[number, position] : nodes) {
    numbers.push_back(number);
  }
  const size_t count = numbers.size();
  const double none = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> far(count, std::vector<double>(count, none));
  auto index = [&](int32_t number) {
    return static_cast<size_t>(
        std::find(numbers.begin(), numbers.end(), number) - numbers.begin());
  };
  for (size_t i = 0; i < count; ++i) {
    far[i][i] = 0;
  }
  for (const RefPtr<Abstract> &item : level.findVector("paths").children) {
    Node &entry = asNode(item.get());
    size_t a = index(entry.findValue("node1").toInt());
    size_t b = index(entry.findValue("node2").toInt());
    if (a >= count || b >= count) {
      continue;
    }
    auto [ax, ay] = nodes[numbers[a]];
    auto [bx, by] = nodes[numbers[b]];
    far[a][b] = far[b][a] = std::hypot(ax - bx, ay - by);
  }
  for (size_t k = 0; k < count; ++k) {
    for (size_t i = 0; i < count; ++i) {
      for (size_t j = 0; j < count; ++j) {
        far[i][j] = std::min(far[i][j], far[i][k] + far[k][j]);
      }
    }
  }
  double longest = 0;
  for (const auto &row : far) {
    for (double distance : row) {
      if (distance != none) {
        longest = std::max(longest, distance);
      }
    }
  }
  return longest;
}

double largestParameter(const char *prefix, const char *const (&words)[3],
                        const char *suffix) {
  double largest = 0;
  for (const char *word : words) {
    largest = std::max(largest, LevelDescription::instance()->getParameter(
                                    std::string(prefix) + word + suffix));
  }
  return largest;
}

} // namespace

int32_t visitBound(Node &level) {
  double think = largestParameter("THINK_TIME_", TIME_WORDS, "_MAX");
  double eat = largestParameter("EAT_TIME_", TIME_WORDS, "_MAX");
  double waiting = LevelDescription::instance()->getParameter(
                       "CUSTOMER_GET_ANGRY_WAITING_TIME") *
                   largestParameter("PATIENCE_MULTIPLIER_", PATIENCE_WORDS, "");
  int32_t startMood = Properties::instance()->getInteger("DEFAULT_START_MOOD");
  // Counted from the last rise of the mood, a customer's waits take its
  // mood down from at most the highest one, and every waiting state it
  // passes through starts its countdown afresh.
  double waits = (std::max(startMood, HIGHEST_MOOD) + WAITING_STATES) * waiting;
  double walks = WALKS_PER_VISIT * graphDiameter(level) / SLOWEST_WALK * 1000;
  return static_cast<int32_t>(think + eat + waits + walks) +
         FADES_AND_ROUNDS_MS;
}
