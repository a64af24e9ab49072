// Times a whole day of "MARKETHALL" on one core through the program's
// frame timer, paced by a clock of its own that moves 16 ms a frame, with a
// player who serves every order as it comes: the scene manager's frame
// (input, walks and drawing into the back buffer; nothing is presented) is
// timed from the first begin button on, until a day is won, or lost after
// a whole shift's worth of play (an earlier lost day is retried). Run from
// the build folder, whose bin/ holds the staged content; prints one
// "name: value" line per figure.

#include "benchmarks/BenchTiming.h"
#include "benchmarks/FrameStatistics.h"
#include "engine/core/Document.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/core/Value.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/TrayItem.h"
#include "game/restaurant/Trays.h"
#include "tests/property/DayRestaurant.h"
#include "tests/property/GameSession.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char *LEVEL = "MARKETHALL";
constexpr GameMode MODE = GameMode::Scenario;
constexpr uint32_t SEED = 21;
constexpr uint32_t FRAME_MS = 16;
// The player looks at the restaurant this often.
constexpr uint32_t DECISION_MS = 50;
// The run stops after this much play whatever happens.
constexpr int32_t LONGEST_RUN_FRAMES = 30 * 60 * 1000 / FRAME_MS;
constexpr double P99_TARGET_US = 2000.0;
constexpr const char *START_DAY = "DIALOG_STARTDAY";
constexpr const char *BEGIN = "BUTTON_BEGIN";
constexpr const char *END_DAY = "DIALOG_ENDDAY";
constexpr const char *GAME_OVER = "DIALOG_GAMEOVER";
constexpr const char *RETRY = "BUTTON_TRYAGAIN";
// A click on a customer's legs: at a queue's front its body stands in the
// kitchen's area, which takes the clicks there.
constexpr int32_t LEGS_ABOVE_FEET = 12;

// The frame timer's clock: each sleep moves it on by the time slept, so
// every frame lasts exactly the minimum frame time.
class SteppedClock : public FrameClock {
public:
  uint32_t now() override { return milliseconds; }
  void sleep(uint32_t slept) override { milliseconds += slept; }

private:
  uint32_t milliseconds = 0;
};

// The scene manager's frame, timed.
class TimedScenes : public Task {
public:
  void update(uint32_t elapsedMilliseconds) override {
    auto start = std::chrono::steady_clock::now();
    SceneManager::instance()->update(elapsedMilliseconds);
    times.push_back(std::chrono::duration<double, std::micro>(
                        std::chrono::steady_clock::now() - start)
                        .count());
  }
  std::vector<double> times;
};

// Whether a product the order wants is ready on the trays.
bool readyOnTrays(const CustomerOrder *order) {
  if (order == nullptr) {
    return false;
  }
  for (const TrayItem &item : Trays::instance()->getItems()) {
    if (!item.waiting && !item.leaving && order->contains(item.product)) {
      return true;
    }
  }
  return false;
}

// Serves every order. Each look at the restaurant makes one click, the
// first that is due of: the register while someone waits to pay, a
// customer or a table whose order has a product ready on the trays, a
// product that the orders of those who can be served want more of than
// the trays hold (while they have room), and in turn the ovens, stoves and
// tables, which take a click only when they need one (to bake or empty a batch,
// to stir or clean a stove, to clear a table). Input goes in as window messages
// before the frame that works it.
class ScriptedPlayer : public Task {
public:
  void update(uint32_t elapsedMilliseconds) override {
    sinceDecision += elapsedMilliseconds;
    if (sinceDecision < DECISION_MS || GameFlow::instance() == nullptr ||
        GameFlow::instance()->layers[0]->suspended) {
      return;
    }
    sinceDecision = 0;
    if (!takePayment() && !serveReadyOrder() && !makeWantedProduct()) {
      tendKitchen();
    }
  }

private:
  static bool takePayment() {
    const CustomerManager &manager = *CustomerManager::instance();
    bool payer = false;
    for (const RefPtr<Customer> &customer : manager.customers) {
      payer = payer || customer->state == CustomerState::WT_PAY;
    }
    for (const RefPtr<CustomerGroup> &group : manager.groups) {
      for (const RefPtr<Customer> &member : group->members) {
        payer = payer || member->state == CustomerState::WT_PAY;
      }
    }
    Register *cashRegister = Kitchen::instance()->findRegister();
    if (!payer || cashRegister == nullptr || cashRegister->taskQueued) {
      return false;
    }
    GameSession::clickOn(cashRegister);
    return true;
  }

