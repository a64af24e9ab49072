#pragma once

#include "game/restaurant/AnimatedSprite.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>

class PathGraph;

// The base of everything placed in the restaurant that stays put: the
// listener part the hub and the kitchen hold, and the drawn part hung in
// the restaurant's floor layer. Both parts answer the object's class
// record, so a kind test through either walks the same chain.
class RestaurantObject : public ControllerListener, public AnimatedSprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  RestaurantObject();

  // The object's answer to a click that hit its picture; true takes it.
  virtual bool onClick() { return false; }
  virtual bool isAppliance() const { return false; }

  // Chooses the work node in the restaurant's walk graph: an appliance takes
  // the node the graph names for it, anything else (and an appliance the
  // graph names no node for) the nearest use spot, 0 when none is near.
  void place(const PathGraph &graph);

  // Set while a task works at the object; staff wait until it clears.
  bool inUse = false;
  // The walk-graph node where the worker stands to use the object.
  int32_t workNode = 0;
  // The walk-graph node where a customer is served at the object.
  int32_t serveNode = 0;
  // New today; the day's start highlights it once.
  bool isNew = false;
};
