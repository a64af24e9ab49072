/*
 * Builds whole restaurant days from level nodes made in code and checks what the assembly leaves
 * in the kitchen, the people, the layers and the clock. LevelFixture writes the entries a level
 * would hold, and the test fixture supplies the singletons, pictures and properties that the
 * assembly looks up by name. assemble() sets the day and the mode first and then hands the level
 * over, and the tests read the result back from the singletons. Tests that go through several
 * cases call restart() between them, since all of this state is shared and would otherwise pile
 * up.
 */
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceSection.h"
#include "game/day/DayClock.h"
#include "game/day/DayGoals.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/day/RestaurantState.h"
#include "game/day/SkillTree.h"
#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerSpawner.h"
#include "game/restaurant/Decoration.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/Trays.h"
#include "game/restaurant/TreatButton.h"
#include "tests/restaurant/ApplianceStage.h"
#include "tests/restaurant/MessageRecorder.h"
#include "tests/restaurant/WalkGraphFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using appliance_test::ApplianceStage;
using appliance_test::strip;

constexpr const char *LEVEL_NAME = "TESTLEVEL";
constexpr const char *BACKGROUND_SECTION = "SECTION_RESTAURANT_TEST";
constexpr const char *STOVE = "STOVE";
constexpr const char *COUNTER = "COUNTER";
constexpr const char *TABLE_TYPE = "TWO_PERSON_TABLE";
constexpr int32_t CLOCK_X = 700;
constexpr int32_t CLOCK_Y = 40;
constexpr int32_t TRAYS_X = 300;
constexpr int32_t TRAYS_Y = 330;
// The number of the graph node labelled as the serve spot. Objects that name no spot of their own
// are expected to end up with it.
constexpr int32_t SERVE_NODE = 4;
constexpr size_t STATE_LAYER = 1;
constexpr size_t HUD_LAYER = 6;
// Short enough for a test, long enough that a loading section comes in.
constexpr uint32_t SHORT_WAIT_MS = 100;
// Used in two ways: as the patient limit when the loader does deliver, and as the bound that a
// wait under the short limit has to stay below.
constexpr uint32_t LOADER_WAIT_MS = 5000;

// A level node as a level file gives it, entry by entry, on a small walk
// graph: a counter queue, a worker entry spot and a customer serve spot.
class LevelFixture {
public:
  // The edges join the four nodes into one chain, 1-2-3-4. The staff are later expected to stand
  // on node 3.
  LevelFixture() : node(new Node(LEVEL_NAME, "Node")) {
    WalkGraphBuilder graph;
    graph.node(1, 300, 300, "order queue front")
        .node(2, 300, 340, "order queue back")
        .node(3, 500, 100, "worker entry spot")
        .node(SERVE_NODE, 120, 160, "customer serve")
        .edge(1, 2)
        .edge(2, 3)
        .edge(3, SERVE_NODE);
    node->add(graph.pathnodes.get());
    node->add(graph.paths.get());
  }

  // The day text goes in unchanged, so a test can pass text that names no day. Like its siblings
  // it returns the fixture, so that a level can be written as one chain of calls.
  LevelFixture &appliance(const std::string &type, const std::string &days,
                          int32_t x, int32_t y = 100) {
    Node &entry = add("appliances");
    entry.add(Value::makeString("type", type, false));
    entry.add(Value::makeString("achieved_idx", days, false));
    place(entry, x, y);
    return *this;
  }
  // Tables share one type and differ in their days, mats and place. The mats are passed as text
  // because the exact spelling is under test.
  LevelFixture &table(const std::string &days, const std::string &mats,
                      int32_t x, int32_t y = 400) {
    Node &entry = add("tables");
    entry.add(Value::makeString("type", TABLE_TYPE, false));
    entry.add(Value::makeString("achieved_idx", days, false));
    entry.add(Value::makeString("mats", mats, false));
    place(entry, x, y);
    return *this;
  }
  LevelFixture &decoration(const std::string &type, const std::string &anchor,
                           int32_t x, int32_t y) {
    Node &entry = add("decoration");
    entry.add(Value::makeString("type", type, false));
    entry.add(Value::makeString("anchor", anchor, false));
    place(entry, x, y);
    return *this;
  }
  // Puts a value on the level node itself and not in one of its lists. A key that is never given
  // stays absent, as the shift duration does in several tests.
  LevelFixture &integer(const std::string &key, int32_t value) {
    node->add(Value::makeInteger(key, value, false));
    return *this;
  }
  LevelFixture &text(const std::string &key, const std::string &value) {
    node->add(Value::makeString(key, value, false));
    return *this;
  }

