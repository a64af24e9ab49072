/*
 * Checks the level files and the descriptions they refer to, first as data and then by building
 * each day's restaurant. The helpers turn a level node into the days it is played on, the objects
 * standing on a day and the people who may come. DayKitchen loads one level for one day into the
 * game's shared instances, and the tests read the kitchen and the day's goals from there while it
 * lives. The tests that walk the days take their levels from listedLevels, so a level added to a
 * description list is covered without a change here.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameFlow.h"
#include "game/day/GameMode.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/ProductCatalogue.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Table.h"
#include "tests/contentload/StagedContent.h"
#include "tests/contentload/StagedLevels.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The shipped restaurants: the levels the career and the scenarios list,
// whole and playable on every day they have.

namespace {

constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
constexpr const char *BACKGROUND = "BACKGROUND";
// A scenario goes on day after day; these many are looked at.
constexpr int32_t SCENARIO_DAYS = 15;
constexpr const char *STAFF_TYPES[] = {"WORKER", "CLEANERGUY"};
// The skills, which the skill tree reads as data, not as an object.
constexpr const char *SKILLS_ENTRY = "skill_node";
// Stands in achieved_idx for every day; otherwise that text is a row of single digits, one for
// each day.
constexpr char EVERY_DAY = '-';
constexpr int32_t LAST_DIGIT_DAY = 9;

// A level list of the descriptions, the mode its levels are played in,
// and the level it must start with.
struct LevelList {
  GameMode mode;
  // The property under which the list is found; its entries' names are also the names of the level
  // files.
  const char *list;
  const char *first;
  const char *backgroundSection;
};
constexpr LevelList LEVEL_LISTS[] = {{GameMode::Career, "career_descriptions",
                                      "VILLAGE", "SECTION_RESTAURANT_VILLAGE"},
                                     {GameMode::Scenario,
                                      "scenario_descriptions", "MARKETHALL",
                                      "SECTION_RESTAURANT_MARKETHALL"}};

// Keeps the mode beside the level, because the mode decides both the folder it is read from and
// how many days are tried.
struct ListedLevel {
  GameMode mode;
  StagedLevel level;
};

std::string text(const Node &node, const char *key) {
  return node.findValue(key).toString();
}

int32_t integer(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

// A missing group of descriptions and a missing entry both end in DUMMY_NODE, so callers test for
// absence by comparing addresses and can read from the result without a null check.
Node &described(const char *descriptions, const std::string &name) {
  RefPtr<Node> node = Properties::instance()->findNode(descriptions);
  return node ? node->findNode(name) : DUMMY_NODE;
}

Node &applianceDescription(const std::string &name) {
  return described("appliance_descriptions", name);
}

Node &peopleDescription(const std::string &name) {
  return described("people_descriptions", name);
}

// Every level a map starts: each a level list names, read from its mode's
// folder, the table city and the tutorial.
std::vector<ListedLevel> listedLevels() {
  // These two are loaded by their fixed names; the lists below add the rest.
  std::vector<ListedLevel> levels;
  for (auto [mode, name] : {std::pair{GameMode::Career, TABLE_CITY_LEVEL},
                            std::pair{GameMode::Tutorial, TUTORIAL_LEVEL}}) {
    RefPtr<Document> document(new Document(""));
    EXPECT_TRUE(document->loadFile(levelFileName(mode, name))) << name;
    levels.push_back({mode, {name, document}});
  }
  for (const LevelList &list : LEVEL_LISTS) {
    RefPtr<Vector> entries = Properties::instance()->getVector(list.list);
    // A missing list is passed over here, as the test of each mode's list already fails on it.
    if (!entries) {
      continue;
    }
    for (const RefPtr<Abstract> &entry : entries->children) {
      RefPtr<Document> document(new Document(""));
      // A file that fails to load is reported but still added, so the remaining levels are tried
      // as well.
      EXPECT_TRUE(document->loadFile(levelFileName(list.mode, entry->name)))
          << entry->name;
      levels.push_back({list.mode, {entry->name, document}});
    }
  }
  return levels;
}

// The days a level is played on: its numbered days, or a run of a
// scenario's endless days.
int32_t playedDays(const ListedLevel &listed) {
  if (listed.mode == GameMode::Scenario) {
    return SCENARIO_DAYS;
  }
  // The highest number counts, not the number of entries: days 1, 2 and 3 with an entry of -1 give
  // 3. A level without numbered days gives 0, and loops over its days then do nothing.
  int32_t days = 0;
  for (const RefPtr<Abstract> &item :
       listed.level.node().findVector("daysDescriptions").children) {
    days = std::max(days, integer(asNode(item.get()), "number"));
  }
  return days;
}

// With "345" an entry stands on day 4 but not on day 2; with "-" it stands on any day. From day 10
// on, one digit can no longer name the day, so only "-" counts. Without that limit day 12 would
// look for '<', the character twelve after '0'.
bool builtOnDay(const Node &entry, int32_t day) {
  std::string days = text(entry, "achieved_idx");
  return days.find(EVERY_DAY) != std::string::npos ||
         (day <= LAST_DIGIT_DAY &&
          days.find(static_cast<char>('0' + day)) != std::string::npos);
}

// The compositions of a default or additional composition node.
void collectPeople(const Node &composition, std::set<std::string> &counter,
                   std::vector<std::vector<std::string>> &groups) {
  for (const RefPtr<Abstract> &item :
       composition.findVector("customers_eat_out").children) {
    // A set is enough for the counter, where only the kinds of customer matter.
    counter.insert(item->name);
  }
  for (const RefPtr<Abstract> &item :
       composition.findVector("customers_eat_in").children) {
    // Members stay in a list with their repeats, because a group of two customers of one kind
    // still needs two chairs.
    std::vector<std::string> members;
    for (const RefPtr<Abstract> &member :
         asNode(item.get()).findVector("customers").children) {
      members.push_back(member->name);
    }
    groups.push_back(members);
  }
}

// Who may come on a day: the counter customers and the groups of the day
// entry's periods, each over the level's defaults.
struct DayPeople {
  std::set<std::string> counter;
  std::vector<std::vector<std::string>> groups;
};

// Adds the people of the day's periods to the level's defaults, without taking any default away.
DayPeople peopleOfDay(const Node &level, int32_t day) {
  DayPeople people;
  collectPeople(level.findNode("default_customer_composition"), people.counter,
                people.groups);
  const Node *dayEntry = nullptr;
  for (const RefPtr<Abstract> &item :
       level.findVector("daysDescriptions").children) {
    int32_t number = integer(asNode(item.get()), "number");
    // The entry numbered -1 fits any day and the last fitting entry wins. With -1 listed before 3,
    // day 3 takes its own entry and day 5 falls back on -1.
    if (number == day || number == -1) {
      dayEntry = &asNode(item.get());
    }
  }
  if (dayEntry != nullptr) {
    for (const RefPtr<Abstract> &period :
         dayEntry->findVector("SpawnPeriods").children) {
      collectPeople(
          asNode(period.get()).findNode("additional_customer_composition"),
          people.counter, people.groups);
    }
  }
  return people;
}

// Everybody who may come on some day.
std::set<std::string> everybody(const Node &level) {
  // Gathers from every day entry whatever its number, unlike peopleOfDay, since a kind of customer
  // needs its description even if it comes on one day only.
  DayPeople people;
  collectPeople(level.findNode("default_customer_composition"), people.counter,
                people.groups);
  for (const RefPtr<Abstract> &day :
       level.findVector("daysDescriptions").children) {
    for (const RefPtr<Abstract> &period :
         asNode(day.get()).findVector("SpawnPeriods").children) {
      collectPeople(
          asNode(period.get()).findNode("additional_customer_composition"),
          people.counter, people.groups);
    }
  }
  // Group members join the counter customers, as here it no longer matters where they eat.
  for (const std::vector<std::string> &group : people.groups) {
    people.counter.insert(group.begin(), group.end());
  }
  return people.counter;
}

// The day's restaurant objects as the kitchen makes them, over a level
// description loaded for the day in the level's mode.
class DayKitchen {
public:
  // The shared instances must exist before the level is loaded, and the mode, the level and the
  // day are set before loadLevel so that it loads for them. The goals the tests read afterwards
  // belong to this day.
  DayKitchen(const ListedLevel &listed, int32_t day) {
    createLevelDescription();
    GameFlow::create();
    GameFlow::instance()->mode = listed.mode;
    Kitchen::create();
    ProductCatalogue::create();
    LevelDescription *description = LevelDescription::instance();
    description->selectLevel(listed.level.name, day);
    description->currentDay = day;
    description->loadLevel(listed.level.node());
  }
  // Releases the instances the whole game shares, so two of these must not live at once: the end
  // of one would take the kitchen from the other.
  ~DayKitchen() {
    Kitchen::releaseInstance();
    ProductCatalogue::releaseInstance();
    GameFlow::releaseInstance();
    LevelDescription::releaseInstance();
  }
  // A copy would release the shared instances a second time.
  DayKitchen(const DayKitchen &) = delete;
  DayKitchen &operator=(const DayKitchen &) = delete;

  // Looks the kitchen up on each use and keeps no pointer of its own.
  Kitchen &operator*() const { return *Kitchen::instance(); }
  Kitchen *operator->() const { return Kitchen::instance(); }
};

} // namespace

// Holds each list's first entry against its file, the staged levels and its background, which must
// fill the screen exactly.
TEST_F(StagedContent, EachModesListStartsWithItsRestaurantAndItsBackground) {
  std::vector<StagedLevel> staged = stagedLevels();
  for (const LevelList &list : LEVEL_LISTS) {
    SCOPED_TRACE(list.list);
    RefPtr<Vector> entries = properties().getVector(list.list);
    // Both checks must stop the test, since the first entry is read straight after.
    ASSERT_TRUE(entries);
    ASSERT_FALSE(entries->children.empty());
    // The menu plays the first entry while the maps are missing.
    EXPECT_EQ(entries->children.front()->name, list.first);
    RefPtr<Document> document(new Document(""));
    ASSERT_TRUE(document->loadFile(levelFileName(list.mode, list.first)));
    Node &level = document->findNode(list.first);
    // A file may load and still hold a level of another name; the lookup then gives DUMMY_NODE.
    ASSERT_NE(&level, &DUMMY_NODE);
    EXPECT_TRUE(std::any_of(
        staged.begin(), staged.end(),
        [&](const StagedLevel &found) { return found.name == list.first; }));
    EXPECT_GT(integer(level, "shift_duration"), 0);
    EXPECT_EQ(text(level, "background_image_section"), list.backgroundSection);
    Surface *background =
        findLoaded<Surface>(BACKGROUND, list.backgroundSection);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getWidth(), SCREEN_WIDTH);
    EXPECT_EQ(background->getHeight(), SCREEN_HEIGHT);
  }
}

// Appliances are only looked up in the registry, while people are really made, which also proves
// that the class is of the expected kind.
TEST_F(StagedContent, EveryClassTheDescriptionsNameIsRegisteredOfItsKind) {
  ClassRegistry &registry = ClassRegistry::instance();
  RefPtr<Node> appliances = properties().findNode("appliance_descriptions");
  ASSERT_TRUE(appliances);
  for (const RefPtr<Abstract> &entry : appliances->children) {
    SCOPED_TRACE(entry->name);
    EXPECT_TRUE(registry.isRegistered(entry->typeName)) << entry->typeName;
  }
  RefPtr<Node> people = properties().findNode("people_descriptions");
  ASSERT_TRUE(people);
  std::set<std::string> staff(std::begin(STAFF_TYPES), std::end(STAFF_TYPES));
  for (const RefPtr<Abstract> &entry : people->children) {
    // Tuning numbers stand among the people.
    if (&asNode(entry.get()) == &DUMMY_NODE || entry->name == SKILLS_ENTRY) {
      // Entries that are no nodes come out of asNode as DUMMY_NODE; they and the skills have no
      // class to make.
      continue;
    }
    SCOPED_TRACE(entry->name);
    // Made the way the customer manager makes them.
    RefPtr<RefCounted> made(registry.createKindFromNode(
        entry.get(), staff.count(entry->name) != 0 ? &Staff::typeRecord
                                                   : &Customer::typeRecord));
    EXPECT_TRUE(made) << entry->typeName;
  }
}

// Follows each name in a level file to what it refers to. The order inside matters: the appliance
// types are gathered before the path nodes that name them, and the node numbers before the edges.
TEST_F(StagedContent, EveryTypeALevelNamesHasItsDescription) {
  std::vector<StagedLevel> levels = stagedLevels();
  ASSERT_FALSE(levels.empty());
  for (const StagedLevel &level : levels) {
    SCOPED_TRACE(level.name);
    const Node &node = level.node();
    std::set<std::string> applianceTypes;
    for (const RefPtr<Abstract> &item :
         node.findVector("appliances").children) {
      std::string type = text(asNode(item.get()), "type");
      applianceTypes.insert(type);
      EXPECT_NE(&applianceDescription(type), &DUMMY_NODE) << type;
    }
    for (const RefPtr<Abstract> &item : node.findVector("tables").children) {
      std::string type = text(asNode(item.get()), "type");
      // A table's type is itself the name of a property node, and that node must list at least one
      // chair.
      RefPtr<Node> chairs = properties().findNode(type);
      EXPECT_TRUE(chairs && chairs->findVector("Chairs").count() > 0) << type;
      // Each table needs two pictures, its own and one of the same name ending in _GLOW.
      for (const std::string &picture : {type, type + "_GLOW"}) {
        EXPECT_NE(findLoaded<Surface>(picture, GAME_PICTURES_SECTION), nullptr)
            << picture;
      }
    }
    for (const RefPtr<Abstract> &item :
         node.findVector("decoration").children) {
      std::string type = text(asNode(item.get()), "type");
      EXPECT_NE(findLoaded<Surface>(type, GAME_PICTURES_SECTION), nullptr)
          << type;
    }
    for (const std::string &type : everybody(node)) {
      // Comparing the class name catches both a person without a description and one described as
      // something other than a customer.
      EXPECT_EQ(peopleDescription(type).typeName, Customer::CLASS_NAME) << type;
    }
    // A product a day brings is made by some appliance.
    for (const RefPtr<Abstract> &day :
         node.findVector("daysDescriptions").children) {
      for (const RefPtr<Abstract> &product :
           asNode(day.get()).findVector("ProductsAtStart").children) {
        std::string type = text(asNode(product.get()), "type");
        RefPtr<Node> descriptions =
            properties().findNode("appliance_descriptions");
        ASSERT_TRUE(descriptions);
        // Any described appliance will do here, even one this level does not have. The test that
        // builds each day asks more: there the maker must stand in the restaurant.
        EXPECT_TRUE(std::any_of(
            descriptions->children.begin(), descriptions->children.end(),
            [&](const RefPtr<Abstract> &appliance) {
              const Vector &products =
                  asNode(appliance.get()).findVector("products");
              return std::any_of(
                  products.children.begin(), products.children.end(),
                  [&](const RefPtr<Abstract> &offered) {
                    return text(asNode(offered.get()), "name") == type;
                  });
            }))
            << type;
      }
    }
    // A misspelt node type would quietly make a junction of no kind, an
    // edge to a missing node would be dropped and a misspelt appliance
    // would leave its appliance without a work spot.
    std::set<int32_t> numbers;
    for (const RefPtr<Abstract> &item : node.findVector("pathnodes").children) {
      const Node &pathNode = asNode(item.get());
      numbers.insert(integer(pathNode, "number"));
      std::string type = text(pathNode, "type");
      // A node without a type is a plain junction and allowed; only a type that is written but
      // unknown fails.
      EXPECT_TRUE(type.empty() || pathNodeTypeOf(type) != NODE_NO_TYPE)
          << "node " << integer(pathNode, "number") << " " << type;
      for (const char *key : {"appliance1", "appliance2"}) {
        // Both keys are optional, so a node may serve two appliances, one or none.
        if (pathNode.contains(key)) {
          EXPECT_EQ(applianceTypes.count(text(pathNode, key)), 1U)
              << "node " << integer(pathNode, "number") << " "
              << text(pathNode, key);
        }
      }
    }
    for (const RefPtr<Abstract> &item : node.findVector("paths").children) {
      const Node &edge = asNode(item.get());
      EXPECT_EQ(numbers.count(integer(edge, "node1")), 1U)
          << integer(edge, "node1");
      EXPECT_EQ(numbers.count(integer(edge, "node2")), 1U)
          << integer(edge, "node2");
    }
  }
}

// Builds each day as the kitchen would and then checks three things against what stands: the new
// products have a maker, the largest group has a table and every customer has something to order.
TEST_F(StagedContent, EveryListedLevelBuildsADayToPlayOnEveryDay) {
  std::vector<ListedLevel> levels = listedLevels();
  ASSERT_FALSE(levels.empty());
  for (const ListedLevel &listed : levels) {
    const Node &node = listed.level.node();
    for (int32_t day = 1; day <= playedDays(listed); ++day) {
      SCOPED_TRACE(listed.level.name + " day " + std::to_string(day));
      // Made anew for each day and released at the end of the loop's body, so nothing built on one
      // day carries over to the next.
      DayKitchen kitchen(listed, day);
      // The two sets hold different names: serving has the types of appliances with products
      // today, offered the names of those products.
      std::set<std::string> serving;
      std::set<std::string> offered;
      for (const RefPtr<Abstract> &item :
           node.findVector("appliances").children) {
        const Node &entry = asNode(item.get());
        if (!builtOnDay(entry, day)) {
          continue;
        }
        std::string type = text(entry, "type");
        Appliance *appliance = kitchen->createAppliance(type);
        ASSERT_NE(appliance, nullptr) << type;
        // An appliance that makes products offers some of them today.
        bool makesProducts =
            applianceDescription(type).findVector("products").count() > 0;
        // Works both ways: an appliance described with products must offer at least one today, and
        // one described without any must offer none.
        EXPECT_EQ(appliance->products.empty(), !makesProducts) << type;
        if (!appliance->products.empty()) {
          serving.insert(type);
        }
        for (const RefPtr<Product> &product : appliance->products) {
          offered.insert(product->name);
        }
      }
      // Only the largest table standing today counts. With tables of two and four chairs, a group
      // of four passes and one of five fails; with no table at all, any group that has members
      // fails.
      int32_t mostChairs = 0;
      for (const RefPtr<Abstract> &item : node.findVector("tables").children) {
        const Node &entry = asNode(item.get());
        if (builtOnDay(entry, day)) {
          Table *table = kitchen->createTable(text(entry, "type"),
                                              text(entry, "mats") == "true");
          mostChairs = std::max(mostChairs, table->getChairCount());
        }
      }
      // What the day brings, shown as new, is made by what stands today.
      for (const std::string &product : DayGoals::instance()->productsAtStart) {
        EXPECT_TRUE(offered.contains(product)) << product << " made by nothing";
      }
      DayPeople people = peopleOfDay(node, day);
      for (const std::vector<std::string> &group : people.groups) {
        EXPECT_LE(static_cast<int32_t>(group.size()), mostChairs)
            << "a group of " << group.size() << " finds no table";
        // Those who eat in are added to the counter customers, so that the last check covers them
        // too.
        people.counter.insert(group.begin(), group.end());
      }
      // Everybody who comes finds something to order.
      for (const std::string &type : people.counter) {
        // Despite its key, this list names appliance types and not products, which is why it is
        // compared with serving and not with offered.
        const Vector &liked =
            peopleDescription(type).findVector("prefered_food");
        EXPECT_TRUE(std::any_of(liked.children.begin(), liked.children.end(),
                                [&](const RefPtr<Abstract> &food) {
                                  return serving.count(text(asNode(food.get()),
                                                            "name")) != 0;
                                }))
            << type << " finds nothing to order";
      }
    }
  }
}

// Collects the target of each day first and compares neighbours afterwards, because a scenario's
// rule depends on its cap.
TEST_F(StagedContent, EveryListedLevelRaisesItsTargetDayByDay) {
  for (const ListedLevel &listed : listedLevels()) {
    SCOPED_TRACE(listed.level.name);
    std::vector<int32_t> targets;
    int32_t cap = 0;
    for (int32_t day = 1; day <= playedDays(listed); ++day) {
      // Not used by name, but it must live while the two values below are read, since it holds the
      // day's level loaded.
      DayKitchen kitchen(listed, day);
      targets.push_back(DayGoals::instance()->moneyTarget);
      cap = LevelDescription::instance()->moneyTargetMax;
    }
    ASSERT_FALSE(targets.empty());
    EXPECT_GT(targets.front(), 0);
    for (size_t index = 1; index < targets.size(); ++index) {
      SCOPED_TRACE("day " + std::to_string(index + 1));
      // A scenario's target stops at its cap, which its days reach.
      if (targets[index - 1] == cap && listed.mode == GameMode::Scenario) {
        // With a cap of 1000, the targets 800, 950, 1000, 1000 pass. 800, 800 fails, because below
        // the cap the target must still rise.
        EXPECT_EQ(targets[index], cap);
      } else {
        // A career has to rise every day, even from a target equal to its cap.
        EXPECT_GT(targets[index], targets[index - 1]);
      }
    }
    if (listed.mode == GameMode::Scenario) {
      // The cap has to be reached within the days tried, otherwise the check for staying there
      // might never have run.
      EXPECT_EQ(targets.back(), cap);
    }
  }
}

// Once a career's appliance or table has come, it must stand on each day up to the last.
TEST_F(StagedContent, ACareersObjectsStayFromTheDayTheyCome) {
  for (const ListedLevel &listed : listedLevels()) {
    if (listed.mode != GameMode::Career) {
      continue;
    }
    SCOPED_TRACE(listed.level.name);
    int32_t lastDay = playedDays(listed);
    // The days are written as single digits, so a longer career could not be described this way
    // and the checks below would mean nothing.
    ASSERT_LE(lastDay, LAST_DIGIT_DAY);
    for (const char *list : {"appliances", "tables"}) {
      for (const RefPtr<Abstract> &item :
           listed.level.node().findVector(list).children) {
        const Node &entry = asNode(item.get());
        SCOPED_TRACE(text(entry, "type"));
        // The days as digits: an entry for every day would be marked new
        // on each of them.
        EXPECT_EQ(text(entry, "achieved_idx").find(EVERY_DAY),
                  std::string::npos);
        // Ends at lastDay + 1 when no day fits; the next check then fails and the loop after it
        // has nothing to run over.
        int32_t firstDay = 1;
        while (firstDay <= lastDay && !builtOnDay(entry, firstDay)) {
          ++firstDay;
        }
        EXPECT_LE(firstDay, lastDay) << "never built";
        // With five days, "345" passes, while "35" fails on day 4.
        for (int32_t day = firstDay; day <= lastDay; ++day) {
          EXPECT_TRUE(builtOnDay(entry, day)) << "gone on day " << day;
        }
      }
    }
  }
}

// Over its cities the career stands every appliance kind and brings every
// product: none is made for nothing.
TEST_F(StagedContent, TheCareerBringsEveryApplianceAndProduct) {
  // Both sets are pooled over all the cities, so a kind or a product needs to appear in one of
  // them only.
  std::set<std::string> kinds;
  std::set<std::string> products;
  for (const ListedLevel &listed : listedLevels()) {
    // The table city is played in career mode too, but what it holds does not count towards the
    // career's cities.
    if (listed.mode != GameMode::Career ||
        listed.level.name == TABLE_CITY_LEVEL) {
      continue;
    }
    const Node &node = listed.level.node();
    for (const RefPtr<Abstract> &item :
         node.findVector("appliances").children) {
      // Counted whatever day the appliance is built on; that it is built at all is checked for the
      // career's levels elsewhere.
      kinds.insert(text(asNode(item.get()), "type"));
    }
    for (const RefPtr<Abstract> &day :
         node.findVector("daysDescriptions").children) {
      for (const RefPtr<Abstract> &product :
           asNode(day.get()).findVector("ProductsAtStart").children) {
        products.insert(text(asNode(product.get()), "type"));
      }
    }
  }
  RefPtr<Node> descriptions = properties().findNode("appliance_descriptions");
  ASSERT_TRUE(descriptions);
  for (const RefPtr<Abstract> &appliance : descriptions->children) {
    // Starts from the descriptions and asks whether the levels use them, the reverse of checking
    // that every name in a level is described. An appliance that stands is not enough for its
    // products: each must also be brought by some day's ProductsAtStart.
    EXPECT_TRUE(kinds.contains(appliance->name)) << appliance->name;
    for (const RefPtr<Abstract> &product :
         asNode(appliance.get()).findVector("products").children) {
      std::string name = text(asNode(product.get()), "name");
      EXPECT_TRUE(products.contains(name)) << appliance->name << " " << name;
    }
  }
}
