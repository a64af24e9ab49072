#include "testtools/bot/CompetentPlayer.h"

#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "game/day/GameFlow.h"
#include "game/day/GameScene.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/TreatButton.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/EveryCustomer.h"

#include <algorithm>
#include <optional>

using screen_points::Box;
using screen_points::boxOf;
using screen_points::findPoint;
using screen_points::Point;
using screen_points::shown;

namespace {

// The answer to each dialog of a game: the button clicked, or none for a
// click on the dialog itself. A lost game is left; the caller tells it.
struct DialogAnswer {
  const char *dialog;
  const char *button;
};
const DialogAnswer DIALOG_ANSWERS[] = {
    {"DIALOG_STARTDAY", "BUTTON_BEGIN"},
    {"DIALOG_ENDDAY", "BUTTON_CONTINUE"},
    {"DIALOG_GAMEOVER", "BUTTON_QUIT"},
    {"DIALOG_SCENARIOCOMPLETE", "BUTTON_OK"},
    {"DIALOG_BLOCKING_HINT", "BUTTON_CLICK_CONTINUE"},
    {"DIALOG_TUTORIAL_HINT", "BUTTON_CLICK_CONTINUE"},
    {"DIALOG_GAME_MENU", "BUTTON_MENU_CONTINUE"},
    {"DIALOG_GENERAL_QUESTIONS", "QUESTION_BUTTON_NO"},
    {"DIALOG_GAME_PAUSE", nullptr},
};

// Errands whose queuing shows nowhere are asked for again after this long.
constexpr uint32_t ERRAND_REPEAT_MS = 3000;
constexpr uint32_t LONGEST_REPEAT_MS = ERRAND_REPEAT_MS;
// A dialog that has not taken its answer yet (a hint takes none until it
// has been read) is answered again after this long.
constexpr uint32_t DIALOG_REPEAT_MS = 1000;
// A table takes clicks only this far above its foot line.
constexpr int32_t TABLE_CLICK_MARGIN = 20;
// Customers this cross or crosser are worth a treat: given early, it
// keeps them from sliding to where they pay little or leave.
constexpr int32_t TREAT_MOOD = 3;
// Customers this cross or crosser are in the same hurry: of their products
// the nearest is made first.
constexpr int32_t HURRIED_MOOD = 2;
// A customer this cross is about to give up.
constexpr int32_t LAST_MOOD = 1;
// A customer this cross has already gone.
constexpr int32_t GONE_MOOD = 0;

std::string keyOf(const char *kind, const void *object) {
  return std::string(kind) + ":" +
         std::to_string(reinterpret_cast<uintptr_t>(object));
}

// The day's logic runs: not before the opening, during a pause, or after
// the closing.
bool dayRunning() {
  const GameFlow *flow = GameFlow::instance();
  return flow != nullptr && !flow->layers[0]->suspended;
}

std::vector<Button *> productButtons() {
  std::vector<Button *> found;
  for (const RefPtr<Appliance> &appliance : Kitchen::instance()->appliances) {
    for (const RefPtr<Product> &product : appliance->products) {
      Button *button = appliance->findProductButton(product->name);
      if (button != nullptr && shown(button)) {
        found.push_back(button);
      }
    }
  }
  return found;
}

bool onProductButton(Point point) {
  std::vector<Button *> buttons = productButtons();
  return std::any_of(buttons.begin(), buttons.end(), [point](Button *button) {
    return boxOf(*button).contains(point.x, point.y);
  });
}

bool onCustomerOtherThan(const Customer *customer, Point point) {
  for (Customer *other : everyCustomer()) {
    if (other != customer && shown(other) &&
        boxOf(*other).contains(point.x, point.y)) {
      return true;
    }
  }
  return false;
}

// The part of a table's picture that takes clicks.
Box clickableBoxOf(const Table &table) {
  Box box = boxOf(table);
  box.height = std::min(box.height, GameNode::absoluteY(&table) -
                                        TABLE_CLICK_MARGIN - box.top);
  return box;
}

bool onTableOtherThan(const Table *table, Point point) {
  for (const RefPtr<Table> &other : Kitchen::instance()->tables) {
    if (other.get() != table &&
        clickableBoxOf(*other).contains(point.x, point.y)) {
      return true;
    }
  }
  return false;
}

bool onRegister(Point point) {
  const Register *cashRegister = Kitchen::instance()->findRegister();
  return cashRegister != nullptr &&
         boxOf(*cashRegister).contains(point.x, point.y);
}

// A point of the box that reaches the object alone, else one that at least
// misses every product button, else the box's centre.
Point pointInside(const Box &box, const std::function<bool(Point)> &alone) {
  if (std::optional<Point> found = findPoint(box, alone)) {
    return *found;
  }
  if (std::optional<Point> found =
          findPoint(box, [](Point point) { return !onProductButton(point); })) {
    return *found;
  }
  return box.centre();
}

// Product buttons may overlap one another: the point must reach this
// button alone.
Point pointOn(Button &button) {
  std::vector<Button *> buttons = productButtons();
  std::optional<Point> alone = screen_points::pointReachingOnly(
      button, std::vector<Sprite *>(buttons.begin(), buttons.end()));
  return alone ? *alone : boxOf(button).centre();
}

Point pointOn(const Table &table) {
  return pointInside(clickableBoxOf(table), [&table](Point point) {
    return !onProductButton(point) && !onTableOtherThan(&table, point) &&
           !onCustomerOtherThan(nullptr, point) && !onRegister(point);
  });
}

Point pointOn(const RestaurantObject &object) {
  return pointInside(boxOf(object), [&object](Point point) {
    return !onProductButton(point) && !onTableOtherThan(nullptr, point) &&
           !onCustomerOtherThan(nullptr, point) &&
           (&object == Kitchen::instance()->findRegister() ||
            !onRegister(point));
  });
}

// A customer is reached only where its picture is drawn, outside the
// kitchen, and where nobody else stands.
std::optional<Point> pointOn(Customer &customer) {
  const Kitchen &kitchen = *Kitchen::instance();
  auto reaches = [&customer, &kitchen](Point point) {
    return screen_points::opaqueAt(customer, point.x, point.y) &&
           !kitchen.inArea(point.x, point.y) && !onProductButton(point) &&
           !onTableOtherThan(nullptr, point) && !onRegister(point);
  };
  if (std::optional<Point> alone = findPoint(boxOf(customer), [&](Point point) {
        return reaches(point) && !onCustomerOtherThan(&customer, point);
      })) {
    return alone;
  }
  // Behind someone whose picture is clear there.
  return findPoint(boxOf(customer), [&](Point point) {
    if (!reaches(point)) {
      return false;
    }
    for (Customer *other : everyCustomer()) {
      if (other != &customer &&
          screen_points::opaqueAt(*other, point.x, point.y)) {
        return false;
      }
    }
    return true;
  });
}

// The products a bubble shows for its order, the vanishing ones left out.
std::vector<std::string> productsShown(const SpeechBubble *bubble) {
  std::vector<std::string> shownProducts;
  if (bubble == nullptr || bubble->getMode() != SpeechBubble::ORDER) {
    return shownProducts;
  }
  for (const BubbleItem &item : bubble->getItems()) {
    if (item.state != BubbleItem::VANISHING) {
      shownProducts.push_back(item.product);
    }
  }
  return shownProducts;
}

// The serve errand shows as the customer's highlight or its table's glow.
bool serveComing(const Customer *customer) {
  for (ServeTask *task : WorkerTaskManager::instance()->serveTasks()) {
    if (task->customer.get() == customer && !task->cancelled) {
      return true;
    }
  }
  return false;
}

// Items on the trays, by product: ready ones, or all that are not leaving.
std::map<std::string, int32_t> trayCounts(bool countWaiting) {
  std::map<std::string, int32_t> counts;
  for (const TrayItem &item : Trays::instance()->getItems()) {
    if (!item.leaving && (countWaiting || !item.waiting)) {
      ++counts[item.product];
    }
  }
  return counts;
}

// The enabled button that makes the product, with stock left; null when no
// appliance can make it now.
Button *buttonMaking(const std::string &product) {
  for (const RefPtr<Appliance> &appliance : Kitchen::instance()->appliances) {
    Product *offered = appliance->findProduct(product);
    Button *button = appliance->findProductButton(product);
    if (offered != nullptr && offered->stock != 0 && button != nullptr &&
        button->isEnabled() && shown(button)) {
      return button;
    }
  }
  return nullptr;
}

// Customers who would take a treat: in a queue or seated, not yet gone.
// The crossest first.
std::vector<Customer *> treatTakers() {
  std::vector<Customer *> takers;
  for (Customer *customer : everyCustomer()) {
    const int32_t mood = customer->getMood();
    if (!customer->walker.placed && mood > GONE_MOOD && mood <= TREAT_MOOD &&
        customer->state != CustomerState::WLK_EXIT &&
        customer->state != CustomerState::FADE) {
      takers.push_back(customer);
    }
  }
  std::stable_sort(takers.begin(), takers.end(),
                   [](Customer *left, Customer *right) {
                     return left->getMood() < right->getMood();
                   });
  return takers;
}

Table *tableOf(const Customer *customer) {
  for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
    std::vector<Customer *> seated = table->seatedCustomers();
    if (std::find(seated.begin(), seated.end(), customer) != seated.end()) {
      return table.get();
    }
  }
  return nullptr;
}

} // namespace

