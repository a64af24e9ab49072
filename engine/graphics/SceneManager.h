#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"
#include "engine/graphics/TransitionScene.h"
#include "engine/gui/Scene.h"
#include "engine/gui/ToolTip.h"
#include "engine/platform/CloseRequestHandler.h"

#include <cstdint>
#include <map>
#include <string>

// Owns the scenes by name and runs the current one once per frame: its
// input, its update, the modifier walk, the drawing, the global tool tip and
// the removal walk. A requested scene takes over in the next frame, through
// a transition scene when one is set; the scene that was left is
// deactivated a frame later, so it can still be drawn into a transition's
// first picture.
class SceneManager : public Task, public CloseRequestHandler {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t SWITCH_FADE_DURATION = 900;

  // Also answers the display's close requests while it exists.
  static void create();
  static SceneManager *instance();
  // The instance's current scene; null without a manager or a scene.
  static Scene *currentScene();
  static void releaseInstance();

  // The scene is named after its key; a scene stored before under that name
  // is released.
  void addScene(const std::string &name, Scene *scene);
  // Null for a name that was never added. No reference is added.
  Scene *getScene(const std::string &name) const;
  // Null keeps the transition already set.
  void requestScene(Scene *scene, TransitionScene *transition);
  // The game's way to change scenes: a cross-fade to the scene of that
  // name. An unknown name changes nothing.
  void switchScene(const std::string &name);
  // Puts the tool tip's listener first in the chains of every scene and of
  // its open dialogs, in place of the old one's; null only takes the old one
  // out.
  void setToolTip(ToolTip *newToolTip);

  void update(uint32_t elapsedMilliseconds) override;
  // Passes a window close to the current scene; false when there is none,
  // so the window closes.
  bool onCloseRequest() override;

  Scene *getCurrent() const { return current.get(); }
  Scene *getPrevious() const { return previous.get(); }
  Scene *getRequested() const { return requested.get(); }
  TransitionScene *getTransition() const { return transition.get(); }
  ToolTip *getToolTip() const { return toolTip.get(); }

private:
  void dropRemovedScenes();
  void activateRequested();
  void runCurrent(uint32_t elapsedMilliseconds);

  std::map<std::string, RefPtr<Scene>> scenes;
  RefPtr<Scene> previous;
  RefPtr<Scene> current;
  RefPtr<Scene> requested;
  RefPtr<TransitionScene> transition;
  RefPtr<ToolTip> toolTip;
};
