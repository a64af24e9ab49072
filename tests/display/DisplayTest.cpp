/*
 * Opens a Display on a dummy video driver, drives it with window messages and checks its mode,
 * surfaces, cursor, quit message and notifications. The fixture's open() creates the instance and
 * adds the log to its listener list, and TearDown takes both down again. send() runs the window's
 * handling before it returns, so a check can follow directly. Quit messages are looked for in the
 * message queue, which is emptied before and after each test so that one test cannot answer for
 * another.
 */
#include "engine/platform/Display.h"
#include "platform/Cursor.h"
#include "platform/MessageQueue.h"
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

struct Notification {
  UINT message;
  WPARAM wParam;
  bool operator==(const Notification &) const = default;
};

class NotificationLog : public WindowMessageListener {
public:
  void onWindowMessage(UINT message, WPARAM wParam, LPARAM) override {
    // Keeps the display's own notifications, which lie in one range of message numbers. Whatever
    // else the list passes on would break the exact comparisons in the tests.
    if (message >= DISPLAY_MODE_CHANGED && message <= DISPLAY_RESUMED) {
      received.push_back({message, wParam});
    }
  }
  std::vector<Notification> received;
};

class SceneStandIn : public CloseRequestHandler {
public:
  bool onCloseRequest() override {
    ++requests;
    return true;
  }
  int requests = 0;
};

// Everything still queued, the quit message included.
std::vector<MSG> drainQueue() {
  std::vector<MSG> taken;
  MSG message;
  // PeekMessageA returns at once when the queue is empty, so the loop ends instead of waiting. The
  // null window and the zero range let every message through.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    taken.push_back(message);
  }
  return taken;
}

// The pointer leads into the given vector. A test that reads the message must keep the vector in a
// variable; one that merely compares with null may pass a temporary.
const MSG *findQuit(const std::vector<MSG> &messages) {
  for (const MSG &message : messages) {
    if (message.message == WM_QUIT) {
      return &message;
    }
  }
  return nullptr;
}

// A display on SDL's dummy driver, whose desktop is 1024x768 at 32 bits.
class DisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A failing case must not open a real message box on a developer's
    // screen; it reports on standard error instead.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    drainQueue();
  }
  void TearDown() override {
    if (Display *display = Display::instance()) {
      // The log is a member of the fixture and dies with it, so it leaves the list before the
      // display is taken down.
      display->getWindowListenerList()->remove(&notifications);
      display->destroyWindow();
    }
    Display::releaseInstance();
    drainQueue();
  }
  // requestedDepth is in bytes a pixel; with 0 a window gets the desktop's four. The display is
  // returned even when opening failed, then with a null canvas. The log joins after creation, so
  // it holds nothing sent while the window was being built.
  Display *open(bool fullscreen, int32_t requestedDepth = 0) {
    Display::create("Display test", 800, 600, fullscreen, requestedDepth, 0);
    Display *display = Display::instance();
    display->getWindowListenerList()->add(&notifications);
    return display;
  }
  void send(Display *display, UINT message, WPARAM wParam = 0) {
    // The window is fetched for each message, as switching modes replaces it. An lParam of 0 has
    // the previously-down bit clear, so a key message counts as a fresh press.
    SendMessageA(display->getWindow(), message, wParam, 0);
  }

  NotificationLog notifications;
};

TEST_F(DisplayTest, OpensAWindowWithABackBufferAtTheDesktopsDepth) {
  Display *display = open(false);
  ASSERT_NE(display->getWindow(), nullptr);
  EXPECT_FALSE(display->isFullscreen());
  EXPECT_TRUE(display->isWindowAllowed());
  EXPECT_EQ(display->getDepthBytes(), 4);
  ASSERT_NE(display->getCanvas(), nullptr);
  Surface *back = display->getBackBuffer();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getWidth(), 800);
  EXPECT_EQ(back->getHeight(), 600);
  EXPECT_EQ(back->getPitch(), 800 * 4);
  EXPECT_EQ(back->getPixelFormat()->bytesPerPixel, 4);
  EXPECT_EQ(display->getPrimarySurface()->getWidth(), 800);
  display->present();
  EXPECT_EQ(findQuit(drainQueue()), nullptr);
}

