#include "game/restaurant/CustomerGroup.h"

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/platform/SoundSample.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"
#include "game/screens/LastContinuedHint.h"
#include "game/screens/TutorialHintDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/StaffStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int32_t FRAME_MS = 10;
constexpr int32_t ENOUGH_FRAMES = 3000;
constexpr uint32_t SEED = 11;
constexpr int32_t ENTER_INTERVAL = 550;
// The tutorial hint that a whole group served continues.
constexpr int32_t SERVING_HINT = 5;

constexpr const char *TWO = "TWO_PERSON_TABLE";
constexpr const char *FOUR = "FOUR_PERSON_TABLE";

constexpr const char *DESCRIPTIONS = R"(<d>
<Node id="people_descriptions">
  <Customer id="HEAD" walk_speed="500"/>
  <Customer id="SECOND" walk_speed="500"/>
  <Customer id="THIRD" walk_speed="500"/>
  <Customer id="FOURTH" walk_speed="500"/>
  <Customer id="FIFTH" walk_speed="500"/>
  <Customer id="DINER" walk_speed="500" thinking_time_min="300"
            thinking_time_max="300" eat_time_min="500" eat_time_max="500"
            patience_multiplier="1"/>
  <NoSuchClass id="NOBODY"/>
</Node>
<Node id="TWO_PERSON_TABLE"><Vector id="Chairs">
  <Node x="-40" y="-30" direction="LEFT"/>
  <Node x="20" y="-30" direction="RIGHT"/>
</Vector></Node>
<Node id="FOUR_PERSON_TABLE"><Vector id="Chairs">
  <Node x="-40" y="-30" direction="LEFT"/>
  <Node x="20" y="-30" direction="RIGHT"/>
  <Node x="-40" y="0" direction="LEFT"/>
  <Node x="20" y="0" direction="RIGHT"/>
</Vector></Node>
</d>)";

// Start 1, a corridor 2 with the exit 8 below it, a counter queue 7 (back)
// to 6 (front) above it, and the spots of three tables in a row: 3 by the
// table at (200, 200), 4 by (400, 200), 5 by (600, 200).
constexpr const char *LEVEL = R"(<l><Node id="LEVEL">
  <Vector id="pathnodes">
    <Node type="customer start" number="1" x="0" y="300"/>
    <Node number="2" x="100" y="300"/>
    <Node type="table spot" number="3" x="190" y="255"/>
    <Node type="table spot" number="4" x="390" y="255"/>
    <Node type="table spot" number="5" x="590" y="270"/>
    <Node type="order queue front" number="6" x="100" y="100"/>
    <Node type="order queue back" number="7" x="100" y="140"/>
    <Node type="customer exit" number="8" x="0" y="400"/>
  </Vector>
  <Vector id="paths">
    <Node node1="1" node2="2"/><Node node1="2" node2="3"/>
    <Node node1="3" node2="4"/><Node node1="4" node2="5"/>
    <Node node1="2" node2="7"/><Node node1="7" node2="6"/>
    <Node node1="2" node2="8"/>
  </Vector>
</Node></l>)";

constexpr int32_t TABLE_Y = 200;
constexpr int32_t TABLE_XS[] = {200, 400, 600};

// The game's objects with the layers hung as the game scene hangs them,
// a walk graph with room for three tables, and the three eating sounds.
class CustomerGroupTest : public StaffStage {
protected:
  void SetUp() override {
    StaffStage::SetUp();
    std::srand(SEED);
    for (size_t layer : {1, 2, 3, 0, 4, 5, 6}) {
      GameNode::appendChild(root.get(),
                            GameFlow::instance()->layers[layer].get());
    }
    GameNode::appendChild(root.get(), GameController::instance());
    ResourceManager::create();
    for (const char *name :
         {"SOUND_CUSTOMER_EATING_LOOP_0", "SOUND_CUSTOMER_EATING_LOOP_1",
          "SOUND_CUSTOMER_EATING_LOOP_2"}) {
      RefPtr<SoundSample> sample = sound.loadSample(std::string(name) + ".wav");
      gui_test::addReadyResource("SECTION_SOUND", name, sample.get());
      eatingSounds.push_back(sample);
    }
    sound.plays();
    ASSERT_TRUE(descriptionsDocument->loadText(DESCRIPTIONS));
    Properties &properties = *Properties::instance();
    for (const char *node : {"people_descriptions", TWO, FOUR}) {
      properties.setNode(node, &descriptionsDocument->findNode(node));
    }
    RefPtr<Document> level(new Document(""));
    ASSERT_TRUE(level->loadText(LEVEL));
    Node &levelNode = level->findNode("LEVEL");
    graph = new PathGraph(levelNode.findVector("pathnodes"),
                          levelNode.findVector("paths"), "LEVEL");
    RestaurantState::instance()->pathGraph = graph;
    OrderQueues::instance()->build(*graph);
  }

