/*
 * Turns the live restaurant into screen points and picks random ones among them. The lists are
 * rebuilt from the current game objects on each call, so the points follow customers as they move.
 * A random target is drawn in two steps, first the kind and then a point within it, which gives a
 * lone register the same chance as a whole crowd of customers.
 */
#include "testtools/bot/ClickTargets.h"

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

// Yields 0 to outOf - 1, as the distribution includes both ends; outOf must be at least 1.
int32_t chance(std::mt19937_64 &draw, int32_t outOf) {
  return std::uniform_int_distribution<int32_t>(0, outOf - 1)(draw);
}

ClickPoint centreOf(const GameNode *node) {
  return {GameNode::absoluteX(node), GameNode::absoluteY(node)};
}

} // namespace

std::vector<std::vector<ClickPoint>>
restaurantClickPoints(int32_t customerLift) {
  std::vector<ClickPoint> customers;
  std::vector<ClickPoint> tables;
  std::vector<ClickPoint> buttons;
  std::vector<ClickPoint> appliances;
  std::vector<ClickPoint> registers;
  std::vector<ClickPoint> treats;
  for (const Customer *customer : everyCustomer()) {
    customers.emplace_back(customer->getX(), customer->getY() - customerLift);
  }
  if (const Kitchen *kitchen = Kitchen::instance()) {
    for (const RefPtr<Table> &table : kitchen->tables) {
      tables.push_back(centreOf(table.get()));
    }
    for (const RefPtr<Appliance> &appliance : kitchen->appliances) {
      appliances.push_back(centreOf(appliance.get()));
      // Children count whether or not they are shown or enabled.
      for (GameNode *button = appliance->productGroup->getFirstChild();
           button != nullptr; button = button->getNextSibling()) {
        buttons.push_back(centreOf(button));
      }
    }
    if (const Register *cashRegister = kitchen->findRegister()) {
      registers.push_back(centreOf(cashRegister));
    }
  }
  const RestaurantState *state = RestaurantState::instance();
  if (state != nullptr && state->treatButton) {
    treats.push_back(centreOf(state->treatButton->button.get()));
  }
  return {customers, tables, buttons, appliances, registers, treats};
}

ClickPoint randomClickTarget(std::mt19937_64 &draw, int32_t customerLift) {
  std::vector<std::vector<ClickPoint>> kinds =
      restaurantClickPoints(customerLift);
  // The restaurant's kinds and the screen at large.
  const auto kind =
      static_cast<size_t>(chance(draw, static_cast<int32_t>(kinds.size()) + 1));
  // With six lists the draw runs from 0 to 6: 6 means the whole screen, and so does an empty kind,
  // which also keeps chance() from being given 0.
  if (kind < kinds.size() && !kinds[kind].empty()) {
    const std::vector<ClickPoint> &points = kinds[kind];
    return points[static_cast<size_t>(
        chance(draw, static_cast<int32_t>(points.size())))];
  }
  // Braces evaluate left to right, so x is drawn before y.
  return {chance(draw, SCREEN_WIDTH), chance(draw, SCREEN_HEIGHT)};
}
