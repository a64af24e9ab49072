/*
 * Puts customers into chosen moods, sends them mood events, messages or frames, and checks the
 * mood, looks, icon and angry exit that follow. The fixture loads customer descriptions and a mood
 * event table from one XML text, registers plain pictures and sets the mood properties; tests then
 * create customers by description id. A mood moves either through changeMood with an event name,
 * or through a posted message that the hub delivers and the customer turns into an event. Looks
 * are checked by setting the mood directly and refreshing. The managers, the game flow and the
 * counters are shared instances, so setup order and teardown matter.
 */
#include "game/restaurant/Customer.h"

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/ReputationMeter.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/MoodEvent.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/CustomerStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fed to TIME_TO_DISPLAY_MOOD_ICON in SetUp, and so the countdown expected right after an event
// has shown the icon.
constexpr int32_t ICON_TIME = 1500;
// Has to match CUSTOMER_ACTS_LIKE_A_JERK_TIME in the XML below, which is plain text and cannot use
// the constant.
constexpr int32_t JERK_TIME = 100;

// Customers that react to every kind of disturber, to none, and the
// disturbers; the mood table's own entries name what each one does.
constexpr const char *PEOPLE = R"(<d><Node id="people_descriptions">
  <Node id="LISTENER" class="Customer" reactsToRude="true"
        reactsToScary="true" reactsToHot="true" reactsToBum="true"
        ear_steam_left_x="-11" ear_steam_right_x="13" ear_steam_both_y="-70"
        ear_steam_left_sit_left_x="-21" ear_steam_left_sit_right_x="3"
        ear_steam_right_sit_left_x="-5" ear_steam_right_sit_right_x="19"
        ear_steam_sit_both_y="-60"/>
  <Node id="DEAF" class="Customer"/>
  <Node id="RUDE" class="Customer" isRude="true"/>
  <Node id="SELF_ANNOYED" class="Customer" isRude="true" reactsToRude="true"/>
  <Node id="STEADY" class="Customer" noMoodChange="true"/>
</Node>
<Node id="mood_descriptions" CUSTOMER_RUDE_DISTANCE="50"
      CUSTOMER_ACTS_LIKE_A_JERK_TIME="100">
  <Vector id="mood_events">
    <Node name="DOWN_THREE" change="-3" frameNumber="1"/>
    <Node name="UP_TWO" change="2"/>
    <Node name="PROMOTE" change="-1" promoteTo="4"/>
    <Node name="DEMOTE" promoteTo="1" demoteTo="2" frameNumber="1"/>
    <Node name="TO_THE_TOP"/>
    <Node name="ODD_FRAME" change="-1" frameNumber="7"/>
    <Node name="DOWN_THREE" change="5"/>
    <Integer id="not a node" value="3"/>
    <Node name="EVENT_RUDE_CUSTOMER" change="-1"/>
    <Node name="EVENT_GHOSTLY_ENCOUNTER" change="-1"/>
    <Node name="EVENT_HOT_WOMAN" change="1"/>
    <Node name="EVENT_GHOST_ENTERS" change="-2"/>
    <Node name="EVENT_BUM_ENTERS" change="-1"/>
    <Node name="EVENT_BUM_LEAVES" change="1"/>
  </Vector>
</Node></d>)";

// The pictures of the looks: each strip one colour, frames 10 px high.
struct Picture {
  const char *name;
  // Frames are stacked top to bottom, so the surface is frames times FRAME_HEIGHT high: 4 frames
  // make a strip of 40 pixels.
  int32_t frames;
};
// ICON_MOODCHANGES has two frames, which puts the table's frameNumber 7 out of range. LISTENER is
// the one description with glow pictures, so tests that compare glows create that customer.
constexpr Picture PICTURES[] = {
    {"EAR_STEAM_LEFT", 4},      {"EAR_STEAM_RIGHT", 4},
    {"BEATING_HEART", 6},       {"ICON_MOODCHANGES", 2},
    {"LISTENER_ANGRY_GLOW", 1}, {"LISTENER_NEUTRAL_GLOW", 1},
    {"LISTENER_HAPPY_GLOW", 1},
};
constexpr int32_t PICTURE_WIDTH = 8;
constexpr int32_t FRAME_HEIGHT = 10;

class CustomerMoodTest : public CustomerStage {
protected:
  // The order counts: the resource manager must exist before pictures are added to it, and the
  // people document must be loaded before the mood event list is looked up in it.
  void SetUp() override {
    CustomerStage::SetUp();
    ResourceManager::create();
    for (const Picture &picture : PICTURES) {
      RefPtr<MemorySurface32> surface = gui_test::filledSurface(
          PICTURE_WIDTH, FRAME_HEIGHT * picture.frames, 0xFF336699u);
      gui_test::addReadyResource(GAME_PICTURES_SECTION, picture.name,
                                 surface.get());
    }
    Properties &properties = *Properties::instance();
    properties.setInteger("TIME_TO_DISPLAY_MOOD_ICON", ICON_TIME);
    // Moods run from 0 to 5, so a start of 3 leaves room for a change in both directions.
    properties.setInteger("DEFAULT_START_MOOD", 3);
    // Added to the customer's place on the screen to give the icon's corner; a customer at 300,
    // 400 gets its icon at 280, 290.
    properties.setInteger("CUSTOMER_MOOD_EVENT_OFFSET_X", -20);
    properties.setInteger("CUSTOMER_MOOD_EVENT_OFFSET_Y", -110);
    loadPeople(PEOPLE);
    CustomerManager::instance()->loadMoodEvents(
        people->findNode("mood_descriptions").findVector("mood_events"));
  }

