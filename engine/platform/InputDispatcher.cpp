/*
 * Turns window messages into calls on input listeners in two stages. onWindowMessage only appends
 * keyboard and mouse messages to a queue; update, run as a frame task, takes them off in order,
 * and work decodes each and picks the dispatch method. The dispatch methods all go through offer,
 * which walks the chains from the front and decides who is asked and when to stop. Handlers run
 * inside that walk and may change the chains or the queue, so both loops are written to allow it.
 */
#include "engine/platform/InputDispatcher.h"

#include "engine/platform/Display.h"
#include "platform/Window.h"

#include <algorithm>

const TypeRecord InputDispatcher::typeRecord{&Task::typeRecord};

namespace {

bool isQueuedMessage(UINT message) {
  switch (message) {
  case WM_KEYDOWN:
  case WM_KEYUP:
  case WM_CHAR:
  case WM_SYSKEYDOWN:
  case WM_SYSKEYUP:
    return true;
  default:
    // The range takes in moves and the left, right and middle buttons; the wheel message lies just
    // past its end and is not queued.
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
  }
}

} // namespace

void InputDispatcher::onWindowMessage(UINT message, WPARAM wParam,
                                      LPARAM lParam) {
  if (isQueuedMessage(message)) {
    events.push_back({message, wParam, lParam});
  }
}

void InputDispatcher::addListener(ListenerChain *chain) {
  chains.insert(chains.begin(), chain);
}

void InputDispatcher::removeListener(ListenerChain *chain) {
  std::erase(chains, chain);
}

template <typename Offer>
void InputDispatcher::offer(Offer offerTo, bool stopOnConsume) {
  // Walks copies: a handler may open or close dialogs, changing the lists.
  // What was removed meanwhile is skipped; what was added waits for the
  // next event.
  const std::vector<ListenerChain *> walked = chains;
  for (ListenerChain *chain : walked) {
    // Compares addresses only, so a chain that a handler removed and deleted is not dereferenced.
    auto stillChained = [this, chain] {
      return std::find(chains.begin(), chains.end(), chain) != chains.end();
    };
    if (!stillChained()) {
      continue;
    }
    // Read before any handler runs, since a handler may remove and delete the chain. A blocking
    // chain ends the walk even then, and also when none of its listeners took the event.
    bool blocking = chain->blocking;
    if (chain->useList) {
      const std::vector<InputListener *> listeners = chain->listeners;
      for (InputListener *listener : listeners) {
        // The order of the tests matters: the chain is looked into only once it is known to be
        // still there, and the listener is called only while the chain still holds it.
        if (!stillChained() || !chain->contains(listener) ||
            !listener->isInputEnabled()) {
          continue;
        }
        if (offerTo(*listener) && stopOnConsume) {
          return;
        }
      }
    } else if (chain->owner != nullptr && chain->owner->isInputEnabled()) {
      if (offerTo(*chain->owner) && stopOnConsume) {
        return;
      }
    }
    if (blocking) {
      return;
    }
  }
}

void InputDispatcher::dispatchKeyDown(uint32_t virtualKey) {
  offer([&](InputListener &l) { return l.onKeyDown(virtualKey); }, true);
}

void InputDispatcher::dispatchKeyUp(uint32_t virtualKey) {
  offer([&](InputListener &l) { return l.onKeyUp(virtualKey); }, true);
}

void InputDispatcher::dispatchChar(uint32_t character) {
  offer([&](InputListener &l) { return l.onChar(character); }, true);
}

void InputDispatcher::dispatchMouseMove(int32_t x, int32_t y,
                                        uint32_t keyFlags) {
  // A move has no consumer, so the walk goes on past the first listener; a blocking chain still
  // ends it.
  offer(
      [&](InputListener &l) {
        l.onMouseMove(x, y, keyFlags);
        return false;
      },
      false);
}

void InputDispatcher::dispatchLeftButtonDown(int32_t x, int32_t y,
                                             uint32_t keyFlags,
                                             bool doubleClick) {
  offer(
      [&](InputListener &l) {
        return l.onLeftButtonDown(x, y, keyFlags, doubleClick);
      },
      true);
}

void InputDispatcher::dispatchLeftButtonUp(int32_t x, int32_t y,
                                           uint32_t keyFlags) {
  offer([&](InputListener &l) { return l.onLeftButtonUp(x, y, keyFlags); },
        true);
}

