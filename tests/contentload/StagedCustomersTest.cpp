/*
 * Checks that staged customer data, pictures, sounds and level graphs agree with what the customer
 * code needs from them. The first tests start from the customer entries in the properties and
 * follow their words, foods and names to level parameters, appliances and pictures. The last test
 * builds each level's walk graph, finds its queues, doors and table spots, and tries the routes
 * between them. Helpers hand out borrowed pointers, so the properties or graph behind them must
 * stay alive. The queue and level description singletons are created inside a test and released
 * before it ends, so that they do not leak into the next one.
 */
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"
#include "game/day/GameMode.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/day/LevelParameters.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/PathWalker.h"
#include "platform/Files.h"
#include "tests/contentload/StagedContent.h"
#include "tests/contentload/StagedLevels.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char *CUSTOMER_CLASS = "Customer";
// Size of one animation frame. Longer animations stack their frames downwards in one picture, so
// eight frames make a picture 64 wide and 8 * 132 = 1056 high.
constexpr int32_t FRAME_WIDTH = 64;
constexpr int32_t FRAME_HEIGHT = 132;
// The point customers are anchored at, above the frame's bottom edge, and
// the height of a standing figure above it.
constexpr int32_t FEET_ABOVE_BOTTOM = 39;
// With the feet at row 132 - 39 = 93, a standing figure reaches up to about row 5.
constexpr int32_t FIGURE_HEIGHT = 88;
// Head and body cover the frame's middle column down to the hips.
constexpr int32_t LEG_LENGTH = 34;
constexpr int32_t MAX_QUEUES = 3;
// A chair's table spot is the one nearest to this point below the chair.
constexpr int32_t CHAIR_SPOT_DROP = 85;
// The customers' walks: to a queue, to a table, to an exit.
constexpr int32_t QUEUE_WALK_MASK = 12355;
// Like the other walk masks, this holds the node types a route has to keep out of, not the ones it
// may use.
constexpr int32_t TABLE_WALK_MASK = 45131;
// Adding NODE_CUSTOMER_IN keeps a leaving customer from walking out through the nodes for coming
// in.
constexpr int32_t EXIT_WALK_MASK = 45059 | NODE_CUSTOMER_IN;
// Tested with a bitwise and, so a node counts as kitchen when it has either of the two bits.
constexpr int32_t KITCHEN_TYPES = NODE_WORKER_ONLY | NODE_WORKER_ENTRY_SPOT;

// The suffix is appended to the customer entry's name to get the picture's name, and frames gives
// the height the picture must have.
struct Strip {
  const char *suffix;
  int32_t frames;
};

// The animations of a customer, in the order the customer numbers them.
const Strip CUSTOMER_STRIPS[] = {
    {"_NEUTRAL", 1},
    {"_HAPPY", 1},
    {"_ANGRY", 1},
    {"_BACK", 6},
    {"_FRONT", 6},
    {"_RIGHT", 8},
    {"_LEFT", 8},
    {"_BACK_ANGRY", 6},
    {"_FRONT_ANGRY", 6},
    {"_RIGHT_ANGRY", 8},
    {"_LEFT_ANGRY", 8},
    {"_EAT_LEFT", 2},
    {"_EAT_RIGHT", 2},
    {"_READ_LEFT", 1},
    {"_READ_RIGHT", 1},
    {"_ORDER_LEFT", 1},
    {"_ORDER_RIGHT", 1},
    {"_SIT_LEFT_ANGRY", 1},
    {"_SIT_RIGHT_ANGRY", 1},
    {"_SIT_LEFT_HAPPY", 1},
    {"_SIT_RIGHT_HAPPY", 1},
    {"_EAT_LEFT_ANGRY", 2},
    {"_EAT_RIGHT_ANGRY", 2},
};
// Glow pictures hold a single frame, so they are checked against the plain frame size and stay out
// of CUSTOMER_STRIPS.
const char *const GLOW_SUFFIXES[] = {"_ANGRY_GLOW", "_NEUTRAL_GLOW",
                                     "_HAPPY_GLOW"};