  void TearDown() override {
    people().customers.clear();
    people().groups.clear();
    GameNode::releaseChildren(root.get());
    StaffStage::TearDown();
    ResourceManager::shutdown();
  }

  CustomerManager &people() { return *CustomerManager::instance(); }

  // The i-th table of the row, as the assembly makes it.
  Table *table(const char *type, size_t place) {
    Table *made = Kitchen::instance()->createTable(type, false);
    made->setX(TABLE_XS[place]);
    made->setY(TABLE_Y);
    return made;
  }

  CustomerGroup *group(const std::vector<std::string> &names) {
    return people().addGroup(names, 1, 1);
  }

  // Another party's customer sits on the chair; it does nothing else.
  void occupy(Chair *chair) {
    RefPtr<CustomerGroup> other(new CustomerGroup);
    Customer *sitter = people().addCustomer("HEAD", true);
    sitter->group = other.get();
    sitter->inGroup = true;
    sitter->enterDelay = 1000000000;
    sitter->walker.placed = false;
    sitter->chair = chair;
    chair->occupied = true;
    other->members.emplace_back(sitter);
    people().groups.push_back(other);
  }

  // Everybody goes, retired first so that nobody left on the floor reaches
  // for a group that has gone, and every layer is emptied.
  void resetRestaurant() {
    people().clear();
    Kitchen::instance()->tables.clear();
    for (RefPtr<GameNode> &layer : GameFlow::instance()->layers) {
      for (GameNode *node = layer->getFirstChild(); node != nullptr;
           node = node->getNextSibling()) {
        node->setRemoveRequested(true);
      }
    }
    remover.update(0);
  }

  void tutorialFirstDay() {
    GameFlow::instance()->mode = GameMode::Tutorial;
    LevelDescription::instance()->currentDay = 1;
  }

  void frame() {
    updater.update(FRAME_MS);
    remover.update(FRAME_MS);
    elapsed += FRAME_MS;
  }

  // Frames until the condition holds; false when it never did.
  bool runUntil(const std::function<bool()> &done) {
    for (int32_t i = 0; i < ENOUGH_FRAMES; ++i) {
      frame();
      if (done()) {
        return true;
      }
    }
    return false;
  }

  bool listed(const CustomerGroup *wanted) {
    return std::any_of(
        people().groups.begin(), people().groups.end(),
        [wanted](const RefPtr<CustomerGroup> &g) { return g.get() == wanted; });
  }

  static std::vector<std::string> typesOf(const CustomerGroup &made) {
    std::vector<std::string> types;
    for (const RefPtr<Customer> &member : made.members) {
      types.push_back(member->typeName);
    }
    return types;
  }

  gui_test::SoundScope sound;
  std::vector<RefPtr<SoundSample>> eatingSounds;
  RefPtr<Document> descriptionsDocument{new Document("")};
  RefPtr<PathGraph> graph;
  RefPtr<GameNode> root{new GameNode};
  ModifierUpdater updater{root.get()};
  NodeRemover remover{root.get()};
  int32_t elapsed = 0;
};

