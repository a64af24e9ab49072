/*
 * Shows a numbered hint with its texts, its arrows and, if its description asks for it, a halt of
 * the game. First loadHint copies the description into the dialog, then activate sizes the dialog
 * round the texts, notes the opening time and halts the flow; deactivate undoes the halt and
 * removes the arrows. The arrows live in a layer of their own under the scene's root, not in the
 * dialog, so the dialog has to clear them away itself. Continuing leaves the hint's number in
 * lastContinuedHint, which outlives the dialog.
 */
#include "game/screens/HintDialog.h"

#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Surface.h"
#include "engine/graphics/TransitionScene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/EasedMoveModifier.h"
#include "game/day/GameFlow.h"
#include "game/day/PlayEffect.h"
#include "game/screens/LastContinuedHint.h"
#include "platform/Clock.h"

#include <algorithm>
#include <string>

const TypeRecord HintDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

constexpr const char *DESCRIPTION_PREFIX = "hint_desc_";
constexpr const char *HEADER_KEY = "HEADER";
constexpr const char *TEXT_KEY = "HINT";
constexpr const char *NEXT_KEY = "TRIGGER_NEXT_IDX";
constexpr const char *SUSPEND_KEY = "SUSPEND_GAME";
constexpr const char *ARROWS_KEY = "ARROW_POSITIONS";

constexpr const char *HEADER_LABEL = "LABEL_HEADER";
constexpr const char *TEXT_LABEL = "LABEL_TEXT";
constexpr const char *CONTINUE_BUTTON = "BUTTON_CLICK_CONTINUE";

constexpr const char *ARROW_IMAGE = "HINT_ARROW";
constexpr const char *ARROW_SECTION = "SECTION_DIALOGS";
// An arrow bobs this far up and right of its point and back, each way in
// this time.
constexpr int32_t ARROW_BOB = 10;
constexpr int32_t ARROW_BOB_MS = 400;
constexpr int32_t ENDLESS = -1;

constexpr const char *POPUP_SOUND = "SOUND_HINT_POPUP";
constexpr const char *POPUP_SOUND_SECTION = "SECTION_SOUND";

// The layout round the texts.
constexpr int32_t SIDE_MARGINS = 60;
constexpr int32_t HEADER_Y = 27;
constexpr int32_t TEXT_Y = 74;
constexpr int32_t BUTTON_GAP = 25;
constexpr int32_t BOTTOM_MARGIN = 30;

// The current scene, or the one a transition is bringing in, where the
// game opens its dialogs while its scene starts.
Scene *sceneComingIn() {
  Scene *current = SceneManager::currentScene();
  if (isKindOf(current, &TransitionScene::typeRecord)) {
    return static_cast<TransitionScene *>(current)->getTarget();
  }
  return current;
}

// The flag is set on each layer separately, so a layer added to the flow later is not covered.
void setLayersSuspended(GameFlow &flow, bool suspended) {
  for (const RefPtr<GameNode> &layer : flow.layers) {
    layer->suspended = suspended;
  }
}

} // namespace

HintDialog::HintDialog(Abstract *item)
    : CulinaroDialog(item), arrowLayer(new GameNode()) {
  bindComponent(CONTINUE_BUTTON, this, onClickContinue, chain);
  if (Scene *current = sceneComingIn()) {
    // With no scene the layer stays without a parent; arrows can still be added to it, and the
    // destructor checks for that case.
    GameNode::appendChild(current->getRoot(), arrowLayer.get());
  }
}

HintDialog::~HintDialog() {
  if (arrowLayer->getParent() != nullptr) {
    arrowLayer->setRemoveRequested(true);
  }
}

// Hint 7 is looked up as "hint_desc_7". An unknown number yields the shared dummy node, so callers
// can read keys without a null check.
const Node &HintDialog::hintDescription(int32_t id) {
  // Looked up without entering an empty node for a hint that has none.
  Properties *properties = Properties::instance();
  RefPtr<Node> found =
      properties != nullptr
          ? properties->findNode(DESCRIPTION_PREFIX + std::to_string(id))
          : RefPtr<Node>();
  // Properties keep their nodes for the program's life.
  return found != nullptr ? *found : DUMMY_NODE;
}

// Must run before activate, which measures the texts and reads suspendGame. A dialog of another
// class is left alone. Loading a second hint into the same dialog would add its arrows to those
// already placed.
void HintDialog::loadHint(Dialog *dialog, int32_t id) {
  auto *hint = asKindOf<HintDialog>(dialog);
  if (hint == nullptr) {
    return;
  }
  hint->hintId = id;
  const Node &keys = hintDescription(id);
  if (Label *header = hint->findComponentOf<Label>(HEADER_LABEL)) {
    header->setVisible(keys.contains(HEADER_KEY));
    header->setText(keys.findValue(HEADER_KEY).text);
  }
  if (Label *text = hint->findComponentOf<Label>(TEXT_LABEL)) {
    text->setText(keys.findValue(TEXT_KEY).text);
  }
  // An absent key leaves the member as it was, unlike the header, which is hidden when its key is
  // absent.
  if (keys.contains(NEXT_KEY)) {
    hint->nextHintId = keys.findValue(NEXT_KEY).toInt();
  }
  if (keys.contains(SUSPEND_KEY)) {
    hint->suspendGame = keys.findValue(SUSPEND_KEY).toBool();
  }
  for (const RefPtr<Abstract> &entry : keys.findVector(ARROWS_KEY).children) {
    const Node &point = asNode(entry.get());
    placeArrow(hint, point.findValue("x").toInt(),
               point.findValue("y").toInt());
  }
}

