/*
 * Checks the staged content for the restaurant's staff. One test loads each picture strip in the
 * table and compares its size with a fixed frame size. The other reads the staff entries and
 * tuning values through the properties, and asks the class registry whether the named classes
 * exist.
 */
#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/restaurant/WorkerTask.h"
#include "tests/contentload/StagedContent.h"

#include <string>

namespace {

constexpr const char *STAFF_SECTION = "SECTION_LUNCHROOMDEFAULT";
constexpr int32_t FRAME_WIDTH = 64;
constexpr int32_t FRAME_HEIGHT = 136;
// Slower staff would keep the customers waiting.
constexpr int32_t FASTEST_SLOW_WALK = 200;

struct StaffStrip {
  const char *name;
  int32_t frames;
};

// Frames are stacked downwards, so a strip keeps the width of one frame and its height grows with
// the count: 6 frames make 64 by 816, and a single neutral pose 64 by 136.
const StaffStrip STAFF_STRIPS[] = {
    {"WORKER_NEUTRAL", 1},     {"WORKER_FRONT", 6},
    {"WORKER_BACK", 6},        {"WORKER_TRAY_FRONT", 6},
    {"WORKER_TRAY_BACK", 6},   {"WORKER_LEFT", 8},
    {"WORKER_RIGHT", 8},       {"WORKER_TRAY_LEFT", 8},
    {"WORKER_TRAY_RIGHT", 8},  {"WORKER_PREPARING", 4},
    {"WORKER_CHOP", 4},        {"WORKER_MOP", 4},
    {"WORKER_CLEAN", 4},       {"WORKER_BLEND", 4},
    {"CLEANERGUY_NEUTRAL", 1}, {"CLEANERGUY_FRONT", 6},
    {"CLEANERGUY_BACK", 6},    {"CLEANERGUY_LEFT", 8},
    {"CLEANERGUY_RIGHT", 8},   {"CLEANERGUY_CLEAN", 4},
};

TEST_F(StagedContent, EveryStaffStripHasItsFrames) {
  for (const StaffStrip &strip : STAFF_STRIPS) {
    SCOPED_TRACE(strip.name);
    Surface *image = findLoaded<Surface>(strip.name, STAFF_SECTION);
    // A missing strip ends the test here, because the size checks below need the picture.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), FRAME_WIDTH);
    EXPECT_EQ(image->getHeight(), FRAME_HEIGHT * strip.frames);
  }
}

TEST_F(StagedContent, TheStaffEntriesNameRegisteredClassesAndWalkBriskly) {
  RefPtr<Node> people = Properties::instance()->findNode("people_descriptions");
  ASSERT_TRUE(people);
  for (const char *entryName : {"WORKER", "CLEANERGUY"}) {
    SCOPED_TRACE(entryName);
    Node &entry = people->findNode(entryName);
    EXPECT_TRUE(ClassRegistry::instance().isRegistered(entry.typeName));
    // The limit itself is too slow: a speed of 200 fails and 201 passes.
    EXPECT_GT(entry.findValue("walk_speed").toInt(), FASTEST_SLOW_WALK);
  }
  for (const char *timeName :
       {"WORKER_TIME_STIR", "WORKER_TIME_CLEAN_STOVE_MESS",
        "WORKER_TIME_CLEAN_TABLE_TRASH"}) {
    // Zero fails too, so each of these jobs must take some time.
    EXPECT_GT(WorkerTask::readWorkingTime(timeName), 0) << timeName;
  }
  for (const char *factorName : {"WORKER_USE_APPLIANCE_MULTIPLIER_NORMAL",
                                 "WORKER_USE_APPLIANCE_MULTIPLIER_MAX"}) {
    EXPECT_GT(people->findValue(factorName).toDouble(), 0.0) << factorName;
  }
  for (const char *tuningName :
       {"FRAME_RATE_WORKER_WALK", "FRAME_RATE_WORKER_WORK",
        "CLEANER_HANGING_AROUND_TIME"}) {
    EXPECT_GT(Properties::instance()->getInteger(tuningName), 0) << tuningName;
  }
}

} // namespace
