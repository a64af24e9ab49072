/*
 * Runs one screen: it builds the content on the first activation, listens to the window's input
 * between activate and deactivate, and manages the dialogs opened over it. A dialog is made or
 * fetched by getDialog, then showDialog puts it into the tree, the open list and the dispatcher,
 * and closeDialog starts its way out of all three. The name table is separate from the open list,
 * so a closed dialog stays available for reuse.
 */
#include "engine/gui/Scene.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/ToolTip.h"
#include "engine/platform/Display.h"
#include "platform/Window.h"

#include <algorithm>

const TypeRecord Scene::typeRecord{&Dialog::typeRecord};

namespace {

constexpr const char *DIALOGS_NODE = "dialogs";

// Null when there is no display; the callers then skip registering or unregistering.
WindowListenerList *windowListeners() {
  Display *display = Display::instance();
  return display != nullptr ? display->getWindowListenerList() : nullptr;
}

} // namespace

Scene::Scene(Abstract *description)
    : Dialog(description), root(new SceneRootNode()) {
  // The walkers made below start at this root, so they reach the components through the container
  // but not the scene itself.
  GameNode::appendChild(root.get(), container.get());
  renderTask = new RenderTask(root.get());
  inputDispatcher = new InputDispatcher();
  inputDispatcher->addListener(&chain);
  modifierUpdater = new ModifierUpdater(root.get());
  nodeRemover = new NodeRemover(root.get());
  if (description != nullptr) {
    name = description->name;
    const Node &node = asNode(description);
    if (node.contains("scenecomponents")) {
      // Only kept here; the components are created by buildFromDescription on the first
      // activation.
      sceneComponents = &node.findVector("scenecomponents");
    }
  }
}

Scene::~Scene() {
  // A scene dropped while its dispatcher still listens must not leave it
  // behind in the window's list.
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->remove(inputDispatcher.get());
  }
}

void Scene::buildFromDescription() {
  if (sceneComponents) {
    createComponents(*sceneComponents);
  }
  DialogDescriptions *descriptions = DialogDescriptions::instance();
  if (descriptions == nullptr) {
    return;
  }
  const Node &own =
      descriptions->document.findNode(DIALOGS_NODE).findNode(name);
  if (own.contains("scenebackground")) {
    setBackground(
        findLoaded<Surface>(own.findValue("scenebackground").toString(),
                            own.findValue("section").toString()));
  }
}

void Scene::activate() {
  // Leaving STATE_NOT_BUILT here keeps a later activation from creating the components a second
  // time.
  if (state == STATE_NOT_BUILT) {
    buildFromDescription();
    state = STATE_INACTIVE;
  }
  requestRepaint();
  chain.useList = true;
  if (ToolTip *toolTip = ToolTip::global()) {
    toolTip->root = root.get();
  }
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->add(inputDispatcher.get());
  }
  inputDispatcher->discardEvents();
}

void Scene::deactivate() {
  chain.useList = false;
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->remove(inputDispatcher.get());
  }
  // Dialogs closed just before are flagged but may still be linked; this pass handles them now
  // instead of waiting for another frame of this scene.
  nodeRemover->update(0);
}

void Scene::draw(Canvas *canvas) {
  if (Surface *picture = getBackground()) {
    canvas->copyImage(picture, 0, 0, 0, 0, picture->getWidth(),
                      picture->getHeight());
  }
}

void Scene::onCloseRequest() {
  Display *display = Display::instance();
  if (display != nullptr) {
    // The default handling of WM_CLOSE destroys the window.
    DefWindowProcA(display->getWindow(), WM_CLOSE, 0, 0);
  }
}

bool Scene::isOpen(const Dialog *dialog) const {
  return std::find(openDialogs.begin(), openDialogs.end(), dialog) !=
         openDialogs.end();
}

Dialog *Scene::getDialog(const std::string &dialogName, bool modal) {
  auto known = dialogs.find(dialogName);
  if (known != dialogs.end()) {
    Dialog *dialog = known->second.get();
    // A reused dialog comes back closed, so the caller has to pass it to showDialog. The modal
    // argument counts only when the dialog is made.
    if (isOpen(dialog)) {
      closeDialog(dialog);
    }
    return dialog;
  }
  DialogDescriptions *descriptions = DialogDescriptions::instance();
  if (descriptions == nullptr) {
    return nullptr;
  }
  RefPtr<RefCounted> made(descriptions->createDialog(dialogName));
  if (!isKindOf(made.get(), &Dialog::typeRecord)) {
    return nullptr;
  }
  auto *dialog = static_cast<Dialog *>(made.get());
  dialog->chain.blocking = modal;
  dialog->name = dialogName;
  dialogs[dialogName] = dialog;
  return dialog;
}

void Scene::showDialog(Dialog *dialog) {
  // Shown again, an open dialog becomes the newest instead of being listed
  // twice.
  if (isOpen(dialog)) {
    closeDialog(dialog);
  }
  // The dialog is in the tree, the open list and the dispatcher before activate runs. Inserting at
  // the front keeps the newest first: showing A and then B leaves B, A.
  appendChild(root.get(), dialog);
  openDialogs.insert(openDialogs.begin(), RefPtr<Dialog>(dialog));
  inputDispatcher->addListener(&dialog->chain);
  dialog->activate();
}

void Scene::closeDialog(Dialog *dialog) {
  // Once takeDialog has removed the dialog from the table, the open list may hold one of its last
  // references; this one keeps it alive until the function returns.
  RefPtr<Dialog> held(dialog);
  dialog->deactivate();
  dialog->setRemoveRequested(true);
  inputDispatcher->removeListener(&dialog->chain);
  auto open = std::find(openDialogs.begin(), openDialogs.end(), dialog);
  // Closing a dialog that is not open is allowed, and closeAllDialogs relies on it.
  if (open != openDialogs.end()) {
    openDialogs.erase(open);
  }
}

void Scene::closeAllDialogs() {
  // Goes by the table, so an open dialog that was removed with takeDialog is not closed here.
  // closeDialog itself leaves the table alone, which keeps the loop valid.
  for (const auto &[dialogName, dialog] : dialogs) {
    closeDialog(dialog.get());
  }
  dialogs.clear();
}

RefPtr<Dialog> Scene::takeDialog(const std::string &dialogName) {
  auto known = dialogs.find(dialogName);
  if (known == dialogs.end()) {
    return RefPtr<Dialog>();
  }
  // Copied before the erase, which destroys the table's own reference.
  RefPtr<Dialog> taken = known->second;
  dialogs.erase(known);
  return taken;
}
