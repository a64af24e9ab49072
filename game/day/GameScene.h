#pragma once

#include "engine/gui/Scene.h"

class Abstract;

// The screen on which a restaurant day is played; callers test for it by
// its type record. Closing the window asks the quit question first.
class GameScene : public Scene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "GameScene";

  explicit GameScene(Abstract *description);

  void onCloseRequest() override;
};