  RefPtr<Node> node;

private:
  // Appends an empty entry to the named list, making the list at its first use, so a level without
  // tables has no table list at all. The returned reference relies on the list holding the entry,
  // because the local pointer ends here.
  Node &add(const char *listName) {
    Vector *list = node->contains(listName)
                       ? static_cast<Vector *>(node->find(listName))
                       : nullptr;
    if (list == nullptr) {
      RefPtr<Vector> made(new Vector(listName));
      node->add(made.get());
      list = made.get();
    }
    RefPtr<Node> entry(new Node("", "Node"));
    list->add(entry.get());
    return *entry;
  }
  static void place(Node &entry, int32_t x, int32_t y) {
    entry.add(Value::makeInteger("x", x, false));
    entry.add(Value::makeInteger("y", y, false));
  }
};

// A resource the loader thread loads, once loading is on.
class LoaderResource : public Resource {
public:
  // The object is held from the start but kept apart from the payload, so getPayload() answers
  // null until load() has run.
  explicit LoaderResource(RefCounted *object)
      : Resource(std::string("late")), object(object) {}
  void load() override {
    // The payload is set before the resource is marked as loaded, so that whoever sees the mark
    // also finds the payload.
    payload = object;
    markLoaded();
  }
  RefCounted *getPayload() override { return payload.get(); }

private:
  RefPtr<RefCounted> object;
  RefPtr<RefCounted> payload;
};

// How the background stands when the day is assembled: loaded already, waiting for a loader that
// runs, waiting for a loader that is never switched on, or without any section of that name.
enum class Background { READY, BY_LOADER, NEVER, NO_SECTION };

// The objects of a running game as the assembly finds them each day: the
// kitchen's descriptions, the people, the HUD pictures and fonts, the game
// scene, and the level's background section.
class RestaurantAssemblyTest : public ApplianceStage {
protected:
  void SetUp() override {
    ApplianceStage::SetUp();
    CustomerSpawner::create();
    SceneManager::create();
    gameScene = new Scene(nullptr);
    SceneManager::instance()->addScene("SCENE_GAME", gameScene.get());

    // The stove offers one product and the counter none. The level entries refer to both by these
    // names.
    applianceDescriptions->add(
        appliance_test::describeAppliance(STOVE, ManualAppliance::CLASS_NAME,
                                          STOVE, 1000, {{"SOUP", 5, 5}})
            .get());
    applianceDescriptions->add(
        appliance_test::describeAppliance(COUNTER, ManualAppliance::CLASS_NAME,
                                          COUNTER, 1000, {})
            .get());
    // The assembly makes the worker and the cleaner from these descriptions, so both exist even in
    // tests where no cleaner may appear.
    for (auto [name, className] : {std::pair{"WORKER", "Worker"},
                                   std::pair{"CLEANERGUY", "CleanerGuy"}}) {
      RefPtr<Node> person(new Node(name, className));
      person->add(Value::makeInteger("walk_speed", 300, false));
      descriptions->add(person.get());
    }
    addButtonPicture("SOUP");
    addPicture("GAME_BORDER", 800, 37);
    addPicture("TREAT_BUTTON", 40, 30, 4);
    addPicture("PLANT", 30, 40);
    addPicture("LAMP", 30, 40);
    addPicture("CLOCK_MAIN", 60, 60);
    addPicture("CLOCK_PLATE", 40, 20);
    addPicture("CLOCK_HAND", 8, 10, DayClock::HAND_FRAMES);
    for (const char *font : {"FONT_BORDER_SCORE", "FONT_BORDER_TARGET"}) {
      addResource(GAME_PICTURES_SECTION, font, counterFont.get());
    }
    // Made anew in every set-up, so a comparison by pointer tells this picture from any other of
    // the same size.
    background = strip(800, 600, 1);

    Properties &properties = *Properties::instance();
    properties.setString("CFG_THOUSANDSEPERATOR", ",");
    properties.setInteger("clockx", CLOCK_X);
    properties.setInteger("clocky", CLOCK_Y);
    properties.setInteger("workertrayx", TRAYS_X);
    properties.setInteger("workertrayy", TRAYS_Y);
    properties.setInteger("STANDARD_TRAY_SIZE", 3);
    // Set on the current state object, so restart() brings the short limit back. A test that needs
    // a longer one must set it after restarting.
    state().resourceWaitLimitMs = SHORT_WAIT_MS;
  }

