/*
 * Tests a restaurant table through its public behaviour: what a click does, when it glows, how its
 * chairs are loaded, which customers it finds and where it draws. The fixture describes table
 * types as XML set in Properties, gives each picture one flat colour and builds tables under a
 * scene root. Tests put plates on chairs or seat a group, then click, post messages or run frames.
 * Results are read from the task manager's lists, the recorded messages and sounds, and the drawn
 * pixels. The hub and the managers are shared by a test's tables, so looped click cases reset them
 * after each round.
 */
#include "game/restaurant/Table.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CleanTableTask.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/ServeTask.h"
#include "game/restaurant/WorkerTaskManager.h"
#include "tests/day/EffectStage.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/restaurant/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using gui_test::filledSurface;
using gui_test::pixelAt;

constexpr const char *TWO = "TWO_PERSON_TABLE";
constexpr const char *FOUR = "FOUR_PERSON_TABLE";
constexpr const char *SIX = "SIX_PERSON_TABLE";
constexpr const char *PICTURES = "SECTION_LUNCHROOMDEFAULT";
// The click sample is the first one loaded.
constexpr const char *CLICK_SAMPLE = "sample1";

constexpr int32_t TABLE_X = 100;
constexpr int32_t TABLE_Y = 150;
// The picture reaches this far below the foot point, so at y 150 its 100 rows run from 89 to 188.
constexpr int32_t FOOT_OFFSET = 39;
constexpr int32_t TABLE_W = 60;
constexpr int32_t TABLE_H = 100;
constexpr int32_t MARK_X = 5;
constexpr int32_t MARK_Y = -70;
constexpr int32_t LEFT_SIT_X = -7;
constexpr int32_t LEFT_SIT_Y = -60;
constexpr int32_t RIGHT_SIT_X = 9;
constexpr int32_t RIGHT_SIT_Y = -58;

// Over the table's picture and not on its lowest 20 pixels.
constexpr int32_t HOVER_Y = TABLE_Y - 30;
// Divides 255 evenly, so a glow moving by one per millisecond takes exactly 51 frames.
constexpr int32_t FRAME_MS = 5;

constexpr uint32_t TABLE_PIXEL = 0xFF204060;
constexpr uint32_t DRESSING_PIXEL = 0xFF00C000;
constexpr uint32_t FLOWERS_PIXEL = 0xFFC000C0;
constexpr uint32_t FULL_PIXEL = 0xFFF00000;
constexpr uint32_t EMPTY_PIXEL = 0xFF0000F0;

// Two chairs for every type unless the test gives its own list.
const char *const TWO_CHAIRS = R"(<Vector id="Chairs">
    <Node x="-40" y="-30" direction="LEFT"/>
    <Node x="20" y="-30" direction="RIGHT"/></Vector>)";

class SeatedCustomer : public Customer {
public:
  SeatedCustomer() : Customer(&DUMMY_NODE) {}
  bool giveTreat() override {
    ++treatsOffered;
    return acceptsTreat;
  }
  void changeMood(const std::string &event) override {
    moodEvents.push_back(event);
  }
  bool acceptsTreat = false;
  int32_t treatsOffered = 0;
  std::vector<std::string> moodEvents;
};

// Keeps the treat messages handed out, in order.
using TreatRecorder = MessageRecorder<MSG_TREAT_GIVEN, MSG_TREAT_MISSED_OBJECT>;

