#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/gui/Scene.h"
#include "engine/platform/WindowMessageListener.h"
#include "game/day/GameMode.h"

#include <cstdint>

class Abstract;

// The screen on which a restaurant day is played. It owns the pause and
// menu buttons, starts a game for the scene that asks, pauses the game on
// request or when the window loses the focus, keeps the usage-data record
// of the game, and destroys the game's objects and its hub when it is left.
// The game's logic is GameFlow's.
class GameScene : public Scene, public WindowMessageListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "GameScene";
  static constexpr const char *SCENE_NAME = "SCENE_GAME";
  static constexpr const char *SESSION_TYPE = "CulinaroSession";

  explicit GameScene(Abstract *description);
  // Out of the window's listeners, whatever state it was left in.
  ~GameScene() override;

  // The hub, the game's objects and its first day, for a game that
  // returns to `returnScene`. Builds the scene first when it was never
  // shown, so that the layers go around its buttons.
  static void startGame(GameScene *scene, GameMode mode, Scene *returnScene);

  void buildFromDescription() override;
  void activate() override;
  void deactivate() override;
  void onCloseRequest() override;
  void onWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // 0 the pause dialog, 1 the game menu; only while the day runs and
  // neither is up. The buttons go off in any case.
  void requestPause(int32_t which);
  void enableButtons(bool flag);

  static void onPauseButton(void *scene, RefCounted *button);
  static void onMenuButton(void *scene, RefCounted *button);

  // The game's usage-data record, holding a record of each day played;
  // handed on when the scene is left.
  RefPtr<Node> session;
  bool pauseShown = false;
};