// A key whose text is a word naming the level parameter
// prefix + word + suffix.
struct WordKey {
  // For example, the key thinking_time_min with the word SHORT names the parameter
  // THINK_TIME_SHORT_MIN. The words list holds the only spellings the key may have.
  const char *key;
  const char *prefix;
  const char *suffix;
  std::vector<std::string> words;
};
// TIMES and SIZES are copied into WORD_KEYS when the program starts. Objects in one source file
// are initialised from top to bottom, so both lists must stay above that table.
const std::vector<std::string> TIMES = {"SHORT", "NORMAL", "LONG"};
const std::vector<std::string> SIZES = {"SMALL", "NORMAL", "BIG"};
const WordKey WORD_KEYS[] = {
    {"thinking_time_min", "THINK_TIME_", "_MIN", TIMES},
    {"thinking_time_max", "THINK_TIME_", "_MAX", TIMES},
    {"eat_time_min", "EAT_TIME_", "_MIN", TIMES},
    {"eat_time_max", "EAT_TIME_", "_MAX", TIMES},
    {"max_tip", "TIP_", "", SIZES},
    {"appetite_min", "ORDER_ITEMS_", "_MIN", SIZES},
    {"appetite_max", "ORDER_ITEMS_", "_MAX", SIZES},
    {"patience_multiplier",
     "PATIENCE_MULTIPLIER_",
     "",
     {"IMPATIENT", "NORMAL", "PATIENT"}},
};
// (min, max) pairs of the word keys.
const std::pair<const char *, const char *> RANGES[] = {
    {"thinking_time_min", "thinking_time_max"},
    {"eat_time_min", "eat_time_max"},
    {"appetite_min", "appetite_max"},
};
// Only the presence of these keys is tested, not their values, since an offset may well be 0 or
// negative.
const char *const OFFSET_KEYS[] = {
    "sit_left_anchor_x",
    "sit_left_anchor_y",
    "sit_right_anchor_x",
    "sit_right_anchor_y",
    "ear_steam_left_x",
    "ear_steam_right_x",
    "ear_steam_both_y",
    "ear_steam_left_sit_left_x",
    "ear_steam_left_sit_right_x",
    "ear_steam_right_sit_left_x",
    "ear_steam_right_sit_right_x",
    "ear_steam_sit_both_y",
};
const char *const FLAGS[] = {"isScary",     "isHot",        "isRude",
                             "isBum",       "noMoodChange", "reactsToScary",
                             "reactsToHot", "reactsToRude", "reactsToBum"};
// The flags that others react to. Taken over all customers, each one must be true at least once,
// or the matching reaction would never be seen.
const char *const SPECIAL_FLAGS[] = {"isScary", "isHot", "isRude", "isBum"};

const char *const CUSTOMER_SOUNDS[] = {
    "SOUND_CUSTOMER_ENTERS", "SOUND_CUSTOMER_FINISHED_EATING",
    "SOUND_CUSTOMER_FINISHED_EATING_ALT", "SOUND_REGISTER_END"};
const char *const CUSTOMER_TUNING[] = {
    "CUSTOMER_MOOD_EVENT_OFFSET_X", "CUSTOMER_MOOD_EVENT_OFFSET_Y",
    "COUNTER_BUBBLE_POSITION_X",    "COUNTER_BUBBLE_POSITION_Y",
    "TIME_TO_DISPLAY_MOOD_ICON",    "GHOST_WALK_DECISION_TIME",
    "ORDER_ALL_IN_ONCE_BONUS",      "DEFAULT_START_MOOD"};

// Collects the customer nodes and passes over children of other classes. The result is empty when
// the properties have no people_descriptions, and a loop over it then checks nothing, which is why
// the first test asks for a minimum number of entries. The pointers are borrowed from the property
// tree.
std::vector<Node *> customerEntries() {
  std::vector<Node *> found;
  RefPtr<Node> people = Properties::instance()->findNode("people_descriptions");
  if (!people) {
    return found;
  }
  for (const RefPtr<Abstract> &item : people->children) {
    if (item->typeName == CUSTOMER_CLASS) {
      found.push_back(&asNode(item.get()));
    }
  }
  return found;
}

