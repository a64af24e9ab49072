/*
 * Checks how window messages become input events and in which order listeners are offered them.
 * Messages enter through onWindowMessage, which queues the keyboard and mouse ones; update then
 * works the queue and passes each event along the registered chains, newest chain first. The
 * ChainOrder tests skip the queue and call the dispatch methods directly. Fake listeners write to
 * one shared log, so a single comparison shows both who was reached and in what order.
 */
#include "engine/platform/InputDispatcher.h"
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writes what it is offered to a shared log and consumes what it is told to.
class FakeListener : public InputListener {
public:
  // The log is kept by reference and must outlive the listener; sharing one log between listeners
  // is what makes their order visible.
  FakeListener(std::vector<std::string> &log, std::string name,
               bool consumes = false)
      : log(log), name(std::move(name)), consumes(consumes) {}

  bool onKeyDown(uint32_t key) override {
    return record("keydown " + std::to_string(key));
  }
  bool onKeyUp(uint32_t key) override {
    return record("keyup " + std::to_string(key));
  }
  bool onChar(uint32_t character) override {
    return record("char " + std::to_string(character));
  }
  // A move has no result to return, so the consumes setting has no effect here.
  void onMouseMove(int32_t x, int32_t y, uint32_t) override {
    record("move " + std::to_string(x) + "," + std::to_string(y));
  }
  // Position, flags and the double click all go into the text, so that a test can check the
  // decoded values and not just the arrival.
  bool onLeftButtonDown(int32_t x, int32_t y, uint32_t flags,
                        bool doubleClick) override {
    return record(std::string(doubleClick ? "ldouble " : "ldown ") +
                  std::to_string(x) + "," + std::to_string(y) + " " +
                  std::to_string(flags));
  }
  bool onLeftButtonUp(int32_t, int32_t, uint32_t) override {
    return record("lup");
  }
  bool onRightButtonDown(int32_t, int32_t, uint32_t, bool) override {
    return record("rdown");
  }
  bool onMiddleButtonUp(int32_t, int32_t, uint32_t) override {
    return record("mup");
  }

  // Optional action run during each offer, used to change the queue or the chains in the middle of
  // a dispatch.
  std::function<void()> whenOffered;

private:
  // The entry is written before whenOffered runs, so the action already sees its own event in the
  // log: during the first offer log.size() is 1.
  bool record(const std::string &event) {
    log.push_back(name + " " + event);
    if (whenOffered) {
      whenOffered();
    }
    return consumes;
  }

  std::vector<std::string> &log;
  std::string name;
  bool consumes;
};

// The chain holds plain pointers and the dispatcher is given the chain's address, so a test keeps
// the listeners and the returned chain in variables for as long as it dispatches.
ListenerChain chainOf(std::vector<InputListener *> listeners,
                      bool blocking = false) {
  ListenerChain chain;
  chain.listeners = std::move(listeners);
  chain.useList = true;
  chain.blocking = blocking;
  return chain;
}

TEST(InputDispatcher, QueuesOnlyKeyboardAndMouseMessages) {
  struct Case {
    UINT message;
    bool queued;
  };
  // The mouse messages form one range from WM_MOUSEMOVE to WM_MBUTTONDBLCLK; the values just
  // outside either end check its limits. System keys are queued here although update later passes
  // over them.
  const Case cases[] = {
      {WM_KEYDOWN, true},
      {WM_KEYUP, true},
      {WM_CHAR, true},
      {WM_SYSKEYDOWN, true},
      {WM_SYSKEYUP, true},
      {WM_DEADCHAR, false},
      {WM_MOUSEMOVE, true},
      {WM_LBUTTONDBLCLK, true},
      {WM_MBUTTONDBLCLK, true},
      {WM_MOUSEMOVE - 1, false},
      {WM_MBUTTONDBLCLK + 1, false},
      {WM_PAINT, false},
      {WM_SYSCOMMAND, false},
      {DISPLAY_SUSPENDED, false},
  };
  for (const Case &c : cases) {
    // A new dispatcher for each case, so the queue holds one event or none.
    InputDispatcher dispatcher;
    dispatcher.onWindowMessage(c.message, 1, 2);
    EXPECT_EQ(dispatcher.queuedEvents().size(), c.queued ? 1u : 0u)
        << std::hex << c.message;
  }
}