// A table's world: the hub, the customer and task managers, the pictures
// and the click sound, and a scene root walked frame by frame.
class TableTest : public ::testing::Test {
protected:
  void SetUp() override {
    stage.resources.add("SECTION_SOUND", "SOUND_MOUSECLICK",
                        sound.loadSample("click.wav").get());
    addPicture(TWO, TABLE_W, TABLE_H, TABLE_PIXEL);
    addPicture(FOUR, TABLE_W, TABLE_H, TABLE_PIXEL);
    addPicture("TABLE_DRESSING_2", 16, 8, DRESSING_PIXEL);
    addPicture("TABLE_DRESSING_4", 16, 8, DRESSING_PIXEL);
    addPicture("TABLE_DRESSING_FLOWERS", 4, 4, FLOWERS_PIXEL);
    addPicture("PLATE_FULL_PERSON_TO_RIGHT", 6, 6, FULL_PIXEL);
    addPicture("PLATE_EMPTY_PERSON_TO_LEFT", 6, 6, EMPTY_PIXEL);
    Properties *properties = Properties::instance();
    properties->setInteger("table_exclamation_offset_x", MARK_X);
    properties->setInteger("table_exclamation_offset_y", MARK_Y);
    properties->setInteger("chair_sit_point_leftx", LEFT_SIT_X);
    properties->setInteger("chair_sit_point_lefty", LEFT_SIT_Y);
    properties->setInteger("chair_sit_point_rightx", RIGHT_SIT_X);
    properties->setInteger("chair_sit_point_righty", RIGHT_SIT_Y);
    describe(TWO, TWO_CHAIRS);
    describe(FOUR, TWO_CHAIRS);
    GameController::create();
    CustomerManager::create();
    WorkerTaskManager::create();
    recorder = std::make_unique<TreatRecorder>();
    // Reading the plays also empties the list, so this discards anything played during set-up.
    sound.plays();
  }
  void TearDown() override {
    GameNode::releaseChildren(stage.root.get());
    recorder.reset();
    WorkerTaskManager::releaseInstance();
    CustomerManager::releaseInstance();
    GameController::releaseInstance();
  }

  void addPicture(const std::string &name, int32_t w, int32_t h,
                  uint32_t pixel) {
    stage.resources.add(PICTURES, name, filledSurface(w, h, pixel).get());
  }
  void describe(const std::string &type, const std::string &chairs) {
    // Kept for the whole test because Properties is handed a pointer into the parsed document. A
    // second call for a type sets its property again, which affects tables made afterwards.
    descriptions.emplace_back("<d><Node id=\"" + type + "\">" + chairs +
                              "</Node></d>");
    Properties::instance()->setNode(type, &asNode(descriptions.back().node()));
  }

  // Built as the kitchen and the restaurant assembly build one.
  RefPtr<Table> makeTable(const std::string &type, bool mats = false,
                          int32_t x = TABLE_X) {
    RefPtr<Table> table(new Table(type, mats));
    // Reads the type's description, so describe() must have run for the type before this.
    table->loadChairs();
    GameNode::appendChild(stage.root.get(), table.get());
    table->setPositionAndDepth(x, TABLE_Y, FOOT_OFFSET);
    table->setAnimation(0, 0, false);
    return table;
  }

  // A group filling the table's chairs, first member the head.
  std::vector<RefPtr<SeatedCustomer>> seatGroup(Table &table, bool ordered) {
    RefPtr<CustomerGroup> group(new CustomerGroup);
    std::vector<RefPtr<SeatedCustomer>> seated;
    for (int32_t i = 0; i < table.getChairCount(); ++i) {
      RefPtr<SeatedCustomer> customer(new SeatedCustomer);
      customer->inGroup = true;
      customer->chair = table.getChair(i);
      customer->group = group.get();
      // The chair only learns that it is taken; who sits there is known from customer->chair and
      // the group list filled below.
      table.getChair(i)->occupied = true;
      if (ordered) {
        customer->order = order.get();
        customer->ordered = true;
      }
      group->members.push_back(customer.get());
      seated.push_back(customer);
    }
    CustomerManager::instance()->groups.push_back(group);
    return seated;
  }

  void post(int32_t id) {
    GameController::instance()->post(recorder.get(), id);
    // A zero-length update delivers the message at once without moving time on. The recorder keeps
    // only the given and missed messages, so the taken and released ones posted here do not show
    // up in treatMessages().
    GameController::instance()->update(0);
  }
  // The treat messages of the click, handed out by the hub.
  std::vector<int32_t> treatMessages() {
    GameController::instance()->update(0);
    std::vector<int32_t> ids = recorder->ids;
    recorder->ids.clear();
    return ids;
  }
  void pointAt(int32_t x, int32_t y) {
    // Only stores the position; the table notices it in its next frame, so callers run frames(1)
    // afterwards.
    GameController::instance()->pointerX = x;
    GameController::instance()->pointerY = y;
  }
  void frames(int32_t count, int32_t ms = FRAME_MS) {
    for (int32_t i = 0; i < count; ++i) {
      stage.updater.update(ms);
    }
  }
  size_t cleanTasks() const {
    return WorkerTaskManager::instance()->cleanTasksForTable().size();
  }
  size_t serveTasks() const {
    return WorkerTaskManager::instance()->serveTasks().size();
  }

