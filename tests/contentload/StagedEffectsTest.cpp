/*
 * Checks that the staged content holds what the day's effects draw with, and that the two night
 * balance settings are positive. Resources are looked up by name and section, so one that is
 * renamed or moved shows as a null pointer. The label test makes its object from a description
 * name instead of a constructor. The tables in the unnamed namespace drive the loading test, so a
 * further font or image needs just a row there.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/SpriteEffects.h"
#include "game/day/SpriteLabel.h"
#include "tests/contentload/StagedContent.h"

#include <string>
#include <vector>

namespace {

// The money floater's texts: amounts, tips, bonuses and multipliers.
constexpr const char *FLOATER_CHARACTERS = "0123456789+$,.x";

struct EffectFont {
  const char *section;
  const char *name;
  // Drawn in its text's colour, or copied as it stands.
  bool mask;
};

struct EffectImage {
  const char *section;
  const char *name;
};

const std::vector<EffectFont> EFFECT_FONTS = {
    {"default", "FONT_FLOATER", false},
    {"preloading", "FONT_22", true},
};

const std::vector<EffectImage> EFFECT_IMAGES = {
    {"default", "EFFECT_SPARKLE"},
    {"SECTION_LUNCHROOMDEFAULT", "TREAT_HEART_SMALL"},
    {"SECTION_LUNCHROOMDEFAULT", "TREAT_HEART_BIG"},
    {"SECTION_LUNCHROOMDEFAULT", "COIN_ROTATE"},
    {"SECTION_LUNCHROOMDEFAULT", "STARSTAR"},
};

} // namespace

TEST_F(StagedContent, TheFloaterLabelIsASpriteLabelInTheFloaterFont) {
  RefPtr<RefCounted> made(
      createByClassName(DialogDescriptions::instance(), "LABEL_FLOATER"));
  ASSERT_TRUE(made);
  ASSERT_TRUE(isKindOf(made.get(), &SpriteLabel::typeRecord));
  // The kind check above makes this cast valid; its ASSERT leaves the test before an object of
  // another type could be used.
  auto *label = static_cast<SpriteLabel *>(made.get());
  BitmapFont *font = label->getFont();
  ASSERT_NE(font, nullptr);
  // Comparing pointers shows that the label holds the very font object the lookup returns, not
  // merely a similar one.
  EXPECT_EQ(font, findLoaded<BitmapFont>("FONT_FLOATER", "default"));
  EXPECT_EQ(label->getAnchorKind(), Sprite::ANCHOR_CENTER);
  EXPECT_EQ(label->getAlignH(), Label::ALIGN_CENTER);
  EXPECT_EQ(label->getWrapStyle(), Label::WRAP_NONE);
  for (const char *c = FLOATER_CHARACTERS; *c != '\0'; ++c) {
    EXPECT_TRUE(font->hasGlyph(static_cast<uint8_t>(*c))) << *c;
  }
  label->setText(u"+1,234$");
  label->buildGlyphSprites();
  // The text has seven characters, + 1 , 2 3 4 and $, and each must give one sprite, the comma
  // included.
  EXPECT_EQ(label->getGlyphSprites().size(), 7u);
}

TEST_F(StagedContent, TheEffectsFontsAndImagesLoad) {
  for (const EffectFont &wanted : EFFECT_FONTS) {
    SCOPED_TRACE(wanted.name);
    BitmapFont *font = findLoaded<BitmapFont>(wanted.name, wanted.section);
    ASSERT_NE(font, nullptr);
    // Both directions count: FONT_FLOATER must have no coverage map, while FONT_22 must have one.
    EXPECT_EQ(font->coverageMap != nullptr, wanted.mask);
    EXPECT_TRUE(font->hasGlyph('0'));
  }
  for (const EffectImage &wanted : EFFECT_IMAGES) {
    SCOPED_TRACE(wanted.name);
    Surface *image = findLoaded<Surface>(wanted.name, wanted.section);
    ASSERT_NE(image, nullptr);
    EXPECT_GT(image->getWidth(), 0);
    EXPECT_TRUE(image->hasAlpha);
  }
}

TEST_F(StagedContent, TheNightBalanceIsTuned) {
  EXPECT_GT(properties().getInteger("NIGHT_BALANCE_OFFSET"), 0);
  EXPECT_GT(properties().getInteger("NIGHT_BALANCE_CONTRAST_OFFSET"), 0);
}