std::string text(const Node &node, const char *key) {
  return node.findValue(key).toString();
}

std::string parameterOf(const WordKey &key, const std::string &word) {
  return key.prefix + word + key.suffix;
}

// Looks a key up by its text. The name must be in WORD_KEYS, because the search result is
// dereferenced without a test for the end; the names in RANGES all are.
const WordKey &wordKey(const char *name) {
  return *std::find_if(
      std::begin(WORD_KEYS), std::end(WORD_KEYS),
      [&](const WordKey &key) { return std::string(key.key) == name; });
}

Surface *picture(const std::string &name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}

// Alpha is the top byte of a pixel word, so 0xFF000000 gives 255. The cast is unchecked: the image
// must be a 32-bit memory surface, which callers establish with isArgb32 first.
uint32_t alphaAt(Surface &image, int32_t x, int32_t y) {
  auto &words = static_cast<MemorySurface32 &>(image);
  return words.pixelWords()[words.pixelIndex(x, y)] >> 24;
}

// Compares the whole type value, not single bits, so a node that combines this type with another
// is not found. The graph owns the nodes, and the pointers last only as long as it does.
std::vector<PathNode *> nodesOfType(const PathGraph &graph, int32_t type) {
  std::vector<PathNode *> found;
  for (const auto &node : graph.getNodes()) {
    if (node->type == type) {
      found.push_back(node.get());
    }
  }
  return found;
}

// The places of the queue that starts at `front`, front first, as the
// queues build it: along the place nodes to the first back node. Empty when
// the chain runs into itself or ends before a back node.
std::vector<PathNode *> queueFrom(PathNode *front) {
  std::vector<PathNode *> places;
  PathNode *previous = nullptr;
  PathNode *current = front;
  // Stopping at a node already in the list keeps a ring of place nodes from looping for ever. Both
  // ways out of this loop lead to the empty result.
  while (current != nullptr &&
         std::find(places.begin(), places.end(), current) == places.end()) {
    PathNode *next = nullptr;
    PathNode *back = nullptr;
    for (const PathNode::Neighbour &neighbour : current->neighbours) {
      // Neighbours are linked both ways along a queue, so without this the walk could turn round
      // and step back to the place it came from.
      if (neighbour.node == previous) {
        continue;
      }
      if (neighbour.node->type == NODE_ORDER_QUEUE_PLACE) {
        next = neighbour.node;
      } else if (neighbour.node->type == NODE_ORDER_QUEUE_BACK) {
        back = neighbour.node;
      }
    }
    places.push_back(current);
    // A back node ends the queue even when another place node is also next to the current one. For
    // front, place, place, back the result has four nodes; a front directly beside a back gives
    // two, the shortest queue possible.
    if (back != nullptr) {
      places.push_back(back);
      return places;
    }
    previous = current;
    current = next;
  }
  return {};
}

// The counter's queues built on a walk graph, for the walks out of them.
struct BuiltQueues {
  // The instance has to exist before build can fill it. Tying both to an object's lifetime means
  // the queues are released even when a failed ASSERT leaves the test body early.
  explicit BuiltQueues(const PathGraph &graph) {
    OrderQueues::create();
    OrderQueues::instance()->build(graph);
  }
  ~BuiltQueues() { OrderQueues::releaseInstance(); }
  // A copy would release the shared instance a second time.
  BuiltQueues(const BuiltQueues &) = delete;
  BuiltQueues &operator=(const BuiltQueues &) = delete;
};

// The route a customer standing on `from` is sent along to `to`, as its
// walker builds it: the target last.
std::vector<PathNode *> walkOut(PathGraph &graph, PathNode *from, PathNode *to,
                                int32_t mask) {
  // The walker is first placed on the start node, so that goTo plans from there, and it gets that
  // node's own coordinates as the customer's position. The route is returned by value because the
  // walker ends with this function.
  PathWalker walker;
  walker.graph = &graph;
  walker.arrive(from->number);
  walker.goTo(to->number, mask, true, from->x, from->y);
  return walker.route;
}

