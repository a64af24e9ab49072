#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/platform/InputDispatcher.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/ListenerChain.h"
#include "game/restaurant/ControllerMessage.h"

#include <cstdint>
#include <vector>

class ControllerListener;

// The message hub of a running game: a node of the game scene that once per
// frame hands every posted message to every listener. It also takes the
// game's pointer input through its own dispatcher, turning button releases
// into messages. One instance exists while a game runs.
class GameController : public GameNode, public InputListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Makes the instance, holding one reference for it, and puts its
  // dispatcher into the display's window-listener list.
  static void create();
  // Null while no game runs.
  static GameController *instance();
  // Drops the instance's reference. The caller takes the dispatcher out of
  // the window-listener list first.
  static void releaseInstance();

  GameController();
  ~GameController() override;

  void post(ControllerListener *sender, int32_t id);
  // Input of the frame first, so a click is handed out in the same frame.
  void update(int32_t elapsedMilliseconds) override;
  void addListener(ControllerListener *listener);
  // Removes every entry of the listener; allowed during the hand-out.
  void removeListener(ControllerListener *listener);
  // Keeps only the hub's own input listener and drops the queue.
  void reset();

  void onMouseMove(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;
  bool onRightButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  InputDispatcher *getDispatcher() const { return dispatcher.get(); }
  ListenerChain &getChain() { return chain; }
  const std::vector<ControllerListener *> &getListeners() const {
    return listeners;
  }

  // Read by the click and hover handlers of the game objects.
  int32_t clickX = 0;
  int32_t clickY = 0;
  int32_t pointerX = 0;
  int32_t pointerY = 0;

private:
  void handOutQueue();
  void processListeners();

  RefPtr<InputDispatcher> dispatcher;
  ListenerChain chain;
  // Entries removed during the walk are nulled and erased after it.
  std::vector<ControllerListener *> listeners;
  std::vector<ControllerMessage> queue;
  bool walking = false;
};

// Posts to the hub when a game runs, else does nothing.
void postMessage(int32_t id, ControllerListener *sender);