  void TearDown() override {
    // The spawner holds the clock and goes before the people.
    CustomerSpawner::releaseInstance();
    ApplianceStage::TearDown();
    // The fixture gives up its own hold on the scene before the manager that lists it is released.
    gameScene = nullptr;
    SceneManager::releaseInstance();
  }

  // Gives a case inside a test the same fresh start as a test of its own. Pointers into the old
  // game are dead afterwards, and a level has to be assembled again.
  void restart() {
    TearDown();
    SetUp();
  }

  // Must run before assemble(), which looks for the section. A kind without a section leaves the
  // resources untouched.
  void stageBackground(Background kind) {
    ResourceManager &manager = *ResourceManager::instance();
    switch (kind) {
    case Background::READY:
      addResource(BACKGROUND_SECTION, "BACKGROUND", background.get());
      break;
    case Background::BY_LOADER:
    case Background::NEVER: {
      RefPtr<ResourceSection> section(new ResourceSection(BACKGROUND_SECTION));
      section->addResource("BACKGROUND", new LoaderResource(background.get()));
      manager.addSection(section.get());
      // Loading is switched on only after the section is in place. Without the switch the resource
      // stays unloaded, which is what the NEVER case needs.
      if (kind == Background::BY_LOADER) {
        manager.enableLoading();
      }
      break;
    }
    case Background::NO_SECTION:
      break;
    }
  }

  // The day and the mode are written before the level is read, because they decide which entries
  // are built and which count as new.
  void assemble(LevelFixture &level, int32_t day = 1,
                GameMode mode = GameMode::Career) {
    LevelDescription::instance()->currentDay = day;
    GameFlow::instance()->mode = mode;
    state().assemble(*level.node);
  }

  static RestaurantState &state() { return *RestaurantState::instance(); }
  static Kitchen &kitchen() { return *Kitchen::instance(); }
  // A copy of the child list in sibling order, so a whole layer can be compared with an expected
  // list in one step.
  static std::vector<GameNode *> children(GameNode *parent) {
    std::vector<GameNode *> found;
    for (GameNode *child = parent->getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
      found.push_back(child);
    }
    return found;
  }
  static GameNode *layer(size_t index) {
    return GameFlow::instance()->layers[index].get();
  }

  RefPtr<Scene> gameScene;
  RefPtr<MemorySurface32> background;
};

// Identifies the appliances by their x alone. Two at the same x would count as one, so the tests
// that use this give each entry its own.
std::set<int32_t> builtAppliances() {
  std::set<int32_t> xs;
  for (const RefPtr<Appliance> &appliance : Kitchen::instance()->appliances) {
    xs.insert(appliance->getX());
  }
  return xs;
}

std::set<int32_t> builtTables() {
  std::set<int32_t> xs;
  for (const RefPtr<Table> &table : Kitchen::instance()->tables) {
    xs.insert(table->getX());
  }
  return xs;
}

