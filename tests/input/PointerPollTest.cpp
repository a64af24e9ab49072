/*
 * Checks that an update with an empty queue reads the pointer itself and reports it as a move,
 * limited to the picture. The fixture opens a real 800 x 600 display and registers one chain whose
 * listener records the moves. Waiting events or a window without focus suppress this reading.
 */
#include "engine/platform/Display.h"
#include "engine/platform/InputDispatcher.h"
#include "platform/MessageQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MoveLog : public InputListener {
public:
  void onMouseMove(int32_t x, int32_t y, uint32_t) override {
    moves.push_back({x, y});
  }
  std::vector<POINT> moves;
};

// On SDL's dummy driver the pointer rests at the screen's origin, above and
// to the left of the window: outside the picture.
class PointerPoll : public ::testing::Test {
protected:
  void SetUp() override {
    Display::create("Pointer poll test", 800, 600, false, 0, 0);
    chain.listeners = {&log};
    chain.useList = true;
    dispatcher->addListener(&chain);
  }
  void TearDown() override {
    Display::instance()->destroyWindow();
    Display::releaseInstance();
    // Messages left by the destroyed window are taken out, so that a later test does not find them
    // in the queue.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  MoveLog log;
  ListenerChain chain;
  RefPtr<InputDispatcher> dispatcher{new InputDispatcher};
};

TEST_F(PointerPoll, APointerOutsideTheWindowMovesToTheNearestEdge) {
  dispatcher->update(16);
  ASSERT_EQ(log.moves.size(), 1u);
  EXPECT_EQ(log.moves[0].x, 0);
  EXPECT_EQ(log.moves[0].y, 0);
}

TEST_F(PointerPoll, NoPollWhileEventsWaitOrTheWindowLacksTheFocus) {
  // The queued x of 900 is limited to 800. Exactly one move shows that the pointer was not read in
  // addition to the waiting event.
  dispatcher->onWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(900, 20));
  dispatcher->update(16);
  ASSERT_EQ(log.moves.size(), 1u);
  EXPECT_EQ(log.moves[0].x, 800);
  EXPECT_EQ(log.moves[0].y, 20);

  // The queue is empty again, so only the missing focus can stop the second update from adding a
  // move.
  Display::instance()->focused = false;
  dispatcher->update(16);
  EXPECT_EQ(log.moves.size(), 1u);
}

} // namespace