void CompetentPlayer::act(BotHarness &harness) {
  const uint32_t now = harness.now();
  std::vector<Intent> intents = lookAt(harness);
  std::map<std::string, uint32_t> seen;
  for (const Intent &intent : intents) {
    auto before = firstSeen.find(intent.need);
    seen[intent.need] = before != firstSeen.end() ? before->second : now;
  }
  firstSeen.swap(seen);
  if (clickedBefore && now - lastClickMs < CLICK_INTERVAL_MS) {
    return;
  }
  const bool handsFull = errandsInHand(now) >= MOST_ERRANDS_IN_HAND;
  for (const Intent &intent : intents) {
    if (now - firstSeen[intent.need] < REACTION_MS || !mayRepeat(intent, now) ||
        (intent.errand && handsFull)) {
      continue;
    }
    harness.click(intent.at.x, intent.at.y);
    lastClickMs = now;
    clickedBefore = true;
    // Only the errands that are asked for again are remembered, and only
    // as long as they hold a repeat back.
    std::erase_if(lastClicked, [now](const auto &entry) {
      return now - entry.second.ms >= LONGEST_REPEAT_MS;
    });
    if (intent.repeatAfterMs != 0) {
      lastClicked[intent.need] = {now, intent.errand};
    }
    if (intent.errand) {
      lastErrandAt = intent.at;
    }
    return;
  }
}