// The text is read character by character and not as a number: "12" means days 1 and 2, and "10"
// means day 1. A "-" anywhere builds the object daily.
TEST_F(RestaurantAssemblyTest, AchievedIdxBuildsAnObjectOnTheDaysItNames) {
  struct Case {
    const char *days;
    std::set<int32_t> builtOn;
  };
  const std::set<int32_t> everyDay = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Each case's appliance and table stand at their own x.
  const std::vector<Case> cases = {
      {"135", {1, 3, 5}},
      {"-", everyDay},
      {"", {}},
      {"9-", everyDay},
      {"12", {1, 2}},
      // Days from 10 on have no digit: ':' (the character after '9') is no
      // day.
      {"123456789:", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"10", {1}},
  };
  for (int32_t day = 1; day <= 12; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    restart();
    LevelFixture level;
    std::set<int32_t> expected;
    for (size_t i = 0; i < cases.size(); ++i) {
      // Case i stands at x = 10 * (i + 1). On day 2 the cases "-", "9-", "12" and "123456789:"
      // match, so x 20, 40, 50 and 60 are expected; on day 10 just 20 and 40 remain.
      int32_t x = 10 * static_cast<int32_t>(i + 1);
      level.appliance(STOVE, cases[i].days, x).table(cases[i].days, "", x);
      if (cases[i].builtOn.count(day) != 0) {
        expected.insert(x);
      }
    }
    assemble(level, day);
    EXPECT_EQ(builtAppliances(), expected);
    EXPECT_EQ(builtTables(), expected);
  }
}

// An object is new when its text does not name the day before: "3" is new on day 3, while "23" was
// there on day 2 and is not. The first day and scenarios mark nothing, and the tutorial behaves
// like the career.
TEST_F(RestaurantAssemblyTest, ObjectsNewTodayAreMarkedOutsideScenarios) {
  struct Case {
    GameMode mode;
    int32_t day;
    const char *days;
    bool isNew;
  };
  const std::vector<Case> cases = {
      {GameMode::Career, 1, "1", false},
      {GameMode::Career, 1, "-", false},
      {GameMode::Career, 3, "3", true},
      {GameMode::Career, 3, "23", false},
      // "-" carries no day's digit, so it is new every day from the second.
      {GameMode::Career, 2, "-", true},
      {GameMode::Career, 10, "9-", false},
      {GameMode::Career, 10, "-", true},
      {GameMode::Career, 11, "-", true},
      // Day 10 has no digit either, so nothing built on it counts as known.
      {GameMode::Career, 11, "-:", true},
      {GameMode::Tutorial, 3, "3", true},
      {GameMode::Scenario, 3, "3", false},
      {GameMode::Scenario, 2, "-", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.days) + " on day " + std::to_string(c.day));
    restart();
    LevelFixture level;
    level.appliance(STOVE, c.days, 50).table(c.days, "", 50);
    assemble(level, c.day, c.mode);
    // Both lists must hold exactly one object before the first entry is read, or a failed build
    // would read past the end.
    ASSERT_EQ(kitchen().appliances.size(), 1u);
    ASSERT_EQ(kitchen().tables.size(), 1u);
    EXPECT_EQ(kitchen().appliances[0]->isNew, c.isNew);
    EXPECT_EQ(kitchen().tables[0]->isNew, c.isNew);
  }
}

// The comparison is exact in case and length, so even a trailing space leaves the table bare.
TEST_F(RestaurantAssemblyTest, OnlyTheExactTextTrueLaysTheMats) {
  const std::vector<std::pair<const char *, bool>> cases = {
      {"true", true}, {"True", false}, {"TRUE", false},
      {"", false},    {"yes", false},  {"true ", false}};
  LevelFixture level;
  for (size_t i = 0; i < cases.size(); ++i) {
    level.table("-", cases[i].first, 100 * static_cast<int32_t>(i + 1));
  }
  assemble(level);
  ASSERT_EQ(kitchen().tables.size(), cases.size());
  for (const RefPtr<Table> &table : kitchen().tables) {
    // The x leads back to the case, whatever order the kitchen keeps: the table at 300 has index
    // 300 / 100 - 1 = 2, the "TRUE" case.
    size_t index = static_cast<size_t>(table->getX() / 100 - 1);
    EXPECT_EQ(table->hasMats(), cases[index].second) << cases[index].first;
  }
}