  day_test::EffectStage stage;
  gui_test::SoundScope sound;
  std::vector<gui_test::Description> descriptions;
  std::unique_ptr<TreatRecorder> recorder;
  RefPtr<CustomerOrder> order{new CustomerOrder};
};

} // namespace

// Each case builds a fresh table, prepares it, clicks once and checks the return value, the queued
// tasks and the messages. Together the cases fix what wins: outside treat mode a serve is
// preferred to clearing, and in treat mode the click queues neither.
TEST_F(TableTest, ClickServesClearsOrGivesTreats) {
  enum Seating { EMPTY, SEATED, ORDERED };
  struct Case {
    const char *name;
    // Height of the click over the foot point at y 150: 19 gives clickY 131 and is refused, 20
    // gives 130 and counts.
    int32_t above;
    bool dirty;
    Seating seating;
    bool serveQueued;
    bool treatMode;
    bool accepts;
    bool taken;
    // Tasks in the list after the click, including one queued beforehand, so 1 with serveQueued
    // means that the click added none.
    size_t serves;
    size_t cleans;
    std::vector<int32_t> messages;
  };
  const std::vector<Case> cases = {
      {"19 pixels above is refused",
       19,
       true,
       EMPTY,
       false,
       false,
       false,
       false,
       0,
       0,
       {}},
      {"20 pixels above clears",
       20,
       true,
       EMPTY,
       false,
       false,
       false,
       true,
       0,
       1,
       {}},
      {"serving comes before clearing",
       20,
       true,
       ORDERED,
       false,
       false,
       false,
       true,
       1,
       0,
       {}},
      {"a serve already queued lets the click go on",
       20,
       false,
       ORDERED,
       true,
       false,
       false,
       false,
       1,
       0,
       {}},
      {"a seated group that has not ordered",
       20,
       false,
       SEATED,
       false,
       false,
       false,
       false,
       0,
       0,
       {}},
      {"a clean free table",
       20,
       false,
       EMPTY,
       false,
       false,
       false,
       false,
       0,
       0,
       {}},
      {"a treat on a free table is missed",
       20,
       true,
       EMPTY,
       false,
       true,
       false,
       false,
       0,
       0,
       {MSG_TREAT_MISSED_OBJECT}},
      {"a refused treat is missed and takes the click",
       20,
       false,
       SEATED,
       false,
       true,
       false,
       true,
       0,
       0,
       {MSG_TREAT_MISSED_OBJECT}},
      {"an accepted treat takes the click",
       20,
       true,
       ORDERED,
       false,
       true,
       true,
       true,
       0,
       0,
       {MSG_TREAT_GIVEN}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Table> table = makeTable(TWO);
    if (c.dirty) {
      table->getChair(1)->plateState = Chair::EMPTY_PLATE;
    }
    std::vector<RefPtr<SeatedCustomer>> group;
    if (c.seating != EMPTY) {
      group = seatGroup(*table, c.seating == ORDERED);
      // Only the head's answer is set, since the treat is offered to the first member.
      group.front()->acceptsTreat = c.accepts;
    }
    if (c.serveQueued) {
      ASSERT_TRUE(
          WorkerTaskManager::instance()->queueServe(group.front().get()));
    }
    if (c.treatMode) {
      post(MSG_TREAT_TAKEN);
    }
    sound.plays();
    GameController::instance()->clickY = TABLE_Y - c.above;
    EXPECT_EQ(table->onClick(), c.taken);
    // The click is heard in every case, even when the table refuses it.
    EXPECT_EQ(sound.plays(), std::vector<std::string>{CLICK_SAMPLE});
    EXPECT_EQ(serveTasks(), c.serves);
    EXPECT_EQ(cleanTasks(), c.cleans);
    EXPECT_EQ(treatMessages(), c.messages);
    if (c.serves > 0) {
      // The group head is the one served.
      EXPECT_EQ(WorkerTaskManager::instance()->serveTasks()[0]->customer.get(),
                group.front().get());
    }
    if (c.treatMode && c.seating != EMPTY) {
      EXPECT_EQ(group.front()->treatsOffered, 1);
    }
    // The hub and managers outlive the case: treat mode, a leftover task or a seated group would
    // otherwise change the result of the next one.
    post(MSG_TREAT_RELEASED);
    WorkerTaskManager::instance()->clear();
    CustomerManager::instance()->groups.clear();
    GameNode::releaseChildren(stage.root.get());
  }
}

// Full plates go as well as empty ones, and the mark is switched on first so that its hidden state
// can only come from clearPlates().
TEST_F(TableTest, ClearingEmptiesEverySeatAndHidesTheMark) {
  RefPtr<Table> table = makeTable(TWO);
  table->getChair(0)->plateState = Chair::FULL_PLATE;
  table->getChair(1)->plateState = Chair::EMPTY_PLATE;
  table->exclamation.setState(ExclamationMark::SHOWN,
                              ExclamationMark::DEFAULT_DURATION);
  EXPECT_TRUE(table->hasTrash());
  table->clearPlates();
  EXPECT_EQ(table->getChair(0)->plateState, Chair::NO_PLATE);
  EXPECT_EQ(table->getChair(1)->plateState, Chair::NO_PLATE);
  EXPECT_FALSE(table->hasTrash());
  EXPECT_EQ(table->exclamation.getState(), ExclamationMark::HIDDEN);
  EXPECT_FALSE(table->exclamation.getSprite()->isVisible());
}

TEST_F(TableTest, GlowTakes255MillisecondsUpAndDown) {
  RefPtr<Table> table = makeTable(TWO);
  // Hovering alone is not enough for a glow; the used plate gives the table something to offer.
  table->getChair(0)->plateState = Chair::EMPTY_PLATE;
  Sprite *glow = table->getGlowSprite();
  pointAt(TABLE_X, HOVER_Y);
  // This frame detects the pointer but leaves alpha at 0; fading starts in the next one.
  frames(1);
  ASSERT_TRUE(table->isHovered());
  ASSERT_TRUE(table->isGlowWanted());
  EXPECT_EQ(glow->getAlpha(), 0);
  // 50 frames of 5 ms add 250, one frame short of full.
  frames(255 / FRAME_MS - 1);
  EXPECT_EQ(glow->getAlpha(), 255 - FRAME_MS);
  frames(1);
  EXPECT_EQ(glow->getAlpha(), 255);
  frames(3);
  EXPECT_EQ(glow->getAlpha(), 255);

  // The lowest 20 pixels of the picture do not count as over the table.
  pointAt(TABLE_X, TABLE_Y - 20);
  // At y 130 the pointer is not over the table, although a click at this same height is accepted.
  frames(1);
  ASSERT_FALSE(table->isHovered());
  EXPECT_FALSE(table->isGlowWanted());
  // The frame that noticed the loss left alpha at 255, so 50 more bring it down by 250 to 5.
  frames(255 / FRAME_MS - 1);
  EXPECT_EQ(glow->getAlpha(), FRAME_MS);
  frames(1);
  EXPECT_EQ(glow->getAlpha(), 0);
}

TEST_F(TableTest, GlowIsReEvaluatedAfterASecondWithoutAHoverChange) {
  RefPtr<Table> table = makeTable(TWO);
  pointAt(TABLE_X, HOVER_Y);
  frames(1, 10);
  ASSERT_TRUE(table->isHovered());
  EXPECT_FALSE(table->isGlowWanted());
  // Writing the field directly tells the table nothing, so its earlier answer stands until it next
  // re-evaluates.
  table->getChair(0)->plateState = Chair::EMPTY_PLATE;
  // Exactly 1000 ms is still too early; the re-evaluation comes with the frame after it, at 1010
  // ms.
  frames(100, 10);
  EXPECT_FALSE(table->isGlowWanted());
  frames(1, 10);
  EXPECT_TRUE(table->isGlowWanted());
}

TEST_F(TableTest, QueuedWorkKeepsTheGlowAfterThePointerLeaves) {
  RefPtr<Table> table = makeTable(TWO);
  table->getChair(0)->plateState = Chair::EMPTY_PLATE;
  // Leaves the pointer far from the table, and the second frame lets it notice, so what is checked
  // afterwards is the answer without a hover.
  auto hoverThenLeave = [&] {
    pointAt(TABLE_X, HOVER_Y);
    frames(1);
    EXPECT_TRUE(table->isGlowWanted());
    pointAt(0, 0);
    frames(1);
  };
  // A plain dirty table glows only while hovered.
  hoverThenLeave();
  EXPECT_FALSE(table->isGlowWanted());

  // onClick reads the height from clickY, not from the pointer; 30 above the foot point is within
  // the accepted range.
  GameController::instance()->clickY = HOVER_Y;
  pointAt(TABLE_X, HOVER_Y);
  frames(1);
  ASSERT_TRUE(table->onClick());
  pointAt(0, 0);
  frames(1);
  EXPECT_TRUE(table->isGlowWanted());

  // So does a serve on its way to the ordering group head.
  WorkerTaskManager::instance()->clear();
  table->clearPlates();
  // No frame has run in between, so the two calls above bring the glow up to date themselves.
  EXPECT_FALSE(table->isGlowWanted());
  std::vector<RefPtr<SeatedCustomer>> group = seatGroup(*table, true);
  ASSERT_TRUE(WorkerTaskManager::instance()->queueServe(group[0].get()));
  table->refreshGlow();
  EXPECT_TRUE(table->isGlowWanted());
  WorkerTaskManager::instance()->clear();
  table->refreshGlow();
  EXPECT_FALSE(table->isGlowWanted());

  // In treat mode an occupied table glows under the pointer.
  post(MSG_TREAT_TAKEN);
  pointAt(TABLE_X, HOVER_Y);
  frames(1);
  EXPECT_TRUE(table->isGlowWanted());
}

TEST_F(TableTest, FourPersonTableSitsItsGlowChairsAndMarkHigher) {
  RefPtr<Table> two = makeTable(TWO);
  // This type is also described with two chairs here, so the higher placement follows from the
  // type's name and not from its chair count.
  RefPtr<Table> four = makeTable(FOUR);
  EXPECT_EQ(two->getGlowSprite()->getX(), 1);
  EXPECT_EQ(two->getGlowSprite()->getY(), 38);
  EXPECT_EQ(four->getGlowSprite()->getX(), 1);
  EXPECT_EQ(four->getGlowSprite()->getY(), 23);
  // Chairs hang under the glow sprite, so they rise with it: 38 - 23 = 15.
  EXPECT_EQ(GameNode::absoluteY(two->getChair(0)) -
                GameNode::absoluteY(four->getChair(0)),
            15);
  Sprite *twoMark = two->exclamation.getSprite();
  Sprite *fourMark = four->exclamation.getSprite();
  EXPECT_EQ(twoMark->getX(), MARK_X);
  EXPECT_EQ(twoMark->getY(), MARK_Y);
  // The mark moves up by 12 rather than 15, giving -82, as it hangs beside the glow and not under
  // it.
  EXPECT_EQ(fourMark->getY(), MARK_Y - 12);
  // The children in order: mark, glow with the chairs, bubble anchor.
  std::vector<GameNode *> children;
  for (GameNode *child = four->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    children.push_back(child);
  }
  EXPECT_EQ(children, (std::vector<GameNode *>{fourMark, four->getGlowSprite(),
                                               four->getBubbleAnchor()}));
  EXPECT_EQ(four->getGlowSprite()->getAnchorKind(), Sprite::ANCHOR_BOTTOM);
  EXPECT_EQ(four->getGlowSprite()->getAlpha(), 0);
}

TEST_F(TableTest, ChairsComeFromTheTypesDescription) {
  // Eight nodes of which six become chairs: the third is skipped for its direction, and the last
  // one, at 99,99, exceeds the limit of six.
  describe(SIX, R"(<Vector id="Chairs">
      <Node x="-40" y="-30" direction="LEFT"/>
      <Node x="40" y="-30" direction="RIGHT"/>
      <Node x="0" y="0" direction="UP"/>
      <Node x="-40" y="0" direction="LEFT"/>
      <Node x="40" y="0" direction="RIGHT"/>
      <Node x="-40" y="30" direction="LEFT"/>
      <Node x="40" y="30" direction="RIGHT"/>
      <Node x="99" y="99" direction="LEFT"/></Vector>)");
  // Has to start before makeTable(), where loadChairs() writes the complaints.
  testing::internal::CaptureStderr();
  RefPtr<Table> table = makeTable(SIX);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("SIX_PERSON_TABLE lists 8 chairs"), std::string::npos)
      << log;
  EXPECT_NE(log.find("\"UP\""), std::string::npos) << log;
  // One line for the length of the list and one for the direction; dropping the seventh valid
  // chair adds none of its own.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);

  struct Seat {
    int32_t x;
    int32_t y;
    int32_t facing;
  };
  // The skipped node leaves no gap: chair 2 is the listed node after it, at -40,0.
  const std::vector<Seat> seats = {
      {-40, -30, Chair::FACING_LEFT}, {40, -30, Chair::FACING_RIGHT},
      {-40, 0, Chair::FACING_LEFT},   {40, 0, Chair::FACING_RIGHT},
      {-40, 30, Chair::FACING_LEFT},  {40, 30, Chair::FACING_RIGHT}};
  ASSERT_EQ(table->getChairCount(), 6);
  for (int32_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Chair *chair = table->getChair(i);
    EXPECT_EQ(chair->getX(), seats[i].x);
    EXPECT_EQ(chair->getY(), seats[i].y);
    EXPECT_EQ(chair->facing, seats[i].facing);
    EXPECT_EQ(chair->table, table.get());
    EXPECT_EQ(chair->getParent(), table->getGlowSprite());
    EXPECT_EQ(chair->getAnchorKind(), Sprite::ANCHOR_TOP_LEFT);
    EXPECT_EQ(chair->name, "OBJECT_CHAIR");
    EXPECT_FALSE(chair->onClick());
  }
  int32_t x = 0;
  int32_t y = 0;
  // The result is the offset set for the chair's facing; the chair's own position, -40,-30 here,
  // is not added.
  table->getChair(0)->sitPoint(x, y);
  EXPECT_EQ(x, LEFT_SIT_X);
  EXPECT_EQ(y, LEFT_SIT_Y);
  table->getChair(1)->sitPoint(x, y);
  EXPECT_EQ(x, RIGHT_SIT_X);
  EXPECT_EQ(y, RIGHT_SIT_Y);

  // Without a "Chairs" list the table is always free and never dirty.
  describe("EMPTY_TABLE", "");
  RefPtr<Table> bare = makeTable("EMPTY_TABLE");
  EXPECT_EQ(bare->getChairCount(), 0);
  EXPECT_TRUE(bare->isFree());
  EXPECT_FALSE(bare->hasTrash());
  EXPECT_FALSE(bare->hasWaitingCustomer());
}

