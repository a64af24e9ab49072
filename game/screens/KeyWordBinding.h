#pragma once

#include "engine/core/RefPtr.h"
#include "engine/gui/Scene.h"

#include <cstdint>

// What a cheat word does: the callback, given the current scene and the
// code, while the word's scene is current (or in any scene without one).
struct KeyWordBinding {
  using Function = void (*)(Scene *currentScene, int32_t code);

  Function callback = nullptr;
  int32_t code = 0;
  RefPtr<Scene> scene;
};
