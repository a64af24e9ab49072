/*
 * Gives full screen its own window buttons and reacts to the display's mode and focus messages.
 * Window messages reach the handler directly, while input goes through its own dispatcher and
 * chain to the buttons, apart from the chains of dialogs. A mode change stores the setting,
 * updates visibility, hangs the handler under a scene's root and then switches the chain to match.
 * One global instance holds a counted reference, which createDefault replaces and releaseInstance
 * gives up.
 */
#include "engine/gui/FullScreenHandler.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Node.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/DescribedPart.h"
#include "engine/gui/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SoundSystem.h"

#include <utility>

const TypeRecord FullScreenHandler::typeRecord{&GameNode::typeRecord};

namespace {

const ClassRegistration registration("FullScreenHandler",
                                     createDescribed<FullScreenHandler>,
                                     &FullScreenHandler::typeRecord);

constexpr const char *DEFAULT_DESCRIPTION = "DEFAULT_FSH";

FullScreenHandler *globalHandler = nullptr;

WindowListenerList *windowListeners() {
  Display *display = Display::instance();
  return display != nullptr ? display->getWindowListenerList() : nullptr;
}

bool isFullscreen() {
  Display *display = Display::instance();
  return display != nullptr && display->isFullscreen();
}

} // namespace

FullScreenHandler::FullScreenHandler(Abstract *description)
    : GameNode(description), dispatcher(new InputDispatcher()) {
  WindowListenerList *listeners = windowListeners();
  if (listeners != nullptr) {
    listeners->add(this);
  }
  // Hidden until a transition shows it, and deaf while hidden.
  setVisible(false);
  chain.useList = false;
  // The dispatcher is also a frame timer task and a window listener, so it needs both
  // registrations besides the chain.
  dispatcher->addListener(&chain);
  if (FrameTimer *frameTimer = FrameTimer::instance()) {
    frameTimer->addTask(dispatcher.get());
  }
  if (listeners != nullptr) {
    listeners->add(dispatcher.get());
  }

  Node &node = asNode(description);
  // Buttons are placed leftwards from the handler's origin. With widths of 20, 30 and 25, quit
  // sits at -20, restore at -50 and minimize at -75. A missing button adds no width, so the row
  // closes up without a gap.
  int32_t rowWidth = 0;
  quitButton = addButton(node, "button_quit", onQuitClicked);
  if (quitButton) {
    rowWidth = quitButton->getWidth();
    quitButton->setX(-rowWidth);
  }
  Display *display = Display::instance();
  if (display != nullptr && display->isWindowAllowed()) {
    restoreButton = addButton(node, "button_restore", onRestoreClicked);
    if (restoreButton) {
      rowWidth += restoreButton->getWidth();
      restoreButton->setX(-rowWidth);
    }
  }
  minimizeButton = addButton(node, "button_minimize", onMinimizeClicked);
  if (minimizeButton) {
    minimizeButton->setX(-(minimizeButton->getWidth() + rowWidth));
  }
}

FullScreenHandler::~FullScreenHandler() {
  // Both entries made by the constructor are taken out again, as the list would otherwise still
  // point at this handler. The display is asked for anew because it may be gone by now.
  if (WindowListenerList *listeners = windowListeners()) {
    listeners->remove(this);
    listeners->remove(dispatcher.get());
  }
  dispatcher->removeListener(&chain);
}

RefPtr<Button> FullScreenHandler::addButton(Node &node, const char *key,
                                            Callback::Function clicked) {
  RefPtr<Button> button = createDescribedPart<Button>(node, key);
  if (!button) {
    return button;
  }
  chain.addListener(button.get(), false);
  GameNode::appendChild(this, button.get());
  button->bind(this, clicked);
  return button;
}

void FullScreenHandler::createDefault() {
  // The old handler goes first, so if no description is found or it makes another class, there is
  // no handler at all afterwards.
  releaseInstance();
  DialogDescriptions *descriptions = DialogDescriptions::instance();
  if (descriptions == nullptr) {
    return;
  }
  RefPtr<RefCounted> made(descriptions->createDialog(DEFAULT_DESCRIPTION));
  if (isKindOf(made.get(), &typeRecord)) {
    globalHandler = static_cast<FullScreenHandler *>(made.get());
    // The local reference ends with this function; the global pointer needs its own, which
    // releaseInstance gives back.
    globalHandler->addRef();
  }
}

FullScreenHandler *FullScreenHandler::instance() { return globalHandler; }

void FullScreenHandler::releaseInstance() {
  if (globalHandler != nullptr) {
    // The global pointer is cleared before the release, so code run by the destructor no longer
    // finds the dying handler through instance().
    std::exchange(globalHandler, nullptr)->release();
  }
}

void FullScreenHandler::updateButtons(Scene *scene) {
  setVisible(showFlag && isFullscreen());
  if (scene == nullptr) {
    if (SceneManager *manager = SceneManager::instance()) {
      // A requested scene is preferred because it is about to replace the current one, and the
      // buttons should hang under the scene that will be shown. Without either, only the
      // visibility is updated.
      scene = manager->getRequested() != nullptr ? manager->getRequested()
                                                 : manager->getCurrent();
    }
  }
  if (scene != nullptr) {
    GameNode::appendChild(scene->getRoot(), this);
  }
}

void FullScreenHandler::listenWhileShown() { chain.useList = isVisible(); }

void FullScreenHandler::onWindowMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
  case DISPLAY_MODE_CHANGED:
    if (SettingsStore *store = SettingsStore::instance()) {
      store->getSettings().setFullscreen(wParam > 0);
      store->save();
    }
    // updateButtons must come first: listenWhileShown copies the visibility that it has just set.
    // The other way round, the buttons would follow the previous mode.
    updateButtons(nullptr);
    listenWhileShown();
    break;
  case DISPLAY_SUSPENDED:
    if (SoundSystem *sound = SoundSystem::instance()) {
      sound->mute();
    }
    break;
  case DISPLAY_RESUMED:
    if (SoundSystem *sound = SoundSystem::instance()) {
      sound->unmute();
    }
    break;
  default:
    break;
  }
}

void FullScreenHandler::onMinimizeClicked(void *, RefCounted *) {
  if (Display *display = Display::instance()) {
    display->minimize();
  }
}

void FullScreenHandler::onRestoreClicked(void *, RefCounted *) {
  if (Display *display = Display::instance()) {
    display->toggleFullscreen();
  }
}

void FullScreenHandler::onQuitClicked(void *, RefCounted *) {
  SceneManager *manager = SceneManager::instance();
  if (manager == nullptr || manager->getCurrent() == nullptr) {
    return;
  }
  // The reference keeps the scene alive through its own close request, which may make the manager
  // let go of it.
  RefPtr<Scene> scene = manager->getCurrent();
  scene->onCloseRequest();
}