TEST_F(TableTest, SeatedGroupIsFoundByChairOrder) {
  RefPtr<Table> table = makeTable(TWO);
  EXPECT_TRUE(table->isFree());
  EXPECT_EQ(table->groupHead(), nullptr);
  std::vector<RefPtr<SeatedCustomer>> group = seatGroup(*table, false);
  EXPECT_FALSE(table->isFree());
  EXPECT_EQ(table->seatedCustomers(),
            (std::vector<Customer *>{group[0].get(), group[1].get()}));
  EXPECT_EQ(table->groupHead(), group[0].get());
  EXPECT_EQ(table->orderingGroupHead(), nullptr);
  // A member who has ordered is not the head the worker serves.
  group[1]->order = order.get();
  group[1]->ordered = true;
  // One waiting member is enough for hasWaitingCustomer(), while orderingGroupHead() looks at the
  // first member, who has not ordered.
  EXPECT_TRUE(table->hasWaitingCustomer());
  EXPECT_EQ(table->orderingGroupHead(), nullptr);
  // A customer back on the walk graph no longer sits here.
  group[0]->walker.placed = true;
  EXPECT_EQ(table->seatedCustomers(),
            (std::vector<Customer *>{group[1].get()}));
  // Still the first member of the group, although only the second is found sitting.
  EXPECT_EQ(table->groupHead(), group[0].get());
  group[0]->walker.placed = false;

  table->scareSeatedCustomers();
  for (const RefPtr<SeatedCustomer> &customer : group) {
    EXPECT_EQ(customer->moodEvents,
              std::vector<std::string>{"EVENT_GHOSTLY_ENCOUNTER"});
  }
}