TEST_F(CustomerGroupTest, AGroupIsCutToTheLargestTableAndEntersStaggered) {
  table(TWO, 0);
  table(FOUR, 2);
  CustomerGroup *made =
      people().addGroup({"HEAD", "SECOND", "THIRD", "FOURTH", "FIFTH"}, 2, 3);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(typesOf(*made),
            (std::vector<std::string>{"HEAD", "SECOND", "THIRD", "FOURTH"}));
  for (size_t i = 0; i < made->members.size(); ++i) {
    EXPECT_EQ(made->members[i]->enterDelay,
              ENTER_INTERVAL * static_cast<int32_t>(i));
    EXPECT_EQ(made->members[i]->group, made);
    EXPECT_TRUE(made->members[i]->inGroup);
  }
  EXPECT_TRUE(people().customers.empty());
  ASSERT_EQ(people().groups.size(), 1u);
  EXPECT_EQ(made->itemsMin, 2);
  EXPECT_EQ(made->itemsMax, 3);
  EXPECT_EQ(made->thinkTime, CustomerGroup::NO_THINK_TIME);
  EXPECT_EQ(made->order, nullptr);
  EXPECT_TRUE(made->bubble->shrinking);
  EXPECT_EQ(made->bubble->getParent(), nullptr);
  // Chosen, not played yet.
  EXPECT_NE(
      std::find(eatingSounds.begin(), eatingSounds.end(), made->eatingSound),
      eatingSounds.end());
  EXPECT_EQ(made->eatingChannel, CustomerGroup::NO_CHANNEL);
  EXPECT_TRUE(sound.plays().empty());

  // The head finds the table at once; the others, sent before they have
  // entered, walk off in the frame they appear, 550 ms apart.
  std::vector<int32_t> entered(made->members.size(), -1);
  ASSERT_TRUE(runUntil([&] {
    for (size_t i = 0; i < made->members.size(); ++i) {
      Customer &member = *made->members[i];
      if (entered[i] < 0 && member.isVisible()) {
        entered[i] = elapsed;
        EXPECT_EQ(member.state,
                  i == 0 ? CustomerState::GH_LF_TBL : CustomerState::WLK_TBL)
            << i;
        EXPECT_EQ(member.walker.walking, i > 0) << i;
      }
    }
    return entered.back() >= 0;
  }));
  for (size_t i = 1; i < entered.size(); ++i) {
    EXPECT_EQ(entered[i] - entered[0], ENTER_INTERVAL * static_cast<int32_t>(i))
        << i;
  }
}

