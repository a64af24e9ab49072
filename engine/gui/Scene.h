#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"
#include "engine/graphics/ModifierUpdater.h"
#include "engine/graphics/NodeRemover.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/SceneRootNode.h"
#include "engine/gui/Dialog.h"
#include "engine/platform/InputDispatcher.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Abstract;

// One whole screen: a dialog that fills the picture and owns its tree, its
// input dispatcher and the per-scene walks, and shows the dialogs opened
// over it as a stack. The newest dialog is drawn on top and offered input
// first. The scene itself is not in its tree: it draws its background, then
// the tree is drawn over it.
class Scene : public Dialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t STATE_NOT_BUILT = 0;
  static constexpr int32_t STATE_ACTIVE = 1;
  static constexpr int32_t STATE_INACTIVE = 2;

  explicit Scene(Abstract *description);
  ~Scene() override;

  void draw(Canvas *canvas) override;
  // The first activation builds the scene.
  void activate() override;
  void deactivate() override;
  virtual void buildFromDescription();
  // Lets the window close; game scenes ask first.
  virtual void onCloseRequest();

  // The dialog of that name, made from its description on the first
  // request and kept for reuse; an open one is closed first. Null when no
  // dialog can be made of that name.
  Dialog *getDialog(const std::string &dialogName, bool modal);
  void showDialog(Dialog *dialog);
  // The dialog leaves the tree at the end of the frame; the table keeps it.
  void closeDialog(Dialog *dialog);
  // Later requests make fresh dialogs.
  void closeAllDialogs();
  // Takes the dialog of that name out of the table, so that the next
  // request makes a fresh one; null when there is none.
  RefPtr<Dialog> takeDialog(const std::string &dialogName);
  bool isOpen(const Dialog *dialog) const;

  SceneRootNode *getRoot() const { return root.get(); }
  InputDispatcher *getInputDispatcher() const { return inputDispatcher.get(); }
  ModifierUpdater *getModifierUpdater() const { return modifierUpdater.get(); }
  RenderTask *getRenderTask() const { return renderTask.get(); }
  NodeRemover *getNodeRemover() const { return nodeRemover.get(); }
  const std::vector<RefPtr<Dialog>> &getOpenDialogs() const {
    return openDialogs;
  }

  // Set by the scene manager around activation.
  int32_t state = STATE_NOT_BUILT;

private:
  RefPtr<ModifierUpdater> modifierUpdater;
  RefPtr<RenderTask> renderTask;
  RefPtr<NodeRemover> nodeRemover;
  RefPtr<SceneRootNode> root;
  RefPtr<InputDispatcher> inputDispatcher;
  std::map<std::string, RefPtr<Dialog>> dialogs;
  // Newest first.
  std::vector<RefPtr<Dialog>> openDialogs;
  RefPtr<Vector> sceneComponents;
};
