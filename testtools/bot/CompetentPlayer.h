#pragma once

#include "testtools/bot/BotPlayer.h"
#include "testtools/bot/ScreenPoints.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Customer;
class Dialog;
class Table;

// A player who knows the game: every frame it looks at what the restaurant
// shows and works down a list of priorities: the dialogs, the customers
// waiting to pay, the ready items for the customers who ordered them, the
// products the open orders still lack, the ovens and their jars, the
// stoves, the tables' trash, and a treat for the angriest customer. Like a
// person it reacts to a thing only once it has seen it for a moment, and it
// clicks at most a few times a second.
class CompetentPlayer : public BotPlayer {
public:
  // A need is answered once it has been in view this long.
  static constexpr uint32_t REACTION_MS = 400;
  static constexpr uint32_t CLICK_INTERVAL_MS = 250;
  // The worker takes errands in the order they were asked for, so the
  // player keeps no more than this many in hand, the one under way
  // included: what matters most then is what the worker does next.
  static constexpr int32_t MOST_ERRANDS_IN_HAND = 2;

  void act(BotHarness &harness) override;

private:
  // One click the player means to make. The need names what it answers, so
  // that the same need seen in later frames is known again.
  struct Intent {
    std::string need;
    screen_points::Point at;
    // For an errand whose queuing shows nowhere: the time before the same
    // need is clicked again; 0 when its effect shows at once.
    uint32_t repeatAfterMs = 0;
    // The click sends the worker: it waits behind the errands asked for
    // before.
    bool errand = true;
  };

  // Someone with an open order: a customer at the front of a counter queue,
  // or the head of a group at a table.
  struct Orderer {
    Customer *customer = nullptr;
    // Null at the counter.
    Table *table = nullptr;
    // The products the bubble shows.
    std::vector<std::string> wants;
    bool serveComing = false;
  };

  std::vector<Intent> lookAt(BotHarness &harness) const;
  static void answerDialog(const Dialog &dialog, std::vector<Intent> &intents);
  void lookAtRestaurant(std::vector<Intent> &intents) const;
  static std::vector<Orderer> orderers();
  static void callPayers(std::vector<Intent> &intents);
  static void serveReadyItems(const std::vector<Orderer> &waiting,
                              std::vector<Intent> &intents);
  void makeMissingProducts(const std::vector<Orderer> &waiting,
                           std::vector<Intent> &intents) const;
  static void tendOvens(std::vector<Intent> &intents);
  static void tendStoves(std::vector<Intent> &intents);
  static void clearTrash(std::vector<Intent> &intents);
  static void offerTreat(std::vector<Intent> &intents);
  static void giveCarriedTreat(std::vector<Intent> &intents);

  // The errands asked for and not yet done, as far as they show.
  int32_t errandsInHand(uint32_t now) const;
  bool mayRepeat(const Intent &intent, uint32_t now) const;

  // When each need now in view was first seen.
  std::map<std::string, uint32_t> firstSeen;
  struct Click {
    uint32_t ms = 0;
    bool errand = false;
  };
  // When each need asked for again after a while was last clicked.
  std::map<std::string, Click> lastClicked;
  uint32_t lastClickMs = 0;
  bool clickedBefore = false;
  // Where the last errand asked for sends the worker.
  screen_points::Point lastErrandAt;
};
