#pragma once

#include "engine/core/RefCounted.h"

class Scene;

// The running game as the entry knows it. One instance, held in its global
// with one reference.
class Application : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static void create();
  static Application *instance();
  static void releaseInstance();

  // Start-up's "SCENE_GAME"; the scene manager holds its reference.
  Scene *gameScene = nullptr;
};
