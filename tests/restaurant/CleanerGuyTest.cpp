/*
 * Drives one cleaner frame by frame over the restaurant floor and checks his state, path node,
 * animation and speed, from walking in through cleaning and lingering to leaving. The fixture
 * supplies a table that counts cleared plates and a helper that hires the cleaner and registers
 * him with CustomerManager. The tests queue cleaning tasks or post the end of the day to
 * GameController, then run frames until a condition holds. Two of them set his state and walker by
 * hand to start in the middle of his routine.
 */
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/MessageId.h"
#include "tests/restaurant/StaffFloor.h"

namespace {

// Keep this a multiple of FRAME_MS: the expected frame count comes from an integer division that
// would drop a remainder.
constexpr int32_t LINGERING_MS = 480;

class CleanerGuyTest : public StaffFloor {
protected:
  void SetUp() override {
    StaffFloor::SetUp();
    Properties::instance()->setInteger("CLEANER_HANGING_AROUND_TIME",
                                       LINGERING_MS);
    table->setX(500);
    table->setY(100);
  }

  RefPtr<CleanerGuy> hireCleaner() {
    RefPtr<CleanerGuy> cleaner = hire<CleanerGuy>("CLEANERGUY", 260);
    // The tests that end the day wait for the manager's cleaner pointer to become null, so he has
    // to be registered there as well as hired.
    CustomerManager::instance()->addCleaner(cleaner.get());
    return cleaner;
  }

  int32_t node(const CleanerGuy &cleaner) const {
    return cleaner.walker.currentNode->number;
  }

