/*
 * Runs each of six effects on a stage without pictures or fonts and checks that it still makes
 * nodes, finishes and draws nothing. Each case starts its effect under a fresh parent node,
 * collect gathers the nodes made, and the stage then runs long enough for the effect to end. A
 * second collect shows what is left, and the screen's pixels must all be 0.
 */
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "game/day/CheatText.h"
#include "game/day/FlyingSprites.h"
#include "game/day/GameFlow.h"
#include "game/day/MoneyFloater.h"
#include "game/day/Sparkles.h"
#include "game/day/TreatHearts.h"
#include "tests/day/EffectStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using day_test::EffectStage;

constexpr int32_t LONGEST_EFFECT_MS = 3500;

// Every node below the root, the root left out.
void collect(GameNode *node, std::vector<RefPtr<GameNode>> &into) {
  for (GameNode *child = node->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    // The walk goes depth first, parent before children, and takes a reference to each node.
    into.push_back(RefPtr<GameNode>(child));
    collect(child, into);
  }
}

struct MissingCase {
  const char *what;
  std::function<void(GameNode *parent)> start;
};

// With no picture or font loaded, each effect still makes its sprites,
// without image and drawn as nothing, runs its course and goes.
TEST(EffectsWithoutPictures, RunTheirCourseShowingNothing) {
  const std::vector<MissingCase> cases = {
      {"floater",
       [](GameNode *parent) {
         RefPtr<SpriteLabel> label = showMoneyFloater(u"12", 50, 50, 1, 0);
         ASSERT_TRUE(label);
         EXPECT_TRUE(label->getGlyphSprites().empty());
         GameNode::appendChild(parent, label.get());
       }},
      {"sparkle ring",
       [](GameNode *parent) { sparkleRing(0, parent, 50, 50, 4, 4); }},
      {"small hearts",
       [](GameNode *parent) {
         // showTreatHeartsSmall takes no parent, so the GameFlow layer it uses must hang under the
         // case's parent for collect and the frames to reach it.
         GameNode::appendChild(parent, GameFlow::instance()->layers[5].get());
         showTreatHeartsSmall(50, 50);
       }},
      {"big heart",
       [](GameNode *parent) {
         GameNode::appendChild(parent, showTreatHeartBig(50, 50).get());
       }},
      {"coins",
       [](GameNode *parent) {
         flySpriteAlongPath(parent, 0, 0, 40, 40, nullptr, 3, 18);
       }},
      {"cheat text",
       [](GameNode *parent) { showCheatText(parent, 10, 10, "WIN", 500); }},
  };
  for (const MissingCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Stage and GameFlow are made anew for each case, and GameFlow is released while the stage
    // still stands.
    EffectStage stage(false);
    GameFlow::create();
    RefPtr<GameNode> parent(new GameNode);
    GameNode::appendChild(stage.root.get(), parent.get());
    c.start(parent.get());
    std::vector<RefPtr<GameNode>> made;
    collect(parent.get(), made);
    EXPECT_FALSE(made.empty());
    for (const RefPtr<GameNode> &node : made) {
      // The hearts' layer is collected too and need not be a Sprite, so the type is checked before
      // the cast.
      if (isKindOf(node.get(), &Sprite::typeRecord)) {
        EXPECT_EQ(static_cast<Sprite *>(node.get())->getImage(), nullptr);
      }
    }
    stage.runTo(LONGEST_EFFECT_MS);
    std::vector<RefPtr<GameNode>> left;
    collect(parent.get(), left);
    // The hearts' layer stays, emptied.
    EXPECT_TRUE(left.empty() ||
                (left.size() == 1 && left[0]->getFirstChild() == nullptr));
    // 200 by 200 is the size of the stage's screen; the two must change together.
    const uint32_t *pixels = stage.screen->pixelWords();
    EXPECT_TRUE(std::all_of(pixels, pixels + 200 * 200, [](uint32_t pixel) {
      return pixel == 0;
    })) << "something was drawn";
    GameFlow::releaseInstance();
  }
}

} // namespace
