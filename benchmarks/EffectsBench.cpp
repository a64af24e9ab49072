// Times the game's per-frame effects on one core and prints one
// "name: value" line per figure.

#include "benchmarks/BenchTiming.h"
#include "benchmarks/FrameStatistics.h"
#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/Scene.h"
#include "game/day/NightBalance.h"
#include "game/restaurant/AnimatedSprite.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t FRAME_MS = 16;

void print(const char *name, double value) {
  std::printf("%s: %.2f\n", name, value);
}

// The floor: walkers going up and down the restaurant at their own speeds,
// overtaking each other, their frames driven by the distance walked as a
// customer's are.
constexpr int32_t FLOOR_WALKERS = 60;
constexpr int32_t FLOOR_FRAMES = 5000;
constexpr int32_t FLOOR_TOP = 150;
constexpr int32_t FLOOR_BOTTOM = 560;
constexpr int32_t FLOOR_WIDTH = 800;
constexpr int32_t SLOWEST_WALK = 40;
constexpr int32_t FASTEST_WALK = 120;
constexpr int32_t FIGURE_WIDTH = 40;
constexpr int32_t FIGURE_HEIGHT = 60;
constexpr int32_t FIGURE_FRAMES = 8;
constexpr int32_t FIGURE_RATE = 12;
constexpr int32_t FIGURE_FOOT_OFFSET = 4;
constexpr uint32_t FLOOR_SEED = 140u;
// Walking away from the viewer and towards it.
constexpr int32_t FACING_UP = 0;
constexpr int32_t FACING_DOWN = 1;
constexpr int32_t FACINGS = 2;

// Paces between the floor's top and bottom and turns at either edge. The height is kept as a float
// because a frame's step can be less than a pixel; whole numbers would lose it and slow walkers
// would stand still.
class FloorWalker : public AnimatedSprite {
public:
  FloorWalker(const std::vector<RefPtr<Surface>> &strips, Random &random)
      : AnimatedSprite(true) {
    // Animations are chosen by number later on, so the strips must come in the order of the facing
    // constants, the upward one first.
    for (const RefPtr<Surface> &strip : strips) {
      addAnimation(strip.get(), FIGURE_FRAMES, FIGURE_RATE, true);
    }
    speed = static_cast<float>(SLOWEST_WALK +
                               random.nextInt(FASTEST_WALK - SLOWEST_WALK));
    direction = random.nextBoolean() ? 1.0f : -1.0f;
    placeX = random.nextInt(FLOOR_WIDTH);
    placeY = static_cast<float>(FLOOR_TOP +
                                random.nextInt(FLOOR_BOTTOM - FLOOR_TOP));
  }

  // Called once it hangs in the floor, as the kitchen places its objects.
  void enterFloor() {
    setPositionAndDepth(placeX, static_cast<int32_t>(placeY),
                        FIGURE_FOOT_OFFSET);
  }

  void update(int32_t elapsedMilliseconds) override {
    // The speed is in pixels a second: the slowest walker, at 40, covers 0.64 pixels in a 16 ms
    // frame.
    float step = speed * static_cast<float>(elapsedMilliseconds) / 1000.0f;
    placeY += direction * step;
    // Turning and clamping belong together: a walker that reaches 561.3 is put back at 560 and
    // heads up, so its next step leads inwards and does not turn it again.
    if (placeY < FLOOR_TOP || placeY > FLOOR_BOTTOM) {
      direction = -direction;
      placeY = std::clamp(placeY, static_cast<float>(FLOOR_TOP),
                          static_cast<float>(FLOOR_BOTTOM));
    }
    // Chosen after the turn above, so that a walker faces its new way in the same frame. A
    // negative direction lowers y, which is up the screen.
    setAnimation(direction < 0 ? FACING_UP : FACING_DOWN, ENDLESS, false);
    setY(static_cast<int32_t>(placeY));
    // The step is positive whichever way the walker goes, and is passed whole even in a frame
    // where the clamp cut the move short.
    advanceByDistance(step);
  }

private:
  float speed;
  float direction;
  int32_t placeX;
  float placeY;
};

// Compares each child with the one before it. Equal heights count as ordered, the starting minimum
// lets the first child pass whatever its y, and an empty floor is in order.
bool inYOrder(const GameNode &floor) {
  int32_t previous = INT32_MIN;
  for (GameNode *node = floor.getFirstChild(); node != nullptr;
       node = node->getNextSibling()) {
    if (node->getY() < previous) {
      return false;
    }
    previous = node->getY();
  }
  return true;
}