TEST_F(RestaurantAssemblyTest, TopAnchoredDecorationsHangBehindTheOthers) {
  // The lamp hangs from y 250 over the plant standing on y 280; the floor
  // is drawn in y order, so the lamp is drawn first.
  LevelFixture level;
  level.decoration("PLANT", "", 200, 280)
      .decoration("LAMP", "top", 200, 250)
      .decoration("PLANT", "Top", 600, 250);
  // "Top" with a capital is not the anchor word, so the plant at x 600 stands on its foot like the
  // one without an anchor.
  assemble(level);
  std::vector<Decoration *> drawn;
  // The floor layer holds other nodes too, so the decorations are picked out by kind and keep
  // their drawing order.
  for (GameNode *child : children(layer(Kitchen::FLOOR_LAYER))) {
    if (auto *decoration = asKindOf<Decoration>(child)) {
      drawn.push_back(decoration);
    }
  }
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0]->pictureName, "LAMP");
  // The lamp and the second plant share y 250. The lamp's foot offset is what puts it in front in
  // the order, and so behind on the screen.
  EXPECT_EQ(drawn[0]->getFootOffset(), AnimatedSprite::ANCHOR_ON_TOP_EDGE);
  EXPECT_EQ(drawn[0]->getAnchorOffsetY(), 0.0f);
  EXPECT_EQ(drawn[1]->getX(), 600);
  EXPECT_EQ(drawn[1]->getFootOffset(), 0);
  EXPECT_EQ(drawn[2]->getY(), 280);
  // A standing picture is shifted up by its height: the plant is 40 high, so it covers y 240 to
  // 280, while the lamp with offset 0 covers 250 to 290.
  EXPECT_EQ(drawn[2]->getAnchorOffsetY(), 40.0f);
  for (Decoration *decoration : drawn) {
    EXPECT_EQ(decoration->getCurrentAnimation(), 0);
  }
}

// The worker is there at every skill tested. The cleaner is tied to the value 1 exactly, so skill
// 2 has none again.
TEST_F(RestaurantAssemblyTest, TheCleanerComesOnlyAtCleanerSkillOne) {
  for (int32_t skill : {0, 1, 2}) {
    SCOPED_TRACE("skill " + std::to_string(skill));
    restart();
    // The skill is set after the restart and before the assembly, which reads it while it makes
    // the people. The second number is the one that varies.
    SkillTree::instance()->skills["CLEANER"] = {1, skill};
    LevelFixture level;
    assemble(level);
    CustomerManager &people = *CustomerManager::instance();
    ASSERT_EQ(people.staff.size(), 1u);
    EXPECT_EQ(people.staff[0]->getFootOffset(), 47);
    EXPECT_EQ(people.staff[0]->walker.currentNode->number, 3);
    EXPECT_EQ(people.cleaner != nullptr, skill == 1);
    if (people.cleaner != nullptr) {
      EXPECT_EQ(people.cleaner->getFootOffset(), 45);
    }
  }
}

// The counters are built in level order, and each overwrites the state's pointer to the bags, so
// the last one wins. The stove between them gets none.
TEST_F(RestaurantAssemblyTest, EachCounterHasItsOwnBagsAndTheLastIsKept) {
  LevelFixture level;
  level.appliance(COUNTER, "-", 200, 300)
      .appliance(STOVE, "-", 400)
      .appliance(COUNTER, "-", 600, 300);
  assemble(level);
  ASSERT_EQ(kitchen().appliances.size(), 3u);
  std::vector<FoodBags *> bags;
  for (const RefPtr<Appliance> &appliance : kitchen().appliances) {
    FoodBags *found = nullptr;
    // Each appliance is searched among its direct children. A null entry stands for an appliance
    // without bags and keeps the indexes in step.
    for (GameNode *child : children(appliance.get())) {
      if (auto *own = asKindOf<FoodBags>(child)) {
        found = own;
      }
    }
    bags.push_back(found);
  }
  ASSERT_NE(bags[0], nullptr);
  ASSERT_NE(bags[2], nullptr);
  EXPECT_NE(bags[0], bags[2]);
  EXPECT_EQ(bags[1], nullptr);
  EXPECT_EQ(state().foodBags.get(), bags[2]);
  // The queues' build lays out the last counter's bags.
  EXPECT_GT(bags[2]->count, 0);
  EXPECT_EQ(bags[0]->count, 0);
}