void InputDispatcher::dispatchMiddleButtonDown(int32_t x, int32_t y,
                                               uint32_t keyFlags,
                                               bool doubleClick) {
  offer(
      [&](InputListener &l) {
        return l.onMiddleButtonDown(x, y, keyFlags, doubleClick);
      },
      true);
}

void InputDispatcher::dispatchMiddleButtonUp(int32_t x, int32_t y,
                                             uint32_t keyFlags) {
  offer([&](InputListener &l) { return l.onMiddleButtonUp(x, y, keyFlags); },
        true);
}

void InputDispatcher::dispatchRightButtonDown(int32_t x, int32_t y,
                                              uint32_t keyFlags,
                                              bool doubleClick) {
  offer(
      [&](InputListener &l) {
        return l.onRightButtonDown(x, y, keyFlags, doubleClick);
      },
      true);
}

void InputDispatcher::dispatchRightButtonUp(int32_t x, int32_t y,
                                            uint32_t keyFlags) {
  offer([&](InputListener &l) { return l.onRightButtonUp(x, y, keyFlags); },
        true);
}

POINT InputDispatcher::decodePosition(LPARAM lParam, int32_t width,
                                      int32_t height) {
  // The casts restore the sign: a low word of 0xFFFB is -5, which clamps to 0. The upper bound is
  // the size itself, so in an 800-wide picture x can be 800.
  auto x = static_cast<int16_t>(lParam & 0xFFFF);
  auto y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
  // A negative size is raised to 0, because std::clamp needs a lower bound no greater than the
  // upper one.
  return {std::clamp<int32_t>(x, 0, std::max(width, 0)),
          std::clamp<int32_t>(y, 0, std::max(height, 0))};
}

void InputDispatcher::queuePointerOutside() {
  Display *display = Display::instance();
  // Real events come first: a move is made up only when nothing is waiting and the window has the
  // focus.
  if (!events.empty() || display == nullptr || !display->focused) {
    return;
  }
  POINT pointer;
  if (!GetCursorPos(&pointer) ||
      !ScreenToClient(display->getWindow(), &pointer)) {
    return;
  }
  // Coordinate 0 already counts as outside. With an 800x600 picture, a pointer at 810,300 is
  // queued as it is and reaches the listeners as 800,300.
  if (pointer.x <= 0 || pointer.x >= display->getWidth() || pointer.y <= 0 ||
      pointer.y >= display->getHeight()) {
    events.push_back({WM_MOUSEMOVE, 0, MAKELPARAM(pointer.x, pointer.y)});
  }
}

void InputDispatcher::work(const Event &event) {
  Display *display = Display::instance();
  // Without a display the picture's size is not known; only negative
  // coordinates are kept out.
  int32_t width = display != nullptr ? display->getWidth() : INT16_MAX;
  int32_t height = display != nullptr ? display->getHeight() : INT16_MAX;
  POINT at = decodePosition(event.lParam, width, height);
  auto flags = static_cast<uint32_t>(event.wParam);
  switch (event.message) {
  case WM_KEYDOWN:
    dispatchKeyDown(event.wParam);
    break;
  case WM_KEYUP:
    dispatchKeyUp(event.wParam);
    break;
  case WM_CHAR:
    dispatchChar(event.wParam);
    break;
  case WM_MOUSEMOVE:
    dispatchMouseMove(at.x, at.y, flags);
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    dispatchLeftButtonDown(at.x, at.y, flags,
                           event.message == WM_LBUTTONDBLCLK);
    break;
  case WM_LBUTTONUP:
    dispatchLeftButtonUp(at.x, at.y, flags);
    break;
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
    dispatchRightButtonDown(at.x, at.y, flags,
                            event.message == WM_RBUTTONDBLCLK);
    break;
  case WM_RBUTTONUP:
    dispatchRightButtonUp(at.x, at.y, flags);
    break;
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
    dispatchMiddleButtonDown(at.x, at.y, flags,
                             event.message == WM_MBUTTONDBLCLK);
    break;
  case WM_MBUTTONUP:
    dispatchMiddleButtonUp(at.x, at.y, flags);
    break;
  default:
    // System keys are the window's own (Alt+Return); listeners never see
    // them.
    break;
  }
}

void InputDispatcher::update(uint32_t) {
  queuePointerOutside();
  // Events queued while the queue is worked are worked in the same update.
  while (!events.empty()) {
    // Copied and popped before it is worked, so a handler may queue more events or call
    // discardEvents without touching the one in hand.
    Event event = events.front();
    events.pop_front();
    work(event);
  }
}
