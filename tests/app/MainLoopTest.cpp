/*
 * Checks how runMainLoop shares its time between window messages and frames, and what it returns
 * on quit. The fixture opens a window, adds a counter to its listeners and creates the frame
 * timer. A task added to the timer notes the count in each frame, so the order of messages and
 * frames can be read back from the numbers.
 */
#include "app/MainLoop.h"
#include "engine/core/FrameTimer.h"
#include "engine/platform/Display.h"
#include "platform/MessageQueue.h"
#include "tests/app/MessageCounter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a step of its own in each frame.
class FrameProbe : public Task {
public:
  explicit FrameProbe(std::function<void()> step) : step(std::move(step)) {}
  void update(uint32_t) override { step(); }
  std::function<void()> step;
};

class MainLoopTest : public ::testing::Test {
protected:
  void SetUp() override {
    Display::create("Main loop test", 800, 600, false, 0, 0);
    Display::instance()->getWindowListenerList()->add(&counter);
    FrameTimer::create();
    FrameTimer::instance()->setFrameRate(1000);
  }
  void TearDown() override {
    Display::instance()->getWindowListenerList()->remove(&counter);
    FrameTimer::releaseInstance();
    Display::instance()->destroyWindow();
    Display::releaseInstance();
    // Empties the thread's message queue, so that nothing still waiting, such as a quit message,
    // reaches the next test's loop.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  MessageCounter counter;
};

TEST_F(MainLoopTest, ABurstOfMessagesIsHandledBeforeTheNextFrame) {
  HWND window = Display::instance()->getWindow();
  std::vector<int> handledAtFrame;
  RefPtr<FrameProbe> probe(new FrameProbe([&] {
    handledAtFrame.push_back(counter.handled);
    if (handledAtFrame.size() == 1) {
      for (int burst = 0; burst < 20; ++burst) {
        PostMessageA(window, APPLICATION_MESSAGE, 0, 0);
      }
    } else {
      PostQuitMessage(0);
    }
  }));
  for (int burst = 0; burst < 50; ++burst) {
    PostMessageA(window, APPLICATION_MESSAGE, 0, 0);
  }
  FrameTimer::instance()->addTask(probe.get());
  EXPECT_EQ(runMainLoop(), 0);
  // The 50 messages posted before the loop are handled by the first frame. That frame posts 20
  // more, so the second sees 50 + 20 = 70 and quits.
  EXPECT_EQ(handledAtFrame, (std::vector<int>{50, 70}));
}

TEST_F(MainLoopTest, EndsWithTheQuitMessagesCodeAfterWhatWasPostedBefore) {
  HWND window = Display::instance()->getWindow();
  PostMessageA(window, APPLICATION_MESSAGE, 0, 0);
  PostQuitMessage(3);
  // Still counted though posted after the quit: Windows hands out the quit message only once no
  // posted message is waiting.
  PostMessageA(window, APPLICATION_MESSAGE, 0, 0);
  EXPECT_EQ(runMainLoop(), 3);
  EXPECT_EQ(counter.handled, 2);
}

} // namespace
