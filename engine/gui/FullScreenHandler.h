#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Button.h"
#include "engine/platform/InputDispatcher.h"
#include "engine/platform/ListenerChain.h"
#include "engine/platform/WindowMessageListener.h"

class Abstract;
class Node;
class RefCounted;
class Scene;

// The window buttons of full screen, where the window has no frame:
// minimise, back to a window (only when the screen can hold one) and quit,
// side by side to the left of the handler's own position, quit rightmost.
// It hangs under the root of the shown scene and has an input path of its
// own, so its buttons work whatever scene or dialog is open. It also takes
// the display's notifications: a mode change is stored in the settings, and
// losing or regaining the window mutes or unmutes the sound.
class FullScreenHandler : public GameNode, public WindowMessageListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // "button_minimize", "button_restore" and "button_quit": button
  // descriptions named by their class. A missing one leaves its button out.
  explicit FullScreenHandler(Abstract *description);
  ~FullScreenHandler() override;

  // The one handler, made from the dialog description "DEFAULT_FSH".
  static void createDefault();
  static FullScreenHandler *instance();
  static void releaseInstance();

  // Shown only once a transition has shown it, and only in full screen;
  // hung as the last child under the scene's root, or without a scene under
  // that of the scene manager's requested or else current scene.
  void updateButtons(Scene *scene);
  // The buttons take input exactly while they are shown.
  void listenWhileShown();

  void onWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  static void onMinimizeClicked(void *context, RefCounted *source);
  static void onRestoreClicked(void *context, RefCounted *source);
  static void onQuitClicked(void *context, RefCounted *source);

  Button *getMinimizeButton() const { return minimizeButton.get(); }
  Button *getRestoreButton() const { return restoreButton.get(); }
  Button *getQuitButton() const { return quitButton.get(); }
  InputDispatcher *getDispatcher() const { return dispatcher.get(); }

  ListenerChain chain;
  bool showFlag = false;

private:
  // The button of that key, its listener at the end of the chain, its
  // callback bound, as the last child. Null when the description has none.
  RefPtr<Button> addButton(Node &node, const char *key,
                           Callback::Function clicked);

  // Held besides the frame timer's reference, so that the chain it points
  // at is taken out of it before the chain goes.
  RefPtr<InputDispatcher> dispatcher;
  RefPtr<Button> minimizeButton;
  RefPtr<Button> restoreButton;
  RefPtr<Button> quitButton;
};
