/*
 * Keeps a row of bag sprites along the counter and fades them by queue index. layout has to run
 * first, since the list is empty until then and the fades find no bag. The bags are children of
 * this node and are also held in the list, in the order of their places. Fading out adds sparkles
 * as children of the bag.
 */
#include "game/restaurant/FoodBags.h"

#include "engine/core/Properties.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"
#include "game/day/StarEffect.h"

#include <algorithm>

const TypeRecord FoodBags::typeRecord{&GameNode::typeRecord};

namespace {

constexpr const char *WIDTH_NAME = "COUNTER_WIDTH_FOR_BAGS";
constexpr const char *BAG_IMAGE = "FOODBAG";
constexpr int32_t SHOWN = 255;
constexpr int32_t UNSEEN = 0;
// The sparkles start this far above the bag's top edge.
constexpr int32_t SPARKLE_RISE = 10;

int32_t tunedWidth() {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(WIDTH_NAME) : 0;
}

void fadeTo(Sprite *bag, int32_t alpha, int32_t milliseconds) {
  // A fade still running is dropped, and the new one starts from the alpha reached so far, so the
  // bag does not jump.
  GameNode::clearModifiers(bag);
  GameNode::addModifier(
      bag, new AlphaFadeModifier(bag->getAlpha(), alpha, milliseconds));
}

} // namespace

FoodBags::FoodBags() : width(tunedWidth()) {}

void FoodBags::layout(int32_t queueCount) {
  // A second layout replaces the bags of the first.
  for (RefPtr<Sprite> &old : bags) {
    // The bags hang in the tree as well, so clearing the list alone would leave them there.
    old->setRemoveRequested(true);
  }
  bags.clear();
  count = queueCount;
  if (queueCount <= 0) {
    spacing = 0;
    return;
  }
  // With a width of 400 and 4 queues the spacing is 100 and the bags stand at 50, 150, 250 and
  // 350. The division drops any remainder.
  spacing = width / queueCount;
  int32_t x = spacing / 2;
  Surface *picture = findLoaded<Surface>(BAG_IMAGE, GAME_PICTURES_SECTION);
  const int32_t made = std::clamp(queueCount, LEAST_BAGS, MOST_BAGS);
  for (int32_t k = 0; k < made; ++k) {
    RefPtr<Sprite> bag(new Sprite(x, 0, picture));
    bag->setAnchorKind(Sprite::ANCHOR_BOTTOM);
    bag->setAlpha(UNSEEN);
    GameNode::appendChild(this, bag.get());
    bags.push_back(bag);
    x += spacing;
  }
}

Sprite *FoodBags::bagAt(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < bags.size()
             ? bags[static_cast<size_t>(index)].get()
             : nullptr;
}

void FoodBags::fadeIn(int32_t index) {
  if (Sprite *bag = bagAt(index)) {
    fadeTo(bag, SHOWN, FADE_IN_MILLISECONDS);
  }
}

void FoodBags::fadeOut(int32_t index) {
  if (Sprite *bag = bagAt(index)) {
    fadeTo(bag, UNSEEN, FADE_OUT_MILLISECONDS);
    sparkle(index);
  }
}

void FoodBags::sparkle(int32_t index) {
  Sprite *bag = bagAt(index);
  if (bag == nullptr) {
    return;
  }
  const int32_t w = bag->getWidth();
  const int32_t h = bag->getHeight();
  for (int32_t k = 0; k < SPARKLES; ++k) {
    RefPtr<StarEffect> star(
        new StarEffect(-(w / 2), -SPARKLE_RISE - h, w / 2, h / 2, true));
    GameNode::appendChild(bag, star.get());
  }
}