// Each half is read as a signed 16-bit number and then limited to the picture. 60001 becomes 60001
// - 65536 = -5535 and so 0; 32767 is the largest positive value and gives 800, while 32768 turns
// into -32768 and gives 0. The upper limit is the size itself: 800 stays 800 and is not lowered to
// 799.
TEST(InputDispatcher, DecodesPackedCoordinatesAsSignedThenClamps) {
  struct Case {
    uint32_t packed;
    int32_t expected;
  };
  // On a picture 800 wide and high, so that x and y decode alike.
  const Case cases[] = {
      {0, 0},     {65535, 0}, {60001, 0},   {801, 800},
      {800, 800}, {799, 799}, {32767, 800}, {32768, 0},
  };
  for (const Case &c : cases) {
    // The same value goes into the low half for x and the high half for y. The shift is done
    // unsigned, so values from 32768 up do not overflow a signed type.
    LPARAM lParam = static_cast<LPARAM>((c.packed << 16) | c.packed);
    POINT at = InputDispatcher::decodePosition(lParam, 800, 800);
    EXPECT_EQ(at.x, c.expected) << c.packed;
    EXPECT_EQ(at.y, c.expected) << c.packed;
  }
}

TEST(InputDispatcher, WorksQueuedEventsInArrivalOrderAndSkipsSystemKeys) {
  std::vector<std::string> log;
  FakeListener listener(log, "a");
  ListenerChain chain = chainOf({&listener});
  InputDispatcher dispatcher;
  dispatcher.addListener(&chain);
  dispatcher.onWindowMessage(WM_KEYDOWN, 'A', 0);
  dispatcher.onWindowMessage(WM_SYSKEYDOWN, VK_RETURN, 0);
  dispatcher.onWindowMessage(WM_CHAR, 'a', 0);
  dispatcher.onWindowMessage(WM_SYSKEYUP, VK_RETURN, 0);
  // The x of -3 is raised to 0 in the log, and MK_LBUTTON is the trailing 1. The two system key
  // messages around the character leave no entry.
  dispatcher.onWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40));
  dispatcher.onWindowMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 6));
  dispatcher.onWindowMessage(WM_KEYUP, 'A', 0);
  dispatcher.update(16);
  EXPECT_EQ(log, (std::vector<std::string>{"a keydown 65", "a char 97",
                                           "a ldown 0,40 1", "a ldouble 5,6 1",
                                           "a keyup 65"}));
  EXPECT_TRUE(dispatcher.queuedEvents().empty());
}

TEST(InputDispatcher, EventsQueuedWhileWorkingAreWorkedInTheSameUpdate) {
  std::vector<std::string> log;
  FakeListener listener(log, "a");
  ListenerChain chain = chainOf({&listener});
  InputDispatcher dispatcher;
  dispatcher.addListener(&chain);
  listener.whenOffered = [&] {
    // Only the first offer queues a further event. Without this condition the key-up would queue
    // another key-up, and update would never run out of work.
    if (log.size() == 1) {
      dispatcher.onWindowMessage(WM_KEYUP, 'B', 0);
    }
  };
  dispatcher.onWindowMessage(WM_KEYDOWN, 'B', 0);
  dispatcher.update(16);
  EXPECT_EQ(log, (std::vector<std::string>{"a keydown 66", "a keyup 66"}));
}

TEST(InputDispatcher, DiscardedEventsNeverReachListeners) {
  std::vector<std::string> log;
  FakeListener listener(log, "a");
  ListenerChain chain = chainOf({&listener});
  InputDispatcher dispatcher;
  dispatcher.addListener(&chain);
  dispatcher.onWindowMessage(WM_KEYDOWN, 'C', 0);
  dispatcher.discardEvents();
  dispatcher.update(16);
  // An entirely empty log also means that this update reported no pointer move of its own.
  EXPECT_TRUE(log.empty());
}

// The log is declared first because the listeners bind to it while the fixture is being
// constructed.
class ChainOrder : public ::testing::Test {
protected:
  std::vector<std::string> log;
  FakeListener older{log, "older"};
  FakeListener newerFirst{log, "newerFirst"};
  FakeListener newerSecond{log, "newerSecond"};
  InputDispatcher dispatcher;
};

// Between chains the last one added comes first, but inside a chain the listeners go in list
// order. The code of 'K' is 75.
TEST_F(ChainOrder, NewestChainComesFirstAndEveryoneSeesUnconsumedKeys) {
  ListenerChain olderChain = chainOf({&older});
  ListenerChain newerChain = chainOf({&newerFirst, &newerSecond});
  dispatcher.addListener(&olderChain);
  dispatcher.addListener(&newerChain);
  dispatcher.dispatchKeyDown('K');
  EXPECT_EQ(log, (std::vector<std::string>{"newerFirst keydown 75",
                                           "newerSecond keydown 75",
                                           "older keydown 75"}));
}

TEST_F(ChainOrder, ABlockingChainStopsLaterChainsEvenUnconsumed) {
  ListenerChain sceneChain = chainOf({&older});
  // Neither listener consumes anything here; the blocking flag alone keeps the key and even the
  // move from the older chain.
  ListenerChain modalChain = chainOf({&newerFirst}, true);
  dispatcher.addListener(&sceneChain);
  dispatcher.addListener(&modalChain);
  dispatcher.dispatchKeyDown('K');
  dispatcher.dispatchMouseMove(1, 2, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"newerFirst keydown 75",
                                           "newerFirst move 1,2"}));
}