TEST_F(RestaurantAssemblyTest, AnApplianceTheKitchenCannotMakeIsLeftOut) {
  LevelFixture level;
  level.appliance("NO_SUCH_APPLIANCE", "-", 100).appliance(STOVE, "-", 300);
  // The capture encloses the assembly alone, so the text found in it comes from building this
  // level.
  testing::internal::CaptureStderr();
  assemble(level);
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(kitchen().appliances.size(), 1u);
  EXPECT_EQ(kitchen().appliances[0]->getX(), 300);
  EXPECT_NE(log.find("NO_SUCH_APPLIANCE"), std::string::npos);
  // Placed objects are served at the nearest serve spot.
  EXPECT_EQ(kitchen().appliances[0]->serveNode, SERVE_NODE);
  // The level lists no register, yet the kitchen must be able to name one, and it is served from
  // the same spot.
  ASSERT_NE(kitchen().findRegister(), nullptr);
  EXPECT_EQ(kitchen().findRegister()->serveNode, SERVE_NODE);
}

TEST_F(RestaurantAssemblyTest, TheHudGoesIntoTheTopLayerInItsOrder) {
  // The target is set before the assembly, which writes it into the target label as it makes the
  // label.
  DayGoals::instance()->moneyTarget = 1500;
  offerProducts({"SOUP"});
  stageBackground(Background::READY);
  LevelFixture level;
  level.appliance(STOVE, "-", 300)
      .integer("shift_duration", 60000)
      .text("background_image_section", BACKGROUND_SECTION);
  assemble(level);

  RestaurantState &restaurant = state();
  GameNode *trays = Trays::instance();
  EXPECT_EQ(children(layer(HUD_LAYER)),
            (std::vector<GameNode *>{
                restaurant.border.get(), trays, restaurant.treatButton.get(),
                restaurant.scoreLabel.get(), restaurant.targetLabel.get(),
                restaurant.clock.get()}));
  EXPECT_EQ(children(layer(STATE_LAYER)), std::vector<GameNode *>{&restaurant});
  EXPECT_EQ(currentRestaurantName, LEVEL_NAME);
  EXPECT_EQ(restaurant.scoreLabel->getText(), u"9999");
  EXPECT_EQ(restaurant.targetLabel->getText(), u"1,500");
  restaurant.showScore();
  EXPECT_EQ(restaurant.scoreLabel->getText(), u"0");

  EXPECT_EQ(restaurant.clock->shiftDuration, 60000);
  EXPECT_EQ(restaurant.clock->getX(), CLOCK_X);
  EXPECT_EQ(restaurant.clock->getY(), CLOCK_Y);
  EXPECT_EQ(CustomerSpawner::instance()->dayClock, restaurant.clock);
  EXPECT_EQ(trays->getX(), TRAYS_X);
  EXPECT_EQ(trays->getY(), TRAYS_Y);
  // The border picture is 37 high and sits at the foot of a 600 pixel screen: 600 - 37 = 563.
  EXPECT_EQ(restaurant.border->getY(), 563);

  // The treat button hears the pointer before the hub; the appliance's
  // buttons come after it.
  const std::vector<InputListener *> &chain =
      GameController::instance()->getChain().listeners;
  // The chain needs at least three listeners, or the first, second and last checked below could be
  // the same entry.
  ASSERT_GE(chain.size(), 3u);
  EXPECT_EQ(chain.front(), restaurant.treatButton->button.get());
  EXPECT_EQ(chain[1], GameController::instance());
  EXPECT_EQ(chain.back(), kitchen().appliances[0]->findProductButton("SOUP"));
  EXPECT_EQ(gameScene->getBackground(), background.get());
  EXPECT_EQ(restaurant.backgroundSection, BACKGROUND_SECTION);
}

