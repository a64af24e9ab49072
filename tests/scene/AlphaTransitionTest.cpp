/*
 * Checks the cross-fade between two scenes frame by frame, in a window and on a 16-bit full
 * screen. The fixture creates the display, the scene manager and two one-colour scenes, A black
 * and B white, whose probes write clicks to a shared log. switchScene leads to an AlphaTransition
 * as the current scene; it raises the alpha of the target's sprite and then requests the target,
 * which the manager makes current one frame later. A separate test builds a transition from a
 * description instead.
 */
#include "engine/graphics/AlphaTransition.h"
#include "engine/core/ClassRegistry.h"
#include "engine/graphics/SceneManager.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scene_test;

namespace {

using Log = std::vector<std::string>;

constexpr uint32_t FRAME_MS = 16;
constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr int32_t CLICK_X = 400;
constexpr int32_t CLICK_Y = 300;

// A whole-screen scene of one colour that counts its activations and logs
// the clicks its widgets hear.
class ColourScene : public Scene {
public:
  ColourScene(const std::string &label, uint32_t colour, Log &log)
      : Scene(nullptr), clicks(log, label, false) {
    // The top byte makes the fill opaque, as the colour constants carry no alpha.
    setBackground(gui_test::filledSurface(800, 600, 0xFF000000 | colour).get());
    chain.addListener(&clicks, true);
  }
  void activate() override {
    // Counted to show that a whole switch activates the target once, as the fade starts, and not
    // again at the handover.
    ++activations;
    Scene::activate();
  }

