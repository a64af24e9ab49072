/*
 * Reads a day's targets and latches whether they were met. load must run before a day's first
 * check, because the flags stay set until it clears them; both checks then end in
 * announceGoalOnce, which decides on the money flag alone.
 */
#include "game/day/DayGoals.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

const TypeRecord DayGoals::typeRecord{&ControllerListener::typeRecord};

DayGoals *DayGoals::instance() {
  LevelDescription *level = LevelDescription::instance();
  return level != nullptr ? level->dayGoals.get() : nullptr;
}

void DayGoals::load(Node &day) {
  goalReached = false;
  moneyReached = false;
  customersReached = false;
  number = day.findValue("number").toInt();
  moneyTarget = day.findValue("moneyTarget").toInt();
  customersTarget = day.findValue("customersTarget").toInt();
  productsAtStart.clear();
  for (const RefPtr<Abstract> &product :
       day.findVector("ProductsAtStart").children) {
    productsAtStart.push_back(
        asNode(product.get()).findValue("type").toString());
  }
}

void DayGoals::checkMoney(int32_t money) {
  // The flag stays set even if a later call brings less money: with a target of 200, calls with
  // 210 and then 190 leave it true.
  if (!moneyReached && money >= moneyTarget) {
    moneyReached = true;
  }
  announceGoalOnce();
}

void DayGoals::checkCustomers(int32_t served) {
  if (!customersReached && served >= customersTarget) {
    customersReached = true;
  }
  announceGoalOnce();
}

// The tutorial's first day cannot be won: it ends through its own hints.
void DayGoals::announceGoalOnce() {
  if (goalReached || !moneyReached || GameFlow::isTutorialFirstDay()) {
    return;
  }
  postMessage(MSG_GOAL_REACHED, this);
  goalReached = true;
}