TEST_F(CustomerGroupTest, NoGroupIsMadeWithoutMembers) {
  struct Case {
    const char *what;
    std::vector<std::string> names;
    bool withTable;
    std::vector<std::string> members;
  };
  const Case cases[] = {
      {"no names", {}, true, {}},
      {"no table to cut to", {"HEAD", "SECOND"}, false, {}},
      {"no name makes a customer", {"NOBODY", "NOBODY"}, true, {}},
      {"a name that makes nobody is skipped",
       {"HEAD", "NOBODY", "SECOND"},
       true,
       {"HEAD", "SECOND"}},
  };
  testing::internal::CaptureStderr();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    resetRestaurant();
    if (c.withTable) {
      table(FOUR, 0);
    }
    CustomerGroup *made = group(c.names);
    if (c.members.empty()) {
      // Never listed: the day could not end while it waited for it to go.
      EXPECT_EQ(made, nullptr);
      EXPECT_TRUE(people().groups.empty());
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typesOf(*made), c.members);
    EXPECT_EQ(made->members[1]->enterDelay, ENTER_INTERVAL);
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(CustomerGroupTest, EveryEatingSoundIsChosen) {
  table(TWO, 0);
  std::set<SoundSample *> chosen;
  for (int32_t i = 0; i < 30; ++i) {
    chosen.insert(group({"HEAD"})->eatingSound.get());
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(CustomerGroupTest, EachGroupGetsTheChairsInItsOwnRandomOrder) {
  Table *four = table(FOUR, 2);
  const std::set<Chair *> allChairs{four->getChair(0), four->getChair(1),
                                    four->getChair(2), four->getChair(3)};
  auto seatOnce = [&] {
    CustomerGroup *made = group({"HEAD", "SECOND", "THIRD", "FOURTH"});
    made->seatAtTable(four);
    std::vector<Chair *> chairs;
    for (const RefPtr<Customer> &member : made->members) {
      chairs.push_back(member->chair);
      // Not entered yet: each walks once it has.
      EXPECT_TRUE(member->tableWalkRequested);
    }
    return chairs;
  };
  std::srand(SEED);
  std::set<std::vector<Chair *>> orders;
  std::set<Chair *> headChairs;
  std::vector<Chair *> first;
  for (int32_t i = 0; i < 40; ++i) {
    std::vector<Chair *> chairs = seatOnce();
    EXPECT_EQ(std::set<Chair *>(chairs.begin(), chairs.end()), allChairs);
    orders.insert(chairs);
    headChairs.insert(chairs[0]);
    if (i == 0) {
      first = chairs;
    }
  }
  EXPECT_GT(orders.size(), 10u);
  EXPECT_EQ(headChairs, allChairs);
  // The runtime generator decides: a seeded day seats alike.
  std::srand(SEED);
  EXPECT_EQ(seatOnce(), first);

  // A table too small for the group, or none, sends it away.
  Table *two = table(TWO, 0);
  for (Table *tooSmall : {two, static_cast<Table *>(nullptr)}) {
    CustomerGroup *three = group({"HEAD", "SECOND", "THIRD"});
    three->seatAtTable(tooSmall);
    for (const RefPtr<Customer> &member : three->members) {
      EXPECT_EQ(member->state, CustomerState::WLK_EXIT);
      EXPECT_EQ(member->chair, nullptr);
    }
  }
}

TEST_F(CustomerGroupTest, AllSitThenAllThink) {
  struct Case {
    const char *what;
    std::vector<std::string> names;
  };
  const Case cases[] = {{"one member", {"HEAD"}},
                        {"three members", {"HEAD", "SECOND", "THIRD"}}};
  tutorialFirstDay();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    resetRestaurant();
    Table *four = table(FOUR, 2);
    CustomerGroup *made = group(c.names);
    ASSERT_NE(made, nullptr);
    size_t seatedBefore = 0;
    ASSERT_TRUE(runUntil([&] {
      size_t seated = 0;
      size_t thinking = 0;
      for (const RefPtr<Customer> &member : made->members) {
        seated += member->isSeatedGroupMember() ? 1 : 0;
        thinking += member->state == CustomerState::SIT_ORD ? 1 : 0;
      }
      // Nobody thinks before the last one sits; then all do at once.
      EXPECT_EQ(thinking, seated == made->members.size() ? seated : 0);
      EXPECT_LE(seated, seatedBefore + 1) << "one sits at a time here";
      seatedBefore = seated;
      return thinking == made->members.size();
    }));
    for (const RefPtr<Customer> &member : made->members) {
      EXPECT_EQ(member->chair->table, four);
      EXPECT_TRUE(member->chair->occupied);
      EXPECT_EQ(member->getParent(), member->chair);
    }
  }
}

TEST_F(CustomerGroupTest, OneOrderAndOneBubbleForTheTable) {
  Table *two = table(TWO, 0);
  CustomerGroup *made = people().addGroup({"HEAD", "SECOND"}, 2, 2);
  for (size_t i = 0; i < 2; ++i) {
    made->members[i]->chair = two->getChair(static_cast<int32_t>(i));
    made->members[i]->wishList = {{"TEA", 1}};
  }
  GameNode *anchor = two->getBubbleAnchor();
  RefPtr<GameNode> stray(new GameNode);
  GameNode::appendChild(anchor, stray.get());

  // The second member may order first: the order is the group's.
  CustomerOrder *order = made->getOrder(made->members[1].get());
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order, made->order.get());
  EXPECT_EQ(order->products, (std::vector<std::string>{"TEA", "TEA"}));
  SpeechBubble &bubble = *made->bubble;
  EXPECT_EQ(bubble.getMode(), SpeechBubble::ORDER);
  EXPECT_EQ(bubble.getItems().size(), 2u);
  EXPECT_EQ(anchor->getFirstChild(), nullptr);
  EXPECT_EQ(stray->getParent(), nullptr);
  EXPECT_EQ(bubble.getParent(), two);
  EXPECT_EQ(anchor->getNextSibling(), &bubble);
  EXPECT_FALSE(bubble.isRemoveRequested());
  EXPECT_EQ(bubble.getX(), 0);
  EXPECT_EQ(bubble.getY(), -73);

  // The next member to order gets the same order; nothing is laid out or
  // placed again.
  bubble.setPosition(5, 6);
  EXPECT_EQ(made->getOrder(made->members[0].get()), order);
  EXPECT_EQ(bubble.getItems().size(), 2u);
  EXPECT_EQ(bubble.getX(), 5);
  EXPECT_EQ(bubble.getY(), 6);
}

TEST_F(CustomerGroupTest, TheMealWaitsForTheLastServedAndLoopsItsSound) {
  tutorialFirstDay();
  Table *four = table(FOUR, 2);
  CustomerGroup *made = group({"HEAD", "SECOND", "THIRD"});
  for (size_t i = 0; i < 3; ++i) {
    made->members[i]->chair = four->getChair(static_cast<int32_t>(i));
    made->members[i]->state = CustomerState::WFG_TBL;
  }
  // The tutorial's hint on serving waits for the whole group to be served.
  RefPtr<TutorialHintDialog> servingHint(new TutorialHintDialog(nullptr));
  servingHint->hintId = SERVING_HINT;
  GameFlow::instance()->tutorialHintDialog = servingHint.get();
  lastContinuedHint = -1;
  for (size_t served = 0; served < 3; ++served) {
    made->members[served]->served = true;
    made->startEating();
    const bool all = served == 2;
    for (const RefPtr<Customer> &member : made->members) {
      EXPECT_EQ(member->state,
                all ? CustomerState::SIT_EAT : CustomerState::WFG_TBL);
      EXPECT_EQ(member->chair->plateState,
                all ? Chair::FULL_PLATE : Chair::NO_PLATE);
    }
    EXPECT_EQ(lastContinuedHint, all ? SERVING_HINT : -1);
  }
  // The group's sample, looped, on the channel the group keeps.
  const std::vector<std::string> calls = sound.library.takeLog();
  const std::string sample = made->eatingSound->fileName;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rfind("Sample_SetMode ", 0), 0u);
  EXPECT_NE(calls[0].find(" 0x2"), std::string::npos);
  EXPECT_EQ(calls[1].rfind("PlaySound ", 0), 0u);
  const int32_t channel = made->eatingChannel;
  EXPECT_NE(channel, CustomerGroup::NO_CHANNEL);

  // Leaving stops it.
  made->leave(false);
  EXPECT_EQ(sound.library.takeLog(),
            (std::vector<std::string>{"StopSound " + std::to_string(channel)}));
  EXPECT_EQ(made->eatingChannel, CustomerGroup::NO_CHANNEL);

  // So does a group that goes while it eats, and a second start of the same
  // meal stops the first loop.
  RefPtr<CustomerGroup> eating(new CustomerGroup);
  eating->eatingSound = eatingSounds[0];
  eating->startEating();
  const int32_t firstLoop = eating->eatingChannel;
  sound.library.takeLog();
  eating->startEating();
  EXPECT_EQ(sound.library.takeLog()[0],
            "StopSound " + std::to_string(firstLoop));
  const int32_t secondLoop = eating->eatingChannel;
  eating = nullptr;
  EXPECT_EQ(
      sound.library.takeLog(),
      (std::vector<std::string>{"StopSound " + std::to_string(secondLoop)}));

  // Silent without sound or without the sample.
  RefPtr<CustomerGroup> silent(new CustomerGroup);
  silent->startEating();
  EXPECT_EQ(silent->eatingChannel, CustomerGroup::NO_CHANNEL);
  silent->eatingSound = eatingSounds[1];
  soundAvailable = false;
  silent->startEating();
  soundAvailable = true;
  EXPECT_EQ(silent->eatingChannel, CustomerGroup::NO_CHANNEL);
  EXPECT_TRUE(sound.library.takeLog().empty());
}

