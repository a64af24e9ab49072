#pragma once

#include "engine/core/Task.h"
#include "engine/platform/ListenerChain.h"
#include "engine/platform/WindowMessageListener.h"

#include <cstdint>
#include <deque>
#include <vector>

// Queues the window's keyboard and mouse messages as they arrive and, when
// it runs as a task in the frame, offers them to its listener chains, newest
// chain first. Key, character and button events stop at the first listener
// that consumes them; a mouse move reaches every enabled listener. System
// keys are queued but never passed on.
class InputDispatcher : public WindowMessageListener, public Task {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  struct Event {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  void onWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Puts the chain at the front; a chain added twice is offered twice.
  virtual void addListener(ListenerChain *chain);
  // Removes every entry of the chain.
  virtual void removeListener(ListenerChain *chain);
  virtual void dispatchKeyDown(uint32_t virtualKey);
  virtual void dispatchKeyUp(uint32_t virtualKey);
  virtual void dispatchChar(uint32_t character);
  virtual void dispatchMouseMove(int32_t x, int32_t y, uint32_t keyFlags);
  virtual void dispatchLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                      bool doubleClick);
  virtual void dispatchLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags);
  virtual void dispatchMiddleButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                        bool doubleClick);
  virtual void dispatchMiddleButtonUp(int32_t x, int32_t y, uint32_t keyFlags);
  virtual void dispatchRightButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                       bool doubleClick);
  virtual void dispatchRightButtonUp(int32_t x, int32_t y, uint32_t keyFlags);

  // Drops what was queued and not yet worked.
  void discardEvents() { events.clear(); }
  const std::deque<Event> &queuedEvents() const { return events; }

  // Works the queue, after adding a move at the pointer when it is outside
  // the picture, so that widgets see it leave.
  void update(uint32_t elapsedMilliseconds) override;

  // A packed coordinate pair as signed 16-bit values, clamped to the
  // picture of the given size.
  static POINT decodePosition(LPARAM lParam, int32_t width, int32_t height);

private:
  // Offers an event to each enabled listener: a listener for which the
  // offer returns true ends the dispatch.
  template <typename Offer> void offer(Offer offerTo, bool stopOnConsume);
  void queuePointerOutside();
  void work(const Event &event);

  std::vector<ListenerChain *> chains;
  std::deque<Event> events;
};