TEST_F(TableTest, DrawShowsPlatesDressingAndFlowersAtTheTablesAlpha) {
  // Four chairs, so the four-person table does not count as a two-person one.
  describe(FOUR, R"(<Vector id="Chairs">
      <Node x="-40" y="-30" direction="LEFT"/>
      <Node x="20" y="-30" direction="RIGHT"/>
      <Node x="-40" y="30" direction="LEFT"/>
      <Node x="20" y="30" direction="RIGHT"/></Vector>)");
  struct Case {
    const char *type;
    // Top of the dressing relative to the foot point: 150 - 96 = 54 for two persons and 150 - 105
    // = 45 for four.
    int32_t matsDy;
    // Top of a plate relative to its chair's listed height: 150 - 30 + 48 = 168 for two persons,
    // 150 - 30 + 28 = 148 for four.
    int32_t plateDy;
  };
  for (const Case &c : {Case{TWO, -96, 48}, Case{FOUR, -105, 28}}) {
    SCOPED_TRACE(c.type);
    RefPtr<Table> table = makeTable(c.type, true);
    table->getChair(0)->plateState = Chair::FULL_PLATE;
    table->getChair(1)->plateState = Chair::EMPTY_PLATE;
    for (int32_t alpha : {255, 128}) {
      SCOPED_TRACE(alpha);
      table->setAlpha(alpha);
      // Starts from black, so a half transparent picture leaves just its own colour scaled by
      // alpha.
      stage.canvas->clear();
      stage.canvas->setAlpha(255);
      table->draw(stage.canvas.get());
      // Drawing at the table's alpha must leave the canvas at the 255 set above.
      EXPECT_EQ(stage.canvas->getAlpha(), 255);
      auto colourAt = [&](int32_t x, int32_t y) {
        return pixelAt(*stage.screen, x, y) & 0xFFFFFF;
      };
      auto expectColour = [&](int32_t x, int32_t y, uint32_t pixel) {
        uint32_t drawn = colourAt(x, y);
        for (int shift : {0, 8, 16}) {
          // Over black a colour byte shrinks with alpha: 0xC0, or 192, at 128 gives 192 * 128 /
          // 255 = 96. The tolerance of 2 leaves room for rounding.
          int32_t want =
              static_cast<int32_t>((pixel >> shift) & 0xFF) * alpha / 255;
          EXPECT_NEAR(static_cast<int32_t>((drawn >> shift) & 0xFF), want, 2)
              << "at " << x << "," << y;
        }
      };
      // Each picture's top-left corner, with nothing drawn left of it or
      // above it.
      auto expectCorner = [&](int32_t x, int32_t y, uint32_t pixel) {
        expectColour(x, y, pixel);
        EXPECT_EQ(colourAt(x - 1, y), 0u) << "left of " << x << "," << y;
        EXPECT_EQ(colourAt(x, y - 1), 0u) << "above " << x << "," << y;
      };
      const int32_t matsY = TABLE_Y + c.matsDy;
      // Dressing and plates lie outside the table's picture, which covers x 70 to 129 and y 89 to
      // 188, so their surroundings are empty.
      expectCorner(TABLE_X - 25, matsY, DRESSING_PIXEL);
      // The flowers lie on the dressing (seen through it when see-through).
      if (alpha == 255) {
        // The dressing starts at x 75 and the flowers 12 pixels further in at 87, with both tops
        // on the same row.
        expectColour(TABLE_X - 13, matsY, FLOWERS_PIXEL);
      }
      expectColour(TABLE_X - 14, matsY, DRESSING_PIXEL);
      EXPECT_EQ(colourAt(TABLE_X - 13, matsY - 1), 0u);
      const int32_t plateY = TABLE_Y - 30 + c.plateDy;
      // The plate for the chair facing left uses the picture named for a person to the right and
      // lands at x 100 - 40 - 39 = 21; the other lands at 100 + 20 + 59 = 179.
      expectCorner(TABLE_X - 40 - 39, plateY, FULL_PIXEL);
      expectCorner(TABLE_X + 20 + 59, plateY, EMPTY_PIXEL);
      // The table's own picture, hung from its foot point.
      expectColour(TABLE_X, TABLE_Y, TABLE_PIXEL);
      // Top-left corner of the picture: 100 - 30 = 70 and 150 - 61 = 89.
      expectColour(TABLE_X - TABLE_W / 2, TABLE_Y - (TABLE_H - FOOT_OFFSET),
                   TABLE_PIXEL);
    }
    GameNode::releaseChildren(stage.root.get());
  }
}