TEST_F(CustomerGroupTest, RemovingTheLastMemberTakesTheGroupAway) {
  tutorialFirstDay();
  table(TWO, 0);
  CustomerGroup *made = group({"HEAD", "SECOND"});
  RefPtr<SpeechBubble> bubble = made->bubble;
  RefPtr<Customer> head = made->members[0];
  RefPtr<Customer> second = made->members[1];
  RefPtr<Customer> stranger(people().addCustomer("HEAD", false));

  made->removeMember(stranger.get());
  EXPECT_EQ(made->members.size(), 2u);
  made->removeMember(second.get());
  EXPECT_EQ(made->members.size(), 1u);
  EXPECT_TRUE(second->isRemoveRequested());
  EXPECT_TRUE(second->moodIcon->isRemoveRequested());
  EXPECT_TRUE(listed(made));
  EXPECT_FALSE(bubble->isRemoveRequested());

  made->removeMember(head.get());
  EXPECT_TRUE(people().groups.empty());
  // Released: its bubble went with it.
  EXPECT_TRUE(bubble->isRemoveRequested());
}

// How a group fares at the table its head chose first.
enum class Arrival {
  TAKEN_THEN_FREE,
  BOTH_TAKEN_ON_ARRIVAL,
  NO_FREE_TABLE_LEFT,
  DIRTY,
};