  // Undoes the setup from the inside out: references to customers and groups go first, then the
  // scene below the root, then the resource manager, and the base fixture last.
  void TearDown() override {
    held.clear();
    CustomerManager::instance()->customers.clear();
    CustomerManager::instance()->groups.clear();
    GameNode::releaseChildren(root.get());
    ResourceManager::shutdown();
    CustomerStage::TearDown();
  }

  // Hands back the registered surface itself, so glow checks compare object identity and not
  // pixels.
  Surface *picture(const std::string &name) {
    return static_cast<Surface *>(
        ResourceManager::instance()->getResource(name, GAME_PICTURES_SECTION));
  }

  // A scenario game with its reputation meter, which the HUD layer holds.
  ReputationMeter &scenario() {
    GameFlow &flow = *GameFlow::instance();
    flow.mode = GameMode::Scenario;
    // The HUD layer has to take the meter before this local reference ends, or the reference
    // returned below would point at a destroyed object.
    RefPtr<ReputationMeter> meter(new ReputationMeter(0, 0));
    GameNode::appendChild(flow.layers[GameFlow::HUD_LAYER].get(), meter.get());
    flow.reputationMeter = meter.get();
    return *flow.reputationMeter;
  }

  // The hub hands out what was posted.
  void deliver() { GameController::instance()->update(0); }
};

TEST_F(CustomerMoodTest, TheMoodEventTableKeepsFileOrderAndTheLastNumber) {
  struct Expected {
    const char *name;
    // One number stands for change, promoteTo and demoteTo, and the later attribute in that order
    // wins. PROMOTE has change -1 and promoteTo 4 and reads 4; DEMOTE has promoteTo 1 and demoteTo
    // 2 and reads 2. The two flags below record which attributes were present.
    int32_t value;
    int32_t frameNumber;
    bool promote;
    bool demote;
  };
  const Expected expected[] = {
      {"DOWN_THREE", -3, 1, false, false},
      {"UP_TWO", 2, 0, false, false},
      {"PROMOTE", 4, 0, true, false},
      {"DEMOTE", 2, 1, true, true},
      {"TO_THE_TOP", MoodEvent::NO_CHANGE_GIVEN, 0, false, false},
      {"ODD_FRAME", -1, 7, false, false},
      {"DOWN_THREE", 5, 0, false, false},
      // An item that is no node reads as an empty entry.
      {"", MoodEvent::NO_CHANGE_GIVEN, 0, false, false},
  };
  const std::vector<MoodEvent> &events =
      CustomerManager::instance()->moodEvents;
  // The Integer item and the repeated name both take a slot, which makes fourteen. An assert is
  // needed because the loop indexes the table; it covers the first eight entries, and the EVENT_
  // entries are exercised through messages in a later test.
  ASSERT_EQ(events.size(), 14u);
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].name, expected[i].name);
    EXPECT_EQ(events[i].value, expected[i].value);
    EXPECT_EQ(events[i].frameNumber, expected[i].frameNumber);
    EXPECT_EQ(events[i].hasPromoteTo, expected[i].promote);
    EXPECT_EQ(events[i].hasDemoteTo, expected[i].demote);
  }
  // The first of two equal names is found.
  EXPECT_EQ(CustomerManager::instance()->findMoodEvent("DOWN_THREE"),
            &events[0]);
  // Null is the answer for an unknown name, and changeMood then leaves both mood and icon alone,
  // as the NO_SUCH_EVENT row of the next test shows.
  EXPECT_EQ(CustomerManager::instance()->findMoodEvent("NO_SUCH_EVENT"),
            nullptr);

  // A reload starts afresh; a missing list leaves the table empty.
  CustomerManager::instance()->loadMoodEvents(DUMMY_VECTOR);
  EXPECT_TRUE(CustomerManager::instance()->moodEvents.empty());
}

