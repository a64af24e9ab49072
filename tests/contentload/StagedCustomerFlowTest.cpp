/*
 * Checks that the staged data can carry a customer's day: mood events, waiting limits, spawn
 * periods, group sizes, and the pictures and sounds that go with them. The helpers turn the
 * property nodes into plain facts, such as the set of customer looks, a level's largest table and
 * its last day, and the tests hold the level descriptions against these. Most checks read the
 * nodes directly; the waiting test also loads each level day by day into LevelDescription, which
 * it creates and releases itself.
 */
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"
#include "game/day/GameMode.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "platform/Files.h"
#include "tests/contentload/StagedContent.h"
#include "tests/contentload/StagedLevels.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The moods, the spawn descriptions and the pictures and sounds of the
// customers' day, as the staged data holds them.

namespace {

// People descriptions of other types are not customers, so a composition that names one of them
// fails.
constexpr const char *CUSTOMER_CLASS = "Customer";
// Upper limit of the counter ratio, which may equal it, and of a spawn period's start, which must
// stay below it.
constexpr int32_t LAST_PERCENT = 100;
// Frame numbers demanded of a mood event's icon: this one for a positive change, the next for a
// negative one.
constexpr int32_t RISE_FRAME = 0;
constexpr int32_t FALL_FRAME = 1;
constexpr const char *WAITING_EVENT = "EVENT_WAITING_FOR_ORDER";

// Every mood event the simulation raises.
const char *const RAISED_EVENTS[] = {WAITING_EVENT,
                                     "EVENT_QUICK_ORDER_DELIVERY",
                                     "EVENT_SLOW_ORDER_DELIVERY",
                                     "EVENT_QUICK_PAY",
                                     "EVENT_SLOW_PAY",
                                     "EVENT_RUDE_CUSTOMER",
                                     "EVENT_GHOSTLY_ENCOUNTER",
                                     "EVENT_HOT_WOMAN",
                                     "EVENT_GHOST_ENTERS",
                                     "EVENT_BUM_ENTERS",
                                     "EVENT_BUM_LEAVES"};

// (quick, slow) limits of the order and payment waits.
const std::pair<const char *, const char *> WAIT_LIMITS[] = {
    {"QUICK_ORDER_TIME", "SLOW_ORDER_TIME"},
    {"QUICK_PAY_TIME", "SLOW_PAY_TIME"}};

// The flow test wants both the sound object and its sample for these names.
const char *const FLOW_SOUNDS[] = {
    "SOUND_CUSTOMER_OUT_ANGRY",     "SOUND_CUSTOMER_WANTS_TO_PAY",
    "SOUND_CUSTOMER_ORDERS",        "SOUND_GIVE_TREAT",
    "SOUND_CUSTOMER_EATING_LOOP_0", "SOUND_CUSTOMER_EATING_LOOP_1",
    "SOUND_CUSTOMER_EATING_LOOP_2"};

// A picture with its frames stacked vertically; frames is used as a divisor and must not be 0.
struct Strip {
  const char *name;
  int32_t frames;
};
const Strip EAR_STEAM[] = {{"EAR_STEAM_LEFT", 4}, {"EAR_STEAM_RIGHT", 4}};
const Strip BEATING_HEART = {"BEATING_HEART", 6};

// (left sprite x, right sprite x) of the ear steam: standing, seated on a
// LEFT chair, seated on a RIGHT one.
const std::pair<const char *, const char *> STEAM_PAIRS[] = {
    {"ear_steam_left_x", "ear_steam_right_x"},
    {"ear_steam_left_sit_left_x", "ear_steam_left_sit_right_x"},
    {"ear_steam_right_sit_left_x", "ear_steam_right_sit_right_x"}};

// Yields DUMMY_NODE when the property is missing. The reference does not keep the node alive; the
// properties must.
Node &moodDescriptions() {
  RefPtr<Node> moods = Properties::instance()->findNode("mood_descriptions");
  return moods ? *moods : DUMMY_NODE;
}

// Collects the names of the customer entries. Without people_descriptions the set is empty, and
// then no spawned look would be accepted.
std::set<std::string> customerLooks() {
  std::set<std::string> looks;
  RefPtr<Node> people = Properties::instance()->findNode("people_descriptions");
  if (people) {
    for (const RefPtr<Abstract> &item : people->children) {
      if (item->typeName == CUSTOMER_CLASS) {
        looks.insert(item->name);
      }
    }
  }
  return looks;
}

Surface *picture(const char *name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}

int32_t integer(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

// The most chairs any table of the level has.
int32_t largestTable(const Node &level) {
  // Starts at 0, so a level without tables, or with only unknown table types, gives 0 and every
  // group with a member is then too large.
  int32_t largest = 0;
  for (const RefPtr<Abstract> &item : level.findVector("tables").children) {
    // A placed table holds only its type; the chairs are in the property node of that name.
    RefPtr<Node> description = Properties::instance()->findNode(
        asNode(item.get()).findValue("type").toString());
    if (description) {
      largest = std::max(largest, description->findVector("Chairs").count());
    }
  }
  return largest;
}

// The compositions of a default or additional composition node: every look
// spawned must be a customer, every weight positive, every group seatable.
void checkComposition(const Node &composition,
                      const std::set<std::string> &looks, int32_t largest) {
  for (const RefPtr<Abstract> &item :
       composition.findVector("customers_eat_out").children) {
    // The trace names the entry in failure messages, which matters because this function is called
    // for the defaults and for each period.
    SCOPED_TRACE("counter customer " + item->name);
    Node &entry = asNode(item.get());
    EXPECT_EQ(looks.count(item->name), 1U);
    EXPECT_GT(integer(entry, "frequency"), 0);
    // The daily limit is optional, but when it is given it must let at least one customer in.
    if (entry.contains("maxallowed_per_day")) {
      EXPECT_GT(integer(entry, "maxallowed_per_day"), 0);
    }
  }
  // Groups are told apart by position in the failure messages.
  int32_t index = 0;
  for (const RefPtr<Abstract> &item :
       composition.findVector("customers_eat_in").children) {
    SCOPED_TRACE("group " + std::to_string(index++));
    Node &group = asNode(item.get());
    EXPECT_GT(integer(group, "frequency"), 0);
    const Vector &members = group.findVector("customers");
    EXPECT_GT(members.count(), 0);
    // A group sits at one table, so its size is held against the largest one: with 4 chairs at
    // most, a group of 5 fails.
    EXPECT_LE(members.count(), largest);
    for (const RefPtr<Abstract> &member : members.children) {
      EXPECT_EQ(looks.count(member->name), 1U) << member->name;
    }
    EXPECT_GT(integer(group, "items_min"), 0);
    // The range may be a single value: 2 to 2 passes, 3 to 2 fails.
    EXPECT_LE(integer(group, "items_min"), integer(group, "items_max"));
  }
}

// The day entry the spawner reads on a day: the last numbered -1 or day.
Node *dayEntry(const Node &level, int32_t day) {
  // Keeps overwriting the result, so a later match wins: for day 3, the entries -1, 3 give the
  // second, and 3, -1 give the -1 entry. Null means that no entry covers the day.
  Node *found = nullptr;
  for (const RefPtr<Abstract> &item :
       level.findVector("daysDescriptions").children) {
    Node &entry = asNode(item.get());
    int32_t number = integer(entry, "number");
    if (number == day || number == -1) {
      found = &entry;
    }
  }
  return found;
}

int32_t lastDay(const Node &level) {
  // Entries numbered -1 never raise this, so a level with nothing else gives 0 and loops from day
  // 1 do not run.
  int32_t last = 0;
  for (const RefPtr<Abstract> &item :
       level.findVector("daysDescriptions").children) {
    last = std::max(last, integer(asNode(item.get()), "number"));
  }
  return last;
}

} // namespace

// Looks up each raised event by its name value and checks that the icon frame agrees with the
// direction of the change.
TEST_F(StagedContent, EveryRaisedMoodEventIsDefinedWithItsIconFrame) {
  const Vector &events = moodDescriptions().findVector("mood_events");
  for (const char *name : RAISED_EVENTS) {
    SCOPED_TRACE(name);
    // Searches in data order and stops at the first match, so a second entry of the same name goes
    // unchecked.
    auto found = std::find_if(
        events.children.begin(), events.children.end(),
        [&](const RefPtr<Abstract> &item) {
          return asNode(item.get()).findValue("name").toString() == name;
        });
    ASSERT_TRUE(found != events.children.end());
    Node &event = asNode(found->get());
    // The first entry of a name is the one used; ours are plain steps.
    ASSERT_TRUE(event.contains("change"));
    // An event must be a step by a number, not a jump to a named mood.
    EXPECT_FALSE(event.contains("promoteTo") || event.contains("demoteTo"));
    int32_t change = integer(event, "change");
    EXPECT_NE(change, 0);
    // A change of 2 needs frame 0 and a change of -1 needs frame 1; a change of 0 has already
    // failed above.
    EXPECT_EQ(integer(event, "frameNumber"),
              change > 0 ? RISE_FRAME : FALL_FRAME);
  }
}

// First checks the limits that hold everywhere, then works out the waiting time for each customer
// look on each numbered day of each level.
TEST_F(StagedContent, EveryWaitIsBoundedOnEveryDayOfEveryLevel) {
  Node &moods = moodDescriptions();
  // Waiting lowers the mood, so a customer kept waiting leaves in the end.
  for (const RefPtr<Abstract> &item :
       moods.findVector("mood_events").children) {
    Node &event = asNode(item.get());
    if (event.findValue("name").toString() == WAITING_EVENT) {
      EXPECT_LT(integer(event, "change"), 0);
      // Only the first entry of the name counts, as in the test of the raised events, which also
      // proves that there is one.
      break;
    }
  }
  EXPECT_GT(integer(moods, "CUSTOMER_RUDE_DISTANCE"), 0);
  for (const auto &[quick, slow] : WAIT_LIMITS) {
    // Together the two checks demand 0 < quick < slow, which leaves room between a quick and a
    // slow service.
    EXPECT_GT(integer(moods, quick), 0) << quick;
    EXPECT_LT(integer(moods, quick), integer(moods, slow)) << slow;
  }
  std::set<std::string> looks = customerLooks();
  RefPtr<Node> people = properties().findNode("people_descriptions");
  ASSERT_TRUE(people);
  // The instance is released at the end of the test. The checks in between are EXPECTs on purpose
  // of that order: a failing ASSERT would return early and leave the instance behind.
  createLevelDescription();
  LevelDescription *description = LevelDescription::instance();
  for (const StagedLevel &level : stagedLevels()) {
    description->selectLevel(level.name, 0);
    for (int32_t day = 1; day <= lastDay(level.node()); ++day) {
      // The day is set before loadLevel(), so the level is loaded with that day in place and the
      // parameters read next belong to it.
      description->currentDay = day;
      description->loadLevel(level.node());
      auto waiting = static_cast<int32_t>(
          description->getParameter("CUSTOMER_GET_ANGRY_WAITING_TIME"));
      for (const std::string &look : looks) {
        SCOPED_TRACE(level.name + " day " + std::to_string(day) + " " + look);
        // The description holds a word, not a number; the word completes the name of the level
        // parameter that holds the multiplier.
        std::string word =
            people->findNode(look).findValue("patience_multiplier").toString();
        double multiplier =
            description->getParameter("PATIENCE_MULTIPLIER_" + word);
        // The product is cut to a whole number as well: 10 * 0.5 gives 5, but 10 * 0.05 gives 0
        // and fails, although both factors are positive.
        EXPECT_GT(static_cast<int32_t>(waiting * multiplier), 0);
      }
    }
  }
  LevelDescription::releaseInstance();
}

// Takes each level through its default composition, then its day entries and their periods, and
// finally day by day through the entry that applies.
TEST_F(StagedContent, EveryLevelSpawnsCustomersItCanSeatOnEveryDay) {
  std::set<std::string> looks = customerLooks();
  ASSERT_FALSE(looks.empty());
  EXPECT_GT(properties().getInteger("STANDARD_SPAWN_RATE"), 0);
  EXPECT_GT(properties().getInteger("PRICE_LEVEL_EXTRA_1"), 0);
  // The second extra may equal the first but not fall below it.
  EXPECT_GE(properties().getInteger("PRICE_LEVEL_EXTRA_2"),
            properties().getInteger("PRICE_LEVEL_EXTRA_1"));
  std::vector<StagedLevel> levels = stagedLevels();
  ASSERT_FALSE(levels.empty());
  for (const StagedLevel &level : levels) {
    SCOPED_TRACE(level.name);
    const Node &node = level.node();
    int32_t largest = largestTable(node);
    const Node &defaults = node.findNode("default_customer_composition");
    // The defaults need at least one counter customer; groups are optional here.
    EXPECT_GT(defaults.findVector("customers_eat_out").count(), 0);
    checkComposition(defaults, looks, largest);
    int32_t ratio = integer(node, "groups_counter_ratio");
    EXPECT_GE(ratio, 0);
    EXPECT_LE(ratio, LAST_PERCENT);
    EXPECT_GE(integer(node, "people_come_in_start_delay"), 0);

    for (const RefPtr<Abstract> &item :
         node.findVector("daysDescriptions").children) {
      Node &day = asNode(item.get());
      SCOPED_TRACE("day entry " + day.findValue("number").toString());
      EXPECT_GT(day.findValue("rate").toDouble(), 0.0);
      const Vector &periods = day.findVector("SpawnPeriods");
      ASSERT_GT(periods.count(), 0);
      // Stands for "no period yet", since a real start is never accepted below 0.
      int32_t previous = -1;
      for (const RefPtr<Abstract> &periodItem : periods.children) {
        Node &period = asNode(periodItem.get());
        int32_t when = integer(period, "when");
        SCOPED_TRACE("period at " + std::to_string(when));
        // True on both sides for the first period and false on both for later ones, so the first
        // must start at 0 and no other may. Starts of 0, 40, 80 pass; 10, 40 fails at once.
        EXPECT_EQ(previous < 0, when == 0);
        EXPECT_GT(when, previous);
        EXPECT_LT(when, LAST_PERCENT);
        previous = when;
        EXPECT_GE(integer(period, "maxCounterCustomers"), 0);
        EXPECT_GE(integer(period, "maxGroups"), 0);
        // Either limit may be 0, but not both, or the period would let nobody in.
        EXPECT_GT(integer(period, "maxCounterCustomers") +
                      integer(period, "maxGroups"),
                  0);
        // A period's extra customers obey the same rules as the level's defaults.
        checkComposition(period.findNode("additional_customer_composition"),
                         looks, largest);
      }
    }
    // Every day that is played has periods, so somebody comes.
    for (int32_t day = 1; day <= lastDay(node); ++day) {
      // Finds gaps between the entries: with days 1 and 3 and no -1 entry, day 2 gives null and
      // ends the test.
      Node *entry = dayEntry(node, day);
      ASSERT_NE(entry, nullptr) << "day " << day;
      EXPECT_GT(entry->findVector("SpawnPeriods").count(), 0) << "day " << day;
    }
  }
}

// Checks the ear steam against the positions in the people descriptions, then the heart's frames
// and the flow sounds.
TEST_F(StagedContent, TheMoodPicturesAndCustomerFlowSoundsLoad) {
  for (const Strip &strip : EAR_STEAM) {
    Surface *image = picture(strip.name);
    ASSERT_NE(image, nullptr) << strip.name;
    EXPECT_EQ(image->getHeight() % strip.frames, 0) << strip.name;
    // Square frames, set beside the head by the people descriptions.
    int32_t width = image->getWidth();
    // A four-frame strip 16 wide must be 64 high.
    EXPECT_EQ(image->getHeight() / strip.frames, width) << strip.name;
    RefPtr<Node> people = properties().findNode("people_descriptions");
    ASSERT_TRUE(people);
    for (const std::string &look : customerLooks()) {
      Node &entry = people->findNode(look);
      for (const auto &[left, right] : STEAM_PAIRS) {
        // The left picture must end where the right one begins or before: with a width of 16 and a
        // left x of 0, the right x must be at least 16. This is checked for standing and both
        // seated positions.
        EXPECT_LE(integer(entry, left) + width, integer(entry, right))
            << look << " " << left;
      }
    }
  }
  Surface *heart = picture(BEATING_HEART.name);
  ASSERT_NE(heart, nullptr);
  // Needed beside the remainder check, because a height of 0 also divides evenly by 6.
  EXPECT_GT(heart->getHeight(), 0);
  EXPECT_EQ(heart->getHeight() % BEATING_HEART.frames, 0);
  for (const char *name : FLOW_SOUNDS) {
    SoundSample *sound = findLoaded<SoundSample>(name, GAME_SOUNDS_SECTION);
    ASSERT_NE(sound, nullptr) << name;
    // A sound object can be present without its sample, so finding the object alone is not enough.
    EXPECT_NE(sound->sample, nullptr) << name;
  }
}