void HintDialog::placeArrow(HintDialog *dialog, int32_t x, int32_t y) {
  auto *arrow =
      new Sprite(x, y, findLoaded<Surface>(ARROW_IMAGE, ARROW_SECTION));
  // The picture's lower left corner lies on the point. With a bob of 10, an arrow for (200, 150)
  // swings between there and (210, 140), as y grows downwards.
  arrow->setAnchorKind(Sprite::ANCHOR_BOTTOM_LEFT);
  GameNode::appendChild(dialog->arrowLayer.get(), arrow);
  GameNode::addModifier(
      arrow, new EasedMoveModifier(x + ARROW_BOB, y - ARROW_BOB, x, y,
                                   ARROW_BOB_MS, 0, true, ENDLESS));
}

void HintDialog::setTexts(HintDialog *dialog) {
  Label *header = dialog->findComponentOf<Label>(HEADER_LABEL);
  Label *text = dialog->findComponentOf<Label>(TEXT_LABEL);
  if (header == nullptr || text == nullptr) {
    return;
  }
  Button *button = dialog->findComponentOf<Button>(CONTINUE_BUTTON);
  // A short hint is still as wide as its button.
  int32_t buttonWidth =
      button != nullptr && button->isVisible() ? button->getWidth() : 0;
  // A header 120 wide, a text of 240 and a button of 100 give a width of 300, and everything is
  // placed at x 150. The labels must therefore hold their final texts already.
  dialog->setWidth(
      std::max({header->getWidth(), text->getWidth(), buttonWidth}) +
      SIDE_MARGINS);
  int32_t width = dialog->getWidth();
  header->setX(width / 2);
  header->setY(HEADER_Y);
  text->setX(width / 2);
  text->setY(TEXT_Y);
  int32_t bottom = text->getY() + text->getHeight() + BUTTON_GAP;
  if (button == nullptr) {
    dialog->setHeight(bottom + BOTTOM_MARGIN);
  } else if (button->isVisible()) {
    button->setX(width / 2);
    button->setY(bottom);
    // With a text 50 high, bottom is 74 + 50 + 25 = 149. A button 30 high then makes the dialog
    // 209 high; with no button at all it is 179, and with a hidden one 149.
    dialog->setHeight(bottom + button->getHeight() + BOTTOM_MARGIN);
  } else {
    // Without its button the hint shrinks by the button's height below the
    // text's end.
    dialog->setHeight(bottom - button->getHeight() + BOTTOM_MARGIN);
  }
}

void HintDialog::onClickContinue(void *context, RefCounted *) {
  auto *hint = static_cast<HintDialog *>(context);
  PlayerManager *players = PlayerManager::instance();
  if (auto *player = players != nullptr
                         ? asKindOf<CulinaroPlayer>(players->getCurrent())
                         : nullptr) {
    // Only this path enters the hint in the player's list; a direct call of continueHint closes it
    // without doing so. The player is then marked as changed, since the list was altered behind
    // the manager's back.
    player->shownHints.push_back(hint->hintId);
    PlayerManager::markCurrentChanged();
  }
  hint->continueHint();
}

void HintDialog::activate() {
  openTime = timeGetTime();
  // The size is settled before the base class activates the dialog, so activation already works
  // with the final measures.
  setTexts(this);
  CulinaroDialog::activate();
  GameFlow *flow = GameFlow::instance();
  // Halting needs both the hint's wish and a running flow; otherwise the game carries on behind
  // the dialog.
  if (suspendGame && flow != nullptr) {
    flow->halted = true;
    flow->resumeKitchen = false;
    setLayersSuspended(*flow, true);
  }
}

void HintDialog::deactivate() {
  if (GameFlow *flow = GameFlow::instance()) {
    // Cleared whether or not this hint set it, so closing one hint also ends a halt that another
    // one began.
    flow->halted = false;
    flow->resumeKitchen = false;
    // Under the pause the layers stay still: its end frees them from the
    // flags.
    if (!flow->paused) {
      setLayersSuspended(*flow, false);
    }
  }
  // The scene's remover takes them at the end of this frame, its walks
  // being under way.
  for (GameNode *arrow = arrowLayer->getFirstChild(); arrow != nullptr;
       arrow = arrow->getNextSibling()) {
    arrow->setRemoveRequested(true);
  }
  CulinaroDialog::deactivate();
}

bool HintDialog::hasBeenRead() const {
  // The delay must be exceeded, not just reached, and it counts from activate, so a click made as
  // the hint pops up does not dismiss it unread.
  return timeGetTime() - openTime > CLICK_DELAY_MS;
}

bool HintDialog::takesClickAt(int32_t y) const {
  // Clicks at or below the strip's upper edge are refused however long the hint has been open.
  return y < BOTTOM_STRIP_Y && hasBeenRead();
}

void HintDialog::playPopupSound() {
  playEffect(POPUP_SOUND, POPUP_SOUND_SECTION);
}

void HintDialog::continueHint() {
  // Recorded before closing, so that code run by the close already finds this hint's number. No
  // button is passed on, as the hint may be continued without one.
  lastContinuedHint = hintId;
  close(this, nullptr);
}
