/*
 * Gives a dialog its fade-in and fade-out, an optional ornament with a steaming cup's animation,
 * and a close that reports itself. activate remembers the scene, switches buffering on and starts
 * the fade; onFadeInDone restores the dialog's own buffering and turns input on. close runs the
 * other way, shutting input off before fading, and onFadeOutDone removes the dialog from the
 * remembered scene and posts MSG_DIALOG_CLOSED. closeAtOnce is the short way out, with neither
 * fade nor message.
 */
#include "game/screens/CulinaroDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Value.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TransitionScene.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/screens/HelpDialog.h"

const TypeRecord CulinaroDialog::typeRecord{&Dialog::typeRecord};

namespace {

const ClassRegistration registration(CulinaroDialog::CLASS_NAME,
                                     CulinaroDialog::create,
                                     &CulinaroDialog::typeRecord);

constexpr int32_t SCREEN_WIDTH = 800;
constexpr int32_t SCREEN_HEIGHT = 600;

constexpr const char *BORDER_SECTION = "default";
constexpr const char *CENTER_PIECE_IMAGE = "DIALOGBORDER_CENTERPIECE";
constexpr const char *COFFEE_CUP_IMAGE = "DIALOGBORDER_COFFEECUP";
constexpr const char *TOP_BORDER_IMAGE = "DIALOGBORDER_TOP_CENTER";
constexpr int32_t CUP_FRAMES = 4;
constexpr int32_t CUP_FRAME_MS = 200;
// The cup's bottom centre from the centre piece's.
constexpr int32_t CUP_X = -2;
constexpr int32_t CUP_Y = -4;

constexpr const char *LEVEL_LIST_PANEL = "LEVELLIST_PANEL";
constexpr const char *SCROLL_PANEL = "SCROLLPANEL";

constexpr const char *SOUND_SECTION = "preloading";
constexpr const char *SOUND_POPUP = "SOUND_DIALOG_POPUP";
constexpr const char *SOUND_CLOSE = "SOUND_DIALOG_CLOSE";

int32_t topBorderHeight() {
  Surface *border = findLoaded<Surface>(TOP_BORDER_IMAGE, BORDER_SECTION);
  // Without the border image the height is 0, and the ornament's bottom then sits on the dialog's
  // top edge.
  return border != nullptr ? border->getHeight() : 0;
}

// The game shows its dialogs on the current scene, or on the scene a
// transition is bringing in while that scene starts.
Scene *sceneShowing(const Dialog *dialog) {
  Scene *current = SceneManager::currentScene();
  if (current != nullptr && current->isOpen(dialog)) {
    return current;
  }
  // During a transition the current scene is the transition itself, so the dialog has to be looked
  // for in its target. The kind check is what allows the cast.
  if (isKindOf(current, &TransitionScene::typeRecord)) {
    Scene *target = static_cast<TransitionScene *>(current)->getTarget();
    if (target != nullptr && target->isOpen(dialog)) {
      return target;
    }
  }
  // With null remembered, closing falls back on whatever scene is current at that time.
  return nullptr;
}

Sprite *makeCenterPiece() {
  auto *piece =
      new Sprite(0, 0, findLoaded<Surface>(CENTER_PIECE_IMAGE, BORDER_SECTION));
  // Anchored at the bottom, so layoutBorder can set the lower edge directly, whatever the image's
  // height.
  piece->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  return piece;
}

Sprite *makeCoffeeCup() {
  auto *cup = new Sprite(CUP_X, CUP_Y,
                         findLoaded<Surface>(COFFEE_CUP_IMAGE, BORDER_SECTION));
  Surface *image = cup->getImage();
  int32_t imageWidth = image != nullptr ? image->getWidth() : cup->getWidth();
  int32_t imageHeight =
      image != nullptr ? image->getHeight() : cup->getHeight();
  // The image holds its frames one below the other. If it is 160 high, each frame is 40 high and
  // frame 2 starts at y 80, reached by stepping 40 down and 0 across.
  int32_t frameHeight = imageHeight / CUP_FRAMES;
  cup->frameCount = CUP_FRAMES;
  cup->setHeight(frameHeight);
  cup->setSectionRect(0, 0, imageWidth, frameHeight);
  cup->frameOffsetX = 0;
  cup->frameOffsetY = frameHeight;
  cup->setFrame(0);
  cup->setAnchorKind(Sprite::ANCHOR_BOTTOM);
  auto *frames = new ModifierFrame();
  frames->delay = CUP_FRAME_MS;
  // Four frames of 200 ms make a cycle of 800 ms, repeated for as long as the modifier stays.
  frames->loopCount = ModifierFrame::ENDLESS;
  GameNode::addModifier(cup, frames);
  return cup;
}

} // namespace

