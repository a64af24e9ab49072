#pragma once

#include "engine/platform/InputListener.h"

#include <vector>

// One group of listeners that an InputDispatcher offers events to: a
// dialog's widgets, or the dialog alone. Owns none of them.
class ListenerChain {
public:
  virtual ~ListenerChain() = default;

  // Moves the listener to the front or the back; null is ignored.
  void addListener(InputListener *listener, bool front);
  // Removes the listener's first entry.
  void removeListener(InputListener *listener);
  bool contains(const InputListener *listener) const;

  InputListener *owner = nullptr;
  std::vector<InputListener *> listeners;
  // Events offered to a blocking chain (a modal dialog's) reach no chain
  // after it.
  bool blocking = false;
  // Offers events to the listeners when set, to the owner alone when not.
  bool useList = false;
};