TEST_F(DisplayTest, FullScreenRunsAtTheRequestedDepth) {
  Display *display = open(true, 2);
  EXPECT_TRUE(display->isFullscreen());
  EXPECT_EQ(display->getDepthBytes(), 2);
  ASSERT_NE(display->getBackBuffer(), nullptr);
  EXPECT_EQ(display->getBackBuffer()->getPitch(), 800 * 2);
  EXPECT_EQ(display->getPrimarySurface()->getHeight(), 600);
  display->present();
}

TEST_F(DisplayTest, SwitchingModesRebuildsAndTellsTheListenersOnce) {
  Display *display = open(false);
  HWND framed = display->getWindow();
  display->setFullscreen(true);
  EXPECT_TRUE(display->isFullscreen());
  EXPECT_NE(display->getWindow(), framed);
  EXPECT_NE(display->getCanvas(), nullptr);
  // Full screen is already on, so this call must add no second {DISPLAY_MODE_CHANGED, 1}.
  display->setFullscreen(true);
  send(display, WM_SYSKEYDOWN, VK_RETURN);
  EXPECT_FALSE(display->isFullscreen());
  EXPECT_EQ(notifications.received,
            (std::vector<Notification>{{DISPLAY_MODE_CHANGED, 1},
                                       {DISPLAY_MODE_CHANGED, 0}}));
  // Rebuilding destroys a window, which must not end the program.
  EXPECT_EQ(findQuit(drainQueue()), nullptr);
}

TEST_F(DisplayTest, AltReturnSwitchesOncePerPress) {
  Display *display = open(false);
  auto press = [&](LPARAM state) {
    SendMessageA(display->getWindow(), WM_SYSKEYDOWN, VK_RETURN,
                 KEY_REPEAT_COUNT_ONE | KEY_CONTEXT_ALT | state);
  };
  press(0);
  EXPECT_TRUE(display->isFullscreen());
  // Two repeats that both toggled would end in full screen again and pass the next check. The list
  // at the end would show them, with four entries instead of two.
  press(KEY_PREVIOUSLY_DOWN);
  press(KEY_PREVIOUSLY_DOWN);
  EXPECT_TRUE(display->isFullscreen());
  press(0);
  EXPECT_FALSE(display->isFullscreen());
  EXPECT_EQ(notifications.received,
            (std::vector<Notification>{{DISPLAY_MODE_CHANGED, 1},
                                       {DISPLAY_MODE_CHANGED, 0}}));
}

TEST_F(DisplayTest, MinimisingAndFocusSuspendAndResume) {
  Display *display = open(false);
  send(display, WM_SIZE, SIZE_MINIMIZED);
  EXPECT_TRUE(display->isInactive());
  send(display, WM_SIZE, SIZE_RESTORED);
  EXPECT_FALSE(display->isInactive());
  send(display, WM_KILLFOCUS);
  EXPECT_FALSE(display->focused);
  // A window without the focus goes on running; full screen does not.
  EXPECT_FALSE(display->isInactive());
  send(display, WM_SETFOCUS);
  EXPECT_TRUE(display->focused);
  // The first pair comes from minimising and restoring, the second from losing and regaining the
  // focus: a window tells its listeners about the focus though it stays active.
  EXPECT_EQ(notifications.received,
            (std::vector<Notification>{{DISPLAY_SUSPENDED, 0},
                                       {DISPLAY_RESUMED, 0},
                                       {DISPLAY_SUSPENDED, 0},
                                       {DISPLAY_RESUMED, 0}}));
}

TEST_F(DisplayTest, FullScreenWithoutTheFocusIsInactiveUntilActivated) {
  Display *display = open(true);
  send(display, WM_KILLFOCUS);
  EXPECT_TRUE(display->isInactive());
  send(display, WM_ACTIVATEAPP, 1);
  EXPECT_FALSE(display->isInactive());
}

TEST_F(DisplayTest, TheMaximiseButtonSwitchesToFullScreen) {
  Display *display = open(false);
  send(display, WM_SIZE, SIZE_MAXIMIZED);
  EXPECT_TRUE(display->isFullscreen());
  EXPECT_FALSE(display->isInactive());
}

