#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Label.h"
#include "game/day/DayCounters.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/PathGraph.h"

#include <cstdint>
#include <string>

// The restaurant being played: today's counters, the money display with its
// goal celebration, and the click flag of the frame. One instance per game;
// its node part sits in a game layer only for its per-frame update and
// draws nothing. The display nodes are held by reference, so emptying the
// layers leaves none of them dangling.
class RestaurantState : public ControllerListener, public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Makes the instance; the program-wide pointer holds one reference.
  static void create();
  // Null while no game runs.
  static RestaurantState *instance();
  // Drops the program-wide reference.
  static void releaseInstance();

  RestaurantState();
  // Unloads the restaurant's background section.
  ~RestaurantState() override;

  // Clears today's counters and celebration before the next day is built.
  void resetDay();
  // A customer has paid: the till rings and the money goes up.
  void addPayment(int32_t amount, int32_t tip);
  // Shows the money and celebrates the day's goal the first time it is met.
  void showScore();
  void update(int32_t elapsedMilliseconds) override;

  // The debug words that end the day. The score label is left as it was.
  void cheatWinDay();
  void cheatLoseDay();
  void cheatEndRestaurant();

  // Set once today's counters went into the lifetime statistics.
  bool dayAddedToStats = false;
  RefPtr<Sprite> border;
  RefPtr<Label> scoreLabel;
  RefPtr<Label> targetLabel;
  // The bags on the counter, one place per counter queue; null until the
  // counter is placed.
  RefPtr<FoodBags> foodBags;
  bool goalCelebrated = false;
  // The resource section holding the restaurant's background image.
  std::string backgroundSection;
  DayCounters counters;
  // The level's walk graph, on which the customers are placed.
  RefPtr<PathGraph> walkGraph;
  // A click reached the restaurant since the node's last update.
  bool clickedThisFrame = false;

private:
  static bool onClick(ControllerListener *listener, ControllerListener *sender,
                      std::string senderName);
  void celebrateGoal();
  // Sets the day's money and tests both goals with it.
  void settleGoals(int32_t money);
};
