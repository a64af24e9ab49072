/*
 * Checks what chairs and appliances share through RestaurantObject: their type records, their
 * defaults and the choice of a path graph node to work from. place starts from the object's
 * position and writes workNode. An appliance takes the node that carries its own name, otherwise
 * the nearest appliance spot, and 0 when no spot is near; a plain object goes by the spots alone.
 */
#include "game/restaurant/RestaurantObject.h"

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Chair.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Adds nothing to Appliance but a public constructor, so the tests see the base class's own
// behaviour.
class PlainAppliance : public Appliance {
public:
  explicit PlainAppliance(Abstract *description) : Appliance(description) {}
};

RefPtr<PlainAppliance> applianceNamed(const std::string &name) {
  RefPtr<Node> description(new Node(name, "Node"));
  return RefPtr<PlainAppliance>(new PlainAppliance(description.get()));
}

TEST(RestaurantObjectTest, BothPartsAnswerTheClassRecord) {
  RefPtr<Chair> chair(new Chair);
  ControllerListener *listener = chair.get();
  // Converting by way of AnimatedSprite reaches the reference-counted part, so both parts of one
  // chair are asked for their record.
  RefCounted *node = static_cast<AnimatedSprite *>(chair.get());
  EXPECT_EQ(listener->getTypeRecord(), &Chair::typeRecord);
  EXPECT_EQ(node->getTypeRecord(), &Chair::typeRecord);
  EXPECT_TRUE(isKindOf(listener->getTypeRecord(), &AnimatedSprite::typeRecord));
  EXPECT_TRUE(isKindOf(node, &RestaurantObject::typeRecord));
  EXPECT_FALSE(isKindOf(node, &Appliance::typeRecord));
}

TEST(RestaurantObjectTest, PlainObjectTakesNoClickAndIsNoAppliance) {
  RefPtr<Chair> chair(new Chair);
  EXPECT_EQ(chair->getName(), "BASE");
  EXPECT_FALSE(chair->onClick());
  EXPECT_FALSE(chair->isAppliance());
  EXPECT_FALSE(chair->inUse);
  EXPECT_FALSE(chair->isNew);
  EXPECT_EQ(chair->workNode, 0);
  EXPECT_EQ(chair->serveNode, 0);
  // Time-driven: the sprite part plays its animation by the clock.
  EXPECT_FALSE(chair->followsDistance);
}

TEST(RestaurantObjectTest, PlaceChoosesTheWorkNode) {
  // Spot 3 lies next to every object; node 5, far off, is the one the
  // level names for the coffee machine, and node 6 names "BASE", the name
  // every plain object answers.
  RefPtr<PathGraph> graph = WalkGraphBuilder()
                                .node(2, 400, 400, "use appliance spot")
                                .node(3, 105, 100, "use appliance spot")
                                .node(5, 700, 500, "", "COFFEE")
                                .node(6, 710, 500, "", "BASE")
                                .build();
  // A spot 9999 px to the right of the object already counts as too far.
  RefPtr<PathGraph> farGraph =
      WalkGraphBuilder().node(2, 100 + 9999, 100, "use appliance spot").build();
  struct Case {
    const char *what;
    RefPtr<RestaurantObject> object;
    const PathGraph *graph;
    int32_t workNode;
  };
  // From (100, 100) spot 3 is 5 px away and node 5 is 600 px across, yet COFFEE gets 5 because a
  // matching name goes before distance.
  const Case cases[] = {
      {"named node beats a nearer spot", applianceNamed("COFFEE"), graph.get(),
       5},
      {"unnamed appliance takes the nearest spot", applianceNamed("OVEN"),
       graph.get(), 3},
      {"plain object ignores names", new Chair, graph.get(), 3},
      {"no spot near gives 0", applianceNamed("OVEN"), farGraph.get(), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // No node has the number 77, so a place that left workNode untouched would fail in each case,
    // even the one that expects 0.
    c.object->workNode = 77;
    c.object->setPositionAndDepth(100, 100, 0);
    c.object->place(*c.graph);
    EXPECT_EQ(c.object->workNode, c.workNode);
  }
}

} // namespace
