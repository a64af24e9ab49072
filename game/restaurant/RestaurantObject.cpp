/*
 * Chooses where the worker stands to use an object. The nearest-node search starts from the
 * object's current position, so place has to run after the object was moved to its spot.
 */
#include "game/restaurant/RestaurantObject.h"

#include "game/restaurant/Appliance.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/PathNodeType.h"

const TypeRecord RestaurantObject::typeRecord{&AnimatedSprite::typeRecord};

RestaurantObject::RestaurantObject() : AnimatedSprite(false) {}

void RestaurantObject::place(const PathGraph &graph) {
  if (isKindOf(getTypeRecord(), &Appliance::typeRecord)) {
    if (PathNode *named = graph.nodeForAppliance(getName())) {
      workNode = named->number;
      return;
    }
  }
  workNode = graph.nearestNodeOfType(getX(), getY(), NODE_USE_APPLIANCE_SPOT);
}
