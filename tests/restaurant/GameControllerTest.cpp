/*
 * Checks how the hub hands posted messages to its listeners and turns pointer input into messages.
 * Each test builds named probes, subscribes plain functions as their handlers, posts and then runs
 * `update` once per frame. The handlers write into one shared log, so a single comparison shows
 * who ran, in what order and with which sender. A probe joins the hub's list only if the hub
 * exists when it is built, so the fixture creates the hub before the test body runs.
 */
#include "game/restaurant/GameController.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/MessageId.h"
#include "platform/WindowTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A global, because a handler is a plain function that is given nothing but the listener, the
// sender and a name. It outlives a test and has to be cleared at the start of the next one.
std::vector<std::string> calls;

class Probe : public ControllerListener {
public:
  explicit Probe(std::string probeName) : name(std::move(probeName)) {}
  std::string getName() const override { return name; }

  std::string name;
  // What the handlers below do to other probes.
  std::unique_ptr<Probe> *victim = nullptr;
  std::unique_ptr<Probe> *newcomer = nullptr;
};

// Unchecked cast: it holds only while each subscriber and each non-null sender in these tests is a
// Probe.
Probe *probe(ControllerListener *listener) {
  return static_cast<Probe *>(listener);
}

// The name arrives apart from the sender, so it can still be printed once the sender is destroyed:
// "null/a" in the log means that a posted the message and is gone.
std::string senderText(ControllerListener *sender, const std::string &name) {
  return (sender != nullptr ? probe(sender)->name : "null") + "/" + name;
}

bool first(ControllerListener *self, ControllerListener *sender,
           std::string name) {
  calls.push_back(probe(self)->name + " first " + senderText(sender, name));
  return false;
}

bool second(ControllerListener *self, ControllerListener *sender,
            std::string name) {
  calls.push_back(probe(self)->name + " second " + senderText(sender, name));
  return false;
}

// Returning true ends the hand-out for the whole frame, where the false of the other handlers lets
// it go on.
bool stop(ControllerListener *self, ControllerListener *, std::string) {
  calls.push_back(probe(self)->name + " stop");
  return true;
}

bool repost(ControllerListener *self, ControllerListener *, std::string) {
  calls.push_back(probe(self)->name + " repost");
  postMessage(MSG_SHIFT_OVER, self);
  return false;
}

// Destroys one probe, builds another and subscribes itself once more.
bool rearrange(ControllerListener *self, ControllerListener *, std::string) {
  Probe *me = probe(self);
  calls.push_back(me->name + " rearrange");
  // The victim comes before this listener in the hub's list, so its removal moves the entries the
  // walk has still to visit.
  me->victim->reset();
  *me->newcomer = std::make_unique<Probe>("new");
  (*me->newcomer)->subscribe(MSG_CLICK, first);
  // Subscribes to the very id being handled; the test expects `second` to run for the current
  // message too.
  self->subscribe(MSG_CLICK, second);
  return false;
}

std::vector<int32_t> inboxIds(const ControllerListener &listener) {
  std::vector<int32_t> ids;
  for (const ControllerMessage &message : listener.getInbox()) {
    ids.push_back(message.id);
  }
  return ids;
}

class GameControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    calls.clear();
    GameController::create();
    hub = GameController::instance();
  }
  // The probes are locals of the test body and are destroyed before this runs, so they leave the
  // list while the hub still exists.
  void TearDown() override { GameController::releaseInstance(); }

  GameController *hub = nullptr;
};

TEST_F(GameControllerTest, EveryListenerRunsItsHandlersInListOrder) {
  Probe a("a"), b("b"), c("c");
  a.subscribe(MSG_START_DAY, first);
  a.subscribe(MSG_START_DAY, second);
  // The same handler subscribed twice for one id is kept twice, so `first` runs before and after
  // `second`.
  a.subscribe(MSG_START_DAY, first);
  a.subscribe(MSG_CLICK, second);
  b.subscribe(MSG_CLICK, first);

  postMessage(MSG_START_DAY, &b);
  postMessage(MSG_CLICK, nullptr);
  // No listener subscribes to this id, yet its copies must be gone from the inboxes after the
  // frame.
  postMessage(MSG_SHIFT_OVER, &a);
  hub->update(16);

  EXPECT_EQ(calls, (std::vector<std::string>{"a first b/b", "a second b/b",
                                             "a first b/b",
                                             "a second null/CULICONTROLLER",
                                             "b first null/CULICONTROLLER"}));
  for (const Probe *listener : {&a, &b, &c}) {
    EXPECT_TRUE(listener->getInbox().empty()) << listener->name;
  }
}

TEST_F(GameControllerTest, TrueFromAHandlerEndsTheFrame) {
  Probe a("a"), b("b"), c("c");
  a.subscribe(MSG_CLICK, first);
  b.subscribe(MSG_START_DAY, first);
  b.subscribe(MSG_START_DAY, stop);
  b.subscribe(MSG_START_DAY, second);
  c.subscribe(MSG_START_DAY, first);

  postMessage(MSG_START_DAY, &a);
  // This click is posted second but a logs it before b logs the day's start: the walk empties one
  // listener's inbox before it moves to the next.
  postMessage(MSG_CLICK, &a);
  hub->update(16);

  EXPECT_EQ(calls,
            (std::vector<std::string>{"a first a/a", "b first a/a", "b stop"}));
  // The stopping listener and those behind it keep every copy, whether
  // they subscribed to its id or not.
  const std::vector<int32_t> both{MSG_START_DAY, MSG_CLICK};
  EXPECT_EQ(inboxIds(b), both);
  EXPECT_EQ(inboxIds(c), both);
  EXPECT_TRUE(a.getInbox().empty());
}

