#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/gui/Scene.h"
#include "engine/resources/Resource.h"
#include "platform/MessageQueue.h"
#include "tests/gui/SceneHarness.h"

#include <string>

namespace menu_test {

// A resource that only the test finishes: as long as the loader is not let
// start, nothing loads it.
class PendingResource : public Resource {
public:
  PendingResource() : Resource(std::string("pending")) {}
  void load() override {}
  RefCounted *getPayload() override { return nullptr; }
};

// A scene that counts how often it is built.
class CountingScene : public Scene {
public:
  CountingScene() : Scene(nullptr) {}
  void buildFromDescription() override { ++builds; }
  int builds = 0;
};

// Empties the message queue; whether a quit message was in it.
inline bool quitPosted() {
  MSG message;
  bool quit = false;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    quit = quit || message.message == WM_QUIT;
  }
  return quit;
}

// The pointer moved to the middle of the widget, pressed and released
// there; worked in the current scene's next frame.
inline void sendClickOn(Sprite *widget) {
  int32_t x = GameNode::absoluteX(widget) -
              static_cast<int32_t>(widget->getAnchorOffsetX()) +
              widget->getWidth() / 2;
  int32_t y = GameNode::absoluteY(widget) -
              static_cast<int32_t>(widget->getAnchorOffsetY()) +
              widget->getHeight() / 2;
  scene_test::SceneFrames::send(WM_MOUSEMOVE, 0, x, y);
  scene_test::SceneFrames::send(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  scene_test::SceneFrames::send(WM_LBUTTONUP, 0, x, y);
}

} // namespace menu_test
