/*
 * Takes one coffee machine from its description to a finished cup of tea. The fixture loads the
 * pictures, builds the machine and places it on a walk graph of three nodes. The tests then check
 * its class, its switch between two pictures, and a full order in which a click on the product
 * button creates a task for a hired worker. That last test compares the machine with the running
 * tasks after every frame, so a picture that changes even one frame early or late is noticed.
 */
#include "game/restaurant/ManualAppliance.h"
#include "engine/core/ClassRegistry.h"
#include "engine/gui/ResourceLookup.h"
#include "game/restaurant/ManualApplianceTask.h"
#include "game/restaurant/Worker.h"
#include "tests/restaurant/ApplianceStage.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using namespace appliance_test;

// Bounds the waiting loops, so that a worker who gets stuck makes the test fail instead of hang.
constexpr int32_t ENOUGH_FRAMES = 1000;

// The coffee machine stands at (300, 300) by its use spot, 200 px from
// where the worker starts.
//   1 entry (0,300) - 2 start (100,300) - 3 coffee machine spot (300,300)
class ManualApplianceTest : public ApplianceStage {
protected:
  void SetUp() override {
    ApplianceStage::SetUp();
    // The pictures must be there before they are looked up and before the machine is built from
    // them.
    addPicture("COFFEE", PICTURE_W, PICTURE_H);
    addPicture("COFFEE_WORKING", PICTURE_W, PICTURE_H);
    addButtonPicture("TEA");
    idlePicture = findLoaded<Surface>("COFFEE", GAME_PICTURES_SECTION);
    workingPicture =
        findLoaded<Surface>("COFFEE_WORKING", GAME_PICTURES_SECTION);
    offerProducts({"TEA"});
    machine = asKindOf<ManualAppliance>(
        build(describeAppliance("COFFEEMACHINE", ManualAppliance::CLASS_NAME,
                                "COFFEE", 1000, {{"TEA", 10, -40}}, "COFFEE")));
    // A fatal failure during set-up also keeps the test body from running, so the tests can use
    // the machine without checking it.
    ASSERT_NE(machine, nullptr);
    machine->setPositionAndDepth(300, 300, 0);
    graph = WalkGraphBuilder()
                .node(1, 0, 300, "worker entry spot")
                .node(2, 100, 300, "worker start")
                .node(3, 300, 300, "use appliance spot", "COFFEEMACHINE")
                .edge(1, 2)
                .edge(2, 3)
                .build();
    // Needs the finished graph: node 3 carries the machine's name, which ties the spot to this
    // appliance.
    machine->place(*graph);
  }

  // True only if both the picture and the animation are the working ones. False may mean that just
  // one of them differs, so the tests compare the idle picture separately.
  bool showsWorking() const {
    return machine->getImage() == workingPicture &&
           machine->getCurrentAnimation() == 1;
  }

  Surface *idlePicture = nullptr;
  Surface *workingPicture = nullptr;
  ManualAppliance *machine = nullptr;
  RefPtr<PathGraph> graph;
};

TEST_F(ManualApplianceTest, IsRegisteredAsAnAppliance) {
  RefPtr<Node> entry = describeAppliance("COUNTER", ManualAppliance::CLASS_NAME,
                                         "COUNTER", 1000, {});
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createFromNode(entry.get()));
  ASSERT_TRUE(made);
  auto *counter = asKindOf<ManualAppliance>(made.get());
  ASSERT_NE(counter, nullptr);
  EXPECT_TRUE(isKindOf(made.get(), &Appliance::typeRecord));
  EXPECT_TRUE(isKindOf(made.get(), &RestaurantObject::typeRecord));
  // `isKindOf` accepts an ancestor at any distance; these two lines pin the direct parent at each
  // step.
  EXPECT_EQ(ManualAppliance::typeRecord.parent, &Appliance::typeRecord);
  EXPECT_EQ(Appliance::typeRecord.parent, &RestaurantObject::typeRecord);
  EXPECT_EQ(counter->getName(), "COUNTER");
  EXPECT_TRUE(counter->isManual());
  EXPECT_FALSE(counter->isAlwaysReady());
  EXPECT_FALSE(counter->isAuto());
  EXPECT_FALSE(counter->isBlender());
  // The base itself is made only as one of its kinds.
  EXPECT_EQ(ClassRegistry::instance().create("Appliance", entry.get()),
            nullptr);
}

TEST_F(ManualApplianceTest, ShowsItsIdleAndWorkingPictures) {
  EXPECT_EQ(machine->state, ManualAppliance::IDLE);
  EXPECT_EQ(machine->getCurrentAnimation(), 0);
  EXPECT_EQ(machine->getImage(), idlePicture);
  EXPECT_EQ(machine->getWidth(), PICTURE_W);
  EXPECT_EQ(machine->getHeight(), PICTURE_H);
  machine->setManualState(ManualAppliance::BEING_WORKED);
  EXPECT_TRUE(showsWorking());
  EXPECT_EQ(machine->getHeight(), PICTURE_H);
  machine->setManualState(ManualAppliance::IDLE);
  EXPECT_EQ(machine->getImage(), idlePicture);
  frame();
}

TEST_F(ManualApplianceTest, ShowsWorkingExactlyWhileWorked) {
  RefPtr<Worker> worker = hire(graph.get());
  int32_t frames = 0;
  // A hired worker is not idle at once, so frames are run until he can take a task.
  while (worker->state != Staff::IDLE && frames++ < ENOUGH_FRAMES) {
    frame();
  }
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  RefPtr<CustomerOrder> tea(new CustomerOrder());
  order(*customer, *tea, {"TEA"});
  Button *button = machine->findProductButton("TEA");
  // One pixel inside the button's top left corner, in screen coordinates, because the button's own
  // position is relative to its parent.
  click(GameNode::absoluteX(button) + 1, GameNode::absoluteY(button) + 1);
  ASSERT_TRUE(manager().hasTasks());
  EXPECT_FALSE(showsWorking());

  // Walking there, working, and going back to idle, frame by frame.
  int32_t workedFrames = 0;
  frames = 0;
  while (manager().hasTasks() && frames++ < ENOUGH_FRAMES) {
    frame();
    const std::vector<WorkerTask *> &running = manager().getRunning();
    // A task that is queued, or whose worker is still walking, has not started and must not show
    // the working picture.
    bool worked =
        std::any_of(running.begin(), running.end(), [](const WorkerTask *task) {
          return task->started && !task->done;
        });
    EXPECT_EQ(showsWorking(), worked) << "frame " << frames;
    EXPECT_EQ(machine->state == ManualAppliance::BEING_WORKED, worked);
    EXPECT_EQ(machine->inUse, worked);
    workedFrames += worked ? 1 : 0;
  }
  EXPECT_LT(frames, ENOUGH_FRAMES);
  // 1000 ms by the larger multiplier 1.5, in 16 ms frames.
  EXPECT_NEAR(workedFrames, 1500 / FRAME_MS, 2);
  EXPECT_FALSE(showsWorking());
  EXPECT_EQ(machine->getImage(), idlePicture);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"SOUND_MOUSECLICK"}));
  // The tea went onto its waiting place.
  runFor(1000);
  EXPECT_EQ(trays().countItems("TEA", false), 1);
}

} // namespace
