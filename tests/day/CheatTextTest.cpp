/*
 * Drives showCheatText on a small stage and follows the label it adds through time, from fading in
 * to leaving its parent.
 */
#include "game/day/CheatText.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Label.h"
#include "tests/day/EffectStage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using day_test::EffectStage;

constexpr int32_t SLACK = day_test::EFFECT_SLACK;

TEST(CheatText, ARedTextFadesInStandsAndFadesOut) {
  EffectStage stage;
  showCheatText(stage.root.get(), 100, 100, "WIN\xE9", 2000);
  ASSERT_NE(stage.root->getFirstChild(), nullptr);
  ASSERT_TRUE(isKindOf(stage.root->getFirstChild(), &Label::typeRecord));
  // The extra reference keeps the label alive once the stage lets go of it, so the last check can
  // still ask for its parent.
  RefPtr<Label> label(static_cast<Label *>(stage.root->getFirstChild()));
  EXPECT_EQ(label->getX(), 100);
  EXPECT_EQ(label->getY(), 100);
  EXPECT_EQ(label->getColor(), 0xFF0000u);
  EXPECT_EQ(label->getFont(), stage.font.get());
  EXPECT_EQ(label->getWrapStyle(), Label::WRAP_NONE);
  // A byte with its top bit set widens by sign extension.
  EXPECT_EQ(label->getText(), (std::u16string{u'W', u'I', u'N', 0xFFE9}));

  struct Moment {
    int32_t at;
    int32_t alpha;
  };
  // The values fit fades of about 500: halfway at 260, full by 600, and halfway down again 260
  // after the duration of 2000. The tolerance of 15 absorbs uneven steps.
  const std::vector<Moment> moments = {
      {260, 127}, {600, 255}, {1900, 255}, {2260, 127}};
  for (const Moment &moment : moments) {
    SCOPED_TRACE(moment.at);
    stage.runTo(moment.at);
    EXPECT_NEAR(label->getAlpha(), moment.alpha, 15);
    EXPECT_EQ(label->getParent(), stage.root.get());
  }
  stage.runTo(2500 + SLACK);
  EXPECT_EQ(label->getParent(), nullptr);
}

TEST(CheatText, WithoutAParentNothingIsShown) {
  EffectStage stage;
  showCheatText(nullptr, 100, 100, "WIN", 2000);
  EXPECT_EQ(stage.root->getFirstChild(), nullptr);
}

} // namespace
