/*
 * Tests the tasks themselves, one kind at a time and without the manager. A task is built for its
 * target, given to a staff member, started and finished; the checks read what start() marks on the
 * target, what finish() changes or hands over, and how the staff member is left. Tables of cases
 * run the same steps over several kinds, stock levels or soup states. finish() is called directly,
 * so no test has to let a working time run out.
 */
#include "engine/platform/SoundSystem.h"
#include "game/restaurant/BlenderTask.h"
#include "game/restaurant/CleanStoveMessTask.h"
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/FillJarTask.h"
#include "game/restaurant/ManualApplianceTask.h"
#include "game/restaurant/OvenTask.h"
#include "game/restaurant/RegisterTask.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/StirSoupTask.h"
#include "game/restaurant/StoveTask.h"
#include "tests/restaurant/StaffStage.h"
#include "tests/support/RecordingSoundLibrary.h"

#include <algorithm>

#include <functional>
#include <memory>

namespace {

// Tests that loop over cases replace the staff member in each turn, so that the records of what
// was received, served or walked start empty.
class WorkerTaskTest : public StaffStage {
protected:
  // Hands the task to the staff member as the manager does, then starts it.
  void carry(WorkerTask &task) {
    // The worker has to be known before start(), because a task may pass its worker on as it
    // starts: the blender is expected to hold this staff member right after carry().
    staff->assignTask(&task);
    staff->state = Staff::WORKING;
    task.start();
  }

