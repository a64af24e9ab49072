#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/CustomerState.h"
#include "game/restaurant/Person.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Canvas;
class Chair;
class CustomerGroup;
class CustomerOrder;
class SpeechBubble;
class Table;

// One guest: a counter customer who queues, orders and pays at the counter,
// a member of a group at a table, or the ghost who only tours the room. Its
// state machine runs in its node's update; the hub's messages reach it
// through the listener part.
class Customer : public Person {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "Customer";
  // The customer's standing facing, before any walk has chosen one.
  static constexpr int32_t STANDING_FACING = 4;
  // Animation numbers of the customer's table, in the order they are added.
  enum Animation : int32_t {
    NEUTRAL = 0,
    HAPPY = 1,
    ANGRY = 2,
    BACK = 3,
    FRONT = 4,
    RIGHT = 5,
    LEFT = 6,
    BACK_ANGRY = 7,
    FRONT_ANGRY = 8,
    RIGHT_ANGRY = 9,
    LEFT_ANGRY = 10,
    EAT_LEFT = 11,
    EAT_RIGHT = 12,
    READ_LEFT = 13,
    READ_RIGHT = 14,
    ORDER_LEFT = 15,
    ORDER_RIGHT = 16,
    SIT_LEFT_ANGRY = 17,
    SIT_RIGHT_ANGRY = 18,
    SIT_LEFT_HAPPY = 19,
    SIT_RIGHT_HAPPY = 20,
    EAT_LEFT_ANGRY = 21,
    EAT_RIGHT_ANGRY = 22,
  };

  // The entry of the people descriptions; its own name is the graphic name.
  explicit Customer(Abstract *description);
  ~Customer() override;

  // Reads the tuning keys, in which a word names a level parameter.
  void loadTypeParameters(Abstract *description);

  // ---- the drawn side ----

  void update(int32_t elapsedMilliseconds) override;
  void draw(Canvas *canvas) override;
  // Hangs the glow over the customer; called once its node is in a layer.
  void attachGlowSprite();
  // The pointer rests on the customer in this frame.
  void raiseHoverGlow(int32_t elapsedMilliseconds);
  void fadeHoverGlow(int32_t elapsedMilliseconds);
  void updateMoodIcon(int32_t elapsedMilliseconds);
  void placeMoodIcon();

  // Looks.
  void updateMoodLook();
  void refreshStandLook();
  void refreshSitLook(int32_t elapsedMilliseconds, bool force);
  void setWalkAnimation();
  void setEarSteam(bool on, bool sitsLeft);
  void setHeart(bool on);
  // Shows that a serve for the customer is on its way.
  virtual void setServeHighlight(bool on);

  // ---- moods ----

  // The group head's mood for a group member, else its own.
  int32_t getMood() const;
  // Applies the mood event of that name.
  virtual void changeMood(const std::string &event);
  // The customer gives up and walks out.
  void leaveAngry();
  void actLikeAJerk(int32_t elapsedMilliseconds);

  // ---- the visit ----

  // Sends the customer to its chair; before it has entered it only notes
  // the wish and walks once it has entered.
  void goToTable();
  // The queue was full: back to the chair, to finish eating again.
  void goBackToTable();
  void sitDown(bool toWait);
  void standUpFromTable();
  // Given the back place of a counter queue: from now on the queue, not the
  // walker, positions the customer.
  void startQueueing();
  void finishEating();
  bool isGroupHeadAtTable() const;
  bool isTableFreeForGroup() const;
  bool isGroupHead() const;
  // A group member off the walk graph and in no counter queue.
  bool isSeatedGroupMember() const;

  // ---- ordering, eating, paying ----

  void stepQueueStand(int32_t elapsedMilliseconds);
  void stepOrderAtCounter(int32_t elapsedMilliseconds);
  void stepThinkAtTable(int32_t elapsedMilliseconds);
  void placeOrder();
  void closeOrder();
  void receiveOrder();
  // Pays as the payer-th customer of a collection at the register, adding
  // to the queues' pending sums.
  virtual void pay(int32_t payer);
  // Lays the order bubble out again from what is left of the order.
  virtual void refreshOrderBubble();
  // A treat from the treat button; false when the customer refuses it.
  virtual bool giveTreat();
  // Money at once, as the all-in-once bonus pays it.
  virtual void awardBonus(int32_t amount);

  // The patience of the customer's type.
  int32_t patience() const;

  // ---- the record ----

