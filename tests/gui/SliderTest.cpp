#include "engine/gui/Slider.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace gui_test;

namespace {

// A horizontal slider at (10, 10), 200 x 20, with a thumb of 20 x 20 and
// step buttons of 10 x 10 beyond its ends.
constexpr const char *THUMB = R"(<Button id="button" width="20" height="80"/>)";
constexpr const char *STEPS =
    R"(<Button id="decbutton" width="10" height="40"/><Button id="incbutton" width="10" height="40"/>)";

RefPtr<Slider> makeSlider(const std::string &keys,
                          const std::string &children = std::string(THUMB) +
                                                        STEPS) {
  Description description(
      "<r><Slider x=\"10\" y=\"10\" width=\"200\" height=\"20\" " + keys + ">" +
      children + "</Slider></r>");
  return RefPtr<Slider>(new Slider(description.node()));
}

int32_t thumbX(const Slider &slider) { return slider.getThumbHolder()->getX(); }

TEST(SliderTest, ValuesAndPositions) {
  RefPtr<Slider> slider = makeSlider("");
  EXPECT_EQ(slider->trackEndX, 180.0f);
  slider->value = 0.5f;
  slider->placeThumb();
  EXPECT_EQ(thumbX(*slider), 90);
  // Below the minimum the value is mirrored onto the track.
  slider->value = -0.25f;
  slider->placeThumb();
  EXPECT_EQ(thumbX(*slider), 45);

  RefPtr<Slider> offset = makeSlider(R"(offset1="3" offset2="3" minx="50")");
  EXPECT_EQ(offset->trackStartX, 0.0f);
  EXPECT_EQ(offset->trackEndX, 180.0f);
  EXPECT_EQ(offset->getThumbHolder()->getY(), 3);
}

TEST(SliderTest, PressDragAndRelease) {
  RefPtr<Slider> slider = makeSlider("");
  CallbackLog log;
  slider->bind(&log, CallbackLog::record);
  PlayerInput input;
  input.add(slider.get());

  // A press on the track moves the thumb's corner to the pointer.
  input.press(110, 15);
  EXPECT_EQ(thumbX(*slider), 100);
  EXPECT_FLOAT_EQ(slider->value, 100.0f / 180.0f);
  EXPECT_TRUE(slider->isDragging());
  // The drag keeps the grab offset and stops at the ends.
  input.drag(120, 40);
  EXPECT_EQ(thumbX(*slider), 110);
  input.drag(400, 15);
  EXPECT_EQ(thumbX(*slider), 180);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  input.drag(-50, 15);
  EXPECT_EQ(thumbX(*slider), 0);
  EXPECT_FLOAT_EQ(slider->value, 0.0f);
  input.release(5, 15);
  EXPECT_FALSE(slider->isDragging());
  EXPECT_EQ(log.sources.size(), 4u);

  // A press on the thumb without a move keeps it in place and reports once.
  slider->value = 0.5f;
  slider->placeThumb();
  input.press(105, 20);
  EXPECT_EQ(thumbX(*slider), 90);
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
  EXPECT_EQ(log.sources.size(), 5u);
  input.release(105, 20);
  EXPECT_EQ(slider->getThumb()->getState(), Button::STATE_OVER);

  // A press past the end puts the thumb at the end.
  input.press(209, 15);
  EXPECT_EQ(thumbX(*slider), 180);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  // The release went elsewhere: the next move without the button ends the
  // drag.
  input.move(50, 15);
  EXPECT_FALSE(slider->isDragging());
  EXPECT_EQ(thumbX(*slider), 180);
}

TEST(SliderTest, StepButtonsClampToTheRange) {
  RefPtr<Slider> slider = makeSlider("");
  CallbackLog log;
  slider->bind(&log, CallbackLog::record);
  Button *down = slider->getDecrementButton();
  Button *up = slider->getIncrementButton();
  ASSERT_NE(down, nullptr);
  ASSERT_NE(up, nullptr);
  // Left of the track, anchored at their right edge, and right of it.
  EXPECT_EQ(down->getAnchorKind(), Sprite::ANCHOR_RIGHT);
  EXPECT_EQ(down->getX(), 0);
  EXPECT_EQ(down->getY(), 10);
  EXPECT_EQ(up->getX(), 200);
  EXPECT_EQ(up->getAnchorKind(), Sprite::ANCHOR_LEFT);

  // A vertical one has them above and below, centred across.
  RefPtr<Slider> upright = makeSlider(R"(vertical="true")");
  EXPECT_EQ(upright->trackEndY, 0.0f);
  EXPECT_EQ(upright->getDecrementButton()->getAnchorKind(),
            Sprite::ANCHOR_BOTTOM);
  EXPECT_EQ(upright->getDecrementButton()->getX(), 100);
  EXPECT_EQ(upright->getDecrementButton()->getY(), 0);
  EXPECT_EQ(upright->getIncrementButton()->getAnchorKind(), Sprite::ANCHOR_TOP);
  EXPECT_EQ(upright->getIncrementButton()->getY(), 20);

  PlayerInput input;
  input.add(slider.get());
  input.add(down);
  input.add(up);
  slider->value = 0.95f;
  input.click(215, 20);
  EXPECT_EQ(slider->value, 1.0f);
  slider->value = 0.05f;
  input.click(5, 20);
  EXPECT_EQ(slider->value, 0.0f);
  input.click(215, 20);
  EXPECT_FLOAT_EQ(slider->value, 0.1f);
  EXPECT_EQ(thumbX(*slider), 18);
  EXPECT_EQ(log.sources.size(), 3u);
}

TEST(SliderTest, DisabledSliderTakesPressesOnly) {
  RefPtr<Slider> slider = makeSlider(R"(enabled="false")");
  EXPECT_FALSE(slider->getThumb()->isEnabled());
  CallbackLog log;
  slider->bind(&log, CallbackLog::record);
  PlayerInput input;
  BackstopListener behind;
  input.add(&behind);
  input.add(slider.get());
  input.press(110, 15);
  input.drag(150, 15);
  EXPECT_EQ(behind.presses, 0);
  EXPECT_EQ(thumbX(*slider), 0);
  EXPECT_TRUE(log.sources.empty());
}

TEST(SliderTest, DegenerateDescriptionsAreSafe) {
  struct Case {
    const char *what;
    const char *keys;
    std::string children;
    float value;
    int32_t x;
  };
  // Without a thumb a press still sets the value, and nothing drags.
  const Case cases[] = {
      {"no range", R"(minvalue="0.5" maxvalue="0.5")", THUMB, 0.5f, 0},
      {"no track", R"(minx="7" maxx="7" miny="2" maxy="2")", THUMB, 0.0f, 7},
      {"no thumb", "", "", 0.5f, 100},
      {"a thumb that is no button", "", R"(<Label id="button"/>)", 0.5f, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RefPtr<Slider> slider = makeSlider(c.keys, c.children);
    PlayerInput input;
    input.add(slider.get());
    input.press(110, 15);
    input.drag(150, 15);
    input.release(150, 15);
    EXPECT_EQ(slider->value, c.value);
    EXPECT_EQ(thumbX(*slider), c.x);
  }
}

// The input's poll reports a pointer resting at or past the picture's edge
// by moves without button flags, clamped to the edge. Those keep a drag
// going and leave the thumb where the drag put it; a move without flags
// inside the picture, or the release, ends it.
TEST(SliderTest, ADragLastsWhileThePointerRestsAtThePicturesEdge) {
  scene_test::DisplayScope display;
  RefPtr<Slider> slider = makeSlider("");
  CallbackLog log;
  slider->bind(&log, CallbackLog::record);
  PlayerInput input;
  input.add(slider.get());

  struct Edge {
    const char *what;
    int32_t x;
    int32_t y;
    int32_t thumbX;
  };
  // Dragged out through the left or right edge, the thumb stands at that
  // end; through the top or bottom, where the pointer left the track.
  const Edge edges[] = {
      {"left", -50, 15, 0},
      {"right", 900, 15, 180},
      {"top", 130, -20, 120},
      {"bottom", 130, 700, 120},
  };
  for (const Edge &edge : edges) {
    SCOPED_TRACE(edge.what);
    input.press(110, 15);
    input.drag(edge.x, edge.y);
    ASSERT_EQ(thumbX(*slider), edge.thumbX);
    size_t reports = log.sources.size();
    for (int poll = 0; poll < 3; ++poll) {
      input.move(edge.x, edge.y);
    }
    EXPECT_TRUE(slider->isDragging());
    EXPECT_EQ(thumbX(*slider), edge.thumbX);
    EXPECT_EQ(log.sources.size(), reports);
    // Still held: the thumb follows the pointer back in.
    input.drag(60, 15);
    EXPECT_EQ(thumbX(*slider), 50);
    input.release(edge.x, edge.y);
    EXPECT_FALSE(slider->isDragging());
  }

  // Inside the picture a move without flags ends the drag at once.
  input.press(110, 15);
  input.move(400, 300);
  EXPECT_FALSE(slider->isDragging());
  EXPECT_EQ(thumbX(*slider), 100);
}

} // namespace
