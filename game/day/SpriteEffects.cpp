/*
 * Animates sprites and dialogs by queueing modifiers on them, and scales images together with
 * their alpha. The effects return at once and play out during later updates; a blocking modifier
 * holds back those added after it, which turns a list of modifiers into a sequence. Dialog fades
 * switch the dialog's input off first and end in a callback that either gives it back or closes
 * the dialog. The image scaling works at once and on 32-bit surfaces with alpha only.
 */
#include "game/day/SpriteEffects.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Node.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/graphics/WaitModifier.h"
#include "engine/gui/Dialog.h"
#include "engine/gui/Scene.h"

namespace {

constexpr int32_t SQUASH_WIDEN = 25;
constexpr int32_t SQUASH_FLATTEN = 15;
constexpr int32_t STRETCH_NARROW = 20;
constexpr int32_t STRETCH_RAISE = 15;
constexpr int32_t SQUASH_MS = 150;
constexpr int32_t STRETCH_MS = 100;
constexpr int32_t SETTLE_MS = 100;

// The blink rests opaque and dips to transparent.
constexpr int32_t FLASH_REST_ALPHA = OPAQUE_ALPHA;
constexpr int32_t FLASH_DIP_ALPHA = 0;
constexpr uint32_t FLASH_FADE_OUT_MS = 200;
constexpr uint32_t FLASH_FADE_BACK_MS = 100;
constexpr uint32_t FLASH_HOLD_DIPPED_MS = 0;
constexpr uint32_t FLASH_HOLD_REST_MS = 200;
constexpr int32_t FLASH_DIPS = 5;

constexpr float QUESTION_CENTRE_X = 400.0f;
constexpr float QUESTION_CENTRE_Y = 180.0f;
constexpr float QUESTION_WIDTH_SHARE = 0.5f;
constexpr float QUESTION_HEIGHT_SHARE = 0.3f;
constexpr int32_t DIALOG_FADE_IN_MS = 300;
constexpr int32_t FADED_OUT_ALPHA = 0;

// Returns the added modifier, so that a caller can set further flags on the last one of a
// sequence.
Modifier *addBlocking(GameNode *node, Modifier *modifier) {
  modifier->flags |= Modifier::BLOCKING;
  return GameNode::addModifier(node, modifier);
}

// A fading dialog takes no input and is drawn as one picture, so that its
// components fade with it.
void quietForFade(Dialog *dialog) {
  // This also drops an earlier fade together with its waiting callback. A dialog closed while
  // still fading in is thus not given its input back halfway through the fade-out.
  GameNode::clearModifiers(dialog);
  dialog->setInputEnabled(false);
  dialog->chain.useList = false;
  dialog->setBuffered(true);
}

void stretchWhole(Canvas &canvas, Surface *image, int32_t width, int32_t height,
                  bool smooth) {
  canvas.setAlpha(OPAQUE_ALPHA);
  if (smooth) {
    canvas.drawStretchedSmooth(image, 0, 0, image->getWidth(),
                               image->getHeight(), 0, 0, width, height);
  } else {
    canvas.drawStretched(image, 0, 0, image->getWidth(), image->getHeight(), 0,
                         0, width, height);
  }
}

// The image's pixels stretched as they are, whatever its alpha says.
void stretchOpaque(Surface *image, Surface *target, bool smooth) {
  bool imageHasAlpha = image->hasAlpha;
  // The flag belongs to the caller's image, so it is switched off only for this one stretch and
  // restored below.
  image->hasAlpha = false;
  RefPtr<Canvas> canvas(target->createCanvas());
  stretchWhole(*canvas, image, target->getWidth(), target->getHeight(), smooth);
  image->hasAlpha = imageHasAlpha;
}

} // namespace

// Gives null without descriptions or when the id does not lead to a Node. Otherwise the registry
// creates the object, and the caller has to check its type.
RefCounted *createByClassName(const DialogDescriptions *descriptions,
                              const std::string &id) {
  if (descriptions == nullptr) {
    return nullptr;
  }
  Abstract *description = descriptions->document.find(id);
  if (!isKindOf(description, &Node::typeRecord)) {
    return nullptr;
  }
  return ClassRegistry::instance().createFromNode(description);
}

void flashSprite(Sprite *sprite, bool removeWhenDone) {
  sprite->setAlpha(FLASH_REST_ALPHA);
  auto *blink = new AlphaPulseModifier(
      FLASH_REST_ALPHA, FLASH_DIP_ALPHA, FLASH_FADE_OUT_MS, FLASH_FADE_BACK_MS,
      FLASH_HOLD_DIPPED_MS, FLASH_HOLD_REST_MS, FLASH_DIPS);
  // A sprite that stays makes its later modifiers wait for the blink; one that goes is removed by
  // the blink's end instead.
  blink->flags |= removeWhenDone ? Modifier::REMOVE_TARGET_WHEN_FINISHED
                                 : Modifier::BLOCKING;
  GameNode::addModifier(sprite, blink);
}

