#include "game/day/MoneyFloater.h"

#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/MoveModifier.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/graphics/RotateScaleModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/WaitModifier.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/EffectSupport.h"
#include "game/day/SpriteEffects.h"

#include <array>
#include <vector>

namespace {

constexpr const char *FLOATER_LABEL = "LABEL_FLOATER";
constexpr const char *FLOATER_FONT = "FONT_FLOATER";
constexpr const char *FLOATER_SECTION = "default";
constexpr int32_t LABEL_LIFETIME_MS = 3000;

constexpr uint32_t BLOCKING = Modifier::BLOCKING;
constexpr uint32_t REMOVING = Modifier::REMOVE_TARGET_WHEN_FINISHED;
constexpr bool LINEAR = false;
constexpr bool SMOOTH = true;

// One glyph of the floater as it stands when the floater is built: its
// index, the glyphs after it, its natural size and its place in the label.
struct GlyphPlace {
  int32_t i;
  int32_t r;
  int32_t w;
  int32_t h;
  int32_t gx;
  int32_t gy;
};

Modifier *add(Sprite *glyph, Modifier *modifier, uint32_t flags = 0) {
  return chainModifier(glyph, modifier, flags);
}

// Rises 100 pixels while it fades in, holds and fades out.
void riseAndFade(Sprite *g, const GlyphPlace &p) {
  add(g, new MoveModifier(p.gx, p.gy, p.gx, p.gy - 100, 1000, LINEAR));
  add(g, new AlphaFadeModifier(0, 255, 200), BLOCKING);
  add(g, new WaitModifier(600), BLOCKING);
  add(g, new AlphaFadeModifier(255, 0, 200), REMOVING);
}

// Drops in from three times its size, stands and shrinks away.
void dropIn(Sprite *g, const GlyphPlace &p) {
  add(g, new AlphaFadeModifier(0, 255, 200));
  add(g, new ResizeModifier(3 * p.w, 3 * p.h, p.w, p.h, 200), BLOCKING);
  add(g, new WaitModifier(1300), BLOCKING);
  add(g, new ResizeModifier(p.w, p.h, 0, 0, 200), REMOVING);
}

// Turns upright while it fades in, then turns on and fades out.
void turnThrough(Sprite *g, const GlyphPlace &) {
  add(g, new RotateScaleModifier(1.5f, 0.0f, 1.0f, 1.0f, 200));
  add(g, new AlphaFadeModifier(0, 255, 200), BLOCKING);
  add(g, new WaitModifier(700), BLOCKING);
  add(g, new RotateScaleModifier(0.0f, -1.5f, 1.0f, 1.0f, 200));
  add(g, new AlphaFadeModifier(255, 0, 200), REMOVING);
}

// Glides up through its place.
void glideUp(Sprite *g, const GlyphPlace &p) {
  add(g, new MoveModifier(p.gx, p.gy + 30, p.gx, p.gy - 30, 800, SMOOTH));
  add(g, new AlphaFadeModifier(0, 255, 200), BLOCKING);
  add(g, new WaitModifier(400), BLOCKING);
  add(g, new AlphaFadeModifier(255, 0, 200), REMOVING);
}

// Slides in from the left; the last letters go first, blown up.
void slideInAndBurst(Sprite *g, const GlyphPlace &p) {
  add(g, new MoveModifier(p.gx - 100, p.gy, p.gx, p.gy, 200, SMOOTH));
  add(g, new AlphaFadeModifier(0, 255, 200), BLOCKING);
  add(g, new WaitModifier(300 * p.r + 200), BLOCKING);
  add(g, new ResizeModifier(p.w, p.h, 3 * p.w, 3 * p.h, 150));
  add(g, new AlphaFadeModifier(255, 0, 150), REMOVING);
}

// Slides in from the left, last letter first, and floats away first letter
// first.
void slideInAndFloat(Sprite *g, const GlyphPlace &p) {
  add(g, new WaitModifier(150 * p.r), BLOCKING);
  add(g, new MoveModifier(p.gx - 100, p.gy, p.gx, p.gy, 150, SMOOTH));
  add(g, new AlphaFadeModifier(0, 255, 150), BLOCKING);
  add(g, new WaitModifier(300 * p.i + 400), BLOCKING);
  add(g, new MoveModifier(p.gx, p.gy, p.gx, p.gy - 30, 400, SMOOTH));
  add(g, new WaitModifier(200), BLOCKING);
  add(g, new AlphaFadeModifier(255, 0, 200), REMOVING);
}

// Spins up from nothing, then spins away growing; it stays, unseen, until
// the label goes.
void spinUp(Sprite *g, const GlyphPlace &) {
  add(g, new AlphaFadeModifier(255, 255, 0));
  add(g, new RotateScaleModifier(1.5f, 0.0f, 0.0f, 1.0f, 300), BLOCKING);
  add(g, new WaitModifier(800), BLOCKING);
  add(g, new AlphaFadeModifier(255, 0, 150));
  add(g, new RotateScaleModifier(0.0f, -1.0f, 1.0f, 4.0f, 400));
}

// Shrinks into place from thirty times its size and offset.
void zoomIn(Sprite *g, const GlyphPlace &p) {
  add(g, new AlphaFadeModifier(0, 255, 300));
  add(g, new MoveModifier(30 * p.gx, p.gy, p.gx, p.gy, 300, SMOOTH));
  add(g, new RotateScaleModifier(0.0f, 0.0f, 30.0f, 1.0f, 300), BLOCKING);
  add(g, new WaitModifier(250 * (p.r + 2)), BLOCKING);
  add(g, new AlphaFadeModifier(255, 0, 150), REMOVING);
}

struct Style {
  void (*chain)(Sprite *glyph, const GlyphPlace &place);
  // How much later each glyph starts than the one before it, in ms.
  int32_t step;
};

// Styles 8 and 9, and any other number, leave the letters standing.
constexpr std::array<Style, 8> STYLES = {{
    {riseAndFade, 0},
    {dropIn, 200},
    {turnThrough, 100},
    {glideUp, 100},
    {slideInAndBurst, 200},
    {slideInAndFloat, 0},
    {spinUp, 200},
    {zoomIn, 150},
}};
// The one style whose glyphs wait their own way rather than for the delay.
constexpr int32_t OWN_WAIT_STYLE = 5;

} // namespace