  static bool serveReadyOrder() {
    for (const RefPtr<Customer> &customer :
         CustomerManager::instance()->customers) {
      if (customer->state == CustomerState::Q_ORD_STND && customer->ordered &&
          !customer->served && readyOnTrays(customer->order.get())) {
        GameSession::click(customer->getX(),
                           customer->getY() - LEGS_ABOVE_FEET);
        return true;
      }
    }
    for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
      Customer *head = table->orderingGroupHead();
      if (table->hasWaitingCustomer() && head != nullptr &&
          head->group != nullptr && readyOnTrays(head->group->order.get())) {
        GameSession::clickOn(table.get());
        return true;
      }
    }
    return false;
  }

  // The orders of those who can be served now, the counter's first: the
  // customers at the queues' fronts, then the seated groups.
  static std::vector<const CustomerOrder *> servableOrders() {
    std::vector<const CustomerOrder *> orders;
    for (const RefPtr<Customer> &customer :
         CustomerManager::instance()->customers) {
      if (customer->state == CustomerState::Q_ORD_STND && customer->ordered &&
          !customer->served && customer->order) {
        orders.push_back(customer->order.get());
      }
    }
    for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
      Customer *head = table->orderingGroupHead();
      if (head != nullptr && head->group != nullptr && head->group->order) {
        orders.push_back(head->group->order.get());
      }
    }
    return orders;
  }

  static bool makeWantedProduct() {
    const Trays &trays = *Trays::instance();
    if (trays.itemCount() >= trays.getSize()) {
      return false;
    }
    std::map<std::string, int32_t> wanted;
    for (const CustomerOrder *order : servableOrders()) {
      for (const std::string &product : order->products) {
        if (++wanted[product] <= trays.countItems(product, true)) {
          continue;
        }
        for (const RefPtr<Appliance> &appliance :
             Kitchen::instance()->appliances) {
          Button *button = appliance->findProductButton(product);
          if (button != nullptr && button->isEnabled()) {
            GameSession::clickOn(button);
            return true;
          }
        }
      }
    }
    return false;
  }

  void tendKitchen() {
    std::vector<GameNode *> places;
    for (const RefPtr<Appliance> &appliance : Kitchen::instance()->appliances) {
      if (isKindOf(appliance.get(), &AutoAppliance::typeRecord) ||
          isKindOf(appliance.get(), &AlwaysReadyAppliance::typeRecord)) {
        places.push_back(appliance.get());
      }
    }
    for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
      if (table->hasTrash()) {
        places.push_back(table.get());
      }
    }
    if (!places.empty()) {
      GameSession::clickOn(places[nextPlace++ % places.size()]);
    }
  }

  uint32_t sinceDecision = 0;
  size_t nextPlace = 0;
};

int64_t peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

} // namespace

// What the player went through: a lost day is retried, so that at least a
// whole shift's worth of play is timed.
struct DayPlay {
  int32_t runningFrames = 0;
  int32_t daysLost = 0;
  int32_t served = 0;
  bool won = false;
};

// Plays from the start-of-day dialog until a day is won, or until a day
// is lost once a shift's worth of frames has run; only the frames from the
// first begin on are timed.
DayPlay playDay(GameSession &session, FrameTimer &timer, TimedScenes &scenes,
                int32_t shiftFrames) {
  DayPlay play;
  bool begun = false;
  for (int32_t frame = 0; frame < LONGEST_RUN_FRAMES; ++frame) {
    if (Dialog *start = session.dialogTakingInput(START_DAY)) {
      GameSession::clickOn(start->findComponent(BEGIN));
      if (!begun) {
        scenes.times.clear();
        begun = true;
      }
    } else if (Dialog *lost = session.dialogTakingInput(GAME_OVER)) {
      ++play.daysLost;
      play.served += RestaurantState::instance()->counters.customersServed;
      if (play.runningFrames >= shiftFrames) {
        return play;
      }
      GameSession::clickOn(lost->findComponent(RETRY));
    } else if (session.dialogTakingInput(END_DAY) != nullptr) {
      play.won = true;
      play.served += RestaurantState::instance()->counters.customersServed;
      return play;
    }
    timer.tick();
    if (GameFlow::instance() != nullptr &&
        !GameFlow::instance()->layers[0]->suspended) {
      ++play.runningFrames;
    }
  }
  return play;
}

int main() {
  // No window is shown and no sound is heard.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int32_t core = pinToOneCore();
  if (!DayRestaurant::loadContent()) {
    std::fprintf(stderr, "the staged content did not load: run from the "
                         "build folder\n");
    return 1;
  }
  Random::create(SEED);
  int32_t status = 0;
  {
    GameSession session;
    RefPtr<Document> levelFile(new Document(""));
    if (!levelFile->loadFile(levelFileName(MODE, LEVEL))) {
      std::fprintf(stderr, "the level file did not load\n");
      status = 1;
    } else if (!session.startGame(MODE, LEVEL)) {
      std::fprintf(stderr, "the game scene did not come up\n");
      status = 1;
    }
    SteppedClock clock;
    RefPtr<FrameTimer> timer(new FrameTimer(clock));
    timer->setMinimumFrameTime(FRAME_MS);
    RefPtr<ScriptedPlayer> player(new ScriptedPlayer());
    RefPtr<TimedScenes> scenes(new TimedScenes());
    timer->addTask(player.get());
    timer->addTask(scenes.get());
    const int32_t shiftFrames =
        levelFile->findNode(LEVEL).findValue("shift_duration").toInt() /
        static_cast<int32_t>(FRAME_MS);
    DayPlay play = playDay(session, *timer, *scenes, shiftFrames);
    FrameStatistics statistics = FrameStatistics::of(scenes->times);
    timer->removeTask(player.get());
    timer->removeTask(scenes.get());
    std::printf("core: %d\n", core);
    std::printf("frames: %zu\n", scenes->times.size());
    std::printf("running_frames: %d (the shift: %d)\n", play.runningFrames,
                shiftFrames);
    std::printf("days_lost: %d\n", play.daysLost);
    std::printf("day_won: %s\n", play.won ? "yes" : "no");
    std::printf("customers_served: %d\n", play.served);
    std::printf("frame_p50_us: %.1f\n", statistics.median);
    std::printf("frame_p99_us: %.1f\n", statistics.percentile99);
    std::printf("peak_resident_kb: %lld\n",
                static_cast<long long>(peakResidentKilobytes()));
    std::printf("target_met: %s\n",
                statistics.percentile99 < P99_TARGET_US ? "yes" : "no");
    if (status == 0 && play.runningFrames < shiftFrames && !play.won) {
      std::fprintf(stderr, "the day did not run its shift\n");
      status = 2;
    }
  }
  Random::releaseInstance();
  DayRestaurant::unloadContent();
  return status;
}
