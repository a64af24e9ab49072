#include "game/restaurant/Appliance.h"
#include "game/restaurant/ManualAppliance.h"
#include "tests/restaurant/ApplianceStage.h"

#include <gtest/gtest.h>

namespace {

using namespace appliance_test;

class ApplianceTest : public ApplianceStage {};

TEST_F(ApplianceTest, Builds) {
  offerProducts({"TEA"});
  addButtonPicture("TEA");
  Appliance *machine = build(describeAppliance(
      "COFFEEMACHINE", "ManualAppliance", "COFFEE", 1000, {{"TEA", 5, 6}}));
  ASSERT_NE(machine, nullptr);
  EXPECT_TRUE(machine->hasProduct("TEA"));
  frame();
}

} // namespace
