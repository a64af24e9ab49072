/*
 * Collects messages for one game object and hands them to the handlers subscribed under each
 * message's id. Messages wait in the inbox until processInbox is called, so posting one runs no
 * handler by itself.
 */
#include "game/restaurant/ControllerListener.h"

#include "game/restaurant/GameController.h"

const TypeRecord ControllerListener::typeRecord{nullptr};

ControllerListener::ControllerListener() {
  // Without a hub the listener joins no list, and a hub created later does not learn of it here.
  if (GameController *hub = GameController::instance()) {
    hub->addListener(this);
  }
}

ControllerListener::~ControllerListener() {
  if (GameController *hub = GameController::instance()) {
    hub->removeListener(this);
  }
}

std::string ControllerListener::getName() const { return "BASE"; }

void ControllerListener::subscribe(int32_t id, MessageHandler handler) {
  subscriptions[id].push_back(handler);
}

bool ControllerListener::processInbox() {
  // Indices, not iterators: a handler may subscribe further handlers, and
  // the map's values stay where they are when it grows.
  for (size_t m = 0; m < inbox.size(); ++m) {
    auto found = subscriptions.find(inbox[m].id);
    if (found == subscriptions.end()) {
      continue;
    }
    const std::vector<MessageHandler> &handlers = found->second;
    for (size_t h = 0; h < handlers.size(); ++h) {
      // Looked up again for each handler, because a handler that makes the inbox grow can move its
      // elements.
      const ControllerMessage &message = inbox[m];
      if (handlers[h](this, message.sender, message.senderName)) {
        return true;
      }
    }
  }
  inbox.clear();
  return false;
}

// The message itself stays, with the sender's name, so handlers must be ready for a null sender.
void ControllerListener::forgetSender(const ControllerListener *sender) {
  for (ControllerMessage &message : inbox) {
    if (message.sender == sender) {
      message.sender = nullptr;
    }
  }
}