TEST_F(CustomerGroupTest, TakenOrDirtyTables) {
  struct Case {
    const char *what;
    Arrival arrival;
    bool seated;
    bool atOnce;
  };
  const Case cases[] = {
      {"taken, the second table is free", Arrival::TAKEN_THEN_FREE, true,
       false},
      {"the second table is taken on arrival too",
       Arrival::BOTH_TAKEN_ON_ARRIVAL, false, true},
      {"no free table on the second search", Arrival::NO_FREE_TABLE_LEFT, false,
       false},
      {"a dirty table", Arrival::DIRTY, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    resetRestaurant();
    Table *first = table(TWO, 0);
    Table *second = c.arrival == Arrival::DIRTY ? nullptr : table(TWO, 1);
    if (c.arrival == Arrival::DIRTY) {
      first->getChair(1)->plateState = Chair::EMPTY_PLATE;
    }
    CustomerGroup *made = group({"HEAD", "SECOND", "THIRD"});
    // Only two chairs: a group of two.
    ASSERT_EQ(made->members.size(), 2u);
    Customer &head = *made->members[0];
    ASSERT_TRUE(runUntil([&] { return head.state == CustomerState::WLK_TBL; }));
    ASSERT_EQ(head.chair->table, first);
    if (c.arrival != Arrival::DIRTY) {
      // Another party sits down while the head walks.
      occupy(first->getChair(0));
    }
    if (c.arrival == Arrival::NO_FREE_TABLE_LEFT) {
      occupy(second->getChair(0));
    }
    if (c.arrival == Arrival::TAKEN_THEN_FREE ||
        c.arrival == Arrival::BOTH_TAKEN_ON_ARRIVAL) {
      ASSERT_TRUE(
          runUntil([&] { return head.state != CustomerState::WLK_TBL; }));
      EXPECT_EQ(head.state, CustomerState::GH_LF_TBL);
      EXPECT_TRUE(head.tableRetried);
      frame();
      EXPECT_EQ(head.state, CustomerState::WLK_TBL);
      EXPECT_EQ(head.chair->table, second);
      EXPECT_EQ(made->members[1]->chair->table, second);
      if (c.arrival == Arrival::BOTH_TAKEN_ON_ARRIVAL) {
        occupy(second->getChair(1));
      }
    }
    if (c.seated) {
      ASSERT_TRUE(runUntil(
          [&] { return made->members[1]->state == CustomerState::SIT_ORD; }));
      EXPECT_EQ(head.state, CustomerState::SIT_ORD);
      continue;
    }
    ASSERT_TRUE(
        runUntil([&] { return head.state == CustomerState::WLK_EXIT; }));
    EXPECT_EQ(made->members[1]->state, CustomerState::WLK_EXIT);
    // Whether the member ran before the head in that frame or after it.
    if (c.atOnce) {
      EXPECT_LE(made->members[1]->exitWait, 0);
    } else {
      EXPECT_GE(made->members[1]->exitWait, ENTER_INTERVAL - FRAME_MS);
      EXPECT_LE(made->members[1]->exitWait, ENTER_INTERVAL);
    }
    // Everybody goes. The head waits until all have faded out (a member
    // whose fade ended after its own update this frame goes in the next);
    // the group goes with the last one removed.
    RefPtr<SpeechBubble> bubble = made->bubble;
    std::vector<RefPtr<Customer>> members(made->members.begin(),
                                          made->members.end());
    auto allRemoved = [&] {
      return std::all_of(
          members.begin(), members.end(),
          [](const RefPtr<Customer> &member) { return member->removed; });
    };
    bool headRemoved = false;
    ASSERT_TRUE(runUntil([&] {
      if (!headRemoved && members[0]->removed) {
        headRemoved = true;
        for (const RefPtr<Customer> &member : members) {
          EXPECT_EQ(member->getAlpha(), 0);
        }
      }
      EXPECT_EQ(listed(made), !allRemoved());
      return allRemoved();
    }));
    EXPECT_TRUE(bubble->isRemoveRequested());
  }
}

TEST_F(CustomerGroupTest, LeavingMembersFollowTheHead550MsApart) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "at once" : "one after another");
    // Entered and standing at the start, waiting for the head.
    RefPtr<CustomerGroup> made(new CustomerGroup);
    for (int32_t i = 0; i < 3; ++i) {
      Customer *member = people().addCustomer("HEAD", true);
      member->group = made.get();
      member->inGroup = true;
      member->enterDelay = -1;
      member->setVisible(true);
      member->state = CustomerState::GM_WFGH;
      made->members.emplace_back(member);
    }
    people().groups.push_back(made);
    made->leave(immediate);
    const int32_t left = elapsed;
    std::vector<int32_t> started(3, -1);
    ASSERT_TRUE(runUntil([&] {
      for (size_t i = 0; i < 3; ++i) {
        if (started[i] < 0 && made->members[i]->walker.walking) {
          started[i] = elapsed - left;
        }
      }
      return started[2] >= 0;
    }));
    for (size_t i = 0; i < 3; ++i) {
      // A wait takes at least the frame that counts it down; the walk
      // starts in the next one.
      const int32_t wait =
          immediate ? 0 : ENTER_INTERVAL * static_cast<int32_t>(i);
      EXPECT_EQ(started[i], std::max(wait, FRAME_MS) + FRAME_MS) << i;
    }
    resetRestaurant();
  }
}

