#include "testtools/bot/RandomClicker.h"

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/FullScreenHandler.h"
#include "engine/gui/Scene.h"
#include "testtools/bot/BotHarness.h"
#include "testtools/bot/ClickTargets.h"
#include "testtools/bot/PointerMessages.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t SHORTEST_FRAME_MS = 16;
constexpr uint32_t LONGEST_FRAME_MS = 100;
constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;
// Chances, one in so many frames.
constexpr int32_t ACTION_CHANCE = 4;
// Of the actions, one in so many types, one in so many only moves the
// pointer, one in so many clicks is a right-click.
constexpr int32_t TYPING_CHANCE = 12;
constexpr int32_t MOVE_CHANCE = 6;
constexpr int32_t RIGHT_CLICK_CHANCE = 4;
// A typed run of random letters is this long at most; one in so many runs
// is a whole word of the list instead.
constexpr int32_t LONGEST_RUN = 6;
constexpr int32_t WORD_CHANCE = 2;
constexpr const char *TYPED_LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789 ";
// A click on a customer's legs: at a queue's front its body stands in the
// kitchen's area, which takes the clicks there.
constexpr int32_t LEGS_ABOVE_FEET = 12;

// The program's close box quits it, which would end the one program run
// the clicker plays in.
bool onCloseBox(const ClickPoint &point) {
  const FullScreenHandler *handler = FullScreenHandler::instance();
  const Button *box = handler != nullptr ? handler->getQuitButton() : nullptr;
  if (box == nullptr) {
    return false;
  }
  const int32_t left =
      GameNode::absoluteX(box) - static_cast<int32_t>(box->getAnchorOffsetX());
  const int32_t top =
      GameNode::absoluteY(box) - static_cast<int32_t>(box->getAnchorOffsetY());
  return point.first >= left && point.first < left + box->getWidth() &&
         point.second >= top && point.second < top + box->getHeight();
}

// The buttons shown in the subtree, but the spared ones; hidden subtrees
// are passed over.
void collectButtons(GameNode *node, const std::vector<std::string> &spared,
                    std::vector<ClickPoint> &points) {
  for (GameNode *child = node->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (!child->isVisible()) {
      continue;
    }
    ClickPoint middle;
    const auto *button = asKindOf<Button>(child);
    if (button != nullptr &&
        std::find(spared.begin(), spared.end(), button->name) == spared.end() &&
        spriteMiddle(child, middle.first, middle.second)) {
      points.push_back(middle);
    }
    collectButtons(child, spared, points);
  }
}

// What takes a click now: the buttons of the dialog taking input, else
// every button of the scene and the restaurant's objects.
std::vector<ClickPoint> clickables(BotHarness &harness,
                                   const std::vector<std::string> &spared) {
  std::vector<ClickPoint> points;
  if (Dialog *dialog = harness.openDialog()) {
    collectButtons(dialog, spared, points);
    return points;
  }
  if (const Scene *scene = harness.currentScene()) {
    collectButtons(scene->getRoot(), spared, points);
  }
  for (const std::vector<ClickPoint> &kind :
       restaurantClickPoints(LEGS_ABOVE_FEET)) {
    points.insert(points.end(), kind.begin(), kind.end());
  }
  return points;
}

} // namespace

RandomClicker::RandomClicker(uint64_t seed, std::vector<std::string> words,
                             std::vector<std::string> spared)
    : draw(seed), words(std::move(words)), spared(std::move(spared)) {}

int32_t RandomClicker::chance(int32_t outOf) {
  return std::uniform_int_distribution<int32_t>(0, outOf - 1)(draw);
}

void RandomClicker::act(BotHarness &harness) {
  harness.setFrameLength(std::uniform_int_distribution<uint32_t>(
      SHORTEST_FRAME_MS, LONGEST_FRAME_MS)(draw));
  if (chance(ACTION_CHANCE) != 0) {
    return;
  }
  if (chance(TYPING_CHANCE) == 0) {
    type(harness);
  } else if (chance(MOVE_CHANCE) == 0) {
    harness.move(chance(SCREEN_WIDTH), chance(SCREEN_HEIGHT));
  } else {
    clickSomewhere(harness);
  }
}

void RandomClicker::clickSomewhere(BotHarness &harness) {
  ClickPoint point{chance(SCREEN_WIDTH), chance(SCREEN_HEIGHT)};
  if (chance(2) == 0) {
    std::vector<ClickPoint> points = clickables(harness, spared);
    if (!points.empty()) {
      point = points[static_cast<size_t>(
          chance(static_cast<int32_t>(points.size())))];
    }
  }
  if (onCloseBox(point)) {
    return;
  }
  if (chance(RIGHT_CLICK_CHANCE) == 0) {
    harness.rightClick(point.first, point.second);
  } else {
    harness.click(point.first, point.second);
  }
  ++clicks;
}

void RandomClicker::type(BotHarness &harness) {
  if (!words.empty() && chance(WORD_CHANCE) == 0) {
    harness.typeText(
        words[static_cast<size_t>(chance(static_cast<int32_t>(words.size())))]);
    ++wordsTyped;
    return;
  }
  const std::string letters = TYPED_LETTERS;
  std::string typed;
  for (int32_t length = 1 + chance(LONGEST_RUN); length > 0; --length) {
    typed += letters[static_cast<size_t>(
        chance(static_cast<int32_t>(letters.size())))];
  }
  harness.typeText(typed);
}
