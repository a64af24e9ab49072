/*
 * Checks the furniture from two ends. The first two tests take fixed lists of table types, images
 * and tuning names and look for them in the loaded sections and the properties. The last one
 * starts from the level files and follows the type names written there back to the same properties
 * and images. A new piece of furniture therefore needs its picture in the furniture section, and a
 * new table also its chairs in the properties.
 */
#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"
#include "game/day/GameMode.h"
#include "game/day/LevelDescription.h"
#include "tests/contentload/StagedContent.h"
#include "tests/contentload/StagedLevels.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char *FURNITURE_SECTION = "SECTION_LUNCHROOMDEFAULT";
constexpr int32_t MOST_CHAIRS = 6;
constexpr int32_t MARK_FRAMES = 4;
// A table's picture reaches this far below its anchor, its glow one pixel
// less (the glow hangs at y 38, the four-person table's at 23).
constexpr int32_t TABLE_FOOT = 39;

const char *const TABLE_TYPES[] = {"TWO_PERSON_TABLE", "FOUR_PERSON_TABLE",
                                   "SIX_PERSON_TABLE"};

const char *const FURNITURE_IMAGES[] = {
    "CHAIR_FACING_LEFT",
    "CHAIR_FACING_RIGHT",
    "TABLE_DRESSING_2",
    "TABLE_DRESSING_4",
    "TABLE_DRESSING_FLOWERS",
    "PLATE_FULL_PERSON_TO_LEFT",
    "PLATE_EMPTY_PERSON_TO_LEFT",
    "PLATE_FULL_PERSON_TO_RIGHT",
    "PLATE_EMPTY_PERSON_TO_RIGHT",
    "EXCLAMATION_MARK",
    "EXCLAMATION",
    "REGISTER",
    "REGISTER_GLOW",
    "FOODBAG",
    "PLANT",
    "PICTURE",
    "AQUARIUM",
    "AQUARIUM2",
    "FISH1",
    "FISH1R",
    "FISH2",
    "FISH2R",
    "FISH3",
    "FISH3R",
};

const char *const FURNITURE_TUNING[] = {
    "KITCHEN_X",
    "KITCHEN_Y",
    "KITCHEN_WIDTH",
    "KITCHEN_HEIGHT",
    "chair_sit_point_leftx",
    "chair_sit_point_lefty",
    "chair_sit_point_rightx",
    "chair_sit_point_righty",
    "table_exclamation_offset_x",
    "table_exclamation_offset_y",
    "COUNTER_WIDTH_FOR_BAGS",
    "COUNTER_BAGS_X",
    "COUNTER_BAGS_Y",
};

Surface *furnitureImage(const std::string &name) {
  return findLoaded<Surface>(name, FURNITURE_SECTION);
}

} // namespace

TEST_F(StagedContent, EveryTableTypeHasItsPicturesAndAtMostSixSidedChairs) {
  for (const char *type : TABLE_TYPES) {
    SCOPED_TRACE(type);
    Surface *table = furnitureImage(type);
    ASSERT_NE(table, nullptr);
    // The glow picture goes by the table's type name plus a suffix: TWO_PERSON_TABLE also needs
    // TWO_PERSON_TABLE_GLOW.
    EXPECT_NE(furnitureImage(std::string(type) + "_GLOW"), nullptr);
    // The type name serves twice, as an image name above and here as the properties node that
    // describes the chairs.
    RefPtr<Node> description = properties().findNode(type);
    ASSERT_TRUE(description);
    Vector &chairs = description->findVector("Chairs");
    EXPECT_GT(chairs.count(), 0);
    EXPECT_LE(chairs.count(), MOST_CHAIRS);
    for (const RefPtr<Abstract> &item : chairs.children) {
      Node &chair = asNode(item.get());
      std::string direction = chair.findValue("direction").toString();
      EXPECT_TRUE(direction == "LEFT" || direction == "RIGHT") << direction;
      // A chair stands beside the table, above its anchor.
      EXPECT_LT(chair.findValue("y").toInt(), 0);
      // The sign of x is dropped and the half width is an integer division: beside a table 121
      // wide, x may run from -60 to 60.
      EXPECT_LE(std::abs(chair.findValue("x").toInt()), table->getWidth() / 2);
    }
    // The picture must reach past its foot, so a height of 39 fails and 40 passes.
    EXPECT_GT(table->getHeight(), TABLE_FOOT);
  }
}

TEST_F(StagedContent, TheFurnitureLoadsWithItsTuning) {
  for (const char *name : FURNITURE_IMAGES) {
    SCOPED_TRACE(name);
    Surface *image = furnitureImage(name);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->hasAlpha);
  }
  for (const char *name : {"EXCLAMATION_MARK_OVEN", "EXCLAMATION_MARK_STOVE"}) {
    SCOPED_TRACE(name);
    Surface *marks = furnitureImage(name);
    ASSERT_NE(marks, nullptr);
    // The height must split evenly into the four frames: 120 gives 30 each, while 122 leaves 2
    // over and fails.
    EXPECT_EQ(marks->getHeight() % MARK_FRAMES, 0);
  }
  BitmapFont *counter =
      findLoaded<BitmapFont>("FONT_PRODUCT_COUNTER", FURNITURE_SECTION);
  ASSERT_NE(counter, nullptr);
  EXPECT_NE(counter->coverageMap, nullptr);
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_TRUE(counter->hasGlyph(static_cast<uint8_t>(digit))) << digit;
  }
  EXPECT_NE(findLoaded<SoundSample>("SOUND_MOUSECLICK", "SECTION_SOUND"),
            nullptr);
  // None of them is 0, so a missing one (read as 0) shows.
  for (const char *name : FURNITURE_TUNING) {
    // Offsets may be negative, so anything but 0 will do here; the three sizes below must also be
    // positive.
    EXPECT_NE(properties().getInteger(name), 0) << name;
  }
  EXPECT_GT(properties().getInteger("KITCHEN_WIDTH"), 0);
  EXPECT_GT(properties().getInteger("KITCHEN_HEIGHT"), 0);
  EXPECT_GT(properties().getInteger("COUNTER_WIDTH_FOR_BAGS"), 0);
}

TEST_F(StagedContent, EveryLevelFurnishesWithKnownPieces) {
  std::vector<StagedLevel> levels = stagedLevels();
  // stagedLevels skips a folder that is absent, so without this check the loop could pass having
  // looked at nothing.
  ASSERT_FALSE(levels.empty());
  for (const StagedLevel &level : levels) {
    SCOPED_TRACE(level.name);
    const Node &node = level.node();
    const Vector &tables = node.findVector("tables");
    EXPECT_GT(tables.count(), 0);
    for (const RefPtr<Abstract> &item : tables.children) {
      std::string type = asNode(item.get()).findValue("type").toString();
      // A level names its tables by type, and that type must lead to a properties node with
      // chairs. The ASSERT keeps a null node from being dereferenced on the line after it.
      RefPtr<Node> description = properties().findNode(type);
      ASSERT_TRUE(description) << type;
      EXPECT_GT(description->findVector("Chairs").count(), 0) << type;
    }
    for (const RefPtr<Abstract> &item :
         node.findVector("decoration").children) {
      std::string type = asNode(item.get()).findValue("type").toString();
      // A decoration's type doubles as its image name in the furniture section, so a misspelt one
      // finds no picture.
      EXPECT_NE(furnitureImage(type), nullptr) << type;
    }
    EXPECT_TRUE(node.contains("OBJECT_REGISTER"));
    EXPECT_GT(node.findNode("OBJECT_REGISTER").findValue("y").toInt(), 0);
  }
}
