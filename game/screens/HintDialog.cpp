#include "game/screens/HintDialog.h"

#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/GameFlow.h"
#include "game/screens/LastContinuedHint.h"

#include <algorithm>
#include <string>

const TypeRecord HintDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

constexpr const char *DESCRIPTION_PREFIX = "hint_desc_";
constexpr const char *HEADER_KEY = "HEADER";
constexpr const char *TEXT_KEY = "HINT";
constexpr const char *NEXT_KEY = "TRIGGER_NEXT_IDX";
constexpr const char *SUSPEND_KEY = "SUSPEND_GAME";

constexpr const char *HEADER_LABEL = "LABEL_HEADER";
constexpr const char *TEXT_LABEL = "LABEL_TEXT";
constexpr const char *CONTINUE_BUTTON = "BUTTON_CLICK_CONTINUE";

// The layout round the texts.
constexpr int32_t SIDE_MARGINS = 60;
constexpr int32_t HEADER_Y = 27;
constexpr int32_t TEXT_Y = 74;
constexpr int32_t BUTTON_GAP = 25;
constexpr int32_t BOTTOM_MARGIN = 30;

void suspendLayers(GameFlow &flow, bool suspended) {
  flow.halted = suspended;
  flow.resumeKitchen = false;
  for (const RefPtr<GameNode> &layer : flow.layers) {
    layer->suspended = suspended;
  }
}

} // namespace

HintDialog::HintDialog(Abstract *item) : CulinaroDialog(item) {
  bindComponent(CONTINUE_BUTTON, this, onClickContinue, chain);
}

RefPtr<Node> HintDialog::hintDescription(int32_t id) {
  // Looked up without entering an empty node for a hint that has none.
  Properties *properties = Properties::instance();
  return properties != nullptr
             ? properties->findNode(DESCRIPTION_PREFIX + std::to_string(id))
             : RefPtr<Node>();
}

bool HintDialog::hintDescriptionExists(int32_t id) {
  return hintDescription(id) != nullptr;
}

void HintDialog::loadHint(Dialog *dialog, int32_t id) {
  auto *hint = asKindOf<HintDialog>(dialog);
  if (hint == nullptr) {
    return;
  }
  hint->hintId = id;
  RefPtr<Node> description = hintDescription(id);
  const Node &keys = description != nullptr ? *description : DUMMY_NODE;
  if (Label *header = hint->findComponentOf<Label>(HEADER_LABEL)) {
    header->setVisible(keys.contains(HEADER_KEY));
    header->setText(keys.findValue(HEADER_KEY).text);
  }
  if (Label *text = hint->findComponentOf<Label>(TEXT_LABEL)) {
    text->setText(keys.findValue(TEXT_KEY).text);
  }
  if (keys.contains(NEXT_KEY)) {
    hint->nextHintId = keys.findValue(NEXT_KEY).toInt();
  }
  if (keys.contains(SUSPEND_KEY)) {
    hint->suspendGame = keys.findValue(SUSPEND_KEY).toBool();
  }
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
    player->shownHints.push_back(hint->hintId);
    PlayerManager::markCurrentChanged();
  }
  hint->continueHint();
}

void HintDialog::activate() {
  shownMilliseconds = 0;
  setTexts(this);
  CulinaroDialog::activate();
  GameFlow *flow = GameFlow::instance();
  froze = suspendGame && flow != nullptr;
  if (froze) {
    haltedBefore = flow->halted;
    suspendLayers(*flow, true);
  }
}

void HintDialog::deactivate() {
  if (GameFlow *flow = GameFlow::instance(); flow != nullptr && froze) {
    suspendLayers(*flow, haltedBefore);
  }
  froze = false;
  CulinaroDialog::deactivate();
}

void HintDialog::update(int32_t elapsedMilliseconds) {
  CulinaroDialog::update(elapsedMilliseconds);
  shownMilliseconds += elapsedMilliseconds;
}

bool HintDialog::takesClickAt(int32_t y) const {
  return y < BOTTOM_STRIP_Y && shownMilliseconds > CLICK_DELAY_MS;
}

void HintDialog::continueHint() {
  lastContinuedHint = hintId;
  close(this, nullptr);
}