  // Set by the group; not owned.
  CustomerGroup *group = nullptr;
  bool inGroup = false;
  bool serveHighlight = false;
  bool exitWaitPending = false;
  bool tableRetried = false;
  int32_t exitWait = 0;
  bool ordered = false;
  bool served = false;
  bool thinking = false;
  bool tableWalkRequested = false;
  int32_t thinkCountdown = 0;
  int32_t amountToPay = 0;
  // What the customer may order: product name and weight.
  std::vector<std::pair<std::string, int32_t>> wishList;
  // A move up one place in a counter queue, 0 to 1.
  float queueStepProgress = 0.0f;
  // The pixels this frame's move up covered; the walk animation follows it.
  float queueWalkDistance = 0.0f;
  bool isScary = false;
  bool reactsToScary = false;
  bool isRude = false;
  bool reactsToRude = false;
  bool isHot = false;
  bool reactsToHot = false;
  bool isBum = false;
  bool reactsToBum = false;
  bool noMoodChange = false;
  // The glow was raised in this frame.
  bool hovered = false;
  RefPtr<CustomerOrder> order;
  RefPtr<SpeechBubble> bubble;
  RefPtr<Sprite> moodIcon;
  RefPtr<Sprite> glow;
  RefPtr<Sprite> earSteamLeft;
  RefPtr<Sprite> earSteamRight;
  RefPtr<Sprite> heart;
  bool earSteamOn = false;
  bool heartOn = false;
  CustomerState state = CustomerState::ENTER;
  int32_t lastFacing = STANDING_FACING;
  int32_t thinkTimeMin = 0;
  int32_t thinkTimeMax = 0;
  int32_t eatTimeMin = 0;
  int32_t eatTimeMax = 0;
  float maxTip = 0.0f;
  int32_t appetiteMin = 0;
  int32_t appetiteMax = 0;
  float patienceMultiplier = 0.0f;
  int32_t eatCountdown = 0;
  int32_t mood = 0;
  int32_t glowAlpha = 0;
  // Set by the group; not owned.
  Chair *chair = nullptr;
  // The people-description type, set by the customer manager.
  std::string typeName;
  int32_t jerkCountdown = 0;
  int32_t moodIconOffsetX = 0;
  int32_t moodIconOffsetY = 0;
  // Time before the customer appears; -1 once it has entered.
  int32_t enterDelay = 0;
  int32_t moodIconCountdown = 0;
  int32_t orderWait = 0;
  int32_t payWait = 0;
  int32_t patienceCountdown = 0;
  int32_t eatLookCountdown = 0;
  int32_t sitLeftAnchorX = 0;
  int32_t sitLeftAnchorY = 0;
  int32_t sitRightAnchorX = 0;
  int32_t sitRightAnchorY = 0;
  // Set on a move up; the standing look skips one refresh and clears it.
  int32_t movedUpMark = 0;
  int32_t earSteamLeftX = 0;
  int32_t earSteamRightX = 0;
  int32_t earSteamBothY = 0;
  int32_t earSteamLeftSitLeftX = 0;
  int32_t earSteamLeftSitRightX = 0;
  int32_t earSteamRightSitLeftX = 0;
  int32_t earSteamRightSitRightX = 0;
  int32_t earSteamSitBothY = 0;
  bool ghostVisitedCounter = false;
  bool ghostVisitedTable = false;
  int32_t ghostWait = 0;
  // Time spent at a queue's back node without being taken in.
  int32_t queueJoinWait = 0;
  // Set by the customer manager when it removes or clears the customer:
  // its group may already be gone, so it heeds nothing any more.
  bool removed = false;
  // The customer is paying: the pay-time mood events lower its tip but
  // cannot send it away angry in the middle of its payment.
  bool paying = false;

protected:
  float unplacedDistance() const override;

private:
  // The hub's messages; each returns false.
  static bool onHotWomanEnters(ControllerListener *listener,
                               ControllerListener *sender, std::string name);
  static bool onGhostEnters(ControllerListener *listener,
                            ControllerListener *sender, std::string name);
  static bool onBumEnters(ControllerListener *listener,
                          ControllerListener *sender, std::string name);
  static bool onBumLeaves(ControllerListener *listener,
                          ControllerListener *sender, std::string name);
  static bool onFinishEating(ControllerListener *listener,
                             ControllerListener *sender, std::string name);
  static bool onRudeCustomer(ControllerListener *listener,
                             ControllerListener *sender, std::string name);
  static bool onGhostAtCounter(ControllerListener *listener,
                               ControllerListener *sender, std::string name);
  // The listener as a customer that still heeds messages, else null.
  static Customer *heeding(ControllerListener *listener);

  // The state handlers, one per state.
  void stepEnter(int32_t elapsedMilliseconds);
  void stepLookForTable();
  void stepWalkToTable();
  void stepWaitForGroup(int32_t elapsedMilliseconds);
  void stepSitOrder(int32_t elapsedMilliseconds);
  void stepSitEat(int32_t elapsedMilliseconds);
  void stepGhost(int32_t elapsedMilliseconds);
  void stepGhostWalk();
  void stepLookOrderQueue();
  void stepWalkOrderQueue(int32_t elapsedMilliseconds);
  void stepQueueWalk();
  void stepWaitPay(int32_t elapsedMilliseconds);
  void stepWalkBackToTable();
  void stepWalkExit(int32_t elapsedMilliseconds);
  void stepFade();

  void enter();
  void runPatience(int32_t elapsedMilliseconds);
  // The table of the customer's chair, or null.
  Table *table() const;
  bool standsOn(int32_t type) const;
  // The table spot by the customer's chair; 0 when there is none.
  int32_t tableSpotNumber() const;
  void walkToQueueBack();
  // The group (or a customer without one) walks out without waiting.
  void leaveWithGroupAtOnce();
  void startExitWalk();
  // Fades out where it stands and is then removed.
  void fadeOutHere();
  void removeFromManager();
  static void onGhostFaded(void *context, GameNode *target);

  // The route-less walk of the last exit request: a customer that ends it
  // away from every exit fades out where it stands.
  bool exitWalkStarted = false;
};
