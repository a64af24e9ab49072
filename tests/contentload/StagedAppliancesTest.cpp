/*
 * Checks the staged appliance data against the pictures, sounds, tuning and levels that refer to
 * it. The helpers walk the appliance_descriptions property node and hand out raw pointers to its
 * entries, and the tests follow the names found there into the loaded resource sections. The
 * constant tables hold what the data must agree with: appliance classes, jar contents, frame
 * counts and sound names. An entry's class, its typeName, decides which keys, pictures and sounds
 * are demanded of it. The tests only read the shared data, so they can run in whatever order.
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
#include "tests/contentload/StagedContent.h"
#include "tests/contentload/StagedLevels.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An entry's typeName is compared with these strings, so they must match the class names in the
// staged data letter for letter.
constexpr const char *MANUAL = "ManualAppliance";
constexpr const char *STOVE = "AlwaysReadyAppliance";
constexpr const char *OVEN = "AutoAppliance";
constexpr const char *BLENDER = "BlenderAppliance";
constexpr std::array<const char *, 4> APPLIANCE_CLASSES = {MANUAL, STOVE, OVEN,
                                                           BLENDER};
// The stock value demanded of a product that is not in JARS; a counted product has a stock of 0 or
// more instead.
constexpr int32_t UNCOUNTED = -1;
// Product buttons and the treat button are strips of four frames stacked vertically, so one frame
// is a quarter of the picture's height.
constexpr int32_t BUTTON_FRAMES = 4;
constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;

// The levels that show every kind of appliance.
constexpr std::array<std::string_view, 2> EVERY_KIND_LEVELS = {"SAMPLE",
                                                               "BIGCITY"};

// These names must be present among the entries; further entries are allowed and go through the
// same checks.
const char *const APPLIANCE_NAMES[] = {
    "COUNTER",    "COFFEEMACHINE", "COOKYJAR",   "PIESJAR",   "BLENDER",
    "SMALLSTOVE", "STOVE",         "SINGLEOVEN", "DOUBLEOVEN"};
// The products kept in stock, each in its jar.
struct Jar {
  const char *appliance;
  const char *product;
};
// isCounted() reads the product column to choose the stock rule, and the jar test reads both
// columns, so a new counted product needs a row here or its stock is expected to be -1.
const Jar JARS[] = {{"COOKYJAR", "COOKIES"}, {"PIESJAR", "PIE"}};

// A picture holding its frames one above the other. The name is a std::string because some names
// are put together at run time from a graphic and a suffix.
struct Strip {
  std::string name;
  int32_t frames;
};

// Pictures every appliance of a class shows besides its graphic, each with
// its frame count; a suffix goes after the graphic's name, a name stands
// alone.
struct ClassPicture {
  // Matched against the entry's typeName; a class may have several rows, and one without rows
  // would get no extra picture checks.
  const char *className;
  // Exactly one of suffix and name is set in a row. The picture test takes name when it is not
  // null and otherwise appends suffix to the graphic, so a row with both null would append a null
  // pointer.
  const char *suffix;
  const char *name;
  int32_t frames;
};
const ClassPicture CLASS_PICTURES[] = {
    {MANUAL, "_WORKING", nullptr, 1},
    {STOVE, "_MESSY", nullptr, 1},
    {BLENDER, "_GLOW", nullptr, 1},
    {BLENDER, nullptr, "BLENDER1_WORKING", 4},
    {BLENDER, nullptr, "BLENDER2_WORKING", 4},
    {OVEN, nullptr, "OVEN_WORKING", 2},
    {OVEN, nullptr, "OVEN_READY", 2},
    {OVEN, nullptr, "OVEN_BURNED", 4},
    {OVEN, nullptr, "OVEN_GLOW", 1},
};

// The stove's and the oven's overlays, and the treat button.
const Strip OVERLAYS[] = {
    {"SMOKE_TRAILS", 4},     {"SMOKE_PUFF", 1},   {"OVEN_TIMER_BACK", 1},
    {"OVEN_TIMER_FRONT", 1}, {"TREAT_BUTTON", 4}, {"TREAT_HEART_BIG", 1},
    {"TOMATO_MESS", 4},      {"PUMPKIN_MESS", 4},
};

// Sounds that do not depend on an appliance's sound prefix; they are looked up in the game's sound
// section.
const char *const APPLIANCE_SOUNDS[] = {
    "SOUND_STIR_SOUP_ALERT",   "SOUND_STOVE_DIRTY",
    "SOUND_OVEN_BURNS",        "SOUND_OVEN_READY_ALERT",
    "SOUND_BLENDER_START",     "SOUND_BLENDER_LOOP",
    "SOUND_BLENDER_END",       "SOUND_OVEN_ON",
    "SOUND_COOKIE_JAR_FILLED", "SOUND_STOVE",
    "SOUND_STIR_SOUP_LOOP",    "SOUND_CLEAN_TABLE_LOOP",
    "SOUND_TRAY_FULL"};

// The worker's sounds at a hand-worked appliance, by its sound prefix.
struct PrefixSounds {
  // Compared with the whole sound_prefix value of a ManualAppliance entry, not with the start of a
  // sound name.
  const char *prefix;
  std::vector<const char *> sounds;
};
const PrefixSounds PREFIX_SOUNDS[] = {
    {"COFFEE", {"SOUND_COFFEE", "SOUND_TEA"}},
    {"COUNTER", {"SOUND_COUNTER"}},
    {"AJAR", {"SOUND_COOKIE"}},
};

// Each of these must be non-zero in the properties; the tuning test then puts tighter bounds on
// some of them.
const char *const APPLIANCE_TUNING[] = {"oven_timer_offset_x",
                                        "oven_timer_offset_y",
                                        "oven_exclamation_offset_y",
                                        "PRODUCTS_BURN_TIME",
                                        "soup_exclamation_offset_x",
                                        "soup_exclamation_offset_y",
                                        "TREAT_BUTTON_RELOAD_TIME",
                                        "TREAT_BUTTON_X",
                                        "TREAT_BUTTON_Y"};

// Falls back to DUMMY_NODE when the property is missing, so callers get a reference in either
// case. The local RefPtr ends with the call, so the reference is good only while the properties
// keep the node.
Node &descriptionsNode() {
  RefPtr<Node> descriptions =
      Properties::instance()->findNode("appliance_descriptions");
  return descriptions ? *descriptions : DUMMY_NODE;
}

// The pointers do not own their nodes; they hold as long as the suite's loaded properties do. The
// order is that of the data.
std::vector<Node *> entries() {
  std::vector<Node *> found;
  for (const RefPtr<Abstract> &item : descriptionsNode().children) {
    found.push_back(&asNode(item.get()));
  }
  return found;
}

// Flattens the entry's products vector into non-owning pointers, so that the tests can use
// empty(), size() and front() on it.
std::vector<Node *> productsOf(const Node &entry) {
  std::vector<Node *> found;
  for (const RefPtr<Abstract> &item : entry.findVector("products").children) {
    found.push_back(&asNode(item.get()));
  }
  return found;
}

std::string text(const Node &node, const char *key) {
  return node.findValue(key).toString();
}

int32_t number(const Node &node, const char *key) {
  return node.findValue(key).toInt();
}

// Wraps one side in a std::string so that the characters are compared; comparing two const char
// pointers would compare addresses.
bool isCounted(const char *product) {
  for (const Jar &jar : JARS) {
    if (std::string(jar.product) == product) {
      return true;
    }
  }
  return false;
}

// Looks only in the game picture section, so a picture that is loaded in some other section does
// not count. The result may be null and callers must check it.
Surface *picture(const std::string &name) {
  return findLoaded<Surface>(name, GAME_PICTURES_SECTION);
}

// The picture's frame height, checked to split evenly; 0 when missing.
int32_t frameHeight(const Strip &strip) {
  // Uses EXPECT and an explicit return because a fatal ASSERT cannot be used in a function that
  // returns a value. A strip 240 high with 4 frames gives 60; one 242 high leaves a remainder of 2
  // and fails, yet still returns 60.
  Surface *image = picture(strip.name);
  EXPECT_NE(image, nullptr) << strip.name;
  if (image == nullptr) {
    return 0;
  }
  EXPECT_EQ(image->getHeight() % strip.frames, 0) << strip.name;
  return image->getHeight() / strip.frames;
}

} // namespace

// Walks the entries once, collecting their names while it checks their keys, and afterwards looks
// for the expected names in that set. The checks are EXPECTs, so one run reports the faults of all
// entries.
TEST_F(StagedContent, EveryApplianceEntryIsOfAnApplianceClassWithItsKeys) {
  std::set<std::string> named;
  for (Node *entry : entries()) {
    SCOPED_TRACE(entry->name);
    named.insert(entry->name);
    const std::string &className = entry->typeName;
    EXPECT_NE(std::find(APPLIANCE_CLASSES.begin(), APPLIANCE_CLASSES.end(),
                        className),
              APPLIANCE_CLASSES.end())
        << className;
    EXPECT_FALSE(text(*entry, "graphic").empty());
    EXPECT_GT(number(*entry, "production_time"), 0);
    EXPECT_GT(number(*entry, "new_anim_radius"), 0);
    EXPECT_LT(number(*entry, "new_anim_centre_y"), 0);
    EXPECT_FALSE(entry->findValue("displayName").text.empty());
    // Ties two conditions together: an oven must list no products, and an appliance of another
    // class must list at least one.
    EXPECT_EQ(productsOf(*entry).empty(), className == OVEN);
    // The stirring and messy times are demanded of this class alone.
    if (className == STOVE) {
      EXPECT_GT(number(*entry, "stir_needed_time"), 0);
      EXPECT_GT(number(*entry, "gets_messy_time"), 0);
    }
    for (Node *product : productsOf(*entry)) {
      std::string name = text(*product, "name");
      SCOPED_TRACE(name);
      EXPECT_GT(number(*product, "price"), 0);
      EXPECT_GE(number(*product, "productioncost"), 0);
      // Jar products start from a real count, where 0 is allowed. Others must hold exactly -1, so
      // a stock of 0 or 5 on an uncounted product fails.
      int32_t stock = number(*product, "stock");
      if (isCounted(name.c_str())) {
        EXPECT_GE(stock, 0);
      } else {
        EXPECT_EQ(stock, UNCOUNTED);
      }
    }
  }
  // The set merges equal names, so the count is 1 or 0: this proves that a name is present, not
  // that it is unique.
  for (const char *name : APPLIANCE_NAMES) {
    EXPECT_EQ(named.count(name), 1U) << name;
  }
}

// Checks the stock chain from both ends: first that the two known jars hold their one product,
// then that whatever an oven gives its batch to has counted products.
TEST_F(StagedContent, TheJarsHoldTheirProductsAndTheOvensFillCountedJars) {
  Node &descriptions = descriptionsNode();
  for (const Jar &jar : JARS) {
    std::vector<Node *> products =
        productsOf(descriptions.findNode(jar.appliance));
    // Fatal, because front() on an empty vector in the next check would be undefined.
    ASSERT_EQ(products.size(), 1U) << jar.appliance;
    EXPECT_EQ(text(*products.front(), "name"), jar.product);
  }
  for (Node *entry : entries()) {
    if (entry->typeName != OVEN) {
      continue;
    }
    SCOPED_TRACE(entry->name);
    EXPECT_GT(number(*entry, "quantityinabatch"), 0);
    // The first receiver is required. The second may be left empty, which the loop below skips.
    EXPECT_FALSE(text(*entry, "appliance_togiveto1").empty());
    for (const char *key : {"appliance_togiveto1", "appliance_togiveto2"}) {
      std::string receiver = text(*entry, key);
      if (receiver.empty()) {
        continue;
      }
      SCOPED_TRACE(receiver);
      Node &jar = descriptions.findNode(receiver);
      // Compares addresses: a lookup that finds nothing is recognised by yielding the shared
      // DUMMY_NODE itself. Being fatal, it also ends the test for the ovens that follow.
      ASSERT_NE(&jar, &DUMMY_NODE);
      std::vector<Node *> products = productsOf(jar);
      EXPECT_FALSE(products.empty());
      for (Node *product : products) {
        // An oven adds to a count, so the receiver's products must not carry the uncounted mark
        // -1.
        EXPECT_GE(number(*product, "stock"), 0) << text(*product, "name");
      }
    }
  }
}

// Starts from each entry's idle picture, measures the class's other pictures against it, then
// checks the product buttons and icons, and last the overlays that belong to no single entry.
TEST_F(StagedContent, EveryAppliancePictureLoadsWithItsFrames) {
  for (Node *entry : entries()) {
    SCOPED_TRACE(entry->name);
    std::string graphic = text(*entry, "graphic");
    Surface *idle = picture(graphic);
    // Fatal, since the idle picture's size is read for every look below.
    ASSERT_NE(idle, nullptr) << graphic;
    // Every look of an appliance has the idle picture's size, so that
    // each stands on the same bottom centre.
    for (const ClassPicture &look : CLASS_PICTURES) {
      if (entry->typeName != look.className) {
        continue;
      }
      // For a graphic named G, the suffix _MESSY gives G_MESSY, while a row with a name ignores
      // the graphic and is shared by all entries of the class.
      Strip strip{look.name != nullptr ? look.name : graphic + look.suffix,
                  look.frames};
      SCOPED_TRACE(strip.name);
      // Compares one frame, not the whole strip: with an idle picture 90 high, a four-frame strip
      // must be 360 high. A missing picture gives 0 and so fails here as well.
      EXPECT_EQ(frameHeight(strip), idle->getHeight());
      // Guards the width check only; frameHeight() has already reported a missing picture.
      if (Surface *image = picture(strip.name)) {
        EXPECT_EQ(image->getWidth(), idle->getWidth());
      }
    }
    for (Node *product : productsOf(*entry)) {
      std::string name = text(*product, "name");
      SCOPED_TRACE(name);
      // A product's name is also its button's picture name. Asking for more than 0 rejects both a
      // missing picture and one with fewer rows than frames.
      EXPECT_GT(frameHeight({name, BUTTON_FRAMES}), 0);
      EXPECT_NE(picture("ICON_" + name), nullptr);
      EXPECT_NE(picture("ICON_" + name + "_GLOW"), nullptr);
    }
  }
  for (const Strip &strip : OVERLAYS) {
    EXPECT_GT(frameHeight(strip), 0);
  }
  // The messy soups swap their buttons' pictures in place.
  for (const char *soup : {"TOMATO", "PUMPKIN"}) {
    // The whole strips are compared, so with equal frame counts each messy frame covers the same
    // area as the clean one.
    Surface *button = picture(soup);
    Surface *messy = picture(std::string(soup) + "_MESS");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(messy, nullptr);
    EXPECT_EQ(messy->getWidth(), button->getWidth());
    EXPECT_EQ(messy->getHeight(), button->getHeight());
  }
  // The timer's bar is clipped from the back's left edge by the share of
  // the baking time left.
  Surface *back = picture("OVEN_TIMER_BACK");
  Surface *front = picture("OVEN_TIMER_FRONT");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(front, nullptr);
  // With equal widths one share fits both pictures: at half the time left, a bar 40 wide is cut at
  // 20 on the front and on the back.
  EXPECT_EQ(front->getWidth(), back->getWidth());
}

// Checks the fixed list first, then goes from each hand-worked appliance through its sound prefix
// to the sounds filed under it in PREFIX_SOUNDS.
TEST_F(StagedContent, EveryApplianceSoundLoads) {
  for (const char *name : APPLIANCE_SOUNDS) {
    EXPECT_NE(findLoaded<SoundSample>(name, GAME_SOUNDS_SECTION), nullptr)
        << name;
  }
  // The click is looked up in the preloading section, not among the game sounds like the rest.
  EXPECT_NE(findLoaded<SoundSample>("SOUND_MOUSECLICK", "preloading"), nullptr);
  for (Node *entry : entries()) {
    if (entry->typeName != MANUAL) {
      continue;
    }
    std::string prefix = text(*entry, "sound_prefix");
    // Stays null when the prefix has no row. A new prefix in the data therefore fails the test
    // until its sounds are listed in PREFIX_SOUNDS.
    const PrefixSounds *known = nullptr;
    for (const PrefixSounds &candidate : PREFIX_SOUNDS) {
      if (prefix == candidate.prefix) {
        known = &candidate;
      }
    }
    ASSERT_NE(known, nullptr) << entry->name << " " << prefix;
    for (const char *name : known->sounds) {
      EXPECT_NE(findLoaded<SoundSample>(name, GAME_SOUNDS_SECTION), nullptr)
          << name;
    }
  }
}

TEST_F(StagedContent, TheApplianceTuningIsSetAndOnScreen) {
  // None of them is 0, so a missing one (read as 0) shows.
  for (const char *name : APPLIANCE_TUNING) {
    // Only tests for non-zero because some of these offsets may be negative; the values that must
    // be positive are checked separately below.
    EXPECT_NE(properties().getInteger(name), 0) << name;
  }
  EXPECT_GT(properties().getInteger("PRODUCTS_BURN_TIME"), 0);
  EXPECT_GT(properties().getInteger("TREAT_BUTTON_RELOAD_TIME"), 0);
  Surface *treat = picture("TREAT_BUTTON");
  ASSERT_NE(treat, nullptr);
  int32_t treatX = properties().getInteger("TREAT_BUTTON_X");
  int32_t treatY = properties().getInteger("TREAT_BUTTON_Y");
  EXPECT_GE(treatX, 0);
  EXPECT_LE(treatX + treat->getWidth(), SCREEN_WIDTH);
  EXPECT_GE(treatY, 0);
  // Only one frame of the strip is shown, so a picture 160 high counts as 40 and its top may be at
  // 560 at the lowest.
  EXPECT_LE(treatY + treat->getHeight() / BUTTON_FRAMES, SCREEN_HEIGHT);
  for (const char *axis :
       {"soup_exclamation_offset_x", "soup_exclamation_offset_y"}) {
    // Strictly positive here and below the screen size further down, so the mark's offset lies
    // inside the 800 by 600 screen.
    EXPECT_GT(properties().getInteger(axis), 0) << axis;
  }
  EXPECT_LT(properties().getInteger("soup_exclamation_offset_x"), SCREEN_WIDTH);
  EXPECT_LT(properties().getInteger("soup_exclamation_offset_y"),
            SCREEN_HEIGHT);
}

// Follows each placed appliance from its type to its description and from there to its idle
// picture, whose size decides whether the position fits the screen.
TEST_F(StagedContent, EveryLevelPlacesDescribedAppliancesOnScreen) {
  std::vector<StagedLevel> levels = stagedLevels();
  ASSERT_FALSE(levels.empty());
  for (const StagedLevel &level : levels) {
    SCOPED_TRACE(level.name);
    const Vector &appliances = level.node().findVector("appliances");
    EXPECT_GT(appliances.count(), 0);
    std::set<std::string> classes;
    for (const RefPtr<Abstract> &item : appliances.children) {
      Node &placed = asNode(item.get());
      std::string type = text(placed, "type");
      SCOPED_TRACE(type);
      Node &entry = descriptionsNode().findNode(type);
      // An appliance type without a description ends the test here, because the graphic and class
      // are read from the entry.
      ASSERT_NE(&entry, &DUMMY_NODE);
      // A set, so several appliances of one class count once in the comparison with the number of
      // classes below.
      classes.insert(entry.typeName);
      EXPECT_FALSE(text(placed, "achieved_idx").empty());
      Surface *idle = picture(text(entry, "graphic"));
      ASSERT_NE(idle, nullptr);
      // Placed on its bottom centre, the whole appliance shows.
      int32_t x = number(placed, "x");
      int32_t y = number(placed, "y");
      // For a picture 100 wide and 120 high, x may run from 50 to 750 and y from 120 to 600.
      // Halving is whole-number division, so an odd width loses one pixel in this check.
      EXPECT_GE(x - idle->getWidth() / 2, 0);
      EXPECT_LE(x + idle->getWidth() / 2, SCREEN_WIDTH);
      EXPECT_GE(y - idle->getHeight(), 0);
      EXPECT_LE(y, SCREEN_HEIGHT);
    }
    if (std::find(EVERY_KIND_LEVELS.begin(), EVERY_KIND_LEVELS.end(),
                  level.name) != EVERY_KIND_LEVELS.end()) {
      // Comparing sizes is enough because the entry test allows no class outside
      // APPLIANCE_CLASSES: four distinct classes must be those four.
      EXPECT_EQ(classes.size(), APPLIANCE_CLASSES.size());
    }
  }
}
