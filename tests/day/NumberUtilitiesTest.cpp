/*
 * Checks the small helpers that turn numbers and text into what the screen shows, move a displayed
 * counter towards its target, measure directions and re-anchor sprites. Most tests are tables of
 * inputs and exact results, with rows placed at the limits where a helper changes its behaviour.
 * The helpers are free functions and need no setup, except for thousands grouping, which takes its
 * separator from the shared properties and therefore has a fixture that creates and releases them.
 */
#include "game/day/NumberUtilities.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Only the two characters backslash and n are touched: the backslash stays and the n becomes a
// space, so the length does not change. A real line break passes through. In a double backslash
// followed by n, the second backslash still pairs with the n.
TEST(TextToWideForDisplay, OnlyBackslashNChanges) {
  struct Case {
    std::string text;
    std::u16string shown;
  };
  const std::vector<Case> cases = {
      {"", u""},
      {"plain", u"plain"},
      {"one\\ntwo", u"one\\ two"},
      {"\\n\\n", u"\\ \\ "},
      {"ends in \\", u"ends in \\"},
      {"\\\\n", u"\\\\ "},
      {"\\t and n", u"\\t and n"},
      {"real\nbreak", u"real\nbreak"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(textToWideForDisplay(c.text), c.shown) << c.text;
  }
}

// The 300 letters go well past a small fixed buffer. The byte 0xE9 is widened as a signed char, so
// it becomes 0xFFE9 and not the Latin-1 code 0x00E9.
TEST(TextToWideForDisplay, TakesAnyLengthAndWidensHighBytes) {
  std::string longText(300, 'a');
  longText += "\\n\xe9";
  std::u16string expected(300, u'a');
  expected += u"\\ ";
  expected += static_cast<char16_t>(0xFFE9);
  EXPECT_EQ(textToWideForDisplay(longText), expected);
}

// INT32_MIN is the telling row: its positive counterpart does not fit in int32, so a conversion
// that negates first would overflow.
TEST(IntegerTexts, DecimalNarrowAndWide) {
  struct Case {
    int32_t value;
    const char *narrow;
    const char16_t *wide;
  };
  const Case cases[] = {{0, "0", u"0"},
                        {7, "7", u"7"},
                        {-42, "-42", u"-42"},
                        {INT32_MAX, "2147483647", u"2147483647"},
                        {INT32_MIN, "-2147483648", u"-2147483648"}};
  for (const Case &c : cases) {
    EXPECT_EQ(intToString(c.value), c.narrow);
    EXPECT_EQ(intToWideDecimal(c.value), c.wide);
  }
}

class FormatThousands : public ::testing::Test {
protected:
  void SetUp() override { Properties::create(); }
  void TearDown() override { Properties::releaseInstance(); }
};

// Values are unsigned, so UINT32_MAX must not turn negative. The separators of two characters
// catch code that builds the text from the right and would write "<>" as "><".
TEST_F(FormatThousands, GroupsByThreeWithTheSeparatorInItsOwnOrder) {
  struct Case {
    const char *separator;
    uint32_t value;
    const char16_t *shown;
  };
  const Case cases[] = {
      {",", 0, u"0"},
      {",", 999, u"999"},
      {",", 1000, u"1,000"},
      {",", 1234, u"1,234"},
      {",", 100000, u"100,000"},
      {",", 1234567, u"1,234,567"},
      {",", UINT32_MAX, u"4,294,967,295"},
      {"", 1000, u"1000"},
      {".", 25000, u"25.000"},
      {"<>", 1234567, u"1<>234<>567"},
      {" '", 12345, u"12 '345"},
  };
  for (const Case &c : cases) {
    Properties::instance()->setString("CFG_THOUSANDSEPERATOR", c.separator);
    EXPECT_EQ(formatThousands(c.value), c.shown)
        << c.value << " with \"" << c.separator << "\"";
  }
}

// Covers two ways of having no separator: properties that lack the entry, and no properties at
// all. After the release in the body, the one in TearDown finds nothing left to release.
TEST_F(FormatThousands, MissingSeparatorGroupsNothing) {
  EXPECT_EQ(formatThousands(1234567), u"1234567");
  Properties::releaseInstance();
  EXPECT_EQ(formatThousands(1234567), u"1234567");
}

// The step is the largest of 1000, 100, 10 and 1 that is smaller than the gap, and 1 for a gap of
// 1. A gap of 1001 moves by 1000, but a gap of exactly 1000 moves by 100; likewise 899 towards
// 1000 gives 999, and 900 gives 910. A counter above its target drops to it at once. The rows with
// INT32_MIN and INT32_MAX have gaps that do not fit in int32.
TEST(StepCounterTowards, StepsShrinkNearTheTarget) {
  struct Case {
    int32_t current;
    int32_t target;
    int32_t next;
  };
  const Case cases[] = {
      {0, 1500, 1000},
      {1000, 1500, 1100},
      {1400, 1500, 1410},
      {1490, 1500, 1491},
      {995, 1000, 996},
      {989, 1000, 999},
      {990, 1000, 991},
      {899, 1000, 999},
      {900, 1000, 910},
      {0, 1001, 1000},
      {0, 1000, 100},
      {1500, 1500, 1500},
      {2000, 1500, 1500},
      {5, -3, -3},
      {-3, 5, -2},
      {-500, 500, -400},
      {INT32_MIN, INT32_MAX, INT32_MIN + 1000},
      {INT32_MAX - 5, INT32_MAX, INT32_MAX - 4},
      {INT32_MAX, INT32_MIN, INT32_MIN},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(stepCounterTowards(c.current, c.target), c.next)
        << c.current << " towards " << c.target;
  }
}

TEST(StepCounterTowards, ReachesTheTargetExactly) {
  int32_t shown = 0;
  int ticks = 0;
  // The limit on ticks ends the loop if the counter stalls or passes its target, so that the test
  // fails instead of hanging.
  while (shown != 12345 && ticks < 100) {
    shown = stepCounterTowards(shown, 12345);
    ++ticks;
  }
  EXPECT_EQ(shown, 12345);
  // 12 thousands, 3 hundreds, 4 tens, 5 ones.
  EXPECT_EQ(ticks, 24);
}

// With y pointing down, the angle grows from left through down (PI / 2) and right (PI) to up (3 *
// PI / 2). The zero vector gives 0, and a negative zero counts as zero, so (1, -0) is PI just like
// (1, 0).
TEST(VectorAngle, ZeroPointsLeftAndTurnsDownward) {
  struct Case {
    float x;
    float y;
    float angle;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},        {-0.0f, 0.0f, 0.0f},
      {-1.0f, 0.0f, 0.0f},       {1.0f, 0.0f, PI},
      {0.0f, 1.0f, PI / 2},      {0.0f, -1.0f, 3 * PI / 2},
      {-1.0f, 1.0f, PI / 4},     {1.0f, 1.0f, 3 * PI / 4},
      {1.0f, -1.0f, 5 * PI / 4}, {-1.0f, -1.0f, 7 * PI / 4},
      {1.0f, -0.0f, PI},
  };
  for (const Case &c : cases) {
    EXPECT_NEAR(vectorAngle(c.x, c.y), c.angle, 1e-6f)
        << "(" << c.x << ", " << c.y << ")";
  }
}

