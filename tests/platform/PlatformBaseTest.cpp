/*
 * Checks the platform layer's text conversion, its clock calls and its folder lookups. The clock
 * is tested first against the running system and then with a ManualClock, whose lifetime decides
 * which source answers. The folder test changes the environment through ScopedVariable, one
 * variable for each case, so the cases don't lean on each other.
 */
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/WideText.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedVariable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(WideText, ConvertsByteByByte) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) {
    every.push_back(static_cast<char>(byte));
  }
  std::u16string wide = narrowToWide(every);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide[0x41], u'A');
  EXPECT_EQ(wide[0x7F], 0x007F);
  // Bytes from 0x80 up are widened as signed chars: 0x80 is -128, which sign extension turns into
  // 0xFF80.
  EXPECT_EQ(wide[0x80], 0xFF80);
  EXPECT_EQ(wide[0xE9], 0xFFE9);
  EXPECT_EQ(wideToNarrow(wide), every);
  // Narrowing keeps just the low byte of each unit, so 0x20AC becomes 0xAC and 0x00E9 becomes
  // 0xE9.
  EXPECT_EQ(wideToNarrow(u"\u20AC\u00E9"), std::string("\xAC\xE9"));
}

TEST(Clock, IsMonotonicAndSleepsAtLeastTheTime) {
  uint32_t before = timeGetTime();
  Sleep(5);
  uint32_t after = timeGetTime();
  // The unsigned difference stays right even if the counter wraps between the two readings.
  EXPECT_GE(after - before, 5u);
  EXPECT_LT(after - before, 5000u);
}

TEST(Clock, ASetSourceServesBothCallsUntilItGoes) {
  uint32_t systemBefore = timeGetTime();
  {
    ManualClock clock(70000);
    EXPECT_EQ(timeGetTime(), 70000u);
    Sleep(250);
    EXPECT_EQ(timeGetTime(), 70250u);
    clock.advance(5);
    EXPECT_EQ(timeGetTime(), 70255u);
  }
  EXPECT_LT(timeGetTime() - systemBefore, 5000u);
}

TEST(Folders, ProgramFolderHoldsTheExecutable) {
  std::filesystem::path folder = programFolder();
  EXPECT_TRUE(std::filesystem::exists(folder / "platform_tests"));
}

TEST(Folders, UserFoldersFollowTheXdgRules) {
  ScopedVariable home("HOME", "/home/cook");
  struct Case {
    const char *variable;
    std::string (*folder)();
    const char *value;
    std::string expected;
  };
  // An empty or relative value counts like a missing one and gives the default below HOME; an
  // absolute path is taken as it stands.
  const Case cases[] = {
      {"XDG_DATA_HOME", userDataHome, nullptr, "/home/cook/.local/share"},
      {"XDG_DATA_HOME", userDataHome, "/data", "/data"},
      {"XDG_DATA_HOME", userDataHome, "relative", "/home/cook/.local/share"},
      {"XDG_CONFIG_HOME", userConfigHome, nullptr, "/home/cook/.config"},
      {"XDG_CONFIG_HOME", userConfigHome, "", "/home/cook/.config"},
      {"XDG_CONFIG_HOME", userConfigHome, "/etc/cook", "/etc/cook"},
      {"XDG_STATE_HOME", userStateHome, nullptr, "/home/cook/.local/state"},
      {"XDG_STATE_HOME", userStateHome, "/state", "/state"},
  };
  for (const Case &c : cases) {
    ScopedVariable variable(c.variable, c.value);
    EXPECT_EQ(c.folder(), c.expected)
        << c.variable << "=" << (c.value ? c.value : "(unset)");
  }
}

} // namespace