TEST_F(ChainOrder, ConsumptionStopsKeysAndButtonsButNotMoves) {
  FakeListener consumer(log, "consumer", true);
  ListenerChain sceneChain = chainOf({&older});
  // The consumer stands first, so a consumed event must miss both newerFirst in the same chain and
  // older in the next one. Hence exactly one entry is expected for each dispatch.
  ListenerChain dialogChain = chainOf({&consumer, &newerFirst});
  dispatcher.addListener(&sceneChain);
  dispatcher.addListener(&dialogChain);
  const std::vector<std::function<void()>> consumed = {
      [&] { dispatcher.dispatchKeyDown(1); },
      [&] { dispatcher.dispatchKeyUp(1); },
      [&] { dispatcher.dispatchChar(1); },
      [&] { dispatcher.dispatchLeftButtonDown(1, 1, 0, false); },
      [&] { dispatcher.dispatchLeftButtonUp(1, 1, 0); },
      [&] { dispatcher.dispatchRightButtonDown(1, 1, 0, false); },
      [&] { dispatcher.dispatchMiddleButtonUp(1, 1, 0); },
  };
  for (const auto &dispatch : consumed) {
    log.clear();
    dispatch();
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 looks only at the start of the text, so this checks that the entry
    // begins with the consumer's name.
    EXPECT_EQ(log[0].rfind("consumer ", 0), 0u) << log[0];
  }
  log.clear();
  dispatcher.dispatchMouseMove(3, 4, 0);
  EXPECT_EQ(
      log, (std::vector<std::string>{"consumer move 3,4", "newerFirst move 3,4",
                                     "older move 3,4"}));
}

TEST_F(ChainOrder, DisabledListenersAndChainsWithoutTheirListGetNothing) {
  FakeListener owner(log, "owner");
  ListenerChain ownerOnly = chainOf({&newerFirst});
  // With useList off the chain offers events to its owner instead, and newerFirst in its list is
  // passed over.
  ownerOnly.useList = false;
  ownerOnly.owner = &owner;
  ListenerChain withDisabled = chainOf({&newerSecond, &older});
  // A disabled listener is skipped without ending the walk: older, behind it in the same chain,
  // still gets the key.
  newerSecond.setInputEnabled(false);
  dispatcher.addListener(&withDisabled);
  dispatcher.addListener(&ownerOnly);
  dispatcher.dispatchKeyDown('K');
  EXPECT_EQ(log,
            (std::vector<std::string>{"owner keydown 75", "older keydown 75"}));
  log.clear();
  owner.setInputEnabled(false);
  // A chain with neither an owner nor listeners must be walked past without effect.
  ListenerChain noOwner;
  dispatcher.addListener(&noOwner);
  dispatcher.dispatchKeyDown('K');
  EXPECT_EQ(log, (std::vector<std::string>{"older keydown 75"}));
}

TEST_F(ChainOrder, RemovingAChainTakesEveryEntry) {
  ListenerChain chain = chainOf({&older});
  dispatcher.addListener(&chain);
  // Adding the same chain twice gives it two entries, so one key is logged twice; a single removal
  // must take out both.
  dispatcher.addListener(&chain);
  dispatcher.dispatchKeyDown('K');
  EXPECT_EQ(log.size(), 2u);
  dispatcher.removeListener(&chain);
  dispatcher.dispatchKeyDown('K');
  EXPECT_EQ(log.size(), 2u);
}

// Handlers that do not consume their event yet open or close dialogs: the
// walk goes on over what is still there and never over what was removed.
TEST_F(ChainOrder, HandlersMayChangeChainsAndListenersWithoutConsuming) {
  ListenerChain sceneChain = chainOf({&older});
  ListenerChain dialogChain = chainOf({&newerFirst, &newerSecond});
  ListenerChain openedChain = chainOf({});
  FakeListener opened(log, "opened");
  // The chain starts empty and gets its listener afterwards, because opened is declared after it.
  openedChain.listeners = {&opened};
  dispatcher.addListener(&sceneChain);
  dispatcher.addListener(&dialogChain);
  // newerSecond is taken out before its turn and must not be offered the key. The chain added here
  // is newer than the one being walked, so it first takes part in the next dispatch.
  newerFirst.whenOffered = [&] {
    dialogChain.removeListener(&newerSecond);
    dispatcher.addListener(&openedChain);
  };
  dispatcher.dispatchKeyDown('K');
  EXPECT_EQ(log, (std::vector<std::string>{"newerFirst keydown 75",
                                           "older keydown 75"}));

  log.clear();
  // Replacing the action also keeps openedChain from being added a second time. Now the chain
  // still to come is removed during the walk, so older misses the move.
  newerFirst.whenOffered = [&] { dispatcher.removeListener(&sceneChain); };
  dispatcher.dispatchMouseMove(7, 8, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"opened move 7,8",
                                           "newerFirst move 7,8"}));
}

} // namespace