TEST_F(CustomerGroupTest, TheLooksFollowTheHeadsMood) {
  Table *two = table(TWO, 0);
  CustomerGroup *made = group({"HEAD", "SECOND"});
  Customer &head = *made->members[0];
  Customer &seated = *made->members[1];
  // The head stands on the graph; the other sits at the table, ordered.
  seated.chair = two->getChair(0);
  seated.walker.placed = false;
  seated.state = CustomerState::SIT_ORD;
  seated.ordered = true;
  struct Case {
    int32_t mood;
    int32_t standing;
    int32_t sitting;
    bool steam;
    bool heart;
  };
  const Case cases[] = {
      {1, Customer::ANGRY, Customer::SIT_LEFT_ANGRY, true, false},
      {5, Customer::HAPPY, Customer::SIT_LEFT_HAPPY, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mood);
    head.mood = c.mood;
    made->refreshLooks();
    EXPECT_EQ(head.getCurrentAnimation(), c.standing);
    EXPECT_EQ(seated.getCurrentAnimation(), c.sitting);
    for (Customer *member : {&head, &seated}) {
      EXPECT_EQ(member->earSteamOn, c.steam);
      EXPECT_EQ(member->heartOn, c.heart);
    }
  }
}

// A group of two through its whole visit: it sits, thinks, orders once,
// is served, eats to its loop, pays through its head after a full queue
// sent the head back once, and leaves.
TEST_F(CustomerGroupTest, AWholeVisitWithTheQueueFullOnce) {
  Properties::instance()->setInteger("DEFAULT_START_MOOD", 4);
  LevelDescription::instance()->parameters["CUSTOMER_GET_ANGRY_WAITING_TIME"] =
      100000.0;
  table(TWO, 0);
  CustomerGroup *made = people().addGroup({"DINER", "DINER"}, 1, 1);
  ASSERT_NE(made, nullptr);
  std::vector<RefPtr<Customer>> members(made->members.begin(),
                                        made->members.end());
  Customer &head = *members[0];
  for (const RefPtr<Customer> &member : members) {
    member->wishList = {{"TEA", 1}};
  }
  ASSERT_TRUE(runUntil([&] {
    return std::all_of(
        members.begin(), members.end(),
        [](const RefPtr<Customer> &member) { return member->ordered; });
  }));
  // One order for the table, shown once over it.
  ASSERT_NE(made->order, nullptr);
  EXPECT_EQ(made->order->products, (std::vector<std::string>{"TEA"}));
  for (const RefPtr<Customer> &member : members) {
    EXPECT_EQ(member->order, made->order);
  }
  EXPECT_EQ(made->bubble->getParent(), head.chair->table);
  sound.library.takeLog();

  // The worker hands the tea over; the meal starts with its loop.
  made->order->serveProduct("TEA");
  ASSERT_TRUE(runUntil([&] { return head.state == CustomerState::SIT_EAT; }));
  EXPECT_EQ(members[1]->state, CustomerState::SIT_EAT);
  const int32_t loop = made->eatingChannel;
  ASSERT_NE(loop, CustomerGroup::NO_CHANNEL);

  // The queue fills while the meal ends: the head waits at the table.
  OrderQueues::OrderQueue &queue = OrderQueues::instance()->queues[0];
  ASSERT_EQ(queue.size(), 2u);
  RefPtr<Customer> blockers[] = {new Customer(&DUMMY_NODE),
                                 new Customer(&DUMMY_NODE)};
  queue[0].customer = blockers[0].get();
  queue[1].customer = blockers[1].get();
  for (int32_t i = 0; i < 100; ++i) {
    frame();
  }
  EXPECT_LE(head.eatCountdown, 0);
  EXPECT_EQ(head.state, CustomerState::SIT_EAT);

  // A place frees: the head stops the loop, stands up and walks to it,
  // but the place is taken again before it arrives.
  queue[1].customer = nullptr;
  sound.library.takeLog();
  ASSERT_TRUE(runUntil([&] { return head.state == CustomerState::WLK_ORD_Q; }));
  const std::vector<std::string> calls = sound.library.takeLog();
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "StopSound " + std::to_string(loop)),
            calls.end());
  EXPECT_EQ(made->eatingChannel, CustomerGroup::NO_CHANNEL);
  EXPECT_EQ(members[1]->state, CustomerState::WFG_TBL);
  queue[1].customer = blockers[1].get();
  ASSERT_TRUE(runUntil(
      [&] { return head.state == CustomerState::WLK_BK2_TBL_Q_FULL; }));
  ASSERT_TRUE(runUntil([&] { return head.state == CustomerState::SIT_EAT; }));
  EXPECT_TRUE(head.isSeatedGroupMember());

  // Free again: it finishes once more and queues up to pay.
  queue[1].customer = nullptr;
  ASSERT_TRUE(
      runUntil([&] { return head.state == CustomerState::Q_ORD_STND; }));
  queue[0].customer = nullptr;
  ASSERT_TRUE(runUntil([&] { return head.state == CustomerState::WT_PAY; }));
  OrderQueues::instance()->collectPayments();
  EXPECT_EQ(RestaurantState::instance()->counters.customersServed, 1);
  EXPECT_EQ(head.state, CustomerState::WLK_EXIT);
  EXPECT_EQ(members[1]->state, CustomerState::WLK_EXIT);

  // Out one after the other; the group goes with its last member.
  ASSERT_TRUE(runUntil([&] { return !listed(made); }));
  for (const RefPtr<Customer> &member : members) {
    EXPECT_TRUE(member->removed);
    EXPECT_EQ(member->getParent(), nullptr);
  }
}

} // namespace