int32_t CompetentPlayer::errandsInHand(uint32_t now) const {
  // The places on the trays still waiting for their products, the serves
  // shown on their way, the register held lit, and the errands that show
  // nowhere while recently asked for.
  int32_t errands = 0;
  if (const Trays *trays = Trays::instance()) {
    for (const TrayItem &item : trays->getItems()) {
      errands += item.waiting ? 1 : 0;
    }
  }
  if (Kitchen::instance() != nullptr && OrderQueues::instance() != nullptr &&
      WorkerTaskManager::instance() != nullptr &&
      CustomerManager::instance() != nullptr) {
    for (const Orderer &orderer : orderers()) {
      errands += orderer.serveComing ? 1 : 0;
    }
    const Register *cashRegister = Kitchen::instance()->findRegister();
    errands += cashRegister != nullptr && cashRegister->taskQueued ? 1 : 0;
  }
  for (const auto &[need, click] : lastClicked) {
    errands += click.errand && now - click.ms < ERRAND_REPEAT_MS ? 1 : 0;
  }
  return errands;
}

bool CompetentPlayer::mayRepeat(const Intent &intent, uint32_t now) const {
  auto last = lastClicked.find(intent.need);
  return intent.repeatAfterMs == 0 || last == lastClicked.end() ||
         now - last->second.ms >= intent.repeatAfterMs;
}

std::vector<CompetentPlayer::Intent>
CompetentPlayer::lookAt(BotHarness &harness) const {
  std::vector<Intent> intents;
  if (harness.currentScene() != harness.gameScene()) {
    return intents;
  }
  const Dialog *dialog = harness.openDialog();
  if (dialog != nullptr) {
    answerDialog(*dialog, intents);
  }
  // A hint that stays open while the day runs waits for the player to do
  // what it shows.
  if ((dialog == nullptr || !dialog->chain.blocking) && dayRunning() &&
      Kitchen::instance() != nullptr && Trays::instance() != nullptr &&
      CustomerManager::instance() != nullptr &&
      WorkerTaskManager::instance() != nullptr &&
      OrderQueues::instance() != nullptr) {
    lookAtRestaurant(intents);
  }
  return intents;
}

void CompetentPlayer::answerDialog(const Dialog &dialog,
                                   std::vector<Intent> &intents) {
  for (const DialogAnswer &answer : DIALOG_ANSWERS) {
    if (dialog.name != answer.dialog) {
      continue;
    }
    const Sprite *target = &dialog;
    if (answer.button != nullptr) {
      target = asKindOf<Sprite>(
          const_cast<Dialog &>(dialog).findComponent(answer.button));
    }
    if (target != nullptr && shown(target)) {
      intents.push_back({keyOf(answer.dialog, &dialog), boxOf(*target).centre(),
                         DIALOG_REPEAT_MS, false});
    }
    return;
  }
}