// Each resize starts at the size where the one before it ends, so the sprite never jumps. A sprite
// of 100 by 60 goes to 125 by 45, then to 80 by 75, and back to 100 by 60, in 350 ms altogether.
// With remove set, the last step shrinks it to nothing.
void jiggleSprite(Sprite *sprite, int32_t waitAfter, bool remove) {
  int32_t w = sprite->getWidth();
  int32_t h = sprite->getHeight();
  int32_t squashW = w + SQUASH_WIDEN;
  int32_t squashH = h - SQUASH_FLATTEN;
  int32_t stretchW = w - STRETCH_NARROW;
  int32_t stretchH = h + STRETCH_RAISE;
  addBlocking(sprite, new ResizeModifier(w, h, squashW, squashH, SQUASH_MS));
  addBlocking(sprite, new ResizeModifier(squashW, squashH, stretchW, stretchH,
                                         STRETCH_MS));
  Modifier *last =
      addBlocking(sprite, new ResizeModifier(stretchW, stretchH, remove ? 0 : w,
                                             remove ? 0 : h, SETTLE_MS));
  // The wait becomes the last modifier, so the removal below happens after it and not right after
  // the resize.
  if (waitAfter > 0) {
    last = addBlocking(sprite, new WaitModifier(waitAfter));
  }
  if (remove) {
    last->flags |= Modifier::REMOVE_TARGET_WHEN_FINISHED;
  }
}

// Both surfaces must be 32-bit with alpha, otherwise the destination is left untouched. The scale
// follows from the two surfaces' sizes, and the destination's former content is overwritten.
void stretchImageWithAlpha(Surface *source, Surface *destination, bool smooth) {
  if (source == nullptr || destination == nullptr || !isArgb32(source) ||
      !isArgb32(destination)) {
    return;
  }
  // The stretches blend by alpha rather than scale it, so the alpha is
  // scaled as the red byte of a grey picture and written back afterwards.
  // It is written, not drawn tinted: a tinted draw takes an opaque 255 to
  // 253.
  RefPtr<MemorySurface32> mask(
      makeMemorySurface32(source->getWidth(), source->getHeight()));
  RefPtr<ChannelMap> sourceAlpha(makeChannelMap(source, ALPHA_CHANNEL));
  RefPtr<Canvas> maskCanvas(mask->createCanvas());
  // The mask has the source's size, so every alpha value lands on the pixel it belongs to.
  maskCanvas->writeChannel(sourceAlpha.get(), RED_CHANNEL, 0, 0);

  RefPtr<MemorySurface32> scaledMask(
      makeMemorySurface32(destination->getWidth(), destination->getHeight()));
  // Mask and picture are stretched over the same sizes with the same smoothing, so that the scaled
  // alpha lines up with the scaled colours.
  stretchOpaque(mask.get(), scaledMask.get(), smooth);
  stretchOpaque(source, destination, smooth);

  destination->hasAlpha = true;
  RefPtr<ChannelMap> scaledAlpha(makeChannelMap(scaledMask.get(), RED_CHANNEL));
  RefPtr<Canvas> destinationCanvas(destination->createCanvas());
  // Has to come after the picture's stretch, which would otherwise overwrite the alpha written
  // here.
  destinationCanvas->writeChannel(scaledAlpha.get(), ALPHA_CHANNEL, 0, 0);
}

// Centred across, but vertically only 30 percent of the height lies above y 180. A dialog of 300
// by 200 is put at x 400 - 150 = 250 and y 180 - 60 = 120.
void centreQuestionDialog(Dialog *dialog) {
  dialog->setX(static_cast<int32_t>(
      QUESTION_CENTRE_X -
      QUESTION_WIDTH_SHARE * static_cast<float>(dialog->getWidth())));
  dialog->setY(static_cast<int32_t>(
      QUESTION_CENTRE_Y -
      QUESTION_HEIGHT_SHARE * static_cast<float>(dialog->getHeight())));
  dialog->chain.useList = true;
}

// Starts fully transparent, so the dialog is not seen opaque before the fade begins. The callback
// is queued behind the blocking fade and gives the input back only when the dialog is fully
// visible.
void fadeInDialog(Dialog *dialog) {
  quietForFade(dialog);
  dialog->setAlpha(FADED_OUT_ALPHA);
  addBlocking(dialog, new AlphaFadeModifier(FADED_OUT_ALPHA, OPAQUE_ALPHA,
                                            DIALOG_FADE_IN_MS));
  GameNode::addModifier(dialog,
                        new CallbackModifier(dialog, enableDialogCallback));
}

// The scene must still exist when the fade ends, as the callback receives it as a plain pointer.
// The dialog itself reaches the callback as the node that carries the modifier.
void fadeOutAndCloseDialog(Dialog *dialog, Scene *scene, int32_t duration) {
  quietForFade(dialog);
  dialog->setAlpha(OPAQUE_ALPHA);
  addBlocking(dialog,
              new AlphaFadeModifier(OPAQUE_ALPHA, FADED_OUT_ALPHA, duration));
  GameNode::addModifier(dialog,
                        new CallbackModifier(scene, closeDialogCallback));
}

// Undoes what quietForFade switched, except for the modifiers it cleared. A flag added there has
// to be reset here as well.
void enableDialogCallback(void *dialog, GameNode *) {
  auto *faded = static_cast<Dialog *>(dialog);
  faded->setBuffered(false);
  faded->setInputEnabled(true);
  faded->chain.useList = true;
}

// A dialog that is no longer in the scene's table is not closed a second time.
void closeDialogCallback(void *scene, GameNode *dialog) {
  auto *shownIn = static_cast<Scene *>(scene);
  if (shownIn == nullptr || dialog == nullptr) {
    return;
  }
  // Out of the table before it closes: whatever the closing sets off may
  // ask for the dialog again and must get a new one.
  if (RefPtr<Dialog> taken = shownIn->takeDialog(dialog->name)) {
    // The local reference keeps the dialog alive during the close, now that the scene's table no
    // longer holds it.
    shownIn->closeDialog(taken.get());
  }
}