// Adds the queue places to the forbidden types, so a route that could only pass through waiting
// customers counts as no route. An empty route from findPath means that the target cannot be
// reached.
bool routeAvoiding(PathGraph &graph, PathNode *from, PathNode *to,
                   int32_t mask) {
  std::vector<PathNode *> route;
  graph.findPath(route, from, to, mask | NODE_ORDER_QUEUE_PLACE);
  return !route.empty();
}

} // namespace

TEST_F(StagedContent, EveryCustomerEntryReadsItsKeysAsWordsAndNumbers) {
  std::vector<Node *> entries = customerEntries();
  // The loops below would pass without checking anything if no customers were found, so a minimum
  // is required first.
  ASSERT_GE(entries.size(), 9U);
  // Gathers the special flags seen on any customer. As a set it counts a flag once, however many
  // customers have it.
  std::set<std::string> specials;
  int32_t reacting = 0;
  for (Node *entry : entries) {
    SCOPED_TRACE(entry->name);
    EXPECT_GT(entry->findValue("walk_speed").toInt(), 0);
    for (const WordKey &key : WORD_KEYS) {
      std::string word = text(*entry, key.key);
      EXPECT_NE(std::find(key.words.begin(), key.words.end(), word),
                key.words.end())
          << key.key << " = " << word;
    }
    for (const char *key : OFFSET_KEYS) {
      EXPECT_TRUE(entry->contains(key)) << key;
    }
    // A flag is written only where it is true.
    for (const char *flag : FLAGS) {
      if (entry->contains(flag)) {
        EXPECT_TRUE(entry->findValue(flag).toBool()) << flag;
      }
    }
    bool scary = entry->findValue("isScary").toBool();
    // Customers in a queue must be able to lose their patience.
    EXPECT_TRUE(scary || !entry->findValue("noMoodChange").toBool());
    for (const char *flag : SPECIAL_FLAGS) {
      if (entry->findValue(flag).toBool()) {
        specials.insert(flag);
      }
    }
    for (const char *flag :
         {"reactsToScary", "reactsToHot", "reactsToRude", "reactsToBum"}) {
      reacting += entry->findValue(flag).toBool() ? 1 : 0;
    }
  }
  // Four distinct flags must have been collected, so a special kind that no customer has makes
  // this fail.
  EXPECT_EQ(specials.size(), std::size(SPECIAL_FLAGS));
  EXPECT_GT(reacting, 0);
}

TEST_F(StagedContent, EveryCustomersWordsNameParametersInOrderOnEveryDay) {
  // The declared parameter names, used to catch a word that forms a name the game does not know.
  std::set<std::string> parameters;
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    parameters.insert(parameter.name);
  }
  std::string file = levelFileName(GameMode::Scenario, "SAMPLE");
  RefPtr<Document> document(new Document(""));
  // The only ASSERT in this test comes before the level description is created. From there on just
  // EXPECTs are used, so a failure still runs through to the release at the end.
  ASSERT_TRUE(document->loadFile(file)) << file;
  createLevelDescription();
  LevelDescription *level = LevelDescription::instance();
  level->selectLevel("SAMPLE", 0);
  for (int32_t day = 1; day <= 3; ++day) {
    // The day is set before the level is loaded again, so that the values read below belong to
    // that day.
    level->currentDay = day;
    level->loadLevel(document->findNode("SAMPLE"));
    for (Node *entry : customerEntries()) {
      SCOPED_TRACE(entry->name + " on day " + std::to_string(day));
      for (const WordKey &key : WORD_KEYS) {
        std::string name = parameterOf(key, text(*entry, key.key));
        EXPECT_EQ(parameters.count(name), 1U) << name;
        // A declared name alone does not show that the level gives it a usable value, so the value
        // is checked as well.
        EXPECT_GT(level->getParameter(name), 0.0) << name;
      }
      // A range drawn from min to max must not run backwards.
      for (const auto &[minKey, maxKey] : RANGES) {
        double low = level->getParameter(
            parameterOf(wordKey(minKey), text(*entry, minKey)));
        double high = level->getParameter(
            parameterOf(wordKey(maxKey), text(*entry, maxKey)));
        // Equal bounds are fine; they just leave a single value to draw.
        EXPECT_LE(low, high) << minKey;
      }
    }
  }
  LevelDescription::releaseInstance();
}