CulinaroDialog::CulinaroDialog(Abstract *item)
    : Dialog(item), description(&asNode(item)) {
  autoCenter = description->findValue("autocenter").toBool();
  coffeeCups = description->findValue("coffeecups").toBool();
  // Both sprites are made here or neither is, so elsewhere a null check on one of them answers for
  // both.
  if (coffeeCups) {
    centerPieceSprite = makeCenterPiece();
    appendChild(this, centerPieceSprite);
    coffeeCupSprite = makeCoffeeCup();
    // As a child of the centre piece the cup moves along with it, which is why layoutBorder places
    // the centre piece alone.
    appendChild(centerPieceSprite, coffeeCupSprite);
    // Any size set while the base class was being constructed could not reach the overrides below,
    // so the first layout is done by hand.
    layoutBorder(this);
  }
  // Taken before activate forces buffering on, because onFadeInDone needs the dialog's own setting
  // to return to.
  savedUseBuffer = isBuffered();
  // Deaf until it has faded in.
  setInputEnabled(false);
}

RefCounted *CulinaroDialog::create(Abstract *description) {
  return createDescribed<CulinaroDialog>(description);
}

void CulinaroDialog::setWidth(int32_t w) {
  // The base goes first, as layoutBorder reads the new width back through getWidth.
  Dialog::setWidth(w);
  if (centerPieceSprite != nullptr) {
    layoutBorder(this);
  }
}

void CulinaroDialog::setHeight(int32_t h) {
  Dialog::setHeight(h);
  if (centerPieceSprite != nullptr) {
    layoutBorder(this);
  }
}

void CulinaroDialog::setAlpha(int32_t value) {
  Dialog::setAlpha(value);
  // The ornament is given the same alpha explicitly, so it does not stay solid on a half-faded
  // dialog.
  if (coffeeCupSprite != nullptr) {
    coffeeCupSprite->setAlpha(value);
    centerPieceSprite->setAlpha(value);
  }
}

void CulinaroDialog::layoutBorder(CulinaroDialog *dialog) {
  // The centre piece's bottom sits on the top border's lower edge.
  dialog->centerPieceSprite->setX(dialog->getWidth() / 2);
  dialog->centerPieceSprite->setY(topBorderHeight());
}

void CulinaroDialog::forceBuffering() {
  // Drawn from its buffer, the components take the dialog's alpha.
  if (!isBuffered()) {
    setBuffered(true);
  }
}

void CulinaroDialog::activate() {
  // Looked up while the dialog is open and kept for closing, when another scene may have become
  // the current one.
  scene = sceneShowing(this);
  forceBuffering();
  if (autoCenter) {
    int32_t centredX = (SCREEN_WIDTH - getWidth()) / 2;
    int32_t centredY = (SCREEN_HEIGHT - getHeight()) / 2;
    if (centerPieceSprite != nullptr) {
      // Down by half of the ornament's part above the top edge.
      centredY += (centerPieceSprite->getHeight() - topBorderHeight()) / 2;
    }
    setX(centredX);
    setY(centredY);
  }
  // Widget input comes on at the end of the fade, not here.
  fade(0, 255, onFadeInDone);
}

void CulinaroDialog::deactivate() {
  Dialog::deactivate();
  playCloseSound();
}

void CulinaroDialog::fade(int32_t fromAlpha, int32_t toAlpha,
                          void (*whenFaded)(void *, GameNode *)) {
  auto *fading = new AlphaFadeModifier(fromAlpha, toAlpha, FADE_MS);
  // The callback is added behind this fade, and the blocking flag makes it wait until the fade is
  // over. Adding the two in the other order would report the end too early.
  fading->flags |= Modifier::BLOCKING;
  addModifier(this, fading);
  addModifier(this, new CallbackModifier(this, whenFaded));
  // The ornament runs fades of its own with the same values and length, so it keeps pace with the
  // dialog. Nothing waits on these, so they are not blocking.
  if (coffeeCupSprite != nullptr) {
    addModifier(coffeeCupSprite,
                new AlphaFadeModifier(fromAlpha, toAlpha, FADE_MS));
    addModifier(centerPieceSprite,
                new AlphaFadeModifier(fromAlpha, toAlpha, FADE_MS));
  }
}

