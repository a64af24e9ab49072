#include "game/restaurant/PathWalker.h"

#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr double MILLISECONDS_TO_SECONDS = 0.001;
}

void PathWalker::standOn(PathNode *node) {
  x = node->x;
  y = node->y;
  currentNode = node;
  placed = true;
  walking = false;
}

void PathWalker::placeAtNearest(int32_t pointX, int32_t pointY) {
  if (graph != nullptr) {
    arrive(graph->nearestNode(pointX, pointY));
  }
}

void PathWalker::placeAtNearestOfType(int32_t pointX, int32_t pointY,
                                      int32_t type) {
  if (graph != nullptr) {
    arrive(graph->nearestNodeOfType(pointX, pointY, type));
  }
}

void PathWalker::arrive(int32_t nodeNumber) {
  PathNode *node = graph != nullptr ? graph->nodeNumbered(nodeNumber) : nullptr;
  if (node != nullptr) {
    standOn(node);
  }
}

void PathWalker::goTo(int32_t targetNumber, int32_t excludedTypes,
                      bool avoidQueuePlaces, int32_t ownerX, int32_t ownerY) {
  if (!placed) {
    placeAtNearest(ownerX, ownerY);
  }
  if (!placed || walking) {
    return;
  }
  PathNode *target = graph->nodeNumbered(targetNumber);
  if (target == nullptr || target == currentNode) {
    return;
  }
  buildRoute(target, excludedTypes, avoidQueuePlaces);
  if (route.empty()) {
    buildRoute(target, 0, false);
  }
  progress = 0.0;
  walking = true;
}

void PathWalker::buildRoute(PathNode *target, int32_t excludedTypes,
                            bool avoidQueuePlaces) {
  route.clear();
  PathNode *start = currentNode;
  OrderQueues *queues = OrderQueues::instance();
  if (start->type == NODE_ORDER_QUEUE_PLACE && queues != nullptr) {
    // Out of a counter queue through the places behind, not through the
    // people standing in line; when the rest has no route the walk ends at
    // the back place.
    route = queues->placesBehind(start);
  }
  if (!route.empty()) {
    PathNode *back = route.back();
    if (back != target) {
      std::vector<PathNode *> onwards;
      graph->findPath(onwards, back, target, excludedTypes);
      if (!onwards.empty()) {
        route.insert(route.end(), onwards.begin() + 1, onwards.end());
      }
    }
  } else {
    graph->findPath(route, start, target,
                    avoidQueuePlaces ? excludedTypes | NODE_ORDER_QUEUE_PLACE
                                     : excludedTypes);
  }
  if (!route.empty()) {
    route.erase(route.begin());
  }
}

float PathWalker::step(int32_t elapsedMilliseconds, float speed) {
  if (!placed || !walking) {
    return 0.0f;
  }
  if (route.empty()) {
    progress = 0.0;
    standOn(currentNode);
    return 0.0f;
  }
  int32_t length = graph->pathLength(currentNode, route.front());
  if (length <= 0) {
    length = 1;
  }
  // Also catches a speed that is not a number.
  if (!(speed >= MINIMUM_SPEED)) {
    speed = MINIMUM_SPEED;
  }
  const int32_t elapsed = elapsedMilliseconds > 0 ? elapsedMilliseconds : 0;
  const auto distance =
      static_cast<float>(elapsed * MILLISECONDS_TO_SECONDS * speed);
  lastStepDistance = distance;
  progress += static_cast<double>(distance) / length;
  if (progress >= 1.0) {
    // The rest of the step is dropped: each node is reached exactly.
    progress = 0.0;
    currentNode = route.front();
    route.erase(route.begin());
    if (route.empty()) {
      standOn(currentNode);
      return 0.0f;
    }
  }
  const PathNode &next = *route.front();
  x = currentNode->x +
      static_cast<int32_t>((static_cast<double>(next.x) - currentNode->x) *
                           progress);
  y = currentNode->y +
      static_cast<int32_t>((static_cast<double>(next.y) - currentNode->y) *
                           progress);
  return distance;
}

// Compared on the integer differences, so that the diagonals fall exactly on
// the side their angle gives them: with a = atan2(dy, -dx) in [0, 2 pi),
// left up to pi / 4 and from 7 pi / 4, towards the viewer up to 3 pi / 4,
// right below 5 pi / 4, away from the viewer below 7 pi / 4.
int32_t PathWalker::facing() const {
  if (!walking || route.empty() || currentNode == nullptr) {
    return FACING_TOWARDS;
  }
  const int64_t across =
      static_cast<int64_t>(currentNode->x) - route.front()->x;
  const int64_t down = static_cast<int64_t>(route.front()->y) - currentNode->y;
  if (across >= std::llabs(down)) {
    return FACING_LEFT;
  }
  if (down > across && down >= -across) {
    return FACING_TOWARDS;
  }
  if (-across > std::llabs(down)) {
    return FACING_RIGHT;
  }
  return FACING_AWAY;
}
