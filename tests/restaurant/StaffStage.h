/*
 * Gives each staff test a fresh set of the game's singletons and a few doubles that count or
 * record calls instead of acting on them. SetUp creates the singletons, starting with Properties,
 * and fills in the working times; TearDown empties the layers, then releases the managers, with
 * Properties last. Tests prepare orders and ready trays with the helpers, run staff code, and read
 * the doubles' public counters and lists. The helpers reach through the singletons, so they work
 * only between SetUp and TearDown.
 */
#pragma once

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/BlenderAppliance.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Small stand-ins for the neighbours the staff and their tasks call.
class CountingTable : public Table {
public:
  CountingTable() : Table("TWO_PERSON_TABLE", false) {}
  // Only counts: Table's own version is not called, so plates set on chairs stay there.
  void clearPlates() override { ++platesCleared; }
  void refreshGlow() override { ++glowRefreshed; }
  int32_t platesCleared = 0;
  int32_t glowRefreshed = 0;
};

class CountingProduct : public Product {
public:
  explicit CountingProduct(const std::string &productName, int32_t units)
      : Product(&DUMMY_NODE) {
    // Set after the base is built from the shared dummy node, so the given name and stock win over
    // whatever that node yields.
    name = productName;
    stock = units;
  }
  void refreshLabel() override { ++labelRefreshed; }
  int32_t labelRefreshed = 0;
};

class CountingCustomer : public Customer {
public:
  CountingCustomer() : Customer(&DUMMY_NODE) {}
  void refreshOrderBubble() override { ++bubbleRefreshed; }
  // Keeps each amount in call order, so a test sees separate awards and not just their sum.
  void awardBonus(int32_t amount) override { awarded.push_back(amount); }
  int32_t bubbleRefreshed = 0;
  std::vector<int32_t> awarded;
};

// Records what is handed to it instead of using the trays.
class RecordingStaff : public Staff {
public:
  RecordingStaff() : Staff(&DUMMY_NODE) {}
  void receiveProduct(const std::string &product) override {
    received.push_back(product);
  }
  void serveCustomer(Customer *customer) override {
    served.push_back(customer);
  }
  void walkToServe(RestaurantObject *target) override {
    serveWalks.push_back(target);
    // The state changes as if the walk had begun, but the walker is not sent anywhere; a test has
    // to bring about the arrival itself.
    state = WALKING_TO_SERVE;
  }
  std::vector<std::string> received;
  // Plain pointers that keep nothing alive, so compare them while the customers still exist.
  std::vector<Customer *> served;
  std::vector<RestaurantObject *> serveWalks;
};

// T must be constructible from a Node pointer; the nodes to work at and the kitchen listing are
// left to the caller.
template <typename T> RefPtr<T> makeAppliance(const std::string &name) {
  RefPtr<Node> description(new Node(name, "Node"));
  return RefPtr<T>(new T(description.get()));
}

// Every per-game singleton the staff reach, with the people descriptions'
// working times.
class StaffStage : public ::testing::Test {
protected:
  static constexpr int32_t TRAY_SIZE = 4;

  void SetUp() override {
    Properties::create();
    // A fixed seed makes each test draw from the same random sequence.
    Random::create(7);
    createLevelDescription();
    GameController::create();
    GameFlow::create();
    CustomerManager::create();
    Kitchen::create();
    OrderList::create();
    OrderQueues::create();
    Trays::create();
    Trays::instance()->setSize(TRAY_SIZE);
    WorkerTaskManager::create();
    RestaurantState::create();
    descriptions = new Node("people_descriptions", "Node");
    setDescriptionText("WORKER_TIME_STIR", "1500");
    setDescriptionText("WORKER_TIME_CLEAN_STOVE_MESS", "12.9");
    setDescriptionText("WORKER_TIME_CLEAN_TABLE_TRASH", "800");
    setDescriptionText("WORKER_USE_APPLIANCE_MULTIPLIER_NORMAL", "1");
    setDescriptionText("WORKER_USE_APPLIANCE_MULTIPLIER_MAX", "1.5");
    Properties::instance()->setNode("people_descriptions", descriptions.get());
  }

  void TearDown() override {
    // Done while GameFlow still exists, since the layers are reached through it.
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      GameNode::releaseChildren(layer.get());
    }
    // The people go before the kitchen and the order list they point into.
    CustomerManager::releaseInstance();
    WorkerTaskManager::releaseInstance();
    RestaurantState::releaseInstance();
    Trays::releaseInstance();
    OrderQueues::releaseInstance();
    OrderList::releaseInstance();
    Kitchen::releaseInstance();
    GameFlow::releaseInstance();
    GameController::releaseInstance();
    LevelDescription::releaseInstance();
    Random::releaseInstance();
    Properties::releaseInstance();
  }

  void setDescriptionText(const std::string &name, const std::string &text) {
    descriptions->add(Value::makeString(name, text, false));
  }

  WorkerTaskManager &manager() { return *WorkerTaskManager::instance(); }
  Trays &trays() { return *Trays::instance(); }
  DayCounters &counters() { return RestaurantState::instance()->counters; }

  // The customer's open order (listed since its construction) for the
  // products.
  void order(CountingCustomer &customer, CustomerOrder &customerOrder,
             std::vector<std::string> products) {
    customerOrder.products = std::move(products);
    // The customer refers to the caller's object and not a copy, so later changes to it show here
    // too.
    customer.order = &customerOrder;
    customer.ordered = true;
  }

  // A ready item of the product on the trays.
  void placeReady(const std::string &product) {
    // One item takes the three steps in turn: a tray is reserved, the product is placed, then it
    // is marked ready.
    trays().reserve(product);
    trays().placeProduct(product);
    trays().productReady(product);
  }

  RefPtr<Node> descriptions;
};
