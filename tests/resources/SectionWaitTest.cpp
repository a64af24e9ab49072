/*
 * Tests a wait for requested sections that goes on handling window messages and ends as loaded,
 * given up at a time limit or stopped by a quit message. The fixture opens a window with a message
 * counter listening and creates a manager whose loading is still off.
 */
#include "engine/resources/SectionWait.h"
#include "engine/platform/Display.h"
#include "engine/resources/ResourceManager.h"
#include "platform/MessageQueue.h"
#include "tests/app/MessageCounter.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t SHORT_LIMIT_MS = 50;

// A section that can never finish: the loader is never let start.
class SectionWaitTest : public ::testing::Test {
protected:
  void SetUp() override {
    Display::create("Section wait test", 800, 600, false, 0, 0);
    Display::instance()->getWindowListenerList()->add(&counter);
    ResourceManager::create();
  }
  void TearDown() override {
    ResourceManager::shutdown();
    // The counter belongs to the fixture, so it leaves the listener list before the fixture is
    // destroyed.
    Display::instance()->getWindowListenerList()->remove(&counter);
    Display::instance()->destroyWindow();
    Display::releaseInstance();
    MSG message;
    // Empties the thread's message queue, so that nothing left over reaches the next test.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  MessageCounter counter;
};

TEST_F(SectionWaitTest, HandlesWindowMessagesAndGivesUpAtTheLimit) {
  PostMessageA(Display::instance()->getWindow(), APPLICATION_MESSAGE, 0, 0);
  EXPECT_EQ(waitForRequestedSections(SHORT_LIMIT_MS), SectionWait::GAVE_UP);
  EXPECT_EQ(counter.handled, 1);
}

TEST_F(SectionWaitTest, StopsAtAQuitMessageAndLeavesItForTheMainLoop) {
  PostQuitMessage(7);
  // The limit is a minute, so only the quit message can end the wait early.
  EXPECT_EQ(waitForRequestedSections(60000), SectionWait::QUIT);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
}

TEST_F(SectionWaitTest, EndsOnceNothingRequestedIsLeftToLoad) {
  // Nothing is requested in the other tests either; turning loading on is what lets this wait end
  // as loaded.
  ResourceManager::instance()->enableLoading();
  EXPECT_EQ(waitForRequestedSections(60000), SectionWait::LOADED);
}

} // namespace
