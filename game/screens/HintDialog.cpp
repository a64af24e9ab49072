#include "game/screens/HintDialog.h"

#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/gui/Label.h"
#include "game/day/CulinaroPlayer.h"
#include "game/screens/LastContinuedHint.h"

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

void HintDialog::continueHint() {
  lastContinuedHint = hintId;
  close(this, nullptr);
}
