#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "game/day/GameFlow.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "tests/restaurant/StaffStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Records the order of the messages it hears and who sent them.
class Recorder : public ControllerListener {
public:
  explicit Recorder(const std::vector<int32_t> &ids) {
    for (int32_t id : ids) {
      subscribe(id, onMessage);
    }
  }
  static bool onMessage(ControllerListener *listener,
                        ControllerListener *sender, std::string) {
    static_cast<Recorder *>(listener)->heard.push_back(sender);
    return false;
  }
  std::vector<ControllerListener *> heard;
};

// Start 1 and exit 5 by the corridor 2; one queue from back 4 up to front
// 3, 40 px apart.
constexpr const char *COUNTER_LEVEL = R"(<l><Node id="LEVEL">
  <Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="100"/>
    <Node number="2" x="60" y="100"/>
    <Node type="order queue front" number="3" x="120" y="20"/>
    <Node type="order queue back" number="4" x="120" y="60"/>
    <Node type="customer exit" number="5" x="0" y="160"/>
  </Vector>
  <Vector id="paths">
    <Node node1="1" node2="2"/><Node node1="2" node2="4"/>
    <Node node1="4" node2="3"/><Node node1="2" node2="5"/>
  </Vector>
</Node></l>)";

// The staff's stage with the game's layers hung in the order of the
// scene's node walk and the hub behind them. Each test file gives the
// people descriptions (and "mood_descriptions") its customers come from.
class CustomerStage : public StaffStage {
protected:
  static constexpr size_t FLOOR_LAYER = 3;
  static constexpr int32_t FRAME_MS = 10;
  static constexpr int32_t ENOUGH_FRAMES = 2000;

  void SetUp() override {
    StaffStage::SetUp();
    std::srand(5);
    for (size_t layer : {1, 2, 3, 0, 4, 5, 6}) {
      GameNode::appendChild(root.get(),
                            GameFlow::instance()->layers[layer].get());
    }
    GameNode::appendChild(root.get(), GameController::instance());
  }

  void TearDown() override {
    held.clear();
    CustomerManager::instance()->customers.clear();
    CustomerManager::instance()->groups.clear();
    GameNode::releaseChildren(root.get());
    StaffStage::TearDown();
  }

  // Reads the nodes "people_descriptions" and "mood_descriptions" of the
  // text into the properties.
  void loadPeople(const char *xml) {
    ASSERT_TRUE(people->loadText(xml));
    Properties &properties = *Properties::instance();
    properties.setNode("people_descriptions",
                       &people->findNode("people_descriptions"));
    properties.setNode("mood_descriptions",
                       &people->findNode("mood_descriptions"));
  }

  void setLevelGraph(const char *levelXml) {
    RefPtr<Document> level(new Document(""));
    ASSERT_TRUE(level->loadText(levelXml));
    Node &levelNode = level->findNode("LEVEL");
    RefPtr<PathGraph> graph(new PathGraph(levelNode.findVector("pathnodes"),
                                          levelNode.findVector("paths"),
                                          "LEVEL"));
    RestaurantState::instance()->pathGraph = graph;
    OrderQueues::instance()->build(*graph);
  }

  // A customer made as the manager makes one: from its class, hung on the
  // floor with its glow.
  Customer *create(const std::string &type) {
    Node &entry = people->findNode("people_descriptions").findNode(type);
    RefPtr<Customer> customer(static_cast<Customer *>(
        ClassRegistry::instance().create("Customer", &entry)));
    customer->typeName = type;
    GameNode::appendChild(GameFlow::instance()->layers[FLOOR_LAYER].get(),
                          customer.get());
    customer->attachGlowSprite();
    held.push_back(customer);
    return customer.get();
  }

  Customer *createCounterCustomer(const std::string &type) {
    Customer *customer = create(type);
    CustomerManager::instance()->customers.push_back(customer);
    return customer;
  }

  // The group's members, entered and standing on the graph.
  RefPtr<CustomerGroup> createGroup(size_t size,
                                    const std::string &type = "WALKER") {
    RefPtr<CustomerGroup> group(new CustomerGroup);
    for (size_t i = 0; i < size; ++i) {
      Customer *member = create(type);
      member->group = group.get();
      member->inGroup = true;
      member->enterDelay = -1;
      group->members.push_back(member);
    }
    CustomerManager::instance()->groups.push_back(group);
    return group;
  }

  void frame(int32_t ms = FRAME_MS) {
    updater.update(static_cast<uint32_t>(ms));
    remover.update(static_cast<uint32_t>(ms));
  }

  // Frames until the condition holds; the number of frames it took.
  int32_t runUntil(const std::function<bool()> &done) {
    for (int32_t i = 1; i <= ENOUGH_FRAMES; ++i) {
      frame();
      if (done()) {
        return i;
      }
    }
    ADD_FAILURE() << "never happened";
    return ENOUGH_FRAMES;
  }

  bool listed(const Customer *customer) const {
    for (const RefPtr<Customer> &entry :
         CustomerManager::instance()->customers) {
      if (entry.get() == customer) {
        return true;
      }
    }
    return false;
  }

  RefPtr<GameNode> root = new GameNode;
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  RefPtr<Document> people{new Document("")};
  std::vector<RefPtr<Customer>> held;
};