TEST_F(StagedContent, EveryCustomerPrefersFoodOfDescribedAppliances) {
  RefPtr<Node> appliances =
      Properties::instance()->findNode("appliance_descriptions");
  ASSERT_TRUE(appliances);
  for (Node *entry : customerEntries()) {
    SCOPED_TRACE(entry->name);
    // The key is spelled this way in the data as well, so correcting it here alone would find no
    // foods.
    Vector &foods = entry->findVector("prefered_food");
    EXPECT_GT(foods.count(), 0);
    for (const RefPtr<Abstract> &item : foods.children) {
      Node &food = asNode(item.get());
      std::string name = text(food, "name");
      Node &appliance = appliances->findNode(name);
      // A failed lookup yields the shared DUMMY_NODE rather than null, so the address is what
      // tells a missing appliance from a found one.
      ASSERT_NE(&appliance, &DUMMY_NODE) << name;
      EXPECT_GT(appliance.findVector("products").count(), 0) << name;
      EXPECT_GT(food.findValue("orderchance").toInt(), 0) << name;
    }
  }
}

TEST_F(StagedContent, EveryCustomerLookHasItsStripsGlowsAndOpaqueBody) {
  for (Node *entry : customerEntries()) {
    SCOPED_TRACE(entry->name);
    for (const Strip &strip : CUSTOMER_STRIPS) {
      // With the strip's suffix appended, this is the name the picture must be loaded under.
      Surface *image = picture(entry->name + strip.suffix);
      ASSERT_NE(image, nullptr) << strip.suffix;
      EXPECT_EQ(image->getWidth(), FRAME_WIDTH) << strip.suffix;
      EXPECT_EQ(image->getHeight(), FRAME_HEIGHT * strip.frames)
          << strip.suffix;
    }
    for (const char *suffix : GLOW_SUFFIXES) {
      Surface *image = picture(entry->name + suffix);
      ASSERT_NE(image, nullptr) << suffix;
      EXPECT_EQ(image->getWidth(), FRAME_WIDTH) << suffix;
      EXPECT_EQ(image->getHeight(), FRAME_HEIGHT) << suffix;
    }
    // The pointer picks a customer by its pixels' alpha: the body is
    // opaque, the frame's edges clear, so that no strip is cut off.
    for (const Strip &strip : CUSTOMER_STRIPS) {
      Surface *image = picture(entry->name + strip.suffix);
      ASSERT_TRUE(isArgb32(image)) << strip.suffix;
      // Keeps the highest alpha met anywhere along the edges, so a single comparison with 0 covers
      // them all.
      uint32_t edge = 0;
      for (int32_t y = 0; y < image->getHeight(); ++y) {
        edge = std::max(
            {edge, alphaAt(*image, 0, y), alphaAt(*image, FRAME_WIDTH - 1, y)});
      }
      for (int32_t x = 0; x < FRAME_WIDTH; ++x) {
        for (int32_t frame = 0; frame < strip.frames; ++frame) {
          // The first and last row of each frame, not just of the whole picture: for the second
          // frame these are rows 132 and 263. A figure that spills over would show up in the
          // neighbouring frame.
          edge = std::max({edge, alphaAt(*image, x, frame * FRAME_HEIGHT),
                           alphaAt(*image, x, (frame + 1) * FRAME_HEIGHT - 1)});
        }
      }
      EXPECT_EQ(edge, 0U) << strip.suffix;
    }
    Surface *standing = picture(entry->name + "_NEUTRAL");
    int32_t feet = FRAME_HEIGHT - FEET_ABOVE_BOTTOM;
    // Walks down the middle column from row 93 - 88 + 2 = 7 to row 58, the last one above 93 - 34
    // = 59. The 2 leaves some play at the top of the head, and the legs are left out because there
    // may be a gap between them.
    for (int32_t y = feet - FIGURE_HEIGHT + 2; y < feet - LEG_LENGTH; ++y) {
      EXPECT_EQ(alphaAt(*standing, FRAME_WIDTH / 2, y), 255U) << y;
    }
  }
  Surface *icon = picture("ICON_MOODCHANGES");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getHeight() % 2, 0);
}