TEST_F(CustomerMoodTest, MoodEventsMoveTheMoodShowTheIconAndSendAway) {
  // SINGLE and STEADY are counter customers without a group; HEAD and MEMBER are the first and
  // second of a group of two.
  enum Who { SINGLE, STEADY, HEAD, MEMBER };
  struct Case {
    const char *what;
    Who who;
    int32_t startMood;
    const char *event;
    // Expected both from the target's getMood and from the head's own field.
    int32_t mood;
    bool iconShown;
    int32_t iconFrame;
    bool leftAngry;
  };
  // Results are held within 0 and 5: 1 - 3 ends at 0 and 5 + 2 stays at 5. An event that is found
  // and accepted shows the icon even if the mood does not move, as in the UP_TWO row at the top
  // and the PROMOTE row. Reaching 0 is what sends the customer away; starting there blocks the
  // event altogether.
  const Case cases[] = {
      {"falls to 0 and leaves", SINGLE, 1, "DOWN_THREE", 0, true, 1, true},
      {"stays at the top", SINGLE, 5, "UP_TWO", 5, true, 0, false},
      {"promoteTo changes nothing", SINGLE, 3, "PROMOTE", 3, true, 0, false},
      {"nor does demoteTo", SINGLE, 3, "DEMOTE", 3, true, 1, false},
      {"no change given lifts to 5", SINGLE, 2, "TO_THE_TOP", 5, true, 0,
       false},
      {"a frame beyond the icon's shows its first", SINGLE, 3, "ODD_FRAME", 2,
       true, 0, false},
      {"an unknown event changes nothing", SINGLE, 3, "NO_SUCH_EVENT", 3, false,
       0, false},
      {"furious is past changing", SINGLE, 0, "UP_TWO", 0, false, 0, false},
      {"noMoodChange keeps its mood", STEADY, 1, "DOWN_THREE", 1, false, 0,
       false},
      {"the head speaks for the group", HEAD, 4, "DOWN_THREE", 1, true, 1,
       false},
      {"the head sends the group away", HEAD, 1, "DOWN_THREE", 0, true, 1,
       true},
      {"a member's events change nothing", MEMBER, 1, "DOWN_THREE", 1, false, 0,
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    DayCounters &today = counters();
    // The counters are shared between rows, so they are cleared here to let each row expect its
    // own 0 or 1.
    today = DayCounters();
    // A negative start makes the raise to 0 visible; with 0 earned, leaving angry and staying
    // would look the same.
    today.moneyEarned = -7;
    Customer *target = nullptr;
    Customer *head = nullptr;
    RefPtr<CustomerGroup> group;
    if (c.who == HEAD || c.who == MEMBER) {
      group = createGroup(2, "LISTENER");
      // Blocks events sent to the second member, so the group's mood can move through the head
      // alone.
      group->members[1]->noMoodChange = true;
      head = group->members[0].get();
      target = group->members[c.who == HEAD ? 0 : 1].get();
    } else {
      target = createCounterCustomer(c.who == STEADY ? "STEADY" : "LISTENER");
      head = target;
    }
    // Set on the head even when the target is the other member, since that is where a group's mood
    // is kept.
    head->mood = c.startMood;
    // Any state on the way out would refuse the event, so the target is put into one that still
    // accepts it.
    target->state = CustomerState::WT_PAY;

    target->changeMood(c.event);

    // For a member this reads the head's mood: the MEMBER row sets 1 on the head and expects 1
    // from the member.
    EXPECT_EQ(target->getMood(), c.mood);
    EXPECT_EQ(head->mood, c.mood);
    EXPECT_EQ(target->moodIconCountdown, c.iconShown ? ICON_TIME : 0);
    EXPECT_EQ(target->moodIcon->isVisible(), c.iconShown);
    // Frame and alpha are compared only for a shown icon. Full alpha is expected because the fresh
    // countdown of 1500 lies far above 255.
    if (c.iconShown) {
      EXPECT_EQ(target->moodIcon->getCurrentFrame(), c.iconFrame);
      EXPECT_EQ(target->moodIcon->getAlpha(), 255);
    }
    EXPECT_EQ(head->state == CustomerState::WLK_EXIT, c.leftAngry);
    EXPECT_EQ(today.customersLeft, c.leftAngry ? 1 : 0);
    // Leaving angry raises a debt to 0.
    EXPECT_EQ(today.moneyEarned, c.leftAngry ? 0 : -7);
    // One angry head takes the other member along. That member gets one interval of exitWait,
    // while the counter above still reads 1 for the whole group.
    if (group && c.leftAngry) {
      EXPECT_EQ(group->members[1]->state, CustomerState::WLK_EXIT);
      EXPECT_EQ(group->members[1]->exitWait,
                CustomerGroup::MEMBER_EXIT_INTERVAL);
    }
  }
}

TEST_F(CustomerMoodTest, AGroupLeavingAngryCountsOnceAndOnTheMeter) {
  ReputationMeter &meter = scenario();
  RefPtr<CustomerGroup> group = createGroup(3, "LISTENER");
  Customer &head = *group->members[0];
  for (size_t i = 1; i < 3; ++i) {
    group->members[i]->noMoodChange = true;
  }
  head.mood = 1;
  // The seated state is noted so that the member's leaveAngry below can be shown to leave the head
  // where it is.
  head.state = CustomerState::SIT_ORD;
  // Members give up for nobody: only the head's mood counts.
  group->members[1]->leaveAngry();
  EXPECT_EQ(counters().customersLeft, 0);
  EXPECT_EQ(head.state, CustomerState::SIT_ORD);

  // The head falls from 1 to 0, which sends out all three at once and counts one loss.
  head.changeMood("DOWN_THREE");
  // The loop includes the head again, now walking out at mood 0. None of these repeated events may
  // add a second loss or move the meter further.
  for (const RefPtr<Customer> &member : group->members) {
    member->changeMood("DOWN_THREE");
  }
  EXPECT_EQ(counters().customersLeft, 1);
  // One group moves the meter by one stage, however many members it has.
  EXPECT_EQ(meter.stage, 1);
  for (const RefPtr<Customer> &member : group->members) {
    EXPECT_EQ(member->state, CustomerState::WLK_EXIT);
  }

  // The icon fades with its countdown and goes at 0.
  head.updateMoodIcon(ICON_TIME - 100);
  // 1500 - 1400 leaves 100 ms, and the alpha equals the time left once that drops below 255.
  EXPECT_EQ(head.moodIcon->getAlpha(), 100);
  EXPECT_TRUE(head.moodIcon->isVisible());
  head.updateMoodIcon(100);
  EXPECT_FALSE(head.moodIcon->isVisible());

  // Outside a scenario nobody keeps a reputation.
  GameFlow::instance()->mode = GameMode::Career;
  Customer &single = *createCounterCustomer("LISTENER");
  single.mood = 1;
  single.changeMood("DOWN_THREE");
  // The loss is still counted in this mode, rising from 1 to 2, while the meter keeps the stage it
  // had.
  EXPECT_EQ(counters().customersLeft, 2);
  EXPECT_EQ(meter.stage, 1);
}

// Leaving customers are tried over both paths, the hub's message and a direct changeMood call, in
// each of the two exit states.
TEST_F(CustomerMoodTest, ACustomerOnItsWayOutTakesNoMoodEvents) {
  ReputationMeter &meter = scenario();
  Customer &rude = *createCounterCustomer("RUDE");
  for (CustomerState leaving : {CustomerState::WLK_EXIT, CustomerState::FADE}) {
    SCOPED_TRACE(static_cast<int32_t>(leaving));
    // A paid customer walking out past a rude one.
    Customer &paid = *createCounterCustomer("LISTENER");
    // At mood 1 even the rude customer's change of -1 would reach 0, so an accepted event would
    // show up as an angry leaver and on the meter.
    paid.mood = 1;
    paid.state = leaving;
    postMessage(MSG_RUDE_CUSTOMER, &rude);
    deliver();
    paid.changeMood("DOWN_THREE");
    EXPECT_EQ(paid.mood, 1);
    // The icon must stay off too: a refused event gives no sign on the screen.
    EXPECT_EQ(paid.moodIconCountdown, 0);
  }
  EXPECT_EQ(counters().customersLeft, 0);
  EXPECT_EQ(meter.stage, 0);
}

TEST_F(CustomerMoodTest, ReactionsHeedTheSenderAndTheirOwnFlags) {
  setLevelGraph(R"(<l><Node id="LEVEL"><Vector id="pathnodes">
    <Node type="order queue front" number="1" x="120" y="20"/>
    <Node type="order queue back" number="2" x="120" y="60"/>
  </Vector><Vector id="paths"><Node node1="1" node2="2"/></Vector>
  </Node></l>)");
  // CUSTOMER stays alive until delivery, ITSELF posts in the listener's own name, GONE is
  // destroyed between post and delivery, and NOT_A_CUSTOMER is a plain listener.
  enum Sender { CUSTOMER, ITSELF, GONE, NOT_A_CUSTOMER };
  struct Case {
    const char *what;
    int32_t message;
    const char *listener;
    Sender sender;
    // Read for the distance check of the rude message. The ghost rows leave it at 0, 0 although
    // the sender's walker stands on node 1, so their match at 120, 20 comes from the node and not
    // from these coordinates.
    int32_t senderX;
    int32_t senderY;
    int32_t listenerX;
    int32_t listenerY;
    int32_t mood;
  };
  // The distance of 50 is exclusive. An offset of 30, 40 is exactly 50 and leaves the mood at 3;
  // 30, 39 is about 49.2 and costs one. The entering and leaving messages have no range: the
  // listener at 500, 500 reacts to a sender at 0, 0. A missing reaction flag, as on DEAF, or a
  // sender that cannot be resolved to a customer, leaves the mood alone.
  const Case cases[] = {
      {"rude at exactly the distance", MSG_RUDE_CUSTOMER, "LISTENER", CUSTOMER,
       100, 100, 130, 140, 3},
      {"rude one pixel closer", MSG_RUDE_CUSTOMER, "LISTENER", CUSTOMER, 100,
       100, 130, 139, 2},
      {"rude close to one who does not mind", MSG_RUDE_CUSTOMER, "DEAF",
       CUSTOMER, 100, 100, 100, 100, 3},
      {"a rude one annoying itself", MSG_RUDE_CUSTOMER, "SELF_ANNOYED", ITSELF,
       0, 0, 100, 100, 2},
      {"a rude one gone before the hub ran", MSG_RUDE_CUSTOMER, "LISTENER",
       GONE, 100, 100, 100, 100, 3},
      {"a sender that is no customer", MSG_RUDE_CUSTOMER, "LISTENER",
       NOT_A_CUSTOMER, 0, 0, 100, 100, 3},
      {"on the ghost's node", MSG_GHOST_AT_COUNTER, "LISTENER", CUSTOMER, 0, 0,
       120, 20, 2},
      {"one place behind the ghost", MSG_GHOST_AT_COUNTER, "LISTENER", CUSTOMER,
       0, 0, 120, 60, 3},
      {"a ghost gone", MSG_GHOST_AT_COUNTER, "LISTENER", GONE, 0, 0, 120, 20,
       3},
      {"a hot woman", MSG_HOT_WOMAN_ENTERS, "LISTENER", CUSTOMER, 0, 0, 500,
       500, 4},
      {"a ghost enters", MSG_GHOST_ENTERS, "LISTENER", CUSTOMER, 0, 0, 500, 500,
       1},
      {"a bum enters", MSG_BUM_ENTERS, "LISTENER", CUSTOMER, 0, 0, 500, 500, 2},
      {"a bum leaves", MSG_BUM_LEAVES, "LISTENER", CUSTOMER, 0, 0, 500, 500, 4},
      {"a bum leaves one who does not mind", MSG_BUM_LEAVES, "DEAF", CUSTOMER,
       0, 0, 500, 500, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Customer &listener = *createCounterCustomer(c.listener);
    listener.state = CustomerState::Q_ORD_STND;
    listener.setX(c.listenerX);
    listener.setY(c.listenerY);
    // All rows expect their result from this start, so 2 means one step down and 4 one step up.
    listener.mood = 3;
    // Every sender stands on the queue's front node.
    RefPtr<Customer> sender(static_cast<Customer *>(
        ClassRegistry::instance().create("Customer", &DUMMY_NODE)));
    // Arriving comes before the coordinates, so that the row's own x and y are what the sender
    // ends up with.
    sender->walker.arrive(1);
    sender->setX(c.senderX);
    sender->setY(c.senderY);
    // Listens to no message; it serves purely as a sender of another type.
    Recorder stranger({});
    switch (c.sender) {
    case CUSTOMER:
    case GONE:
      postMessage(c.message, sender.get());
      break;
    case ITSELF:
      postMessage(c.message, &listener);
      break;
    case NOT_A_CUSTOMER:
      postMessage(c.message, &stranger);
      break;
    }
    // Dropped after the post and before the delivery. A queued message must not keep its sender
    // alive, and the listener must cope with finding nobody there.
    if (c.sender == GONE) {
      sender = nullptr;
    }
    deliver();
    EXPECT_EQ(listener.mood, c.mood);
  }
}

// The countdown restarts after the outburst, so the rude customer posts again and again while it
// is in the restaurant, even before it has come in.
TEST_F(CustomerMoodTest, ARudeCustomerActsUpEachJerkTime) {
  Recorder rudeness({MSG_RUDE_CUSTOMER});
  Customer &rude = *createCounterCustomer("RUDE");
  // It waits unseen at the door all the while.
  rude.enterDelay = 1000000;
  EXPECT_EQ(rude.jerkCountdown, JERK_TIME);
  // Stops with one frame's time still left, when nothing may have been posted yet.
  for (int32_t i = 0; i < JERK_TIME / FRAME_MS - 1; ++i) {
    frame();
  }
  EXPECT_TRUE(rudeness.heard.empty());
  frame();
  // Two frames are run so that both the one using up the time and the one after it are covered.
  frame();
  // Comparing the whole list checks the sender and also that the message went out exactly once.
  EXPECT_EQ(rudeness.heard, (std::vector<ControllerListener *>{&rude}));
  // The countdown has already been set back to its full time and lost one frame of it.
  EXPECT_EQ(rude.jerkCountdown, JERK_TIME - FRAME_MS);
}

TEST_F(CustomerMoodTest, StandingLooksFollowTheMood) {
  struct Case {
    int32_t mood;
    int32_t animation;
    bool steam;
    bool heart;
    Surface *glow;
  };
  // One customer goes through the rows in order, so their sequence matters: the row for mood 0
  // expects the look and heart left over from mood 5. Steam belongs to mood 1 alone and the heart
  // to 5, while the animation changes between 2 and 3 and between 3 and 4.
  const Case cases[] = {
      {1, Customer::ANGRY, true, false, picture("LISTENER_ANGRY_GLOW")},
      {2, Customer::ANGRY, false, false, picture("LISTENER_ANGRY_GLOW")},
      {3, Customer::NEUTRAL, false, false, picture("LISTENER_NEUTRAL_GLOW")},
      {4, Customer::HAPPY, false, false, picture("LISTENER_HAPPY_GLOW")},
      {5, Customer::HAPPY, false, true, picture("LISTENER_HAPPY_GLOW")},
      // Furious: the look stays as it was, the glow goes.
      {0, Customer::HAPPY, false, true, nullptr},
  };
  Customer &customer = *createCounterCustomer("LISTENER");
  // Counts as standing on the path graph; the seated tests set this to false.
  customer.walker.placed = true;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mood);
    customer.mood = c.mood;
    customer.refreshStandLook();
    customer.updateMoodLook();
    EXPECT_EQ(customer.getCurrentAnimation(), c.animation);
    EXPECT_EQ(customer.earSteamOn, c.steam);
    EXPECT_EQ(customer.heartOn, c.heart);
    EXPECT_EQ(customer.glow->getImage(), c.glow);
    // Steam and heart sprites are made when first needed, so they may still be null: the heart
    // does not exist before the row for mood 5.
    if (customer.earSteamLeft) {
      EXPECT_EQ(customer.earSteamLeft->isVisible(), c.steam);
      EXPECT_EQ(customer.earSteamRight->isVisible(), c.steam);
    }
    if (customer.heart) {
      EXPECT_EQ(customer.heart->isVisible(), c.heart);
    }
  }
  // Made once, under the customer, in their stacked frames.
  ASSERT_TRUE(customer.earSteamLeft && customer.heart);
  const Sprite &left = *customer.earSteamLeft;
  const Sprite &right = *customer.earSteamRight;
  const Sprite &heart = *customer.heart;
  EXPECT_EQ(left.getParent(), &customer);
  EXPECT_EQ(heart.getParent(), &customer);
  // The strip of 40 pixels is cut into 4 frames, which is why the height below is that of one
  // frame.
  EXPECT_EQ(left.getFrameCount(), 4);
  EXPECT_EQ(heart.getFrameCount(), 6);
  EXPECT_EQ(left.getHeight(), FRAME_HEIGHT);
  // The steam's place comes from the ear_steam attributes of LISTENER. PEOPLE gives no such
  // attribute for the heart.
  EXPECT_EQ(left.getX(), -11);
  EXPECT_EQ(right.getX(), 13);
  EXPECT_EQ(left.getY(), -70);
  EXPECT_EQ(heart.getX(), -3);
  EXPECT_EQ(heart.getY(), -84);
  // The steam puffs every 100 ms, the heart beats every 200 ms: each steps
  // in the frame after its time is up.
  customer.mood = 1;
  // Mood 1 shows the steam and hides the heart, yet the heart's frames keep stepping while hidden,
  // which the loop below relies on.
  customer.refreshStandLook();
  // Keeps the customer waiting at the door, so running frames does not move it or change its
  // state.
  customer.enterDelay = 1000000;
  int32_t elapsed = 0;
  int32_t steamStep = 0;
  int32_t heartStep = 0;
  // Ends at the first step of both animations; the limit of 1000 ms stops it if one of them never
  // steps.
  while ((steamStep == 0 || heartStep == 0) && elapsed < 1000) {
    frame();
    elapsed += FRAME_MS;
    if (steamStep == 0 && left.getCurrentFrame() == 1) {
      steamStep = elapsed;
    }
    if (heartStep == 0 && heart.getCurrentFrame() == 1) {
      heartStep = elapsed;
    }
  }
  EXPECT_EQ(steamStep, 100 + FRAME_MS);
  EXPECT_EQ(heartStep, 200 + FRAME_MS);
  // By the heart's first step 200 ms have passed, enough for two steam periods of 100 ms.
  EXPECT_EQ(right.getCurrentFrame(), 2);
}

