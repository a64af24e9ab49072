/*
 * Hands each window message to the listeners in turn and keeps the list steady while it does.
 * `dispatchDepth` counts nested dispatches; while it is above 0, `remove()` blanks entries and
 * `add()` queues them in `added`.
 */
#include "engine/platform/WindowListenerList.h"

#include <algorithm>

const TypeRecord WindowListenerList::typeRecord{&RefCounted::typeRecord};

bool WindowListenerList::contains(const WindowMessageListener *listener) const {
  return std::find(listeners.begin(), listeners.end(), listener) !=
             listeners.end() ||
         std::find(added.begin(), added.end(), listener) != added.end();
}

void WindowListenerList::add(WindowMessageListener *listener) {
  if (listener == nullptr || contains(listener)) {
    return;
  }
  if (isBusy()) {
    // Appending to `listeners` could move its storage under the running loop.
    added.push_back(listener);
  } else {
    listeners.push_back(listener);
  }
}

void WindowListenerList::remove(WindowMessageListener *listener) {
  if (listener == nullptr) {
    return;
  }
  std::erase(added, listener);
  if (isBusy()) {
    std::replace(listeners.begin(), listeners.end(), listener,
                 static_cast<WindowMessageListener *>(nullptr));
  } else {
    std::erase(listeners, listener);
  }
}

void WindowListenerList::dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  ++dispatchDepth;
  for (WindowMessageListener *listener : listeners) {
    if (listener != nullptr) {
      listener->onWindowMessage(message, wParam, lParam);
    }
  }
  // Only the outermost dispatch tidies up, as an outer loop may still be walking the list.
  if (--dispatchDepth == 0) {
    std::erase(listeners, nullptr);
    listeners.insert(listeners.end(), added.begin(), added.end());
    added.clear();
  }
}
