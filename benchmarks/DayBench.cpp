// Times a whole day of "MARKETHALL" on one core through the program's
// frame timer, paced by a clock of its own that moves 16 ms a frame, with a
// player who serves every order as it comes: the scene manager's frame
// (input, walks and drawing into the back buffer; nothing is presented) is
// timed from the begin button to the end-of-day dialog. Run from the build
// folder, whose bin/ holds the staged content; prints one "name: value"
// line per figure.

#include "benchmarks/BenchTiming.h"
#include "benchmarks/FrameStatistics.h"
#include "engine/core/Document.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Random.h"
#include "engine/core/Task.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "tests/property/DayRestaurant.h"
#include "tests/property/GameSession.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char *LEVEL = "MARKETHALL";
constexpr GameMode MODE = GameMode::Scenario;
constexpr uint32_t SEED = 21;
constexpr uint32_t FRAME_MS = 16;
// The player looks at the restaurant this often.
constexpr uint32_t DECISION_MS = 200;
// The day ends in a few minutes of play or the run stops.
constexpr int32_t LONGEST_DAY_FRAMES = 30 * 60 * 1000 / FRAME_MS;
constexpr int32_t START_FRAMES = 600;
constexpr double P99_TARGET_US = 2000.0;
constexpr const char *START_DAY = "DIALOG_STARTDAY";
constexpr const char *BEGIN = "BUTTON_BEGIN";
constexpr const char *END_DAY = "DIALOG_ENDDAY";
constexpr const char *GAME_OVER = "DIALOG_GAMEOVER";
// A customer's picture stands above its feet.
constexpr int32_t BODY_ABOVE_FEET = 40;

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

void clickCentre(const GameNode *node) {
  GameSession::click(GameNode::absoluteX(node), GameNode::absoluteY(node));
}

// Serves every order: each product an open order still wants and the trays
// do not hold is made while the trays have room, every customer waiting for
// its order at the counter or its table is served, and the register is
// worked whenever someone waits to pay. Input goes in as window messages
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
    makeWantedProduct();
    serveWaitingCustomers();
  }

private:
  static void makeWantedProduct() {
    const Trays &trays = *Trays::instance();
    if (trays.itemCount() >= trays.getSize()) {
      return;
    }
    std::set<std::string> wanted;
    for (const CustomerOrder *order : OrderList::instance()->orders) {
      wanted.insert(order->products.begin(), order->products.end());
    }
    for (const std::string &product : wanted) {
      if (OrderList::instance()->countProduct(product) <=
          trays.countItems(product, true)) {
        continue;
      }
      for (const RefPtr<Appliance> &appliance :
           Kitchen::instance()->appliances) {
        if (appliance->hasProduct(product)) {
          if (Button *button = appliance->findProductButton(product)) {
            GameSession::clickOn(button);
            return;
          }
        }
      }
    }
  }

  static void serveWaitingCustomers() {
    const CustomerManager &manager = *CustomerManager::instance();
    bool payer = false;
    for (const RefPtr<Customer> &customer : manager.customers) {
      payer = payer || customer->state == CustomerState::WT_PAY;
      if (customer->state == CustomerState::Q_ORD_STND && customer->ordered &&
          !customer->served) {
        GameSession::click(customer->getX(),
                           customer->getY() - BODY_ABOVE_FEET);
        return;
      }
    }
    for (const RefPtr<CustomerGroup> &group : manager.groups) {
      for (const RefPtr<Customer> &member : group->members) {
        payer = payer || member->state == CustomerState::WT_PAY;
      }
    }
    if (payer) {
      if (const Register *cashRegister = Kitchen::instance()->findRegister()) {
        clickCentre(cashRegister);
        return;
      }
    }
    // A table serves its waiting group and is cleaned after it.
    const std::vector<RefPtr<Table>> &tables = Kitchen::instance()->tables;
    if (!tables.empty()) {
      clickCentre(tables[nextTable++ % tables.size()].get());
    }
  }

  uint32_t sinceDecision = 0;
  static inline size_t nextTable = 0;
};

int64_t peakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

} // namespace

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
    for (int32_t frame = 0; status == 0 && frame < START_FRAMES; ++frame) {
      if (Dialog *start = session.dialogTakingInput(START_DAY)) {
        GameSession::clickOn(start->findComponent(BEGIN));
        break;
      }
      timer->tick();
    }
    scenes->times.clear();
    int32_t frames = 0;
    while (status == 0 && frames < LONGEST_DAY_FRAMES &&
           session.dialogTakingInput(END_DAY) == nullptr &&
           session.dialogTakingInput(GAME_OVER) == nullptr) {
      timer->tick();
      ++frames;
    }
    const bool ended = frames < LONGEST_DAY_FRAMES;
    const int32_t served =
        RestaurantState::instance() != nullptr
            ? RestaurantState::instance()->counters.customersServed
            : 0;
    const bool won = session.dialogTakingInput(END_DAY) != nullptr;
    FrameStatistics statistics = FrameStatistics::of(scenes->times);
    timer->removeTask(player.get());
    timer->removeTask(scenes.get());
    std::printf("core: %d\n", core);
    std::printf("frames: %d\n", frames);
    std::printf("day_ended: %s\n", ended ? (won ? "won" : "lost") : "no");
    std::printf("customers_served: %d\n", served);
    std::printf("frame_p50_us: %.1f\n", statistics.median);
    std::printf("frame_p99_us: %.1f\n", statistics.percentile99);
    std::printf("peak_resident_kb: %lld\n",
                static_cast<long long>(peakResidentKilobytes()));
    std::printf("target_met: %s\n",
                statistics.percentile99 < P99_TARGET_US ? "yes" : "no");
    if (status == 0 && !ended) {
      std::fprintf(stderr, "the day did not end\n");
      status = 2;
    }
  }
  Random::releaseInstance();
  DayRestaurant::unloadContent();
  return status;
}