TEST_F(GameControllerTest, MessagePostedByAHandlerWaitsForTheNextFrame) {
  Probe a("a"), b("b");
  a.subscribe(MSG_CLICK, repost);
  a.subscribe(MSG_SHIFT_OVER, first);
  b.subscribe(MSG_SHIFT_OVER, first);

  postMessage(MSG_CLICK, nullptr);
  hub->update(16);
  // b comes after a in the walk and has not been visited when a posts, but even b must not hear
  // the new message in this frame.
  EXPECT_EQ(calls, std::vector<std::string>{"a repost"});

  hub->update(16);
  EXPECT_EQ(calls, (std::vector<std::string>{"a repost", "a first a/a",
                                             "b first a/a"}));
}

TEST_F(GameControllerTest, ListenersComeAndGoDuringTheWalk) {
  auto a = std::make_unique<Probe>("a");
  auto r = std::make_unique<Probe>("r");
  std::unique_ptr<Probe> late;
  Probe c("c");
  r->victim = &a;
  r->newcomer = &late;
  a->subscribe(MSG_CLICK, first);
  r->subscribe(MSG_CLICK, rearrange);
  c.subscribe(MSG_CLICK, first);

  postMessage(MSG_CLICK, a.get());
  hub->update(16);

  // a, already visited, left without c being skipped, and c sees the
  // message without the gone sender; the newcomer joined with an empty
  // inbox.
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"a first a/a", "r rearrange",
                                      "r second null/a", "c first null/a"}));
  EXPECT_EQ(hub->getListeners(),
            (std::vector<ControllerListener *>{r.get(), &c, late.get()}));

  // With r gone, `rearrange` cannot run again and replace the newcomer. c is still ahead of the
  // newcomer, so the last log entry is the newcomer's.
  r.reset();
  postMessage(MSG_CLICK, nullptr);
  hub->update(16);
  EXPECT_EQ(calls.back(), "new first null/CULICONTROLLER");
}

TEST(GameControllerLifetime, OnlyListenersBuiltDuringAGameAreHeard) {
  calls.clear();
  EXPECT_EQ(GameController::instance(), nullptr);
  postMessage(MSG_CLICK, nullptr);
  Probe before("before");
  // This probe stays alive through the whole game below, but it was built without a hub and
  // creating one later does not add it.
  before.subscribe(MSG_CLICK, first);

  GameController::create();
  GameController *hub = GameController::instance();
  {
    Probe during("during");
    during.subscribe(MSG_CLICK, first);
    EXPECT_EQ(hub->getListeners(), std::vector<ControllerListener *>{&during});
    postMessage(MSG_CLICK, nullptr);
    hub->update(16);
  }
  EXPECT_TRUE(hub->getListeners().empty());
  GameController::releaseInstance();

  EXPECT_EQ(calls,
            std::vector<std::string>{"during first null/CULICONTROLLER"});
}

class Button : public InputListener {
public:
  bool onLeftButtonUp(int32_t, int32_t, uint32_t) override {
    ++leftReleases;
    return true;
  }
  bool onRightButtonUp(int32_t, int32_t, uint32_t) override {
    ++rightReleases;
    return true;
  }
  int leftReleases = 0;
  int rightReleases = 0;
};

bool recordClick(ControllerListener *self, ControllerListener *sender,
                 std::string name) {
  // The handler is given no position, so it reads where the click happened from the hub.
  GameController *hub = GameController::instance();
  calls.push_back(probe(self)->name + " click " + senderText(sender, name) +
                  " at " + std::to_string(hub->clickX) + "," +
                  std::to_string(hub->clickY));
  return false;
}

TEST_F(GameControllerTest, PointerInputBecomesMessagesOfTheSameFrame) {
  Probe a("a");
  a.subscribe(MSG_CLICK, recordClick);
  a.subscribe(MSG_RIGHT_CLICK, second);
  Button button;
  hub->getChain().addListener(&button, false);

  InputDispatcher *input = hub->getDispatcher();
  input->onWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(7, 9));
  input->onWindowMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
  input->onWindowMessage(WM_RBUTTONUP, 0, MAKELPARAM(50, 60));
  hub->update(16);

  EXPECT_EQ(calls,
            (std::vector<std::string>{"a click null/CULICONTROLLER at 30,40",
                                      "a second null/CULICONTROLLER"}));
  // Only the move sets the pointer position; the releases at 30,40 and 50,60 leave it at 7,9.
  EXPECT_EQ(hub->pointerX, 7);
  EXPECT_EQ(hub->pointerY, 9);
  // The hub lets a left release through to the buttons behind it and keeps
  // a right release.
  EXPECT_EQ(button.leftReleases, 1);
  EXPECT_EQ(button.rightReleases, 0);

  // The reset drops the button from the chain but keeps the hub itself, which has to go on
  // receiving input.
  hub->reset();
  EXPECT_EQ(hub->getChain().listeners, std::vector<InputListener *>{hub});
}

} // namespace