  RefPtr<RecordingStaff> staff{new RecordingStaff()};
};

// Holds a function that makes the task instead of a finished task, so each task is new in its own
// turn of the loop. The parent is the type record directly above the task's own.
struct KindCase {
  const char *name;
  std::function<RefPtr<WorkerTask>()> make;
  const TypeRecord *parent;
  int32_t workAnimation;
  int32_t workPose;
};

TEST_F(WorkerTaskTest, EachKindNamesItsAnimationPoseAndParent) {
  RefPtr<AlwaysReadyAppliance> stove =
      makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE");
  RefPtr<AutoAppliance> oven = makeAppliance<AutoAppliance>("OVEN");
  RefPtr<BlenderAppliance> blender = makeAppliance<BlenderAppliance>("BLENDER");
  RefPtr<ManualAppliance> counter = makeAppliance<ManualAppliance>("COUNTER");
  RefPtr<ManualAppliance> coffee = makeAppliance<ManualAppliance>("COFFEE");
  RefPtr<CountingTable> table(new CountingTable());
  RefPtr<Register> cashRegister(new Register());
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  // A customer in a group is served at the table of their chair, so the chair and table are linked
  // before the serve task is made. Outside a group, the customer would need a counter in the
  // kitchen.
  customer->inGroup = true;
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  customer->chair = chair.get();
  RefPtr<CountingProduct> product(new CountingProduct("TEA", -1));

  const KindCase cases[] = {
      {"clean stove",
       [&] { return RefPtr<WorkerTask>(new CleanStoveMessTask(stove.get())); },
       &WorkerTask::typeRecord, 12, 5},
      {"clean table",
       [&] { return RefPtr<WorkerTask>(new CleanTableTask(table.get())); },
       &WorkerTask::typeRecord, 12, 5},
      {"fill jar",
       [&] {
         // Both jars may be null: neither the constructor nor the values checked below need them.
         return RefPtr<WorkerTask>(
             new FillJarTask(oven.get(), nullptr, nullptr, ""));
       },
       &WorkerTask::typeRecord, 0, 0},
      {"serve",
       [&] { return RefPtr<WorkerTask>(new ServeTask(customer.get())); },
       &WorkerTask::typeRecord, 0, 0},
      {"stove",
       [&] {
         return RefPtr<WorkerTask>(new StoveTask(stove.get(), product.get()));
       },
       &UseApplianceTask::typeRecord, 9, 0},
      {"blender",
       [&] {
         // The blender's task sits directly under WorkerTask, unlike the stove and manual tasks,
         // which have UseApplianceTask in between.
         return RefPtr<WorkerTask>(
             new BlenderTask(blender.get(), product.get()));
       },
       &WorkerTask::typeRecord, 13, 0},
      {"manual at the counter",
       [&] {
         // The same class answers 10 for the counter and 9 for the coffee machine below, so the
         // animation depends on the appliance and not on the class alone.
         return RefPtr<WorkerTask>(
             new ManualApplianceTask(counter.get(), product.get()));
       },
       &UseApplianceTask::typeRecord, 10, 0},
      {"manual elsewhere",
       [&] {
         return RefPtr<WorkerTask>(
             new ManualApplianceTask(coffee.get(), product.get()));
       },
       &UseApplianceTask::typeRecord, 9, 0},
      {"oven", [&] { return RefPtr<WorkerTask>(new OvenTask(oven.get())); },
       &WorkerTask::typeRecord, 9, 0},
      {"stir",
       [&] { return RefPtr<WorkerTask>(new StirSoupTask(stove.get())); },
       &WorkerTask::typeRecord, 9, 0},
      {"register",
       [&] { return RefPtr<WorkerTask>(new RegisterTask(cashRegister.get())); },
       &WorkerTask::typeRecord, 9, 0},
  };
  EXPECT_EQ(WorkerTask::typeRecord.parent, &GameNode::typeRecord);
  for (const KindCase &kind : cases) {
    SCOPED_TRACE(kind.name);
    RefPtr<WorkerTask> task = kind.make();
    EXPECT_EQ(task->getTypeRecord()->parent, kind.parent);
    EXPECT_EQ(task->workAnimation(), kind.workAnimation);
    EXPECT_EQ(task->workPose(), kind.workPose);
    EXPECT_EQ(task->worker, nullptr);
    EXPECT_FALSE(task->started);
    EXPECT_FALSE(task->done);
    // The countdown starts from the full duration, and a new task has no worker yet.
    EXPECT_EQ(task->remaining, task->duration);
  }
}

TEST_F(WorkerTaskTest, WorkingTimesComeFromTheDescriptionsTexts) {
  RefPtr<AlwaysReadyAppliance> stove =
      makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE");
  RefPtr<CountingTable> table(new CountingTable());
  EXPECT_EQ(StirSoupTask(stove.get()).duration, 1500);
  EXPECT_EQ(CleanStoveMessTask(stove.get()).duration, 12);
  EXPECT_EQ(CleanTableTask(table.get()).duration, 800);

  struct TimeCase {
    const char *name;
    Abstract *entry;
    int32_t milliseconds;
  };
  // Times are texts, cut to whole milliseconds: "12.9" gives 12. A text without a number, an entry
  // that is a node and a missing entry all give 0 instead of failing.
  const TimeCase cases[] = {
      {"whole", Value::makeString("T", "1500", false), 1500},
      {"fraction truncated", Value::makeString("T", "12.9", false), 12},
      {"no number", Value::makeString("T", "soon", false), 0},
      {"a node", new Node("T", "Node"), 0},
      {"missing", nullptr, 0},
  };
  for (const TimeCase &time : cases) {
    SCOPED_TRACE(time.name);
    // Every case uses the same name, so the entry of the case before has to go first. Otherwise
    // the missing case would find the node that was added just before it.
    descriptions->remove("T");
    if (time.entry != nullptr) {
      descriptions->add(time.entry);
    }
    EXPECT_EQ(WorkerTask::readWorkingTime("T"), time.milliseconds);
  }
  // The appliance's time: its production time by the larger multiplier.
  RefPtr<ManualAppliance> coffee = makeAppliance<ManualAppliance>("COFFEE");
  coffee->productionTime = 2000;
  // The expected 3000 is 2000 times 1.5.
  EXPECT_EQ(Appliance::workDuration(coffee.get()), 3000);
}

TEST_F(WorkerTaskTest, TickCountsDownOnlyAStartedTaskWithTimeLeft) {
  RefPtr<CountingTable> table(new CountingTable());
  RefPtr<CleanTableTask> task(new CleanTableTask(table.get()));
  // The task has not been started, so its 800 milliseconds stay whole.
  task->tick(100);
  EXPECT_EQ(task->remaining, 800);
  task->start();
  // 800 falls to 300 and then to -200: the last step may overshoot and the value is not held at 0.
  task->tick(500);
  task->tick(500);
  EXPECT_EQ(task->remaining, -200);
  // With no time left, further ticks change nothing, so remaining keeps the -200.
  task->tick(500);
  EXPECT_EQ(task->remaining, -200);
}

TEST_F(WorkerTaskTest, StoveTasksMarkTheStoveAndMendItsSoup) {
  RefPtr<AlwaysReadyAppliance> stove =
      makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE");
  RefPtr<CountingProduct> soup(new CountingProduct("TOMATO", -1));
  auto soupTask = [&] {
    return RefPtr<WorkerTask>(new StoveTask(stove.get(), soup.get()));
  };
  auto stirTask = [&] {
    return RefPtr<WorkerTask>(new StirSoupTask(stove.get()));
  };
  auto cleanTask = [&] {
    return RefPtr<WorkerTask>(new CleanStoveMessTask(stove.get()));
  };
  // In the states, 0 stands for cooking, 1 for needing to be stirred and 2 for a mess.
  struct SoupCase {
    const char *name;
    std::function<RefPtr<WorkerTask>()> make;
    int32_t stateBefore;
    int32_t stateAfter;
    std::vector<std::string> received;
  };
  // Soup is handed over only while it cooks; stirring and cleaning mend
  // only the state they are for.
  const SoupCase cases[] = {
      {"soup, cooking", soupTask, 0, 0, {"TOMATO"}},
      {"soup, needs stirring", soupTask, 1, 1, {}},
      {"soup, messy", soupTask, 2, 2, {}},
      {"stir, needs stirring", stirTask, 1, 0, {}},
      {"stir, messy stays", stirTask, 2, 2, {}},
      {"clean, messy", cleanTask, 2, 0, {}},
      {"clean, not messy stays", cleanTask, 1, 1, {}},
  };
  for (const SoupCase &soupCase : cases) {
    SCOPED_TRACE(soupCase.name);
    staff = new RecordingStaff();
    RefPtr<WorkerTask> task = soupCase.make();
    // The field is written directly because setSoupState() can do more than store a value: with
    // NEEDS_STIRRING it also cancels the manager's stove tasks.
    stove->state = soupCase.stateBefore;
    carry(*task);
    EXPECT_TRUE(stove->inUse);
    task->finish();
    // The stove is released and the staff member freed in every case, even when the task found the
    // wrong state and neither mended the soup nor handed it over.
    EXPECT_FALSE(stove->inUse);
    EXPECT_EQ(stove->state, soupCase.stateAfter);
    EXPECT_EQ(staff->received, soupCase.received);
    EXPECT_EQ(staff->state, Staff::TASK_DONE);
    EXPECT_EQ(staff->task, nullptr);
    EXPECT_TRUE(task->done);
  }
}

TEST_F(WorkerTaskTest, ManualStockDecidesWhatIsHandedOver) {
  RefPtr<ManualAppliance> jar = makeAppliance<ManualAppliance>("COOKYJAR");
  // The jar shows animation 1 while it is being worked at and returns to 0 afterwards, so it needs
  // two of them.
  jar->addAnimation(nullptr, 1, 25, false);
  jar->addAnimation(nullptr, 1, 25, false);
  struct StockCase {
    int32_t stockBefore;
    int32_t stockAfter;
    bool handedOver;
    int32_t labelRefreshes;
  };
  // A stock of -1 means no limit: the product is handed over and nothing is counted. A stock of 1
  // drops to 0 and the label is refreshed once. At 0 nothing is handed over, and -5 behaves like
  // an empty jar, so -1 is the one negative value tested here that still gives a product.
  const StockCase cases[] = {
      {-1, -1, true, 0}, {1, 0, true, 1}, {0, 0, false, 0}, {-5, -5, false, 0}};
  for (const StockCase &stockCase : cases) {
    SCOPED_TRACE(stockCase.stockBefore);
    staff = new RecordingStaff();
    // The place is reserved before the work starts, as using a manual appliance through the
    // manager does.
    trays().reserve("COOKIES");
    RefPtr<CountingProduct> cookies(
        new CountingProduct("COOKIES", stockCase.stockBefore));
    RefPtr<ManualApplianceTask> task(
        new ManualApplianceTask(jar.get(), cookies.get()));
    carry(*task);
    EXPECT_TRUE(jar->inUse);
    EXPECT_TRUE(jar->working);
    EXPECT_EQ(jar->getCurrentAnimation(), 1);
    task->finish();
    EXPECT_EQ(cookies->stock, stockCase.stockAfter);
    EXPECT_EQ(cookies->labelRefreshed, stockCase.labelRefreshes);
    EXPECT_EQ(staff->received.size(), stockCase.handedOver ? 1u : 0u);
    // An empty jar frees the place reserved for its product.
    EXPECT_EQ(trays().countItems("COOKIES", true),
              stockCase.handedOver ? 1 : 0);
    // After a successful hand-over the place is still reserved. Without removing it, the next case
    // would start with one too many and count 2 where 1 is expected.
    trays().removeWaiting("COOKIES");
    EXPECT_FALSE(jar->inUse);
    EXPECT_FALSE(jar->working);
    EXPECT_EQ(jar->getCurrentAnimation(), 0);
    EXPECT_EQ(staff->state, Staff::TASK_DONE);
    EXPECT_TRUE(task->done);
  }
}

TEST_F(WorkerTaskTest, ManualAppliancesSoundByTheirPrefix) {
  struct SoundCase {
    const char *prefix;
    const char *product;
    const char *sound;
  };
  // At the coffee machine TEA has a sound of its own and LATE gets the general one, while the
  // counter's sound does not follow the product. AJAR still gets the cookie sound, so a jar need
  // not be called COOKYJAR. Where no sound fits, the result is an empty text.
  const SoundCase cases[] = {{"COFFEE", "TEA", "SOUND_TEA"},
                             {"COFFEE", "LATE", "SOUND_COFFEE"},
                             {"COUNTER", "TEA", "SOUND_COUNTER"},
                             {"AJAR", "COOKIES", "SOUND_COOKIE"},
                             {"BLENDER", "SHAKE", ""},
                             {"", "TEA", ""}};
  for (const SoundCase &sound : cases) {
    EXPECT_EQ(ManualApplianceTask::startSound(sound.prefix, sound.product),
              sound.sound)
        << sound.prefix << " " << sound.product;
  }
}

TEST_F(WorkerTaskTest, OvenBlenderAndRegisterTasks) {
  RefPtr<AutoAppliance> oven = makeAppliance<AutoAppliance>("OVEN");
  RefPtr<OvenTask> bake(new OvenTask(oven.get()));
  carry(*bake);
  EXPECT_TRUE(oven->inUse);
  // Baking begins with start(), while the worker is still at the oven; finish() then gives up the
  // oven and frees the worker.
  EXPECT_EQ(oven->state, AutoAppliance::BAKING);
  bake->finish();
  EXPECT_FALSE(oven->inUse);
  EXPECT_EQ(staff->state, Staff::TASK_DONE);

  RefPtr<BlenderAppliance> blender = makeAppliance<BlenderAppliance>("BLENDER");
  RefPtr<CountingProduct> shake(new CountingProduct("SHAKE", -1));
  RefPtr<BlenderTask> blend(new BlenderTask(blender.get(), shake.get()));
  carry(*blend);
  // Starting passes the worker to the blender and asks it for one blend. The task is done after
  // finish() although the worker has received nothing, so the end of this task must not be read as
  // the hand-over of the shake.
  EXPECT_EQ(blender->worker, staff.get());
  EXPECT_EQ(blender->blendsToMake, 1);
  blend->finish();
  EXPECT_TRUE(blend->done);
  EXPECT_TRUE(staff->received.empty());

  RefPtr<Register> cashRegister(new Register());
  // Set by hand, as queueing through the manager would, to show that finish() clears it.
  cashRegister->taskQueued = true;
  RefPtr<RegisterTask> till(new RegisterTask(cashRegister.get()));
  carry(*till);
  EXPECT_TRUE(cashRegister->inUse);
  // Starting takes the register into use but leaves started false, unlike the serve task. Code
  // that looks at started cannot tell from it that the register is already occupied.
  EXPECT_FALSE(till->started);
  till->finish();
  EXPECT_FALSE(cashRegister->inUse);
  EXPECT_FALSE(cashRegister->taskQueued);
  EXPECT_TRUE(till->done);
  EXPECT_EQ(staff->task, nullptr);
}

TEST_F(WorkerTaskTest, CleaningATableCountsTrashWhateverTheTarget) {
  RefPtr<CountingTable> table(new CountingTable());
  RefPtr<AlwaysReadyAppliance> notATable =
      makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE");
  for (RestaurantObject *target :
       {static_cast<RestaurantObject *>(table.get()),
        static_cast<RestaurantObject *>(notATable.get())}) {
    RefPtr<CleanTableTask> task(new CleanTableTask(target));
    // Set back to 0 so that the range below applies to a single cleaning and not to the sum of
    // both turns.
    counters().trashCleaned = 0;
    carry(*task);
    task->finish();
    // The amount is not fixed, so the test accepts the range from 5 to 14, both included.
    EXPECT_GE(counters().trashCleaned, 5);
    EXPECT_LE(counters().trashCleaned, 14);
    EXPECT_EQ(staff->state, Staff::TASK_DONE);
  }
  // Two tasks have finished, but one target was a stove: it counted trash and freed the worker
  // without any plates to clear.
  EXPECT_EQ(table->platesCleared, 1);
}

TEST_F(WorkerTaskTest, FillingTheJars) {
  RefPtr<AutoAppliance> oven = makeAppliance<AutoAppliance>("OVEN");
  // Filling sets a jar to the batch size and does not add to its stock: cookies go from 2 to 12,
  // not to 14, and pies from 1 to 12.
  oven->quantityInABatch = 12;
  RefPtr<ManualAppliance> cookieJar =
      makeAppliance<ManualAppliance>("COOKYJAR");
  RefPtr<CountingProduct> cookies(new CountingProduct("COOKIES", 2));
  cookieJar->products.push_back(cookies);
  RefPtr<ManualAppliance> pieJar = makeAppliance<ManualAppliance>("PIESJAR");
  RefPtr<CountingProduct> pie(new CountingProduct("PIE", 1));
  pieJar->products.push_back(pie);

  struct JarCase {
    const char *name;
    Appliance *first;
    Appliance *second;
    const char *product;
    int32_t cookiesAfter;
    int32_t pieAfter;
    size_t serveWalks;
    size_t flyingIcons;
  };
  // Each jar that is filled sends off 5 icons, so both together give 10. The walk depends on the
  // first jar alone: without it there is none, yet the second jar is still filled. With a product
  // other than ALLPRODUCTS the walk is made but neither stock changes, even though the first jar
  // holds that very product.
  const JarCase cases[] = {
      {"both jars", cookieJar.get(), pieJar.get(), "ALLPRODUCTS", 12, 12, 1,
       10},
      {"no first jar", nullptr, pieJar.get(), "ALLPRODUCTS", 2, 12, 0, 5},
      {"no second jar", cookieJar.get(), nullptr, "ALLPRODUCTS", 12, 1, 1, 5},
      {"another product", cookieJar.get(), pieJar.get(), "COOKIES", 2, 1, 1, 0},
  };
  for (const JarCase &jarCase : cases) {
    SCOPED_TRACE(jarCase.name);
    staff = new RecordingStaff();
    cookies->stock = 2;
    pie->stock = 1;
    // The flying icons are children of the oven and would still be there from the case before,
    // which would spoil the count below.
    GameNode::releaseChildren(oven.get());
    // Each case ends with the oven at IDLE, so it is given a finished batch again.
    oven->state = AutoAppliance::READY;
    RefPtr<FillJarTask> task(new FillJarTask(oven.get(), jarCase.first,
                                             jarCase.second, jarCase.product));
    staff->assignTask(task.get());
    // The worker still counts as walking when start() is called; carry() would have set WORKING.
    staff->state = Staff::WALKING_TO_TASK;
    task->start();
    EXPECT_EQ(oven->state, AutoAppliance::BEING_EMPTIED);
    EXPECT_EQ(staff->serveWalks.size(), jarCase.serveWalks);
    task->finish();
    EXPECT_EQ(cookies->stock, jarCase.cookiesAfter);
    EXPECT_EQ(pie->stock, jarCase.pieAfter);
    size_t icons = 0;
    for (GameNode *child = oven->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      ++icons;
    }
    EXPECT_EQ(icons, jarCase.flyingIcons);
    EXPECT_EQ(oven->state, AutoAppliance::IDLE);
    EXPECT_EQ(task->remaining, 0);
    EXPECT_TRUE(task->done);
    EXPECT_EQ(staff->state, Staff::TASK_DONE);
  }
}

TEST_F(WorkerTaskTest, ServingAndTheCancelledServe) {
  RefPtr<CountingTable> table(new CountingTable());
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  // Both turns share the table and chair but get a new customer and staff member, so the
  // highlight, the record of serves and the reference count start afresh.
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "served");
    staff = new RecordingStaff();
    RefPtr<CountingCustomer> customer(new CountingCustomer());
    customer->inGroup = true;
    customer->chair = chair.get();
    customer->serveHighlight = true;
    RefPtr<ServeTask> task(new ServeTask(customer.get()));
    EXPECT_EQ(task->target, table.get());
    // One reference belongs to the test and one to the task, which keeps its customer alive until
    // the task itself is gone.
    EXPECT_EQ(customer->referenceCount(), 2);
    task->cancelled = cancelled;
    staff->assignTask(task.get());
    task->start();
    EXPECT_TRUE(task->started);
    // The table is shared by both turns and its count keeps growing, so the difference is taken
    // around finish() alone.
    int32_t glowBefore = table->glowRefreshed;
    task->finish();
    EXPECT_TRUE(task->done);
    // Served or not, the staff member is free and holds no task.
    EXPECT_EQ(staff->state, Staff::TASK_DONE);
    EXPECT_EQ(staff->task, nullptr);
    EXPECT_EQ(staff->served.size(), cancelled ? 0u : 1u);
    // A cancelled serve leaves the customer's highlight on and does not refresh the table's glow.
    // Whoever cancels cannot rely on finish() for either.
    EXPECT_EQ(customer->serveHighlight, cancelled);
    EXPECT_EQ(table->glowRefreshed - glowBefore, cancelled ? 0 : 1);
    // Letting go of the task has to give back its reference to the customer, leaving the test's
    // own.
    task = nullptr;
    EXPECT_EQ(customer->referenceCount(), 1);
  }
}

