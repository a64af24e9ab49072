/*
 * Fades between two scenes with two screen-sized sprites under the transition's own root. The
 * constructor builds the sprites with empty pictures; activate() starts the target scene, queues
 * the fade and a callback on the target sprite, and fills both pictures. The callback leads to
 * finish(), which hands the full-screen handler back to normal listening.
 */
#include "engine/graphics/AlphaTransition.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/RenderTask.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/gui/FullScreenHandler.h"
#include "engine/platform/Display.h"

const TypeRecord AlphaTransition::typeRecord{&TransitionScene::typeRecord};

namespace {

const ClassRegistration registration("AlphaTransition",
                                     createDescribed<AlphaTransition>,
                                     &AlphaTransition::typeRecord);

constexpr int32_t TRANSPARENT = 0;
constexpr int32_t OPAQUE = 255;

// A picture of the whole screen, drawn with the sprite's alpha only.
Sprite *makeSnapshotSprite() {
  // Without a display the picture is 0 by 0, so construction still yields a sprite.
  Display *display = Display::instance();
  int32_t width = display != nullptr ? display->getWidth() : 0;
  int32_t height = display != nullptr ? display->getHeight() : 0;
  MemorySurface32 *picture = makeMemorySurface32(width, height);
  picture->hasAlpha = false;
  return new Sprite(0, 0, picture);
}

} // namespace

AlphaTransition::AlphaTransition(Abstract *description)
    : TransitionScene(description), sourceSprite(makeSnapshotSprite()),
      targetSprite(makeSnapshotSprite()) {
  if (description != nullptr) {
    const Node &node = asNode(description);
    if (node.contains("time")) {
      duration = node.findValue("time").toInt();
    }
  }
  // The source goes in first so that the target's picture lies over it.
  GameNode::appendChild(getRoot(), sourceSprite);
  GameNode::appendChild(getRoot(), targetSprite);
}

void AlphaTransition::activate() {
  TransitionScene::activate();
  startTarget();
  auto *fade = new AlphaFadeModifier(TRANSPARENT, OPAQUE, duration);
  fade->flags |= Modifier::BLOCKING;
  GameNode::addModifier(targetSprite, fade);
  GameNode::addModifier(targetSprite,
                        new CallbackModifier(this, finishTransitionCallback));
  // The source's picture is taken before the handler switches to the target, and the target's
  // after it, so each is drawn under its own handler state.
  takeSnapshot(source, sourceSprite);
  if (FullScreenHandler *handler = FullScreenHandler::instance()) {
    handler->showFlag = true;
    handler->updateButtons(target);
    handler->chain.useList = false;
  }
  takeSnapshot(target, targetSprite);
}

void AlphaTransition::finish() {
  TransitionScene::finish();
  if (FullScreenHandler *handler = FullScreenHandler::instance()) {
    handler->showFlag = true;
    handler->updateButtons(nullptr);
    handler->listenWhileShown();
  }
}

void AlphaTransition::takeSnapshot(Scene *scene, Sprite *sprite) {
  Display *display = Display::instance();
  Canvas *screen = display != nullptr ? display->getCanvas() : nullptr;
  Surface *picture = sprite->getImage();
  // On this return the sprite keeps the picture it had.
  if (scene == nullptr || screen == nullptr || picture == nullptr) {
    return;
  }
  // This comes before getDisplayCopy(), whose result is the surface drawn on below.
  screen->prepareImage(picture);
  RefPtr<Canvas> canvas(picture->getDisplayCopy()->createCanvas());
  scene->draw(canvas.get());
  RenderTask::renderWalk(canvas.get(), scene->getRoot(), scene->getRoot());
}

// Static because CallbackModifier takes a plain function pointer; context is the transition that
// activate() passed in.
void AlphaTransition::finishTransitionCallback(void *context, GameNode *) {
  static_cast<AlphaTransition *>(context)->finish();
}
