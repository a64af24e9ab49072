#pragma once

#include "engine/core/RefCounted.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>
#include <vector>

class Node;

// The targets of the day being played and whether they were met. One
// instance lives for the whole run, made by the level description before
// any hub exists, so it never receives messages: it only announces the
// day's goal with MSG_GOAL_REACHED, at most once a day.
class DayGoals : public ControllerListener, public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The level description's instance; null without one.
  static DayGoals *instance();

  // Takes the day's goals from its day description and clears the flags.
  void load(Node &day);
  // With the day's money so far; announces the goal once the money target
  // is met.
  void checkMoney(int32_t money);
  // With the day's customers served so far. The day's goal follows the
  // money target alone, so this announces it only when that is met.
  void checkCustomers(int32_t served);

  // The day the description belongs to (-1 every day, 0 unnumbered).
  int32_t number = 0;
  int32_t moneyTarget = 0;
  int32_t customersTarget = 0;
  bool goalReached = false;
  bool moneyReached = false;
  bool customersReached = false;
  // Products to highlight when the day opens, in file order.
  std::vector<std::string> productsAtStart;

private:
  void announceGoalOnce();
};