  RefPtr<CountingTable> table{new CountingTable()};
};

TEST_F(CleanerGuyTest, HisDay) {
  RefPtr<CleanerGuy> cleaner = hireCleaner();
  EXPECT_FALSE(cleaner->isVisible());
  struct Step {
    const char *name;
    std::function<void()> action;
    std::function<bool()> until;
    int32_t state;
    int32_t node;
    int32_t animation;
  };
  const Step steps[] = {
      {"fades in, slowed down", [] {}, [] { return true; }, Staff::WALKING_IN,
       1, 0},
      {"idle at his spot", [] {},
       [&] {
         // IDLE alone is not enough: he can be idle while still walking to his spot, or while
         // lingering, when the timer is not negative.
         return cleaner->state == Staff::IDLE && !cleaner->walker.walking &&
                cleaner->hangTimer < 0.0f;
       },
       Staff::IDLE, 5, 0},
      {"cleans the table", [&] { manager().queueCleanTable(table.get()); },
       [&] { return cleaner->state == Staff::WORKING; }, Staff::WORKING, 8, 0},
      {"with his cleaning pose", [] {}, [] { return true; }, Staff::WORKING, 8,
       5},
      {"lingers there", [] {}, [&] { return cleaner->state == Staff::IDLE; },
       Staff::IDLE, 8, 0},
      {"a task while lingering is taken at once",
       [&] { manager().queueCleanTable(table.get()); },
       [&] { return cleaner->state == Staff::WORKING; }, Staff::WORKING, 8, 0},
      {"then lingers again", [] {},
       [&] { return cleaner->state == Staff::IDLE; }, Staff::IDLE, 8, 0},
      {"and walks back to his spot, facing left", [] {},
       [&] { return cleaner->state == Staff::WALKING_TO_TASK; },
       Staff::WALKING_TO_TASK, 8, 3},
      {"where he waits", [] {},
       [&] {
         return cleaner->state == Staff::IDLE && !cleaner->walker.walking;
       },
       Staff::IDLE, 5, 0},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    step.action();
    // At least one frame passes between the action and the checks, even where the condition is
    // simply true. The cleaning pose needs this: the state is already WORKING with animation 0,
    // and animation 5 shows only later.
    frame();
    runUntil(step.until);
    EXPECT_EQ(cleaner->state, step.state);
    EXPECT_EQ(node(*cleaner), step.node);
    EXPECT_EQ(cleaner->getCurrentAnimation(), step.animation);
  }
  EXPECT_TRUE(cleaner->isVisible());
  // Two tasks were queued for the same table, one from his spot and one while he lingered.
  EXPECT_EQ(table->platesCleared, 2);
  EXPECT_FLOAT_EQ(cleaner->speed, 260.0f);
}

TEST_F(CleanerGuyTest, LingeringEndsAfterItsTime) {
  for (int32_t lingering : {LINGERING_MS, 0}) {
    SCOPED_TRACE(lingering);
    Properties::instance()->setInteger("CLEANER_HANGING_AROUND_TIME",
                                       lingering);
    RefPtr<CleanerGuy> cleaner = hireCleaner();
    cleaner->setVisible(true);
    // Stands in for the walk and the cleaning: he is at node 8 with the task just done, so the
    // next frame starts the lingering.
    cleaner->walker.arrive(8);
    cleaner->state = Staff::TASK_DONE;
    frame();
    EXPECT_EQ(cleaner->state, Staff::IDLE);
    int32_t frames =
        runUntil([&] { return cleaner->state == Staff::WALKING_TO_TASK; });
    // The frame that made him idle ran before the count began. With no lingering time he still
    // needs one frame to set off.
    EXPECT_EQ(frames, lingering == 0 ? 1 : LINGERING_MS / FRAME_MS);
    // Off the floor, so the next one alone is run.
    GameNode::detach(cleaner.get());
    cleaner->release();
  }
}

TEST_F(CleanerGuyTest, ATaskGivenWhileHeStillWalksIsCarriedOut) {
  RefPtr<CleanerGuy> cleaner = hireCleaner();
  cleaner->setVisible(true);
  cleaner->state = Staff::IDLE;
  cleaner->hangTimer = CleanerGuy::NOT_LINGERING;
  // Idle but on his way to a cleaner spot, as after passing one on entry.
  cleaner->walker.goTo(5, Staff::NO_EXCLUDED_TYPES, true, 0, 300);
  ASSERT_TRUE(cleaner->walker.walking);
  manager().queueCleanTable(table.get());
  frame();
  // The task is accepted during the walk, but he is not yet WORKING.
  EXPECT_EQ(cleaner->state, Staff::TASK_GIVEN);
  runUntil([&] { return !manager().hasTasks(); });
  EXPECT_EQ(table->platesCleared, 1);
  EXPECT_EQ(cleaner->task, nullptr);

  // So the day can end.
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  frame();
  EXPECT_EQ(cleaner->state, Staff::LEAVING);
  runUntil([&] { return CustomerManager::instance()->cleaner == nullptr; });
  EXPECT_TRUE(GameFlow::instance()->storeClosing);
}

// A day ended at once (the cheat word) finds the staff still walking in:
// each walks home at his walking speed less the slowdown, the cleaner as
// the worker, whose walking speed lies above it.
TEST_F(CleanerGuyTest,
       ADayEndedWhileTheStaffStillWalkInSendsThemHomeSlowedOnce) {
  RefPtr<CleanerGuy> cleaner = hireCleaner();
  RefPtr<Worker> worker = hire();
  frame();
  ASSERT_EQ(cleaner->state, Staff::WALKING_IN);
  ASSERT_EQ(worker->state, Staff::WALKING_IN);
  GameController::instance()->post(nullptr, MSG_DAY_FINISHED);
  frame();
  EXPECT_EQ(cleaner->state, Staff::LEAVING);
  // The slowdown is 150, so 260 becomes 110. Taking it off again on leaving would give -40.
  EXPECT_FLOAT_EQ(cleaner->speed, 110.0f);
  EXPECT_EQ(worker->state, Staff::LEAVING);
  EXPECT_FLOAT_EQ(worker->speed, 180.0f);
  runUntil([&] {
    return CustomerManager::instance()->cleaner == nullptr &&
           CustomerManager::instance()->staff.empty();
  });
  EXPECT_TRUE(GameFlow::instance()->storeClosing);
}

TEST_F(CleanerGuyTest, EnteringEndsWhenNoCleanerSpotIsReachable) {
  // Node 5 is a cleaner spot, but no path joins it to node 1, so he must turn idle at the entry
  // and regain his full speed there.
  graph = WalkGraphBuilder()
              .node(1, 0, 300, "worker entry spot")
              .node(5, 100, 100, "cleaner only spot")
              .build();
  RefPtr<CleanerGuy> cleaner = hireCleaner();
  runUntil([&] { return cleaner->state == Staff::IDLE; });
  EXPECT_EQ(node(*cleaner), 1);
  EXPECT_FLOAT_EQ(cleaner->speed, 260.0f);
}

} // namespace
