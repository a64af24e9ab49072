// A level file read by the level description: each top-level node of the
// input is a level, loaded for days 1 to 4 of a career and a scenario game,
// its parameters and products then asked for; its walk graph is built,
// searched and walked.
#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/LevelParameters.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/PathWalker.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t LAST_DAY = 4;

// What every day must leave, whatever the file held.
void checkDay(const LevelDescription &level, GameMode mode) {
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    if (!std::isfinite(level.getParameter(parameter.name))) {
      __builtin_trap();
    }
  }
  const DayGoals &goals = *level.dayGoals;
  if (level.dayCount < 0 || (mode == GameMode::Scenario &&
                             goals.moneyTarget > level.moneyTargetMax)) {
    __builtin_trap();
  }
  for (const std::string &product : goals.productsAtStart) {
    if (!level.isProductAtStart(product)) {
      __builtin_trap();
    }
  }
  level.isProductAtStart("COFFEE");
}

// Searches between a few node pairs; a route found runs from its start to
// its target along edges, over nodes outside the mask.
constexpr int32_t SEARCHES = 8;
constexpr int32_t SEARCH_MASK = NODE_WORKER_ONLY | NODE_ORDER_QUEUE_PLACE;
// Frames a walk may take: enough for a screen's routes, not for ever.
constexpr int32_t WALK_FRAMES = 2000;
constexpr int32_t WALK_FRAME_MS = 100;
constexpr float WALK_SPEED = 10000.0f;

void checkWalkGraph(Node &levelNode) {
  RefPtr<PathGraph> graph(new PathGraph(levelNode.findVector("pathnodes"),
                                        levelNode.findVector("paths"),
                                        levelNode.name));
  const auto &nodes = graph->getNodes();
  if (nodes.empty()) {
    return;
  }
  const size_t count = nodes.size();
  std::vector<PathNode *> route;
  for (size_t i = 0; i < SEARCHES; ++i) {
    PathNode *from = nodes[(i * 7) % count].get();
    PathNode *to = nodes[(i * 13 + count / 2) % count].get();
    graph->findPath(route, from, to, SEARCH_MASK);
    if (route.empty()) {
      continue;
    }
    if (route.front() != from || route.back() != to) {
      __builtin_trap();
    }
    for (size_t r = 1; r < route.size(); ++r) {
      if (route[r - 1]->neighbourEntry(route[r]) == nullptr ||
          (r + 1 < route.size() && (route[r]->type & SEARCH_MASK) != 0)) {
        __builtin_trap();
      }
    }
  }
  graph->nearestNode(nodes.back()->x, nodes.back()->y);
  PathWalker walker;
  walker.graph = graph.get();
  walker.goTo(nodes.back()->number, SEARCH_MASK, true, nodes[0]->x,
              nodes[0]->y);
  for (int32_t frame = 0; frame < WALK_FRAMES && walker.walking; ++frame) {
    walker.step(WALK_FRAME_MS, WALK_SPEED);
    walker.facing();
  }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  Properties::create();
  createLevelDescription();
  GameFlow::create();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  RefPtr<Document> document(new Document(""));
  document->loadText(text.c_str());
  LevelDescription &level = *LevelDescription::instance();
  for (GameMode mode : {GameMode::Career, GameMode::Scenario}) {
    GameFlow::instance()->mode = mode;
    for (const RefPtr<Abstract> &item : document->children) {
      if (item->kind != Abstract::KIND_NODE) {
        continue;
      }
      level.selectLevel(item->name, 0);
      for (int32_t day = 1; day <= LAST_DAY; ++day) {
        level.currentDay = day;
        level.loadLevel(asNode(item.get()));
        checkDay(level, mode);
      }
      if (mode == GameMode::Career) {
        checkWalkGraph(asNode(item.get()));
      }
    }
  }
  return 0;
}