TEST_F(CustomerMoodTest, AfterAMoveUpTheOldLookHoldsOneFrame) {
  Customer &customer = *createCounterCustomer("LISTENER");
  // Past its entry, so that a frame updates the customer fully instead of counting down the delay.
  customer.enterDelay = -1;
  customer.state = CustomerState::WT_PAY;
  // Large enough that patience cannot run out and touch the mood during the two frames.
  customer.patienceCountdown = 1000000;
  customer.setAnimation(Customer::FRONT, -1, false);
  customer.mood = 1;
  // Makes the next frame skip the look refresh. That frame clears the mark, so the one after it
  // picks ANGRY and the steam for mood 1.
  customer.movedUpMark = 1;
  frame();
  EXPECT_EQ(customer.getCurrentAnimation(), Customer::FRONT);
  EXPECT_FALSE(customer.earSteamOn);
  EXPECT_EQ(customer.movedUpMark, 0);
  frame();
  EXPECT_EQ(customer.getCurrentAnimation(), Customer::ANGRY);
  EXPECT_TRUE(customer.earSteamOn);
}

TEST_F(CustomerMoodTest, SeatedLooksFollowStateSideAndMood) {
  struct Case {
    const char *what;
    CustomerState state;
    bool ordered;
    int32_t mood;
    int32_t facing;
    int32_t animation;
    // What getRepeatsLeft gives right after the look is set: -1 for the ordered looks, 1 for
    // reading and eating, 0 while waiting for the group.
    int32_t repeats;
    bool steam;
    bool heart;
  };
  constexpr int32_t L = Chair::FACING_LEFT;
  constexpr int32_t R = Chair::FACING_RIGHT;
  // After ordering, the look follows the mood just as it does when standing. The menu look ignores
  // it: moods 1 and 5 differ in side alone. Eating knows a plain and an angry look but shows
  // neither steam nor heart, and waiting for the group borrows the eating look without repeats.
  const Case cases[] = {
      {"ordered, furious", CustomerState::SIT_ORD, true, 1, L,
       Customer::SIT_LEFT_ANGRY, -1, true, false},
      {"ordered, furious, right", CustomerState::SIT_ORD, true, 1, R,
       Customer::SIT_RIGHT_ANGRY, -1, true, false},
      {"ordered, angry", CustomerState::SIT_ORD, true, 2, L,
       Customer::SIT_LEFT_ANGRY, -1, false, false},
      {"ordered, neutral", CustomerState::SIT_ORD, true, 3, R,
       Customer::ORDER_RIGHT, -1, false, false},
      {"ordered, happy", CustomerState::SIT_ORD, true, 4, L,
       Customer::SIT_LEFT_HAPPY, -1, false, false},
      {"ordered, very happy", CustomerState::SIT_ORD, true, 5, R,
       Customer::SIT_RIGHT_HAPPY, -1, false, true},
      {"reading the menu", CustomerState::SIT_ORD, false, 1, L,
       Customer::READ_LEFT, 1, false, false},
      {"reading, right", CustomerState::SIT_ORD, false, 5, R,
       Customer::READ_RIGHT, 1, false, false},
      {"eating", CustomerState::SIT_EAT, true, 3, L, Customer::EAT_LEFT, 1,
       false, false},
      {"eating angrily", CustomerState::SIT_EAT, true, 2, R,
       Customer::EAT_RIGHT_ANGRY, 1, false, false},
      {"waiting for the group", CustomerState::WFG_TBL, false, 4, R,
       Customer::EAT_RIGHT, 0, false, false},
  };
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Chair> chair(new Chair(c.facing));
    chair->table = table.get();
    RefPtr<CustomerGroup> group = createGroup(1, "LISTENER");
    Customer &member = *group->members[0];
    member.chair = chair.get();
    // Seated customers are off the path graph.
    member.walker.placed = false;
    member.state = c.state;
    member.ordered = c.ordered;
    member.mood = c.mood;
    // A look from before: steam and heart on.
    member.setEarSteam(true, true);
    // Switching both on also creates their sprites, so the visibility checks below have something
    // to read in rows that end without steam or heart.
    member.setHeart(true);
    // No time passes, and the refresh is forced so that the eating rows do not wait for their
    // countdown.
    member.refreshSitLook(0, true);
    EXPECT_EQ(member.getCurrentAnimation(), c.animation);
    EXPECT_EQ(member.getRepeatsLeft(), c.repeats);
    EXPECT_EQ(member.earSteamOn, c.steam);
    EXPECT_EQ(member.heartOn, c.heart);
    EXPECT_EQ(member.earSteamLeft->isVisible(), c.steam);
    EXPECT_EQ(member.heart->isVisible(), c.heart);
    // Seated, heart and steam stand where the chair's side puts them.
    EXPECT_EQ(member.heart->getX(), -14);
    // The x values are the sit attributes of LISTENER for the chair's side: -21 and 3 facing left,
    // -5 and 19 facing right. The heart, by contrast, has the same x on both sides.
    if (c.steam) {
      EXPECT_EQ(member.earSteamLeft->getX(), c.facing == L ? -21 : -5);
      EXPECT_EQ(member.earSteamRight->getX(), c.facing == L ? 3 : 19);
      EXPECT_EQ(member.earSteamLeft->getY(), -60);
    }
  }
}

