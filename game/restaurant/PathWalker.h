#pragma once

#include <cstdint>
#include <vector>

class PathGraph;
class PathNode;

// The route follower every person carries: stands on a node of the walk
// graph, is sent to another one and moves along the route edge by edge at
// its owner's speed. Its owner reads placed, walking, x, y and currentNode;
// an arrival shows as walking turning false.
class PathWalker {
public:
  // facing: the direction of the edge being walked.
  static constexpr int32_t FACING_AWAY = 0;
  static constexpr int32_t FACING_LEFT = 1;
  static constexpr int32_t FACING_RIGHT = 2;
  static constexpr int32_t FACING_TOWARDS = 3;
  // Slower speeds (a slow walk lowered further while entering, or none)
  // would leave a person on its edge for ever.
  static constexpr float MINIMUM_SPEED = 50.0f;

  // Stand on the nearest node (of exactly that type) to the point.
  void placeAtNearest(int32_t x, int32_t y);
  void placeAtNearestOfType(int32_t x, int32_t y, int32_t type);
  // Stand on the node of that number; nothing when no node has it.
  void arrive(int32_t nodeNumber);
  // Starts a walk to the node of that number over nodes outside the mask,
  // around the counter's queue places when asked; without such a route the
  // walk takes any route. A walker not placed yet first stands on the node
  // nearest to its owner. Ignored while walking, for the current node and
  // for a number no node has.
  void goTo(int32_t targetNumber, int32_t excludedTypes, bool avoidQueuePlaces,
            int32_t ownerX, int32_t ownerY);
  // One frame of the walk; returns the distance walked, 0 when standing and
  // on the step that arrives.
  float step(int32_t elapsedMilliseconds, float speed);
  // One of the FACING_ values; FACING_TOWARDS when not walking.
  int32_t facing() const;

  float lastStepDistance = 0.0f;
  bool placed = false;
  // The part of the current edge walked, 0 to 1. Double, so that a slow step
  // still moves on the longest edge a level can hold.
  double progress = 0.0;
  // The node last reached: the start of the current edge while walking.
  PathNode *currentNode = nullptr;
  bool walking = false;
  // Set by whoever creates the owner; no reference is held.
  PathGraph *graph = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  // The nodes still ahead: the end of the current edge first, the target
  // last.
  std::vector<PathNode *> route;

private:
  void standOn(PathNode *node);
  void buildRoute(PathNode *target, int32_t excludedTypes,
                  bool avoidQueuePlaces);
};