void measureWalkingFloor() {
  std::vector<RefPtr<Surface>> strips;
  for (int32_t facing = 0; facing < FACINGS; ++facing) {
    strips.emplace_back(
        makeMemorySurface32(FIGURE_WIDTH, FIGURE_HEIGHT * FIGURE_FRAMES));
  }
  // The fixed seed gives the same crowd on each run of the program, so its figures can be
  // compared.
  Random random(FLOOR_SEED, 0u);
  RefPtr<GameNode> floor = new GameNode();
  for (int32_t i = 0; i < FLOOR_WALKERS; ++i) {
    auto *walker = new FloorWalker(strips, random);
    GameNode::appendChild(floor.get(), walker);
    walker->enterFloor();
  }
  // The walkers keep their state between calls, so each call is a further 16 ms of one long walk.
  // With the five warm-up calls, the order check below sees the floor after 5005 frames.
  FrameStatistics frame = timeRuns(FLOOR_FRAMES, [&] {
    ModifierUpdater::modifierWalk(floor.get(), FRAME_MS);
  });
  print("walking_floor_frame_us", frame.median);
  print("walking_floor_frame_p99_us", frame.percentile99);
  std::printf("walking_floor_in_y_order: %s\n",
              inYOrder(*floor) ? "yes" : "no");
}

// The night overlay of a game scene: a background and 60 figures with
// alpha, recoloured as the game does at level start, closing and pause.
constexpr int32_t NIGHT_RUNS = 200;
constexpr int32_t NIGHT_FIGURES = 60;
constexpr int32_t NIGHT_OFFSET = 40;
constexpr int32_t NIGHT_CONTRAST = 24;
constexpr uint32_t NIGHT_BACKGROUND = 0xFFF6BA3A;
constexpr uint32_t NIGHT_FIGURE = 0xC0E24838;

RefPtr<Surface> filled(int32_t width, int32_t height, uint32_t pixel) {
  MemorySurface32 *surface = makeMemorySurface32(width, height);
  // Writes width times height words in one run, which relies on the rows following each other
  // without gaps.
  std::fill_n(surface->pixelWords(), static_cast<size_t>(width) * height,
              pixel);
  return RefPtr<Surface>(surface);
}

void measureNightBalance() {
  Properties::create();
  Properties::instance()->setInteger("NIGHT_BALANCE_OFFSET", NIGHT_OFFSET);
  Properties::instance()->setInteger("NIGHT_BALANCE_CONTRAST_OFFSET",
                                     NIGHT_CONTRAST);
  RefPtr<Document> description(new Document(""));
  description->loadText("<r><Scene id=\"SCENE_GAME\"/></r>");
  RefPtr<Scene> scene(new Scene(description->at(0)));
  // The temporary reference ends with this statement, so the scene has to hold its own.
  scene->setBackground(filled(800, 600, NIGHT_BACKGROUND).get());
  RefPtr<Surface> figure = filled(FIGURE_WIDTH, FIGURE_HEIGHT, NIGHT_FIGURE);
  for (int32_t i = 0; i < NIGHT_FIGURES; ++i) {
    // Spreads the figures without random numbers, wrapping x at 760 so that a whole figure fits
    // the width, and y at 410. Figure 8 gets x = 776 % 760 = 16 and y = 150 + 424 % 410 = 164.
    // They all share one surface.
    RefPtr<Sprite> sprite(new Sprite(
        (i * 97) % (FLOOR_WIDTH - FIGURE_WIDTH),
        FLOOR_TOP + (i * 53) % (FLOOR_BOTTOM - FLOOR_TOP), figure.get()));
    GameNode::appendChild(scene->getRoot(), sprite.get());
  }
  FrameStatistics call = timeRuns(NIGHT_RUNS, [&] {
    // The sprite is dropped at the end of the call, so its release is part of the measured time.
    RefPtr<Sprite> night = makeNightBalanceSprite(scene.get());
  });
  // The timings come in microseconds, hence the division to get milliseconds.
  print("night_balance_ms", call.median / 1000.0);
  print("night_balance_p99_ms", call.percentile99 / 1000.0);
  Properties::releaseInstance();
}

} // namespace

int main() {
  std::printf("core: %d\n", pinToOneCore());
  // One entry per measure; each prints its own lines.
  const std::vector<void (*)()> measures = {
      measureWalkingFloor,
      measureNightBalance,
  };
  for (auto measure : measures) {
    measure();
  }
  return 0;
}