TEST_F(CustomerMoodTest, TheEatingLookChangesOnlyWhenItIsTime) {
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  RefPtr<CustomerGroup> group = createGroup(1, "LISTENER");
  Customer &member = *group->members[0];
  member.chair = chair.get();
  member.state = CustomerState::SIT_EAT;
  member.mood = 4;
  // The first look at the meal is taken at once, without being forced, and starts a hold of 3000
  // ms.
  member.refreshSitLook(0, false);
  EXPECT_EQ(member.getCurrentAnimation(), Customer::EAT_LEFT);
  EXPECT_EQ(member.eatLookCountdown, 3000);
  // The mood falls, but the meal's look holds until its time is up ...
  member.mood = 1;
  // One millisecond short of the hold, so the fall from 4 to 1 must not show yet.
  member.refreshSitLook(2999, false);
  EXPECT_EQ(member.getCurrentAnimation(), Customer::EAT_LEFT);
  EXPECT_EQ(member.eatLookCountdown, 1);
  // ... or a refresh forces it.
  member.refreshSitLook(0, true);
  EXPECT_EQ(member.getCurrentAnimation(), Customer::EAT_LEFT_ANGRY);
  EXPECT_EQ(member.eatLookCountdown, 3000);
  // Once the time is up, one draw in 40 picks the look again.
  member.mood = 4;
  // Skips the rest of the hold, leaving chance alone to decide when the look changes.
  member.eatLookCountdown = 0;
  int32_t draws = 0;
  // At one draw in 40 the change takes about 40 calls on average. The limit of 4000 is a hundred
  // times that and ends the loop if the look never changes.
  while (member.getCurrentAnimation() == Customer::EAT_LEFT_ANGRY &&
         draws < 4000) {
    member.refreshSitLook(10, false);
    ++draws;
  }
  EXPECT_EQ(member.getCurrentAnimation(), Customer::EAT_LEFT);
  EXPECT_GT(draws, 1);
  EXPECT_LT(draws, 4000);
}

