/*
 * Checks the order in which a listener list passes on messages and what happens when listeners
 * change the list from inside a dispatch. Listeners write into one shared log, so its entries show
 * who heard which message and in what order. A callback that runs inside onWindowMessage makes the
 * changes while the list is busy.
 */
#include "engine/platform/WindowListenerList.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class LoggingListener : public WindowMessageListener {
public:
  LoggingListener(std::vector<std::string> &log, std::string name)
      : log(log), name(std::move(name)) {}
  void onWindowMessage(UINT message, WPARAM, LPARAM) override {
    log.push_back(name + " " + std::to_string(message));
    if (whenCalled) {
      whenCalled();
    }
  }
  std::function<void()> whenCalled;

private:
  // Held by reference: the log is declared before the listeners in each test, so it outlives them.
  std::vector<std::string> &log;
  std::string name;
};

TEST(WindowListenerList, DispatchesInOrderOfAdditionWithoutDuplicates) {
  std::vector<std::string> log;
  LoggingListener first(log, "first");
  LoggingListener second(log, "second");
  RefPtr<WindowListenerList> list(new WindowListenerList);
  list->add(&first);
  list->add(&second);
  list->add(&first);
  list->dispatch(7, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"first 7", "second 7"}));
  list->remove(&first);
  list->dispatch(8, 0, 0);
  // One new entry makes three in all, so the removed listener heard nothing.
  EXPECT_EQ(log.back(), "second 8");
  EXPECT_EQ(log.size(), 3u);
}

// A scene's dispatcher joins and leaves the list from inside a message
// (activating and deactivating scenes): the change waits for nobody, a
// removed listener hears nothing more, an added one hears the next message.
TEST(WindowListenerList, ListenersMayChangeTheListDuringDispatch) {
  std::vector<std::string> log;
  LoggingListener remover(log, "remover");
  LoggingListener removed(log, "removed");
  LoggingListener added(log, "added");
  RefPtr<WindowListenerList> list(new WindowListenerList);
  list->add(&remover);
  list->add(&removed);
  remover.whenCalled = [&] {
    EXPECT_TRUE(list->isBusy());
    list->remove(&removed);
    list->add(&added);
    list->add(&added);
    // Removing and adding itself moves the remover behind the listener added before, hence the
    // order in the second dispatch.
    list->remove(&remover);
    list->add(&remover);
    // Cleared so that the second dispatch runs over a list that no longer changes.
    remover.whenCalled = nullptr;
  };
  list->dispatch(1, 0, 0);
  EXPECT_FALSE(list->isBusy());
  EXPECT_EQ(log, (std::vector<std::string>{"remover 1"}));
  log.clear();
  list->dispatch(2, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"added 2", "remover 2"}));
}

TEST(WindowListenerList, AListenerAddedAndRemovedInOneDispatchNeverJoins) {
  std::vector<std::string> log;
  LoggingListener host(log, "host");
  LoggingListener guest(log, "guest");
  RefPtr<WindowListenerList> list(new WindowListenerList);
  list->add(&host);
  // Stays set, so the guest comes and goes in both dispatches and must hear neither.
  host.whenCalled = [&] {
    list->add(&guest);
    list->remove(&guest);
  };
  list->dispatch(1, 0, 0);
  list->dispatch(2, 0, 0);
  EXPECT_FALSE(list->contains(&guest));
  EXPECT_EQ(log, (std::vector<std::string>{"host 1", "host 2"}));
}

} // namespace
