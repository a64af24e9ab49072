/*
 * Runs the hand-over between two scenes by clearing chain.useList on both and setting it again on
 * the target alone. setScenes has to come before the other calls, which work on the stored
 * pointers.
 */
#include "engine/graphics/TransitionScene.h"

#include "engine/graphics/SceneManager.h"

const TypeRecord TransitionScene::typeRecord{&Scene::typeRecord};

TransitionScene::TransitionScene(Abstract *description) : Scene(description) {}

void TransitionScene::activate() {
  if (source != nullptr) {
    source->chain.useList = false;
  }
  Scene::activate();
}

void TransitionScene::setScenes(Scene *newSource, Scene *newTarget) {
  source = newSource;
  target = newTarget;
}

void TransitionScene::startTarget() {
  if (target == nullptr) {
    return;
  }
  // The flag is cleared after activate(), so the target ends up deaf whatever activation does to
  // it.
  target->activate();
  target->chain.useList = false;
}

void TransitionScene::finish() {
  if (SceneManager *manager = SceneManager::instance()) {
    manager->requestScene(target, nullptr);
  }
  if (reenableTarget && target != nullptr) {
    target->chain.useList = true;
  }
}