TEST_F(CustomerMoodTest, WalkingLooksFollowTheFacingAndTheMood) {
  // A crossing at 2 with a node on each side.
  setLevelGraph(R"(<l><Node id="LEVEL"><Vector id="pathnodes">
    <Node number="1" x="100" y="50"/>
    <Node number="2" x="100" y="100"/>
    <Node number="3" x="50" y="100"/>
    <Node number="4" x="150" y="100"/>
    <Node number="5" x="100" y="150"/>
  </Vector><Vector id="paths">
    <Node node1="1" node2="2"/><Node node1="2" node2="3"/>
    <Node node1="2" node2="4"/><Node node1="2" node2="5"/>
  </Vector></Node></l>)");
  struct Case {
    int32_t target;
    int32_t mood;
    int32_t animation;
  };
  // y grows downwards, so node 1 above the crossing shows the back and node 5 below it the front.
  // Moods 3 to 5 share the plain looks, and 0 to 2 the angry ones.
  const Case cases[] = {
      {1, 3, Customer::BACK},        {3, 4, Customer::LEFT},
      {4, 5, Customer::RIGHT},       {5, 3, Customer::FRONT},
      {1, 2, Customer::BACK_ANGRY},  {3, 1, Customer::LEFT_ANGRY},
      {4, 0, Customer::RIGHT_ANGRY}, {5, 2, Customer::FRONT_ANGRY},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.target);
    Customer &customer = *createCounterCustomer("LISTENER");
    customer.walker.arrive(2);
    customer.mood = c.mood;
    // Both are switched on beforehand to show that walking clears them; this also creates the
    // heart sprite read below.
    customer.setEarSteam(true, false);
    customer.setHeart(true);
    customer.walker.goTo(c.target, 0, false, 100, 100);
    // Without a walk under way setWalkAnimation would choose the standing look and the row would
    // prove nothing.
    ASSERT_TRUE(customer.walker.walking);
    customer.setWalkAnimation();
    EXPECT_EQ(customer.getCurrentAnimation(), c.animation);
    EXPECT_FALSE(customer.earSteamOn);
    EXPECT_FALSE(customer.heartOn);
    EXPECT_FALSE(customer.heart->isVisible());
  }
  // Standing still: the neutral look on its first frame.
  Customer &standing = *createCounterCustomer("LISTENER");
  // Starts from another look, so that NEUTRAL can only come from the call below.
  standing.setAnimation(Customer::FRONT, -1, false);
  standing.setWalkAnimation();
  EXPECT_EQ(standing.getCurrentAnimation(), Customer::NEUTRAL);
  EXPECT_EQ(standing.getRepeatsLeft(), 0);
}

