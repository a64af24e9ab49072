#include "game/day/RestaurantState.h"

#include "engine/resources/ResourceManager.h"
#include "game/day/DayGoals.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/day/PlayEffect.h"
#include "game/day/Sparkles.h"
#include "game/day/SpriteEffects.h"
#include "game/restaurant/MessageId.h"


const TypeRecord RestaurantState::typeRecord{&Sprite::typeRecord};

namespace {

RefPtr<RestaurantState> restaurantState;

constexpr const char *SOUND_REGISTER_END = "SOUND_REGISTER_END";
constexpr const char *SOUND_GOAL_SCORE = "SOUND_GOAL_SCORE";

// The goal celebration: bursts of sparkles along the target label, from its
// left part to its right edge, one after the other.
constexpr int32_t GOAL_BURSTS = 8;
constexpr int32_t GOAL_BURST_SPARKLES = 9;
constexpr int32_t GOAL_BURST_DISTANCE = 25;
constexpr int32_t GOAL_BURST_MS = 500;
constexpr int32_t GOAL_BURST_STEP_MS = 60;

// The debug word that ends the restaurant plays on as after its last day.
constexpr int32_t LAST_RESTAURANT_DAY = 5;

} // namespace

void RestaurantState::create() { restaurantState = new RestaurantState(); }

RestaurantState *RestaurantState::instance() { return restaurantState.get(); }

void RestaurantState::releaseInstance() { restaurantState.reset(); }

RestaurantState::RestaurantState() : Sprite(0, 0, nullptr) {
  subscribe(MSG_CLICK, onClick);
}

RestaurantState::~RestaurantState() {
  ResourceManager *manager = ResourceManager::instance();
  if (manager != nullptr && !backgroundSection.empty()) {
    manager->unloadSection(backgroundSection);
  }
}

void RestaurantState::resetDay() {
  goalCelebrated = false;
  counters = DayCounters{};
}

void RestaurantState::addPayment(int32_t amount, int32_t tip) {
  playEffect(SOUND_REGISTER_END);
  counters.moneyEarned += amount + tip;
  counters.tipsEarned += tip;
  showScore();
  DayGoals::instance()->checkMoney(counters.moneyEarned);
}

void RestaurantState::showScore() {
  if (scoreLabel) {
    scoreLabel->setText(
        formatThousands(static_cast<uint32_t>(counters.moneyEarned)));
  }
  int32_t target = DayGoals::instance()->moneyTarget;
  if (!goalCelebrated && counters.moneyEarned >= target && target > 0) {
    celebrateGoal();
  }
}

void RestaurantState::celebrateGoal() {
  playEffect(SOUND_GOAL_SCORE);
  if (targetLabel) {
    // The label is anchored at its top-right corner.
    int32_t w = targetLabel->getWidth();
    int32_t h = targetLabel->getHeight();
    for (int32_t k = 1; k <= GOAL_BURSTS; ++k) {
      showSparkle(targetLabel.get(), -w + k * (w / GOAL_BURSTS), h / 2,
                  GOAL_BURST_SPARKLES, GOAL_BURST_DISTANCE, GOAL_BURST_MS,
                  GOAL_BURST_STEP_MS * (k - 1));
    }
    flashSprite(targetLabel.get(), false);
  }
  goalCelebrated = true;
}

void RestaurantState::update(int32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  clickedThisFrame = false;
}

bool RestaurantState::onClick(ControllerListener *listener,
                              ControllerListener *sender,
                              std::string senderName) {
  (void)sender;
  (void)senderName;
  static_cast<RestaurantState *>(listener)->clickedThisFrame = true;
  return false;
}

void RestaurantState::settleGoals(int32_t money) {
  DayGoals *goals = DayGoals::instance();
  counters.moneyEarned = money;
  goals->checkMoney(counters.moneyEarned);
  goals->checkCustomers(counters.customersServed);
}

void RestaurantState::cheatWinDay() {
  settleGoals(DayGoals::instance()->moneyTarget);
}

void RestaurantState::cheatLoseDay() { settleGoals(0); }

void RestaurantState::cheatEndRestaurant() {
  LevelDescription *level = LevelDescription::instance();
  level->currentDay = LAST_RESTAURANT_DAY;
  if (level->furthestDay < LAST_RESTAURANT_DAY) {
    level->furthestDay = LAST_RESTAURANT_DAY;
  }
}