void CompetentPlayer::lookAtRestaurant(std::vector<Intent> &intents) const {
  if (Kitchen::instance()->inTreatMode()) {
    giveCarriedTreat(intents);
    return;
  }
  std::vector<Orderer> waiting = orderers();
  callPayers(intents);
  serveReadyItems(waiting, intents);
  makeMissingProducts(waiting, intents);
  tendOvens(intents);
  tendStoves(intents);
  clearTrash(intents);
  offerTreat(intents);
}

std::vector<CompetentPlayer::Orderer> CompetentPlayer::orderers() {
  std::vector<Orderer> found;
  const OrderQueues &queues = *OrderQueues::instance();
  for (const RefPtr<Customer> &single :
       CustomerManager::instance()->customers) {
    if (queues.isAtFront(single.get()) &&
        single->state != CustomerState::WT_PAY) {
      std::vector<std::string> wants = productsShown(single->bubble.get());
      if (!wants.empty()) {
        found.push_back(
            {single.get(), nullptr, wants, serveComing(single.get())});
      }
    }
  }
  for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
    Customer *head = table->orderingGroupHead();
    if (head == nullptr || head->group == nullptr) {
      continue;
    }
    std::vector<std::string> wants = productsShown(head->group->bubble.get());
    if (!wants.empty()) {
      found.push_back({head, table.get(), wants, serveComing(head)});
    }
  }
  // The crossest first.
  std::stable_sort(found.begin(), found.end(),
                   [](const Orderer &left, const Orderer &right) {
                     return left.customer->getMood() <
                            right.customer->getMood();
                   });
  return found;
}

void CompetentPlayer::callPayers(std::vector<Intent> &intents) {
  Register *cashRegister = Kitchen::instance()->findRegister();
  if (cashRegister == nullptr || cashRegister->taskQueued) {
    return;
  }
  const OrderQueues &queues = *OrderQueues::instance();
  for (Customer *customer : everyCustomer()) {
    if (queues.isAtFront(customer) &&
        customer->state == CustomerState::WT_PAY) {
      intents.push_back({keyOf("pay", cashRegister), pointOn(*cashRegister)});
      return;
    }
  }
}

void CompetentPlayer::serveReadyItems(const std::vector<Orderer> &waiting,
                                      std::vector<Intent> &intents) {
  std::map<std::string, int32_t> ready = trayCounts(false);
  // The places reserved for products on their way.
  std::map<std::string, int32_t> coming = trayCounts(true);
  for (const auto &[product, count] : ready) {
    coming[product] -= count;
  }
  auto claim = [](std::map<std::string, int32_t> &from,
                  const std::string &product) {
    if (from[product] <= 0) {
      return false;
    }
    --from[product];
    return true;
  };
  // What the serves already on their way will take.
  for (const Orderer &orderer : waiting) {
    if (orderer.serveComing) {
      for (const std::string &product : orderer.wants) {
        if (!claim(ready, product)) {
          claim(coming, product);
        }
      }
    }
  }
  const Trays &trays = *Trays::instance();
  const bool traysFull = trays.itemCount() >= trays.getSize();
  for (const Orderer &orderer : waiting) {
    if (orderer.serveComing) {
      continue;
    }
    // A whole order at once saves the worker a walk and earns the bonus;
    // part of one goes only when the rest cannot come soon or the
    // customer is about to give up.
    std::map<std::string, int32_t> readyLeft = ready;
    bool whole = true;
    bool anyReady = false;
    bool restComing = true;
    for (const std::string &product : orderer.wants) {
      if (claim(readyLeft, product)) {
        anyReady = true;
        continue;
      }
      whole = false;
      restComing = restComing && (claim(coming, product) ||
                                  (!traysFull && buttonMaking(product)));
    }
    if (!anyReady ||
        (!whole && restComing && orderer.customer->getMood() > LAST_MOOD)) {
      continue;
    }
    ready = readyLeft;
    if (orderer.table != nullptr) {
      intents.push_back(
          {keyOf("serve", orderer.customer), pointOn(*orderer.table)});
    } else if (std::optional<Point> at = pointOn(*orderer.customer)) {
      intents.push_back({keyOf("serve", orderer.customer), *at});
    }
  }
}