TEST_F(DisplayTest, CloseAsksTheSceneAndClosesOnlyWithoutOne) {
  Display *display = open(false);
  SceneStandIn scene;
  display->setCloseRequestHandler(&scene);
  // With a handler set, the message ends in one question to it: the window stays and no quit is
  // queued, though the handler answered true.
  send(display, WM_CLOSE);
  EXPECT_EQ(scene.requests, 1);
  EXPECT_NE(display->getWindow(), nullptr);
  EXPECT_EQ(findQuit(drainQueue()), nullptr);

  display->setCloseRequestHandler(nullptr);
  send(display, WM_CLOSE);
  EXPECT_EQ(display->getWindow(), nullptr);
  EXPECT_EQ(display->getCanvas(), nullptr);
  // Without surfaces a present does nothing.
  display->present();
  std::vector<MSG> queued = drainQueue();
  const MSG *quit = findQuit(queued);
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->wParam, 0u);
}

TEST_F(DisplayTest, AFailedOpenQuitsWithAFailureCode) {
  // No picture can be one byte a pixel.
  Display *display = open(true, 1);
  EXPECT_EQ(display->getCanvas(), nullptr);
  display->present();
  std::vector<MSG> queued = drainQueue();
  const MSG *quit = findQuit(queued);
  ASSERT_NE(quit, nullptr);
  EXPECT_NE(quit->wParam, 0u);
}

TEST_F(DisplayTest, F9ShowsTheFrameCounterOverTheNextFrame) {
  Display *display = open(false);
  Surface *back = display->getBackBuffer();
  auto whitePixels = [&] {
    // The pixels are read between lock and unlock, as 32-bit words, which fits because a window
    // takes the desktop's four bytes a pixel. The counted area is the top left 200x40.
    back->lock();
    auto *pixels = static_cast<const uint32_t *>(back->getPixels());
    int count = 0;
    for (int32_t y = 0; y < 40; ++y) {
      for (int32_t x = 0; x < 200; ++x) {
        count += pixels[back->pixelIndex(x, y)] == 0xFFFFFFFF;
      }
    }
    back->unlock();
    return count;
  };
  display->addTextLine("FPS: 60");
  display->present();
  EXPECT_EQ(whitePixels(), 0);

  send(display, WM_KEYDOWN, VK_F9);
  EXPECT_TRUE(display->showFps());
  display->addTextLine("FPS: 60");
  display->present();
  EXPECT_GT(whitePixels(), 0);
  send(display, WM_KEYDOWN, VK_F9);
  EXPECT_FALSE(display->showFps());
  // A held key's repeats toggle nothing.
  send(display, WM_KEYDOWN, VK_F9);
  // send() cannot mark a repeat, so the message is sent directly. The press before it turned the
  // counter on, and a repeat that toggled would turn it off.
  SendMessageA(display->getWindow(), WM_KEYDOWN, VK_F9,
               KEY_REPEAT_COUNT_ONE | KEY_PREVIOUSLY_DOWN);
  EXPECT_TRUE(display->showFps());
}

TEST_F(DisplayTest, CursorKindsOutsideTheTableShowTheArrow) {
  Display *display = open(false);
  display->setCursorShape(2);
  HCURSOR arrow = display->getCursor();
  ASSERT_NE(arrow, nullptr);
  display->setCursorShape(7);
  EXPECT_EQ(display->getCursor(), arrow);
  display->setCursorShape(3);
  EXPECT_NE(display->getCursor(), arrow);
  display->setCursorShape(0);
  EXPECT_EQ(display->getCursor(), nullptr);
}

TEST_F(DisplayTest, TheFullScreenWindowShowsTheArrowAtOnce) {
  Display *display = open(false);
  display->setCursorShape(3);
  ASSERT_EQ(GetCursor(), LoadCursorA(IDC_HAND));
  display->setFullscreen(true);
  // No mouse message is sent in between, so the switch itself must replace the hand. Handles can
  // be compared because LoadCursorA gives the same shared one for a system cursor.
  EXPECT_EQ(GetCursor(), LoadCursorA(IDC_ARROW));
  EXPECT_EQ(display->getCursor(), LoadCursorA(IDC_ARROW));
}

} // namespace
