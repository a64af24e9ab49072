#pragma once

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

} // namespace menu_test