void CompetentPlayer::makeMissingProducts(const std::vector<Orderer> &waiting,
                                          std::vector<Intent> &intents) const {
  const Trays &trays = *Trays::instance();
  if (trays.itemCount() >= trays.getSize()) {
    return;
  }
  std::map<std::string, int32_t> unmet = trayCounts(true);
  for (auto &[product, count] : unmet) {
    count = -count;
  }
  for (const Orderer &orderer : waiting) {
    for (const std::string &product : orderer.wants) {
      ++unmet[product];
    }
  }
  // The crossest customers' products first, and among them the one made
  // nearest to where the worker's last errand takes him.
  Button *nearest = nullptr;
  std::string nearestProduct;
  int32_t nearestMood = 0;
  int64_t nearestDistance = 0;
  for (const Orderer &orderer : waiting) {
    const int32_t mood = std::max(orderer.customer->getMood(), HURRIED_MOOD);
    if (nearest != nullptr && mood > nearestMood) {
      break;
    }
    for (const std::string &product : orderer.wants) {
      Button *button = unmet[product] > 0 ? buttonMaking(product) : nullptr;
      if (button == nullptr) {
        continue;
      }
      const Point at = boxOf(*button).centre();
      const int64_t dx = at.x - lastErrandAt.x;
      const int64_t dy = at.y - lastErrandAt.y;
      const int64_t distance = dx * dx + dy * dy;
      if (nearest == nullptr || distance < nearestDistance) {
        nearest = button;
        nearestProduct = product;
        nearestMood = mood;
        nearestDistance = distance;
      }
    }
  }
  if (nearest != nullptr) {
    intents.push_back({"make:" + nearestProduct, pointOn(*nearest)});
  }
}

void CompetentPlayer::tendOvens(std::vector<Intent> &intents) {
  for (const RefPtr<Appliance> &appliance : Kitchen::instance()->appliances) {
    auto *oven = asKindOf<AutoAppliance>(appliance.get());
    if (oven == nullptr) {
      continue;
    }
    const bool wanted =
        oven->state == AutoAppliance::READY ||
        oven->state == AutoAppliance::BURNED ||
        (oven->state == AutoAppliance::IDLE && AutoAppliance::jarRunsLow());
    if (wanted) {
      // A burned batch is thrown away at once, without the worker.
      intents.push_back(
          {keyOf("oven", oven) + ":" + std::to_string(oven->state),
           pointOn(*oven), ERRAND_REPEAT_MS,
           oven->state != AutoAppliance::BURNED});
    }
  }
}

void CompetentPlayer::tendStoves(std::vector<Intent> &intents) {
  for (const RefPtr<Appliance> &appliance : Kitchen::instance()->appliances) {
    auto *stove = asKindOf<AlwaysReadyAppliance>(appliance.get());
    if (stove != nullptr && stove->state != AlwaysReadyAppliance::COOKING) {
      intents.push_back(
          {keyOf("stove", stove) + ":" + std::to_string(stove->state),
           pointOn(*stove), ERRAND_REPEAT_MS});
    }
  }
}

void CompetentPlayer::clearTrash(std::vector<Intent> &intents) {
  // With a cleaner in the room the tables are his, not the worker's.
  const bool workersJob = !CustomerManager::instance()->cleaner;
  for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
    if (table->hasTrash() && !table->hasWaitingCustomer()) {
      intents.push_back({keyOf("trash", table.get()), pointOn(*table),
                         ERRAND_REPEAT_MS, workersJob});
    }
  }
}

void CompetentPlayer::offerTreat(std::vector<Intent> &intents) {
  const RestaurantState *state = RestaurantState::instance();
  const TreatButton *treats =
      state != nullptr ? state->treatButton.get() : nullptr;
  if (treats == nullptr || treats->taken || treats->treats <= 0 ||
      !treats->button->isEnabled() || !shown(treats->button.get()) ||
      treatTakers().empty()) {
    return;
  }
  intents.push_back(
      {keyOf("treat", treats), boxOf(*treats->button).centre(), 0, false});
}

void CompetentPlayer::giveCarriedTreat(std::vector<Intent> &intents) {
  for (Customer *customer : treatTakers()) {
    if (Table *table = tableOf(customer)) {
      intents.push_back({keyOf("give", customer), pointOn(*table), 0, false});
      return;
    }
    if (std::optional<Point> at = pointOn(*customer)) {
      intents.push_back({keyOf("give", customer), *at, 0, false});
      return;
    }
  }
  // Nobody to give it to: a click on nothing puts it back.
  const TreatButton *treats = RestaurantState::instance()->treatButton.get();
  intents.push_back(
      {keyOf("putback", treats), boxOf(*treats->button).centre(), 0, false});
}