// A missing background never stops the build. The wait that runs out is logged in one line, while
// a section that does not exist is passed over in silence.
TEST_F(RestaurantAssemblyTest, TheDayIsBuiltWhetherOrNotItsBackgroundComes) {
  struct Case {
    const char *what;
    Background kind;
    bool shown;
    bool logged;
  };
  const std::vector<Case> cases = {
      {"loaded before", Background::READY, true, false},
      {"loaded meanwhile", Background::BY_LOADER, true, false},
      {"never loading", Background::NEVER, false, true},
      {"no such section", Background::NO_SECTION, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    if (c.kind == Background::BY_LOADER) {
      // Raised after the restart, which has just put the short limit back. The loader runs beside
      // the test and may need longer than 100 ms on a busy machine.
      state().resourceWaitLimitMs = LOADER_WAIT_MS;
    }
    stageBackground(c.kind);
    LevelFixture level;
    level.appliance(STOVE, "-", 300)
        .text("background_image_section", BACKGROUND_SECTION);
    // Another restaurant's picture from an earlier game.
    gameScene->setBackground(strip(800, 600, 1).get());
    testing::internal::CaptureStderr();
    auto start = std::chrono::steady_clock::now();
    assemble(level);
    auto waited = std::chrono::steady_clock::now() - start;
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(gameScene->getBackground(), c.shown ? background.get() : nullptr);
    // Newlines are counted to hold the log to a single line. The log itself is printed when the
    // count is wrong.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.logged ? 1 : 0)
        << log;
    EXPECT_EQ(log.find(BACKGROUND_SECTION) != std::string::npos, c.logged);
    if (c.kind == Background::NEVER) {
      // The limit in force here is 100 ms, so staying under 5000 shows that the wait gave up by
      // itself.
      EXPECT_LT(waited, std::chrono::milliseconds(LOADER_WAIT_MS));
    }
    EXPECT_EQ(kitchen().appliances.size(), 1u);
    // The clock is the last part of the HUD, so finding it there shows that the assembly ran
    // through to the end.
    EXPECT_EQ(children(layer(HUD_LAYER)).back(), state().clock.get());
    EXPECT_EQ(state().backgroundSection, BACKGROUND_SECTION);
  }
}

// A level without a shift duration gives a shift of 0 ms. The clock still waits for the start
// message, and the end of the shift is reported once even though several frames follow.
TEST_F(RestaurantAssemblyTest, AShiftOfNothingEndsAtOnceOnTheEndedClock) {
  using ShiftRecorder = MessageRecorder<MSG_SHIFT_OVER>;
  ShiftRecorder recorder;
  LevelFixture level;
  assemble(level);
  DayClock &clock = *state().clock;
  EXPECT_EQ(clock.shiftDuration, 0);
  frame();
  EXPECT_TRUE(recorder.ids.empty()) << "the clock stands until the day starts";
  // The start message is only posted here. It takes effect when runFor() lets the hub hand it out.
  GameController::instance()->post(nullptr, MSG_START_DAY);
  runFor(5 * appliance_test::FRAME_MS);
  EXPECT_EQ(recorder.ids, std::vector<int32_t>{MSG_SHIFT_OVER});
  EXPECT_EQ(clock.getPlate()->getAlpha(), 255);
}

TEST_F(RestaurantAssemblyTest, TheDayCheatsLeaveTheClockItsLastMoments) {
  LevelFixture level;
  level.integer("shift_duration", 60000);
  assemble(level);
  state().cheatWinDay();
  // Both cheats set the clock to 10 ms before the end, 60000 - 10 = 59990. The second call gives
  // the same value, so the jump does not add up.
  EXPECT_EQ(state().clock->elapsed, 59990);
  state().cheatLoseDay();
  EXPECT_EQ(state().clock->elapsed, 59990);
}

// The reset must also stand being called twice in a row, when the graph and the trays are already
// gone.
TEST_F(RestaurantAssemblyTest, ResetDayReleasesTheWalkGraphAndTheTrays) {
  LevelFixture level;
  assemble(level);
  ASSERT_TRUE(state().pathGraph);
  ASSERT_NE(Trays::instance(), nullptr);
  state().counters.moneyEarned = 300;
  state().resetDay();
  EXPECT_FALSE(state().pathGraph);
  EXPECT_EQ(Trays::instance(), nullptr);
  EXPECT_EQ(state().counters.moneyEarned, 0);
  // Nothing left to release.
  state().resetDay();
  EXPECT_FALSE(state().pathGraph);
}

} // namespace
