#include "engine/graphics/SceneManager.h"

#include "engine/graphics/AlphaTransition.h"
#include "engine/platform/Display.h"

#include <utility>

const TypeRecord SceneManager::typeRecord{&Task::typeRecord};

namespace {

SceneManager *sceneManager = nullptr;

bool isActive(const Scene *scene) {
  return scene != nullptr && scene->state == Scene::STATE_ACTIVE;
}

// The tool tip's listener goes first in the chain, in place of the old one.
void replaceToolTipListener(ListenerChain &chain, ToolTip *oldToolTip,
                            ToolTip *newToolTip) {
  if (oldToolTip != nullptr) {
    chain.removeListener(oldToolTip);
  }
  if (newToolTip != nullptr) {
    chain.addListener(newToolTip, true);
  }
}

} // namespace

void SceneManager::create() {
  releaseInstance();
  sceneManager = new SceneManager;
  sceneManager->addRef();
  if (Display *display = Display::instance()) {
    display->setCloseRequestHandler(sceneManager);
  }
}

SceneManager *SceneManager::instance() { return sceneManager; }

Scene *SceneManager::currentScene() {
  return sceneManager != nullptr ? sceneManager->getCurrent() : nullptr;
}

void SceneManager::releaseInstance() {
  if (sceneManager == nullptr) {
    return;
  }
  if (Display *display = Display::instance()) {
    display->setCloseRequestHandler(nullptr);
  }
  SceneManager *manager = std::exchange(sceneManager, nullptr);
  if (ToolTip::global() == manager->toolTip.get()) {
    ToolTip::setGlobal(nullptr);
  }
  manager->release();
}

void SceneManager::addScene(const std::string &name, Scene *scene) {
  scene->name = name;
  scenes[name] = scene;
}

Scene *SceneManager::getScene(const std::string &name) const {
  auto found = scenes.find(name);
  return found != scenes.end() ? found->second.get() : nullptr;
}

void SceneManager::requestScene(Scene *scene, TransitionScene *newTransition) {
  requested = scene;
  if (newTransition != nullptr) {
    transition = newTransition;
  }
}

void SceneManager::switchScene(const std::string &name) {
  Scene *scene = getScene(name);
  if (scene == nullptr) {
    return;
  }
  RefPtr<AlphaTransition> fade(new AlphaTransition(nullptr));
  fade->duration = SWITCH_FADE_DURATION;
  requestScene(scene, fade.get());
}

void SceneManager::setToolTip(ToolTip *newToolTip) {
  if (newToolTip == toolTip.get()) {
    return;
  }
  Scene *shown = requested ? requested.get() : current.get();
  if (newToolTip != nullptr && shown != nullptr) {
    newToolTip->root = shown->getRoot();
  }
  for (const auto &[sceneName, scene] : scenes) {
    replaceToolTipListener(scene->chain, toolTip.get(), newToolTip);
    for (const RefPtr<Dialog> &dialog : scene->getOpenDialogs()) {
      replaceToolTipListener(dialog->chain, toolTip.get(), newToolTip);
    }
  }
  toolTip = newToolTip;
  ToolTip::setGlobal(newToolTip);
}

void SceneManager::update(uint32_t elapsedMilliseconds) {
  dropRemovedScenes();
  // Switching to the scene already shown would make it its own previous
  // scene, deactivated in the next frame, and a current scene that is not
  // active never switches again. There is nothing to switch: the request and
  // the transition made for it go.
  if (requested && requested == current) {
    requested.reset();
    if (transition.get() != current.get()) {
      transition.reset();
    }
  }
  if (!current) {
    if (!requested) {
      return;
    }
    activateRequested();
  } else if (isActive(current.get())) {
    if (requested) {
      activateRequested();
      return;
    }
    if (isActive(previous.get())) {
      previous->deactivate();
      previous->state = Scene::STATE_INACTIVE;
    }
  }
  runCurrent(elapsedMilliseconds);
}

void SceneManager::dropRemovedScenes() {
  std::erase_if(scenes, [](const auto &entry) {
    const Scene *scene = entry.second.get();
    return scene->isRemoveRequested() && !isActive(scene);
  });
}

void SceneManager::activateRequested() {
  bool handedOver = transition && transition.get() == current.get();
  RefPtr<Scene> next;
  if (!transition || handedOver) {
    next = requested;
    if (handedOver) {
      transition.reset();
    }
  } else {
    transition->setScenes(current.get(), requested.get());
    next = transition;
  }
  previous = std::move(current);
  current = std::move(next);
  requested.reset();
  if (handedOver) {
    // The transition activated its target when it began; what the player
    // did during the fade was queued there and is not for the new scene.
    current->getInputDispatcher()->discardEvents();
  } else {
    current->activate();
  }
  current->state = Scene::STATE_ACTIVE;
}

void SceneManager::runCurrent(uint32_t elapsedMilliseconds) {
  // Held through the frame: a handler may request another scene or drop
  // this one from the table.
  RefPtr<Scene> scene = current;
  scene->getInputDispatcher()->update(elapsedMilliseconds);
  scene->update(static_cast<int32_t>(elapsedMilliseconds));
  scene->getModifierUpdater()->update(elapsedMilliseconds);
  scene->getRenderTask()->update(elapsedMilliseconds);
  if (toolTip) {
    toolTip->update(elapsedMilliseconds);
  }
  scene->getNodeRemover()->update(elapsedMilliseconds);
}

bool SceneManager::onCloseRequest() {
  if (!current) {
    return false;
  }
  RefPtr<Scene> scene = current;
  scene->onCloseRequest();
  return true;
}
