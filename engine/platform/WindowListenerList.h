#pragma once

#include "engine/core/RefCounted.h"
#include "engine/platform/WindowMessageListener.h"

#include <vector>

// The listeners that see the window's messages, in the order they were
// added; it holds no references. A listener may add or remove listeners
// from inside its own onWindowMessage: a removed one gets nothing more, an
// added one joins once the dispatch has ended.
class WindowListenerList : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Appends the listener unless it is already in the list.
  virtual void add(WindowMessageListener *listener);
  // Removes every entry of the listener.
  virtual void remove(WindowMessageListener *listener);
  void dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  bool isBusy() const { return dispatchDepth > 0; }
  bool contains(const WindowMessageListener *listener) const;

private:
  // Removed entries are emptied during a dispatch and erased after it, so
  // the walk never steps off the list.
  std::vector<WindowMessageListener *> listeners;
  std::vector<WindowMessageListener *> added;
  int dispatchDepth = 0;
};