// The true angle is about 1e-9 short of a full turn, less than the spacing of floats near 6.28, so
// plain rounding would give exactly 2 * PI. The result has to stay inside the half-open range even
// then.
TEST(VectorAngle, StaysBelowAFullTurn) {
  const float angle = vectorAngle(-1.0f, -1e-9f);
  EXPECT_GE(angle, 0.0f);
  EXPECT_LT(angle, 2 * PI);
}

// The offset of each anchor is truncated on its own before the two are combined. From bottom to
// top right, x is 100 - 7 + 15 = 108; truncating the difference of 7.5 would give 107.
TEST(SetAnchorKeepingPlace, MovesThePositionWithTheTruncatedOffset) {
  struct Case {
    int32_t from;
    int32_t to;
    int32_t x;
    int32_t y;
  };
  // A 15x9 sprite at (100, 50): the centre offset is (7.5, 4.5).
  const Case cases[] = {
      {Sprite::ANCHOR_TOP_LEFT, Sprite::ANCHOR_CENTER, 107, 54},
      {Sprite::ANCHOR_CENTER, Sprite::ANCHOR_TOP_LEFT, 93, 46},
      {Sprite::ANCHOR_TOP_LEFT, Sprite::ANCHOR_BOTTOM_RIGHT, 115, 59},
      {Sprite::ANCHOR_BOTTOM, Sprite::ANCHOR_TOP_RIGHT, 108, 41},
      {Sprite::ANCHOR_CENTER, Sprite::ANCHOR_CENTER, 100, 50},
      {Sprite::ANCHOR_TOP_LEFT, Sprite::ANCHOR_TOP_LEFT, 100, 50},
  };
  for (const Case &c : cases) {
    RefPtr<Sprite> sprite(new Sprite(0, 0, 15, 9));
    sprite->setAnchorKind(c.from);
    sprite->setX(100);
    sprite->setY(50);
    // Cleared after the setup calls so that the last check sees only what the helper does: a
    // change of anchor marks the sprite dirty, and keeping the same anchor does not.
    sprite->dirty = false;
    setAnchorKeepingPlace(sprite.get(), c.to);
    EXPECT_EQ(sprite->getAnchorKind(), c.to);
    EXPECT_EQ(sprite->getX(), c.x) << c.from << " to " << c.to;
    EXPECT_EQ(sprite->getY(), c.y) << c.from << " to " << c.to;
    EXPECT_EQ(sprite->dirty, c.from != c.to);
  }
}

// The terminating zero does not count as part of the text, unlike with strchr, which would find
// it. A null text contains nothing.
TEST(ContainsChar, FindsOnlyBeforeTheEnd) {
  struct Case {
    const char *text;
    char c;
    bool found;
  };
  const Case cases[] = {{"abc", 'a', true},   {"abc", 'c', true},
                        {"abc", 'd', false},  {"", 'a', false},
                        {"abc", '\0', false}, {nullptr, 'a', false},
                        {"%d%%", '%', true}};
  for (const Case &c : cases) {
    EXPECT_EQ(containsChar(c.text, c.c), c.found)
        << (c.text != nullptr ? c.text : "null") << " / " << int{c.c};
  }
}

} // namespace
