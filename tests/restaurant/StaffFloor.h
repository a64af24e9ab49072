/*
 * Builds a small restaurant for staff tests on top of StaffStage: a walk graph of seven nodes,
 * three appliances listed in the kitchen and a scene root holding the hub and the game's layers.
 * hire() puts a staff member on node 1 and hangs it under that root, and frame() then moves
 * everything on by one 16 ms step. runUntil() repeats frames until a condition holds, so tests
 * wait for outcomes instead of counting steps.
 */
#pragma once

#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "game/restaurant/Worker.h"
#include "tests/restaurant/StaffStage.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <functional>
#include <string>

constexpr int32_t FRAME_MS = 16;
// Caps a wait at 1000 frames of 16 ms, which is 16 seconds of game time.
constexpr int32_t ENOUGH_FRAMES = 1000;

// A small restaurant floor:
//   5 cleaner spot (100,100)   4 cookie jar spot (300,100) - 8 table (500,100)
//   1 entry (0,300) - 2 start (100,300) - 3 oven spot (300,300) - 6 serve
//   (500,300)
class StaffFloor : public StaffStage {
protected:
  void SetUp() override {
    StaffStage::SetUp();
    Properties::instance()->setInteger("FRAME_RATE_WORKER_WALK", 10);
    Properties::instance()->setInteger("FRAME_RATE_WORKER_WORK", 8);
    graph = WalkGraphBuilder()
                .node(1, 0, 300, "worker entry spot")
                .node(2, 100, 300, "worker start")
                .node(3, 300, 300, "use appliance spot", "OVEN")
                .node(4, 300, 100, "use appliance spot", "COOKYJAR")
                .node(5, 100, 100, "cleaner only spot")
                .node(6, 500, 300, "customer serve")
                .node(8, 500, 100, "table clean spot")
                .edge(1, 2)
                .edge(2, 3)
                .edge(3, 4)
                .edge(2, 5)
                .edge(3, 6)
                .edge(4, 8)
                .build();
    GameNode::appendChild(root.get(), GameController::instance());
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      GameNode::appendChild(root.get(), layer.get());
    }
    oven = makeAppliance<AutoAppliance>("OVEN");
    oven->workNode = 3;
    jar = makeAppliance<ManualAppliance>("COOKYJAR");
    jar->workNode = 4;
    cookies = new CountingProduct("COOKIES", 0);
    jar->products.push_back(cookies);
    counter = makeAppliance<ManualAppliance>("COUNTER");
    // Worked from the oven's node 3 but served from node 6, 200 units further right.
    counter->workNode = 3;
    counter->serveNode = 6;
    // The casts give the braced list one element type; three different pointer types could not be
    // deduced.
    for (Appliance *appliance : {static_cast<Appliance *>(oven.get()),
                                 static_cast<Appliance *>(jar.get()),
                                 static_cast<Appliance *>(counter.get())}) {
      Kitchen::instance()->appliances.push_back(appliance);
    }
  }

  void TearDown() override {
    // Comes before the base teardown, which releases the hub and the layers hanging here.
    GameNode::releaseChildren(root.get());
    StaffStage::TearDown();
  }

  // Placed on the entry spot and hung into the staff's layer.
  template <typename T>
  RefPtr<T> hire(const std::string &entryName, int32_t walkSpeed) {
    RefPtr<Node> entry(new Node(entryName, "Node"));
    entry->add(Value::makeInteger("walk_speed", walkSpeed, false));
    RefPtr<T> member(new T(entry.get()));
    member->walker.graph = graph.get();
    member->walker.arrive(1);
    GameNode::appendChild(GameFlow::instance()->layers[3].get(), member.get());
    return member;
  }

  RefPtr<Worker> hire() {
    RefPtr<Worker> worker = hire<Worker>("WORKER", 330);
    // The template overload does not do this, so a test that hires through it has to register the
    // member itself if that matters.
    CustomerManager::instance()->addWorker(worker.get());
    return worker;
  }

  void frame() {
    updater.update(FRAME_MS);
    remover.update(FRAME_MS);
  }

  // Runs frames until the condition holds; the number of frames run.
  int32_t runUntil(const std::function<bool()> &condition) {
    int32_t frames = 0;
    // The condition is tested before the first frame, so one that already holds gives 0; one first
    // met after frame 1000 still fails the check below.
    while (!condition() && frames < ENOUGH_FRAMES) {
      frame();
      ++frames;
    }
    EXPECT_LT(frames, ENOUGH_FRAMES);
    return frames;
  }

  RefPtr<PathGraph> graph;
  // Declared before the updater and the remover, whose initialisers read it.
  RefPtr<GameNode> root{new GameNode()};
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  RefPtr<AutoAppliance> oven;
  RefPtr<ManualAppliance> jar;
  RefPtr<CountingProduct> cookies;
  RefPtr<ManualAppliance> counter;
};