TEST_F(StagedContent, TheCustomersSoundsTuningAndDebugFontLoad) {
  for (const char *name : CUSTOMER_SOUNDS) {
    EXPECT_NE(findLoaded<SoundSample>(name, GAME_SOUNDS_SECTION), nullptr)
        << name;
  }
  // None of them is 0, so a missing one (read as 0) shows.
  for (const char *name : CUSTOMER_TUNING) {
    // Only 0 is rejected, since a position or an offset may be negative.
    EXPECT_NE(properties().getInteger(name), 0) << name;
  }
  RefPtr<Node> moods = properties().findNode("mood_descriptions");
  ASSERT_TRUE(moods);
  EXPECT_GT(moods->findValue("CUSTOMER_ACTS_LIKE_A_JERK_TIME").toInt(), 0);
  EXPECT_NE(findLoaded<BitmapFont>("FONT_16", "preloading"), nullptr);
}

TEST_F(StagedContent, EveryLevelHasQueuesDoorsAndASpotByEveryChair) {
  // Counts the levels that have a walk graph. Levels without path nodes are skipped, and the check
  // at the end keeps the test from passing when all of them were.
  int32_t graphs = 0;
  for (const StagedLevel &level : stagedLevels()) {
    SCOPED_TRACE(level.name);
    const Node &node = level.node();
    const Vector &pathnodes = node.findVector("pathnodes");
    if (pathnodes.count() == 0) {
      continue;
    }
    ++graphs;
    RefPtr<PathGraph> graph(
        new PathGraph(pathnodes, node.findVector("paths"), level.name));
    // The queues are looked for by number, from 1 to the node count.
    std::set<int32_t> numbers;
    for (const auto &pathNode : graph->getNodes()) {
      numbers.insert(pathNode->number);
    }
    // As many distinct numbers as nodes rules out duplicates. Together with a lowest number of 1
    // and a highest equal to the count, it also rules out gaps: 1, 2, 4 has three numbers but ends
    // at 4.
    EXPECT_EQ(numbers.size(), graph->getNodes().size());
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), static_cast<int32_t>(numbers.size()));

    std::vector<PathNode *> fronts =
        nodesOfType(*graph, NODE_ORDER_QUEUE_FRONT);
    EXPECT_GE(fronts.size(), 1U);
    EXPECT_LE(fronts.size(), static_cast<size_t>(MAX_QUEUES));
    std::vector<PathNode *> backs;
    std::set<PathNode *> placesTaken;
    for (PathNode *front : fronts) {
      std::vector<PathNode *> queue = queueFrom(front);
      // Two nodes are the least a queue can have, a front and a back; queueFrom returns none when
      // it finds no back.
      ASSERT_GE(queue.size(), 2U) << "no back behind front " << front->number;
      for (PathNode *place : queue) {
        // insert reports false for a node that is already in the set, which means that two queues
        // share it.
        EXPECT_TRUE(placesTaken.insert(place).second)
            << "node " << place->number << " in two queues";
      }
      backs.push_back(queue.back());
    }
    // The backs found are distinct, as shown above, so equal counts mean that no back node is left
    // without a queue.
    EXPECT_EQ(nodesOfType(*graph, NODE_ORDER_QUEUE_BACK).size(), backs.size());
    // The queues the game builds are the ones walked above.
    BuiltQueues built(*graph);
    EXPECT_EQ(OrderQueues::instance()->queueCount,
              static_cast<int32_t>(backs.size()));

    std::vector<PathNode *> starts = nodesOfType(*graph, NODE_CUSTOMER_START);
    std::vector<PathNode *> exits = nodesOfType(*graph, NODE_CUSTOMER_EXIT);
    // Without starts or exits the route loops below would have nothing to try and would pass.
    ASSERT_FALSE(starts.empty());
    ASSERT_FALSE(exits.empty());
    EXPECT_FALSE(nodesOfType(*graph, NODE_CUSTOMER_IN).empty());
    EXPECT_FALSE(nodesOfType(*graph, NODE_CUSTOMER_OUT).empty());
    // Every walk finds its way without passing through a queue's places,
    // from whichever door a customer comes in to whichever it leaves by.
    for (PathNode *back : backs) {
      for (PathNode *start : starts) {
        EXPECT_TRUE(routeAvoiding(*graph, start, back, QUEUE_WALK_MASK))
            << "to back " << back->number << " from " << start->number;
      }
      for (PathNode *exit : exits) {
        EXPECT_TRUE(routeAvoiding(*graph, back, exit, EXIT_WALK_MASK))
            << "out from back " << back->number << " to " << exit->number;
      }
    }
    // Out of a queue, after paying or giving up, the walk the customer
    // takes (back along the queue, or any way there is) stays out of the
    // kitchen.
    for (int32_t index = 0; index < OrderQueues::instance()->queueCount;
         ++index) {
      for (const OrderQueues::QueuePlace &place :
           OrderQueues::instance()->queues[static_cast<size_t>(index)]) {
        for (PathNode *exit : exits) {
          // Unlike routeAvoiding, this does not forbid the queue places, because the customer
          // stands on one and may have to walk back along them.
          std::vector<PathNode *> route =
              walkOut(*graph, place.node, exit, EXIT_WALK_MASK);
          ASSERT_FALSE(route.empty())
              << "no way out from queue node " << place.node->number;
          // The target comes last in the route, so any other last node means the walk ends short
          // of the exit.
          EXPECT_EQ(route.back(), exit);
          for (PathNode *passed : route) {
            EXPECT_EQ(passed->type & KITCHEN_TYPES, 0)
                << "out from queue node " << place.node->number
                << " through kitchen node " << passed->number;
          }
        }
      }
    }

    // Each chair leads its customer to a spot of its own.
    std::map<int32_t, int32_t> chairsBySpot;
    for (const RefPtr<Abstract> &item : node.findVector("tables").children) {
      Node &table = asNode(item.get());
      RefPtr<Node> description =
          properties().findNode(table.findValue("type").toString());
      ASSERT_TRUE(description);
      for (const RefPtr<Abstract> &chairItem :
           description->findVector("Chairs").children) {
        Node &chair = asNode(chairItem.get());
        // The chair's position is relative to its table. A table at (300, 200) with a chair at
        // (-40, 10) searches around (260, 200 + 10 + 85 = 295).
        int32_t spot = graph->nearestNodeOfType(
            table.findValue("x").toInt() + chair.findValue("x").toInt(),
            table.findValue("y").toInt() + chair.findValue("y").toInt() +
                CHAIR_SPOT_DROP,
            NODE_TABLE_SPOT);
        // Node numbers start at 1, so 0 stands for no table spot found.
        ASSERT_NE(spot, 0);
        ++chairsBySpot[spot];
        PathNode *spotNode = graph->nodeNumbered(spot);
        for (PathNode *start : starts) {
          EXPECT_TRUE(routeAvoiding(*graph, start, spotNode, TABLE_WALK_MASK))
              << "to table spot " << spot << " from " << start->number;
        }
        for (PathNode *back : backs) {
          EXPECT_TRUE(routeAvoiding(*graph, spotNode, back, QUEUE_WALK_MASK))
              << "to pay at back " << back->number << " from table spot "
              << spot;
        }
        for (PathNode *exit : exits) {
          EXPECT_TRUE(routeAvoiding(*graph, spotNode, exit, EXIT_WALK_MASK))
              << "out from table spot " << spot << " to " << exit->number;
        }
      }
    }
    for (const auto &[spot, chairs] : chairsBySpot) {
      // Two chairs with the same nearest spot would give a count of 2 and send two customers to
      // one place.
      EXPECT_EQ(chairs, 1) << "table spot " << spot;
    }
  }
  EXPECT_GT(graphs, 0);
}
