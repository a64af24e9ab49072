/*
 * Picks a random place to click by drawing a kind of target first and then one object of that
 * kind. Positions are read from the running game at each call, so the Kitchen and RestaurantState
 * instances must exist. A kind with no object at the moment falls back to a random point on the
 * screen, so even an empty restaurant yields a click.
 */
#include "tests/property/ClickTargets.h"

#include "engine/graphics/GameNode.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/TreatButton.h"
#include "testtools/bot/EveryCustomer.h"

namespace {

constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
// Customers, tables, product buttons, appliances, the register, the treat
// button, and the screen at large.
constexpr int32_t TARGET_KINDS = 7;

// Both ends of the distribution are included, so the result runs from 0 to outOf - 1 and `outOf`
// must be at least 1.
int32_t chance(std::mt19937_64 &draw, int32_t outOf) {
  return std::uniform_int_distribution<int32_t>(0, outOf - 1)(draw);
}

std::pair<int32_t, int32_t> centreOf(const GameNode *node) {
  return {GameNode::absoluteX(node), GameNode::absoluteY(node)};
}

} // namespace

std::pair<int32_t, int32_t> randomClickTarget(std::mt19937_64 &draw,
                                              int32_t customerLift) {
  const Kitchen &kitchen = *Kitchen::instance();
  // The count must not be zero, which is why each use below checks for an empty list first.
  auto pick = [&draw](size_t count) {
    return static_cast<size_t>(chance(draw, static_cast<int32_t>(count)));
  };
  switch (chance(draw, TARGET_KINDS)) {
  case 0: {
    std::vector<Customer *> customers = everyCustomer();
    if (!customers.empty()) {
      Customer *customer = customers[pick(customers.size())];
      return {customer->getX(), customer->getY() - customerLift};
    }
    break;
  }
  case 1:
    if (!kitchen.tables.empty()) {
      return centreOf(kitchen.tables[pick(kitchen.tables.size())].get());
    }
    break;
  case 2: {
    std::vector<GameNode *> buttons;
    // The buttons of all appliances go into one list, so each button is equally likely, however
    // many its appliance has.
    for (const RefPtr<Appliance> &appliance : kitchen.appliances) {
      for (GameNode *button = appliance->productGroup->getFirstChild();
           button != nullptr; button = button->getNextSibling()) {
        buttons.push_back(button);
      }
    }
    if (!buttons.empty()) {
      return centreOf(buttons[pick(buttons.size())]);
    }
    break;
  }
  case 3:
    if (!kitchen.appliances.empty()) {
      return centreOf(
          kitchen.appliances[pick(kitchen.appliances.size())].get());
    }
    break;
  case 4:
    if (const Register *cashRegister = kitchen.findRegister()) {
      return centreOf(cashRegister);
    }
    break;
  case 5:
    if (const TreatButton *treats =
            RestaurantState::instance()->treatButton.get()) {
      return centreOf(treats->button.get());
    }
    break;
  default:
    break;
  }
  // Braces evaluate from left to right, so x is drawn before y and a given seed repeats the same
  // point.
  return {chance(draw, SCREEN_WIDTH), chance(draw, SCREEN_HEIGHT)};
}
