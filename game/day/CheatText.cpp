/*
 * Shows a short-lived text by chaining timed modifiers on a label, the last of which also removes
 * the label, so the caller gets no handle and has nothing to clean up.
 */
#include "game/day/CheatText.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/WaitModifier.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/EffectSupport.h"
#include "platform/WideText.h"

namespace {

constexpr const char *CHEAT_FONT = "FONT_22";
constexpr const char *CHEAT_SECTION = "preloading";
constexpr uint32_t CHEAT_RED = 0xFF0000;
constexpr int32_t FADE_MS = 500;

} // namespace

void showCheatText(GameNode *parent, int32_t x, int32_t y,
                   const std::string &text, int32_t duration) {
  if (parent == nullptr) {
    return;
  }
  RefPtr<Label> label(
      new Label(x, y, 0, 0, findLoaded<BitmapFont>(CHEAT_FONT, CHEAT_SECTION),
                Label::WRAP_NONE));
  label->setColor(CHEAT_RED);
  label->setText(narrowToWide(text));
  // The local reference ends with this function; from then on the label lives as a child of the
  // parent.
  GameNode::appendChild(parent, label.get());
  // The wait runs from the same start as this fade and holds back only the fade-out. With a
  // duration of 2000 the text is fully visible at 500 ms, begins to fade at 2000 and is gone at
  // 2500.
  chainModifier(label.get(), new AlphaFadeModifier(0, 255, FADE_MS));
  chainModifier(label.get(), new WaitModifier(duration), Modifier::BLOCKING);
  chainModifier(label.get(), new AlphaFadeModifier(255, 0, FADE_MS),
                Modifier::REMOVE_TARGET_WHEN_FINISHED);
}