TEST_F(CustomerMoodTest, TheServeHighlightPulsesTheGlowUntilTheServeEnds) {
  Customer &customer = *createCounterCustomer("LISTENER");
  customer.enterDelay = 1000000;
  customer.mood = 4;
  // The glow takes the picture for the current mood, here 4, and gets a single pulse modifier at
  // full alpha.
  customer.setServeHighlight(true);
  EXPECT_TRUE(customer.serveHighlight);
  EXPECT_EQ(customer.glow->getImage(), picture("LISTENER_HAPPY_GLOW"));
  EXPECT_EQ(customer.glow->getAlpha(), 255);
  ASSERT_EQ(customer.glow->getModifiers().size(), 1u);
  EXPECT_TRUE(isKindOf(customer.glow->getModifiers()[0].get(),
                       &AlphaPulseModifier::typeRecord));
  // Between 255 and 200, 500 ms each way, for as long as it is on.
  int32_t lowest = 255;
  int32_t highest = 0;
  int32_t lowAt = 0;
  // 2000 ms hold two complete pulses of 500 ms down and 500 ms up, so both ends of the range are
  // reached.
  for (int32_t elapsed = FRAME_MS; elapsed <= 2000; elapsed += FRAME_MS) {
    frame();
    const int32_t alpha = customer.glow->getAlpha();
    // Being strict, the comparison keeps the time of the first low point and ignores the second
    // pulse.
    if (alpha < lowest) {
      lowest = alpha;
      lowAt = elapsed;
    }
    highest = std::max(highest, alpha);
  }
  EXPECT_EQ(lowest, 200);
  EXPECT_EQ(highest, 255);
  EXPECT_NEAR(lowAt, 500, 2 * FRAME_MS);
  // Still there after two pulses: the modifier does not finish by itself.
  ASSERT_EQ(customer.glow->getModifiers().size(), 1u);
  // Must remove the pulse as well as clear the alpha, since a modifier left running would light
  // the glow again in the next frame.
  customer.setServeHighlight(false);
  EXPECT_FALSE(customer.serveHighlight);
  EXPECT_EQ(customer.glow->getAlpha(), 0);
  EXPECT_TRUE(customer.glow->getModifiers().empty());
}