TEST_F(WorkerTaskTest, CounterServeGoesToTheCounterOrTheWideOne) {
  RefPtr<CountingCustomer> customer(new CountingCustomer());
  // With no counter in the kitchen there is no target, which is the case in which the manager
  // refuses the serve request.
  EXPECT_EQ(ServeTask::serveTarget(customer.get()), nullptr);
  RefPtr<ManualAppliance> wide = makeAppliance<ManualAppliance>("COUNTERWIDE");
  Kitchen::instance()->appliances.push_back(wide);
  EXPECT_EQ(ServeTask::serveTarget(customer.get()), wide.get());
  RefPtr<ManualAppliance> counter = makeAppliance<ManualAppliance>("COUNTER");
  Kitchen::instance()->appliances.push_back(counter);
  // The normal counter wins although it was added after the wide one, so the choice does not
  // follow the order in the kitchen.
  EXPECT_EQ(ServeTask::serveTarget(customer.get()), counter.get());
}

TEST_F(WorkerTaskTest, TheStirringLoopStopsWhenTheTaskEndsOrIsDropped) {
  // Declared before everything that uses it and so destroyed last: the sound system plays through
  // it until releaseInstance().
  RecordingSoundLibrary library;
  SoundSystem::create(44100, 32, library);
  // Held as the resource manager holds it.
  RefPtr<SoundSample> loop(new SoundSample);
  ASSERT_EQ(loop->load("sounds/stir_soup_loop.wav",
                       FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED),
            SoundSystem::RESULT_OK);
  RefPtr<AlwaysReadyAppliance> stove =
      makeAppliance<AlwaysReadyAppliance>("SOUPSTOVE");
  for (bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "dropped");
    RefPtr<StirSoupTask> task(new StirSoupTask(stove.get()));
    task->loopSample = loop;
    // The log is taken and thrown away here, so that the check at the end looks at the calls made
    // since the task started.
    library.takeLog();
    carry(*task);
    // Kept in a variable because finish() sets loopChannel back to NO_CHANNEL, and the channel's
    // number is needed to find its stop call.
    int32_t channel = task->loopChannel;
    ASSERT_NE(channel, SoundSample::NO_CHANNEL);
    if (finished) {
      task->finish();
      EXPECT_EQ(task->loopChannel, SoundSample::NO_CHANNEL);
    }
    // In the finished turn the loop was stopped by finish(), and destroying the task must not stop
    // the channel a second time, as another sound could be playing on it by then. In the dropped
    // turn finish() never ran, so the stop has to come from the destruction. Both turns therefore
    // expect exactly one call.
    task = nullptr;
    std::vector<std::string> calls = library.takeLog();
    EXPECT_EQ(std::count(calls.begin(), calls.end(),
                         "StopSound " + std::to_string(channel)),
              1);
  }
  // The sample is let go before the sound system it was loaded through is released.
  loop = nullptr;
  SoundSystem::releaseInstance();
}

} // namespace
