/*
 * Keeps a chain's listeners in the order they are offered events, without duplicates when added
 * through addListener.
 */
#include "engine/platform/ListenerChain.h"

#include <algorithm>

void ListenerChain::addListener(InputListener *listener, bool front) {
  if (listener == nullptr) {
    return;
  }
  // Removing first makes a repeated add a move: adding B at the front of A, B gives B, A.
  removeListener(listener);
  listeners.insert(front ? listeners.begin() : listeners.end(), listener);
}

void ListenerChain::removeListener(InputListener *listener) {
  auto found = std::find(listeners.begin(), listeners.end(), listener);
  if (found != listeners.end()) {
    listeners.erase(found);
  }
}

bool ListenerChain::contains(const InputListener *listener) const {
  return std::find(listeners.begin(), listeners.end(), listener) !=
         listeners.end();
}
