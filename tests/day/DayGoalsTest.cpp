/*
 * Checks when the day's goal counts as reached and how often it is announced. Each test loads
 * targets from a small XML day node into the shared DayGoals object, reports money or customers
 * through checkMoney and checkCustomers, and reads the flags. Announcements are posted to the hub
 * and reach GoalWatcher only when the hub is updated, so the tests count them with
 * announcedInAFrame after the checks. TearDown does not release the goals object, so each test
 * loads a day before it checks anything.
 */
#include "game/day/DayGoals.h"
#include "engine/core/Document.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records who announced the day's goal, frame by frame through the hub.
class GoalWatcher : public ControllerListener {
public:
  GoalWatcher() { subscribe(MSG_GOAL_REACHED, record); }

  static bool record(ControllerListener *self, ControllerListener *sender,
                     std::string) {
    static_cast<GoalWatcher *>(self)->senders.push_back(sender);
    return false;
  }

  std::vector<ControllerListener *> senders;
};

class DayGoalsTest : public ::testing::Test {
protected:
  // As at start-up: the goals exist long before any game's hub.
  void SetUp() override {
    createLevelDescription();
    goals = DayGoals::instance();
    GameController::create();
    hub = GameController::instance();
    watcher = std::make_unique<GoalWatcher>();
  }
  void TearDown() override {
    // The watcher goes while the hub still exists. GameFlow is released here after each test,
    // although just one test creates it.
    watcher.reset();
    GameFlow::releaseInstance();
    GameController::releaseInstance();
    LevelDescription::releaseInstance();
  }

  void loadDay(const char *attributes) {
    RefPtr<Document> document(new Document(""));
    ASSERT_TRUE(document->loadText(
        (std::string("<level><Node id=\"day\" ") + attributes + "/></level>")
            .c_str()));
    goals->load(document->findNode("day"));
  }

  // The announcements the hub handed out in one frame.
  size_t announcedInAFrame() {
    // Messages posted by earlier checks wait in the hub until this update, so clearing the list
    // first loses none of them.
    watcher->senders.clear();
    hub->update(16);
    for (ControllerListener *sender : watcher->senders) {
      EXPECT_EQ(sender, static_cast<ControllerListener *>(goals));
    }
    return watcher->senders.size();
  }

  DayGoals *goals = nullptr;
  GameController *hub = nullptr;
  // Made once the hub exists, so that it joins the hub's listeners.
  std::unique_ptr<GoalWatcher> watcher;
};

TEST_F(DayGoalsTest, LoadTakesTheDayAndClearsTheFlags) {
  // The flags and the product list start dirty, so the checks below prove that load resets them.
  goals->goalReached = goals->moneyReached = goals->customersReached = true;
  goals->productsAtStart = {"OLD"};
  RefPtr<Document> document(new Document(""));
  // #1F4 is hexadecimal: 1 * 256 + 15 * 16 + 4 = 500. A product's type comes from a type attribute
  // or from a nested String with that id; the Integer entry has neither and yields an empty
  // string, keeping its place in the list.
  ASSERT_TRUE(document->loadText(R"(<level><Node id="day">
      <Integer id="number" value="2"/><Integer id="moneyTarget" value="#1F4"/>
      <Integer id="customersTarget" value="7"/>
      <Vector id="ProductsAtStart"><Node type="PIE"/><Integer value="X"/>
        <Node><String id="type" value="COFFEE"/></Node></Vector>
    </Node></level>)"));
  goals->load(document->findNode("day"));

  EXPECT_EQ(goals->number, 2);
  EXPECT_EQ(goals->moneyTarget, 500);
  EXPECT_EQ(goals->customersTarget, 7);
  EXPECT_FALSE(goals->goalReached || goals->moneyReached ||
               goals->customersReached);
  EXPECT_EQ(goals->productsAtStart,
            (std::vector<std::string>{"PIE", "", "COFFEE"}));

  goals->load(DUMMY_NODE);
  EXPECT_EQ(goals->number, 0);
  EXPECT_EQ(goals->moneyTarget, 0);
  EXPECT_TRUE(goals->productsAtStart.empty());
}

TEST_F(DayGoalsTest, TheMoneyTargetAnnouncesTheGoalOnceADay) {
  loadDay(R"(moneyTarget="300" customersTarget="2")");
  goals->checkMoney(299);
  goals->checkCustomers(5);
  EXPECT_EQ(announcedInAFrame(), 0u) << "the customers target alone is not it";
  EXPECT_TRUE(goals->customersReached);
  EXPECT_FALSE(goals->goalReached);

  goals->checkMoney(300);
  goals->checkMoney(400);
  goals->checkCustomers(6);
  EXPECT_EQ(announcedInAFrame(), 1u) << "exactly the target reaches it";
  EXPECT_TRUE(goals->goalReached);
  goals->checkMoney(10);
  EXPECT_EQ(announcedInAFrame(), 0u);
  EXPECT_TRUE(goals->moneyReached) << "money falling back keeps it met";

  loadDay(R"(moneyTarget="300")");
  goals->checkMoney(300);
  EXPECT_EQ(announcedInAFrame(), 1u) << "the next day announces again";
}

TEST_F(DayGoalsTest, CustomersServedAfterTheMoneyTargetAnnounceTheGoal) {
  // Only the tutorial's first day holds the goal back, so use it to meet
  // the money target unannounced, then go on to day 2.
  GameFlow::create();
  GameFlow::instance()->mode = GameMode::Tutorial;
  loadDay(R"(moneyTarget="100" customersTarget="3")");
  goals->checkMoney(150);
  EXPECT_TRUE(goals->moneyReached);
  EXPECT_FALSE(goals->goalReached) << "the tutorial's first day is not won";
  EXPECT_EQ(announcedInAFrame(), 0u);

  LevelDescription::instance()->currentDay = 2;
  // One customer is short of the target of 3, yet this check announces the goal, because the money
  // target was met earlier and the day no longer holds it back.
  goals->checkCustomers(1);
  EXPECT_FALSE(goals->customersReached);
  EXPECT_EQ(announcedInAFrame(), 1u);
  EXPECT_TRUE(goals->goalReached);
}

TEST_F(DayGoalsTest, WithoutTargetsOrHubTheFirstCheckReachesTheGoal) {
  loadDay("");
  // Both targets load as 0, so money of 0 already meets its target. With the hub gone nobody hands
  // out a message, so the flags carry the result.
  GameController::releaseInstance();
  goals->checkMoney(0);
  EXPECT_TRUE(goals->goalReached);
  EXPECT_TRUE(goals->moneyReached);
}

} // namespace