RefPtr<SpriteLabel> showMoneyFloater(const std::u16string &text, int32_t x,
                                     int32_t y, int32_t style, int32_t delay) {
  RefPtr<RefCounted> made(
      createByClassName(DialogDescriptions::instance(), FLOATER_LABEL));
  if (!made || !isKindOf(made.get(), &SpriteLabel::typeRecord)) {
    return RefPtr<SpriteLabel>();
  }
  RefPtr<SpriteLabel> label(static_cast<SpriteLabel *>(made.get()));
  label->setFont(findLoaded<BitmapFont>(FLOATER_FONT, FLOATER_SECTION));
  label->setText(text);
  label->setX(x);
  label->setY(y);
  label->buildGlyphSprites();
  if (delay > 0) {
    chainModifier(label.get(), new WaitModifier(delay), BLOCKING);
  }
  if (style >= 0 && style < static_cast<int32_t>(STYLES.size())) {
    const Style &chosen = STYLES[static_cast<size_t>(style)];
    const std::vector<RefPtr<Sprite>> &glyphs = label->getGlyphSprites();
    auto n = static_cast<int32_t>(glyphs.size());
    int32_t waited = delay;
    for (int32_t i = 0; i < n; ++i) {
      Sprite *glyph = glyphs[static_cast<size_t>(i)].get();
      glyph->setAlpha(0);
      if (style != OWN_WAIT_STYLE && waited > 0) {
        chainModifier(glyph, new WaitModifier(waited), BLOCKING);
      }
      chosen.chain(glyph, {i, n - 1 - i, glyph->getWidth(), glyph->getHeight(),
                           glyph->getX(), glyph->getY()});
      waited += chosen.step;
    }
  }
  chainModifier(label.get(), new WaitModifier(LABEL_LIFETIME_MS),
                BLOCKING | REMOVING);
  return label;
}
