#include "testtools/bot/ScreenPoints.h"

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using screen_points::Box;
using screen_points::Point;

constexpr int32_t WIDTH = 10;
constexpr int32_t HEIGHT = 20;
constexpr uint32_t OPAQUE_PIXEL = 0xFF336699;

// A picture clear but for its lower right quarter, anchored at the middle
// of its foot line, standing at (20, 30) in a layer at (100, 50).
class PersonOnLayer : public ::testing::Test {
protected:
  void SetUp() override {
    layer->setX(100);
    layer->setY(50);
    for (int32_t y = HEIGHT / 2; y < HEIGHT; ++y) {
      for (int32_t x = WIDTH / 2; x < WIDTH; ++x) {
        picture->pixelWords()[picture->pixelIndex(x, y)] = OPAQUE_PIXEL;
      }
    }
    person = new Sprite(20, 30, picture.get());
    person->setAnchorPoint(WIDTH / 2, HEIGHT);
    GameNode::appendChild(layer.get(), person);
  }

  RefPtr<GameNode> layer{new GameNode()};
  RefPtr<MemorySurface32> picture{new MemorySurface32(WIDTH, HEIGHT)};
  Sprite *person = nullptr;
};

TEST_F(PersonOnLayer, BoxAndPixelsStandWhereThePictureIsDrawn) {
  const Box box = screen_points::boxOf(*person);
  EXPECT_EQ(box.left, 115);
  EXPECT_EQ(box.top, 60);
  EXPECT_EQ(box.width, WIDTH);
  EXPECT_EQ(box.height, HEIGHT);
  EXPECT_TRUE(screen_points::opaqueAt(*person, 115 + 7, 60 + 15));
  EXPECT_FALSE(screen_points::opaqueAt(*person, 115 + 2, 60 + 15));
  EXPECT_FALSE(screen_points::opaqueAt(*person, 115 + 7, 60 + 5));
  // Beyond the picture nothing is read.
  EXPECT_FALSE(screen_points::opaqueAt(*person, 115 + WIDTH, 60 + 15));
  EXPECT_FALSE(screen_points::opaqueAt(*person, 115 + 7, 60 + HEIGHT));
}

TEST_F(PersonOnLayer, PointsAreFoundFeetFirstAndOnlyWhereTheyFit) {
  const Box box = screen_points::boxOf(*person);
  auto drawn = [this](Point point) {
    return screen_points::opaqueAt(*person, point.x, point.y);
  };
  std::optional<Point> feet = screen_points::findPoint(box, drawn);
  ASSERT_TRUE(feet.has_value());
  EXPECT_TRUE(drawn(*feet));
  // The lowest row comes first: at a counter the head may stand where
  // clicks go to the kitchen.
  EXPECT_EQ(feet->y, box.top + HEIGHT - 1);
  EXPECT_FALSE(
      screen_points::findPoint(box, [](Point) { return false; }).has_value());
}

TEST_F(PersonOnLayer, AHiddenLayerHidesWhatItHolds) {
  EXPECT_TRUE(screen_points::shown(person));
  layer->setVisible(false);
  EXPECT_FALSE(screen_points::shown(person));
}

// Two product buttons laid out as a blender's beside a coffee machine's:
// the first made, which is asked first, covers most of the other.
TEST(OverlappingButtons, AClickPointReachesOnlyTheButtonMeant) {
  constexpr int32_t SIDE = 36;
  RefPtr<MemorySurface32> picture{
      new MemorySurface32(SIDE, SIDE * Button::FRAME_COUNT)};
  RefPtr<GameNode> layer{new GameNode()};
  RefPtr<Button> asked{new Button(538, 51, picture.get(), nullptr, nullptr)};
  RefPtr<Button> meant{new Button(534, 43, picture.get(), nullptr, nullptr)};
  RefPtr<Button> twin{new Button(534, 43, picture.get(), nullptr, nullptr)};
  for (Button *button : {asked.get(), meant.get(), twin.get()}) {
    GameNode::appendChild(layer.get(), button);
  }
  const Point centre = screen_points::boxOf(*meant).centre();
  ASSERT_TRUE(asked->containsPoint(centre.x, centre.y));

  std::optional<Point> point =
      screen_points::pointReachingOnly(*meant, {asked.get(), meant.get()});
  ASSERT_TRUE(point.has_value());
  EXPECT_TRUE(meant->containsPoint(point->x, point->y));
  EXPECT_FALSE(asked->containsPoint(point->x, point->y));
  // A button covered all over cannot be reached alone.
  EXPECT_FALSE(
      screen_points::pointReachingOnly(*meant, {twin.get()}).has_value());
}

} // namespace