void CulinaroDialog::onFadeInDone(void *context, GameNode *) {
  auto *dialog = static_cast<CulinaroDialog *>(context);
  dialog->requestRepaint();
  // The counterpart of close, which turns this off to silence the widgets.
  dialog->chain.useList = true;
  // Before the clips below: a buffered dialog draws from its own corner and an unbuffered one does
  // not, so a clip has to be taken in the mode it will be used in.
  dialog->setBuffered(dialog->savedUseBuffer);
  dialog->setInputEnabled(true);
  if (Panel *levels = dialog->findComponentOf<Panel>(LEVEL_LIST_PANEL)) {
    levels->applyClip();
  }
  if (Panel *scrolled = dialog->findComponentOf<Panel>(SCROLL_PANEL)) {
    scrolled->applyClip();
    scrolled->setVisible(true);
  }
  dialog->playPopupSound();
}

void CulinaroDialog::close(void *context, RefCounted *) {
  auto *dialog = static_cast<CulinaroDialog *>(context);
  // Deaf at once, widgets too: one click posts one message.
  dialog->setInputEnabled(false);
  dialog->chain.useList = false;
  dialog->forceBuffering();
  // The level list is taken away at once and does not take part in the fade.
  if (Panel *levels = dialog->findComponentOf<Panel>(LEVEL_LIST_PANEL)) {
    levels->setVisible(false);
  }
  // Buffered from here on, the help's page is drawn into the dialog's own
  // picture, whose origin is the dialog's corner: its clip is taken with
  // the dialog at the screen's origin.
  if (dialog->getTypeRecord() == &HelpDialog::typeRecord) {
    dialog->setX(0);
    dialog->setY(0);
    if (Panel *scrolled = dialog->findComponentOf<Panel>(SCROLL_PANEL)) {
      scrolled->applyClip();
    }
    // Back to the help's fixed place, not to the coordinates it had before, so a help dialog that
    // was moved would jump here.
    dialog->setX(HelpDialog::PLACE_X);
    dialog->setY(HelpDialog::PLACE_Y);
  }
  // The dialog stays open on its scene until the fade has ended; the removal is left to
  // onFadeOutDone.
  dialog->fade(255, 0, onFadeOutDone);
}

void CulinaroDialog::closeAtOnce(CulinaroDialog *dialog) {
  // Keeps the dialog alive while the scene lets go of it, since it is still used after takeDialog.
  RefPtr<CulinaroDialog> held(dialog);
  Scene *shownIn =
      dialog->scene != nullptr ? dialog->scene : SceneManager::currentScene();
  if (shownIn == nullptr) {
    return;
  }
  shownIn->takeDialog(dialog->name);
  // Taking the dialog by name may already have ended its being open, so it is closed only if the
  // scene still counts it as open.
  if (shownIn->isOpen(dialog)) {
    shownIn->closeDialog(dialog);
  }
}

void CulinaroDialog::onFadeOutDone(void *context, GameNode *) {
  // The scene may hold the last other reference, and the dialog is still needed for the message
  // and for afterClose.
  RefPtr<CulinaroDialog> dialog(static_cast<CulinaroDialog *>(context));
  Scene *shownIn =
      dialog->scene != nullptr ? dialog->scene : SceneManager::currentScene();
  if (shownIn != nullptr) {
    // If the scene has no entry under this name there is nothing to close, yet the message below
    // is still posted.
    if (RefPtr<Dialog> entry = shownIn->takeDialog(dialog->name)) {
      shownIn->closeDialog(entry.get());
    }
  }
  // Posted after the removal, so whoever handles it finds the dialog already gone from the scene.
  postMessage(MSG_DIALOG_CLOSED, dialog.get());
  dialog->afterClose();
}

void CulinaroDialog::playPopupSound() {
  playEffect(SOUND_POPUP, SOUND_SECTION);
}

void CulinaroDialog::playCloseSound() {
  // Played from deactivate, whereas the popup sound waits for the end of the fade-in.
  playEffect(SOUND_CLOSE, SOUND_SECTION);
}
