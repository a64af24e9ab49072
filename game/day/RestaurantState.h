#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Label.h"
#include "game/day/DayClock.h"
#include "game/day/DayCounters.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/TreatButton.h"

#include <cstdint>
#include <string>

class Node;
class RestaurantObject;
class Vector;

// The level node last assembled; empty before the first day of the program.
inline std::string currentRestaurantName;

// The restaurant being played: it builds each day's restaurant from the
// level and holds today's counters, the walk graph, the HUD pieces, the
// money display with its goal celebration, and the click flag of the frame.
// One instance per game;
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

  // Builds the current day's restaurant from the level node: the HUD, the
  // walk graph, the background, the placed objects, the staff, the queues,
  // the spawn schedule and the mood events. The layers are empty before.
  void assemble(Node &level);
  // Releases the walk graph and the trays and clears today's counters and
  // celebration before the next day is built.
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
  // The level's walk graph, on which the people are placed.
  RefPtr<PathGraph> pathGraph;
  RefPtr<DayClock> clock;
  RefPtr<TreatButton> treatButton;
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
  // A click reached the restaurant since the node's last update.
  bool clickedThisFrame = false;
  // How long the day's start waits for the background section, as long as
  // the menu waits for a map's; the day is built without it after that.
  uint32_t resourceWaitLimitMs;

private:
  void loadAppliances(const Vector &entries);
  void loadRegister(Node &entry);
  void loadDecoration(const Vector &entries);
  void loadTables(const Vector &entries);
  void createWorkers();
  // The object's work node and the customers' serve spot nearest to it.
  void placeOnGraph(RestaurantObject &object);
  void createHud(Node &level);
  // The background image of the section behind the game scene's nodes.
  void showBackground();

  static bool onClick(ControllerListener *listener, ControllerListener *sender,
                      std::string senderName);
  void celebrateGoal();
  // Sets the day's money, tests both goals with it, lets the clock end the
  // shift at its next update and hurries every waiting customer.
  void endDayByCheat(int32_t money);
};

// Loads the section and waits for it, handling the window's messages, at most
// the state's wait limit; the state remembers the section to unload it.
void waitForResources(RestaurantState &state, const std::string &section);
