/*
 * Feeds measureCpuSpeed() a scripted clock and counter to check when it stops measuring, then asks
 * the real machine for its description. prepareSpeeds() has to run before each measurement,
 * because the counter readings and their position are shared globals.
 */
#include "engine/platform/SystemInfo.h"
#include "platform/SystemServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each reading advances the clock by 1 ms; the counter hands out prepared
// readings so that each half-second window yields a chosen speed.
class SteppingClock : public FrameClock {
public:
  uint32_t now() override { return time++; }
  void sleep(uint32_t) override {}
  uint32_t time = 0;
};

std::vector<uint32_t> counterReadings;
size_t nextReading = 0;
// at() throws once the prepared readings run out, so a measurement that goes on too long fails the
// test.
uint32_t preparedCounter() { return counterReadings.at(nextReading++); }

void prepareSpeeds(const std::vector<uint32_t> &megahertz) {
  counterReadings.clear();
  nextReading = 0;
  uint32_t count = 0xFFFFF000; // wraps during the first window
  for (uint32_t speed : megahertz) {
    counterReadings.push_back(count);
    // A window lasts 500000 microseconds, so 2400 MHz adds 1,200,000,000 counts; unsigned
    // differences stay right across the wrap.
    count += speed * 500000;
    counterReadings.push_back(count);
  }
}

TEST(SystemInfo, CpuSpeedRepeatsUntilTwoWindowsAgree) {
  struct Case {
    std::vector<uint32_t> speeds;
    size_t expectedWindows;
    uint32_t expectedSpeed;
  };
  // No two neighbours agree, so measuring ends after ten windows with the last speed, 10, and
  // never reaches the eleventh.
  const std::vector<uint32_t> alwaysDiffering = {1, 2, 3, 4,  5, 6,
                                                 7, 8, 9, 10, 11};
  const Case cases[] = {
      {{2400, 2400}, 2, 2400},
      {{2400, 2401, 2401}, 3, 2401},
      {alwaysDiffering, 10, 10},
  };
  for (const Case &c : cases) {
    prepareSpeeds(c.speeds);
    SteppingClock clock;
    EXPECT_EQ(measureCpuSpeed(clock, preparedCounter), c.expectedSpeed);
    EXPECT_EQ(nextReading, 2 * c.expectedWindows);
  }
}

TEST(SystemInfo, DescribesThisMachine) {
  SYSTEM_INFO processor;
  GetSystemInfo(&processor);
  EXPECT_GE(processor.dwNumberOfProcessors, 1u);
  std::string name;
  EXPECT_TRUE(GetComputerNameA(name));
  EXPECT_FALSE(name.empty());
  OperatingSystemVersion version;
  ASSERT_TRUE(getOperatingSystemVersion(version));
  EXPECT_EQ(version.name.rfind("Linux ", 0), 0u);
  EXPECT_GT(totalPhysicalMemory(), 0u);
  EXPECT_EQ(getDirectXVersion(), 0u);
}

} // namespace
