#pragma once

#include "engine/gui/Scene.h"

#include <cstdint>

class Abstract;
class Sprite;

// The first screen: a progress bar that follows the resource manager while
// the start-up sections load, one offer of full screen on the very first
// start, and at the end a jingle, a jiggling call to start and the menu
// and game scenes built in advance. A click then goes on to the menu.
// Frames are slowed to 200 ms while it shows, leaving the loader the time.
class LoadingScene : public Scene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "LoadingScene";
  static constexpr uint32_t LOADING_FRAME_MS = 200;
  static constexpr uint32_t NORMAL_FRAME_MS = 16;
  static constexpr int32_t READY_PAUSE_MS = 1500;

  explicit LoadingScene(Abstract *description);

  void update(int32_t elapsedMilliseconds) override;
  void activate() override;
  void deactivate() override;
  void buildFromDescription() override;
  bool onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) override;

  static void onFullscreenAnswer(int32_t answer);

  bool loadingDone = false;
  bool fullscreenQuestionAsked = false;
  // The scene's own components.
  Sprite *progressBar = nullptr;
  Sprite *readyText = nullptr;

private:
  void askFullscreenOnFirstStart();
  void finishLoading();
  void showProgress(float progress);
};
