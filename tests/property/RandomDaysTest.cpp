#include "game/restaurant/Kitchen.h"
#include "tests/property/DayRestaurant.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) {
  ASSERT_TRUE(DayRestaurant::loadContent());
  {
    DayRestaurant day(GameMode::Scenario, "SAMPLE", 2, 5, 1, 1);
    ASSERT_TRUE(day.isBuilt());
    EXPECT_GT(Kitchen::instance()->appliances.size(), 3u);
    day.startDay();
    for (int i = 0; i < 100; ++i) day.frame(16);
  }
  DayRestaurant::unloadContent();
}
