/*
 * Checks that formatText fills %d, %i, %s and %ls from typed arguments, leaves directives it
 * cannot fill as they stand, and cuts the result at FORMATTED_TEXT_LIMIT.
 */
#include "game/day/FormatText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
  const char16_t *format;
  std::vector<FormatArgument> arguments;
  const char16_t *expected;
};

class FormatTextCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextCases, FillsOnlyTheDirectivesItsArgumentsFit) {
  const FormatCase &example = GetParam();
  EXPECT_EQ(formatText(example.format, example.arguments), example.expected);
}

// A directive whose argument has the wrong type stays in the text but still uses that argument up:
// in "%d lost on day %d" the text 1,500 is passed over and 3 goes to the second %d. Directives
// beyond the last argument stay too.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTextCases,
    ::testing::Values(
        FormatCase{u"Day %d of %i", {3, 5}, u"Day 3 of 5"},
        FormatCase{
            u"%s earned on day %d", {u"1,500", 2}, u"1,500 earned on day 2"},
        FormatCase{u"%ls and %s", {u"wide", u"text"}, u"wide and text"},
        FormatCase{u"-%d-", {-12}, u"--12-"},
        FormatCase{u"%x %n %p", {7}, u"%x %n %p"},
        FormatCase{u"%5d", {7}, u"%5d"},
        FormatCase{u"%s then %d", {7, u"t"}, u"%s then %d"},
        FormatCase{u"%d lost on day %d", {u"1,500", 3}, u"%d lost on day 3"},
        FormatCase{u"%d %d %s", {1}, u"1 %d %s"},
        FormatCase{u"100%% sure on day %d", {4}, u"100% sure on day 4"},
        FormatCase{u"a lone %", {}, u"a lone %"},
        FormatCase{u"%l", {u"x"}, u"%l"}));

TEST(FormatText, CutsTheResultTo255Characters) {
  std::u16string longText(300, u'a');
  EXPECT_EQ(formatText(longText, {}).size(), FORMATTED_TEXT_LIMIT);
  // The limit applies to filled-in text as well: 300 characters and the ! make 301, and the first
  // 255 remain.
  std::u16string filled = formatText(u"%s!", {longText});
  EXPECT_EQ(filled, std::u16string(FORMATTED_TEXT_LIMIT, u'a'));
}

} // namespace