  int activations = 0;

private:
  Probe clicks;
};

// The screen's pixel, and a colour as the screen's pixel format holds it.
uint32_t screenPixel(int32_t x, int32_t y) {
  Surface *back = Display::instance()->getBackBuffer();
  back->lock();
  // The top byte of a 32-bit pixel is masked off so that the result compares with a plain 0xRRGGBB
  // value. At any other depth the pixel is read as 16 bits and returned whole.
  uint32_t pixel =
      back->getPixelFormat()->bytesPerPixel == 4
          ? static_cast<uint32_t *>(back->getPixels())[back->pixelIndex(x, y)] &
                0xFFFFFF
          : static_cast<uint16_t *>(back->getPixels())[back->pixelIndex(x, y)];
  back->unlock();
  return pixel;
}

uint32_t onScreen(uint32_t rgb) {
  if (Display::instance()->getDepthBytes() == 4) {
    return rgb;
  }
  // Packs the colour as 5-6-5 by dropping the low bits of each channel: white becomes 31, 63, 31,
  // which is 0xFFFF, and black stays 0.
  uint32_t r = (rgb >> 16) & 0xFF;
  uint32_t g = (rgb >> 8) & 0xFF;
  uint32_t b = rgb & 0xFF;
  return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

struct Screen {
  const char *what;
  bool fullscreen;
  // The depth asked for. The window passes 0, so onScreen asks the display for the real depth
  // instead of reading this.
  int32_t depthBytes;
};

class AlphaTransitionTest : public ::testing::TestWithParam<Screen> {
protected:
  AlphaTransitionTest() {
    Display::create("Transition test", 800, 600, GetParam().fullscreen,
                    GetParam().depthBytes, 0);
    Display::instance()->focused = false;
    SceneManager::create();
    source = new ColourScene("A", BLACK, log);
    target = new ColourScene("B", WHITE, log);
    manager().addScene("A", source.get());
    manager().addScene("B", target.get());
  }
  // The manager goes before the scenes, and the window before the display. The thread's message
  // queue is then drained so that no leftover message reaches the next test.
  ~AlphaTransitionTest() override {
    SceneManager::releaseInstance();
    source.reset();
    target.reset();
    Display::instance()->destroyWindow();
    Display::releaseInstance();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  static SceneManager &manager() { return *SceneManager::instance(); }
  static void click() {
    SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, CLICK_X, CLICK_Y);
    SceneFrames::send(WM_LBUTTONUP, 0, CLICK_X, CLICK_Y);
  }
  // Returns what was logged since the last call and empties the log, so each comparison covers
  // only the newest clicks.
  Log frame() {
    manager().update(FRAME_MS);
    return std::exchange(log, {});
  }

  Log log;
  RefPtr<ColourScene> source;
  RefPtr<ColourScene> target;
};

TEST_P(AlphaTransitionTest, FadesIn900MsAndHandsOverWithoutTheFadesClicks) {
  // A click before the switch does reach A, which shows that the later silence comes from the
  // fade.
  const Log clicked{"A down 400,300", "A up 400,300"};
  manager().requestScene(source.get(), nullptr);
  frame();
  click();
  ASSERT_EQ(frame(), clicked);

  manager().switchScene("B");
  EXPECT_EQ(frame(), Log{});
  ASSERT_TRUE(isKindOf(manager().getCurrent(), &AlphaTransition::typeRecord));
  auto *fade = static_cast<AlphaTransition *>(manager().getCurrent());
  EXPECT_EQ(fade->duration, SceneManager::SWITCH_FADE_DURATION);
  EXPECT_EQ(fade->getSource(), source.get());
  EXPECT_EQ(fade->getTarget(), target.get());
  // The target is already activated when the fade starts, but both scenes have their listener
  // lists switched off.
  EXPECT_EQ(target->activations, 1);
  EXPECT_FALSE(source->chain.useList);
  EXPECT_FALSE(target->chain.useList);

  // The fade runs until it asks for its target; clicks meanwhile reach no
  // scene, then or later.
  std::vector<int32_t> alphas;
  // The cap of 100 frames turns a fade that never requests its target into a failure instead of an
  // endless loop.
  while (manager().getRequested() == nullptr && alphas.size() < 100) {
    if (alphas.size() == 10 || alphas.size() == 40) {
      click();
    }
    EXPECT_EQ(frame(), Log{});
    alphas.push_back(fade->getTargetSprite()->getAlpha());
    if (alphas.size() == 1) {
      EXPECT_EQ(source->state, Scene::STATE_INACTIVE);
      EXPECT_EQ(screenPixel(10, 10), onScreen(BLACK));
    }
    // The 29th frame stands at 28 * 16 = 448 of 900 ms, alpha 126, so the pixel must lie strictly
    // between the two colours.
    if (alphas.size() == 29) {
      EXPECT_GT(screenPixel(10, 10), onScreen(BLACK));
      EXPECT_LT(screenPixel(10, 10), onScreen(WHITE));
    }
  }
  // Frame n has alpha (n - 1) * 16 * 255 / 900, cut to a whole number. The 57th, at 896 ms, gives
  // 253; the 58th, at 912 ms, is past the end and gives 255.
  ASSERT_EQ(alphas.size(), 58u);
  EXPECT_EQ(std::vector<int32_t>(alphas.begin(), alphas.begin() + 3),
            (std::vector<int32_t>{0, 4, 9}));
  EXPECT_EQ(alphas[56], 253);
  EXPECT_EQ(alphas.back(), 255);
  EXPECT_EQ(manager().getRequested(), target.get());
  EXPECT_TRUE(target->chain.useList);

  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(manager().getCurrent(), target.get());
  EXPECT_EQ(target->activations, 1);
  EXPECT_EQ(manager().getTransition(), nullptr);
  // The fade stays active for one frame after the handover and is inactive after the next update.
  EXPECT_EQ(fade->state, Scene::STATE_ACTIVE);

  // The scene's own background is drawn under its tree every frame.
  Display::instance()->getCanvas()->clear();
  // Without this check, white left over from the fade could pass for a freshly drawn background.
  ASSERT_NE(screenPixel(10, 10), onScreen(WHITE));
  EXPECT_EQ(frame(), Log{});
  EXPECT_EQ(fade->state, Scene::STATE_INACTIVE);
  EXPECT_EQ(screenPixel(10, 10), onScreen(WHITE));
  click();
  EXPECT_EQ(frame(), (Log{"B down 400,300", "B up 400,300"}));
}

// The lambda's result becomes part of the test name, where googletest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, AlphaTransitionTest,
                         ::testing::Values(Screen{"window", false, 0},
                                           Screen{"fullscreen16", true, 2}),
                         [](const auto &info) { return info.param.what; });

TEST(AlphaTransitionDescription, TimeKeyAndRegisteredName) {
  gui_test::Description described(R"(<r><AlphaTransition time="250"/></r>)");
  RefPtr<RefCounted> made(
      ClassRegistry::instance().createFromNode(described.node()));
  ASSERT_TRUE(isKindOf(made.get(), &AlphaTransition::typeRecord));
  auto *fade = static_cast<AlphaTransition *>(made.get());
  EXPECT_EQ(fade->duration, 250);
  EXPECT_EQ(AlphaTransition(nullptr).duration, 1000);
  // The target's picture is drawn over the source's.
  EXPECT_EQ(
      fade->getRoot()->getFirstChild()->getNextSibling()->getNextSibling(),
      fade->getTargetSprite());
}

} // namespace