TEST_F(CustomerMoodTest, TheMoodIconFollowsTheCustomerOnTheScreen) {
  Customer &standing = *createCounterCustomer("LISTENER");
  standing.enterDelay = 1000000;
  standing.setX(300);
  standing.setY(400);
  frame();
  EXPECT_EQ(standing.moodIcon->getX(), 280);
  EXPECT_EQ(standing.moodIcon->getY(), 290);
  // The coordinates above are thus the icon's upper left corner and not its middle.
  EXPECT_EQ(standing.moodIcon->getAnchorKind(), Sprite::ANCHOR_TOP_LEFT);

  // Seated, it goes by the chair and table it sits at.
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  table->setX(200);
  table->setY(300);
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  GameNode::appendChild(GameFlow::instance()->layers[FLOOR_LAYER].get(),
                        table.get());
  GameNode::appendChild(table.get(), chair.get());
  chair->setX(10);
  chair->setY(-5);
  Customer &seated = *createCounterCustomer("LISTENER");
  seated.enterDelay = 1000000;
  // From here the customer's x and y count from the chair, whose own count from the table.
  GameNode::appendChild(chair.get(), &seated);
  seated.setX(3);
  seated.setY(4);
  seated.mood = 4;
  // No frame is run afterwards: changeMood itself places and shows the icon.
  seated.changeMood("DOWN_THREE");
  // The offsets add up along the parents: 200 + 10 + 3 is 213 and 300 - 5 + 4 is 299, before the
  // icon's own -20 and -110.
  EXPECT_EQ(seated.moodIcon->getX(), 213 - 20);
  EXPECT_EQ(seated.moodIcon->getY(), 299 - 110);
  EXPECT_TRUE(seated.moodIcon->isVisible());
}

TEST_F(CustomerMoodTest, LeavingAngryTidiesUpWhereTheCustomerGaveUp) {
  setLevelGraph(COUNTER_LEVEL);
  RestaurantState &restaurant = *RestaurantState::instance();
  restaurant.foodBags = new FoodBags;
  restaurant.foodBags->layout(1);
  Sprite &bag = *restaurant.foodBags->bagAt(0);
  // The bag's fades run for their time and a frame more.
  auto fadeFor = [&bag](int32_t milliseconds) {
    for (int32_t t = 0; t <= milliseconds; t += FRAME_MS) {
      GameNode::runModifiers(&bag, FRAME_MS);
    }
  };
  // The bag has to be fully visible first, or its fade-out at the end could not be told from never
  // having been shown.
  restaurant.foodBags->fadeIn(0);
  fadeFor(FoodBags::FADE_IN_MILLISECONDS);
  ASSERT_EQ(bag.getAlpha(), 255);

  Customer &customer = *createCounterCustomer("LISTENER");
  // The customer walks in and queues by itself, so that it gives up from a real place at the front
  // of the order queue.
  runUntil([&] {
    return customer.state == CustomerState::Q_ORD_STND &&
           OrderQueues::instance()->isAtFront(&customer);
  });
  // This reference outlives the customer's own, which makes it possible to see that the products
  // were emptied and not merely let go.
  RefPtr<CustomerOrder> order(new CustomerOrder);
  order->products = {"TEA", "CAKE"};
  customer.order = order;
  customer.ordered = true;
  customer.bubble->show(SpeechBubble::ORDER);
  customer.mood = 1;
  // 1 - 3 ends at 0, so the customer gives up while its order, its speech bubble and the bag are
  // all still in play.
  customer.changeMood("DOWN_THREE");

  EXPECT_EQ(customer.state, CustomerState::WLK_EXIT);
  EXPECT_FALSE(customer.ordered);
  EXPECT_EQ(customer.order, nullptr);
  EXPECT_TRUE(order->products.empty());
  EXPECT_EQ(customer.bubble->getMode(), SpeechBubble::HIDDEN);
  // Back on the graph where it stood, to walk out from there.
  EXPECT_TRUE(customer.walker.placed);
  // The place in the queue is turned back into a node of the graph; without a current node there
  // would be no start for the way out.
  EXPECT_EQ(customer.walker.currentNode->number, 3);
  fadeFor(FoodBags::FADE_OUT_MILLISECONDS);
  EXPECT_EQ(bag.getAlpha(), 0);
  // Walks the customer out to the end, until it is no longer in the list.
  runUntil([&] { return !listed(&customer); });

  // A head giving up over its meal frees its chair.
  RefPtr<Table> table(new Table("TWO_PERSON_TABLE", false));
  RefPtr<Chair> chair(new Chair(Chair::FACING_LEFT));
  chair->table = table.get();
  // Set by hand because the head is put on the chair directly and never walks to it.
  chair->occupied = true;
  RefPtr<CustomerGroup> group = createGroup(1, "LISTENER");
  Customer &head = *group->members[0];
  head.chair = chair.get();
  head.state = CustomerState::SIT_EAT;
  head.mood = 2;
  head.changeMood("DOWN_THREE");
  EXPECT_EQ(head.state, CustomerState::WLK_EXIT);
  EXPECT_FALSE(chair->occupied);
  // One from the counter queue and one from the table; both kinds of exit go into the same
  // counter.
  EXPECT_EQ(counters().customersLeft, 2);
}

} // namespace
