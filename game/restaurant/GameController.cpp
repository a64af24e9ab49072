/*
 * Queues posted messages and delivers them in rounds. Each update lets the dispatcher turn input
 * into posts, passes the queue to the listeners, then has them work through their inboxes. A
 * message posted from an inbox handler therefore waits in the queue until the next update.
 * Listeners are held as plain pointers, so a listener has to be removed before it is destroyed.
 */
#include "game/restaurant/GameController.h"

#include "engine/platform/Display.h"
#include "engine/platform/WindowListenerList.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/MessageId.h"

#include <algorithm>

const TypeRecord GameController::typeRecord{&GameNode::typeRecord};

namespace {
RefPtr<GameController> hub;

// The sender name of the hub's own messages.
constexpr const char *ControllerName = "CULICONTROLLER";
} // namespace

void GameController::create() {
  hub = new GameController();
  if (Display *display = Display::instance()) {
    display->getWindowListenerList()->add(hub->dispatcher.get());
  }
}

GameController *GameController::instance() { return hub.get(); }

void GameController::releaseInstance() { hub.reset(); }

GameController::GameController() : dispatcher(new InputDispatcher()) {
  chain.owner = this;
  chain.listeners.push_back(this);
  chain.useList = true;
  dispatcher->addListener(&chain);
}

GameController::~GameController() {
  // The dispatcher was handed the address of chain, so its reference is dropped while chain still
  // exists.
  dispatcher.reset();
  queue.clear();
  listeners.clear();
  chain.listeners.clear();
}

void GameController::post(ControllerListener *sender, int32_t id) {
  // The name is taken while the sender exists, as removeListener may later null the pointer.
  queue.push_back(
      {id, sender, sender != nullptr ? sender->getName() : ControllerName});
}

void GameController::update(int32_t elapsedMilliseconds) {
  // A handler may end the game and release the instance mid-walk.
  RefPtr<GameController> hold(this);
  dispatcher->update(static_cast<uint32_t>(elapsedMilliseconds));
  handOutQueue();
  processListeners();
}

void GameController::handOutQueue() {
  for (const ControllerMessage &message : queue) {
    for (ControllerListener *listener : listeners) {
      listener->receive(message);
    }
  }
  queue.clear();
}

void GameController::processListeners() {
  // By index: listeners built by a handler are appended and join this walk.
  walking = true;
  for (size_t i = 0; i < listeners.size(); ++i) {
    // A true result ends the round for this update, and the listeners further on are not asked.
    if (listeners[i] != nullptr && listeners[i]->processInbox()) {
      break;
    }
  }
  walking = false;
  std::erase(listeners, nullptr);
}

void GameController::addListener(ControllerListener *listener) {
  listeners.push_back(listener);
}

void GameController::removeListener(ControllerListener *listener) {
  // Erasing during the walk would shift later entries down and make the index loop skip one, so
  // the slot is only nulled.
  if (walking) {
    std::replace(listeners.begin(), listeners.end(), listener,
                 static_cast<ControllerListener *>(nullptr));
  } else {
    std::erase(listeners, listener);
  }
  // Its messages may still wait: later handlers must not see it as sender.
  for (ControllerMessage &message : queue) {
    if (message.sender == listener) {
      message.sender = nullptr;
    }
  }
  // Messages already received have left the queue, so the remaining listeners are told separately.
  for (ControllerListener *other : listeners) {
    if (other != nullptr) {
      other->forgetSender(listener);
    }
  }
}

void GameController::reset() {
  // Registered message listeners stay; only the input listeners in the chain are cut back.
  chain.listeners.assign(1, this);
  queue.clear();
}

void GameController::onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) {
  (void)keyFlags;
  pointerX = x;
  pointerY = y;
}

bool GameController::onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) {
  (void)keyFlags;
  // The post passes no position along, so handlers read it from these fields.
  clickX = x;
  clickY = y;
  post(nullptr, MSG_CLICK);
  return false;
}

bool GameController::onRightButtonUp(int32_t x, int32_t y, uint32_t keyFlags) {
  (void)x;
  (void)y;
  (void)keyFlags;
  post(nullptr, MSG_RIGHT_CLICK);
  return true;
}

void postMessage(int32_t id, ControllerListener *sender) {
  if (GameController *controller = GameController::instance()) {
    controller->post(sender, id);
  }
}
