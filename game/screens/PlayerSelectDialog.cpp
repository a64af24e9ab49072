/*
 * Shows the player profiles in fixed slots, each a button with a label on it, made in the
 * constructor from two template nodes. rebuildList fills the labels from the player manager and
 * moves the border to the current player; it runs again after a removal. A slot's number is also
 * the position in the manager's list, and the label's text is what names a player to switch to or
 * delete. The click handlers get the dialog as their context, while the answer to the removal
 * question has to find it.
 */
#include "game/screens/PlayerSelectDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/NameInputDialog.h"
#include "game/screens/SelectionScene.h"
#include "platform/WideText.h"

#include <string>

const TypeRecord PlayerSelectDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(PlayerSelectDialog::CLASS_NAME,
                                     PlayerSelectDialog::create,
                                     &PlayerSelectDialog::typeRecord);

constexpr const char *NAME_BUTTON_NODE = "namebutton";
constexpr const char *NAME_LABEL_NODE = "namelabel";
constexpr const char *SPACING_KEY = "spacing";
constexpr const char *OFFSET_KEY = "offset";
constexpr const char *ADD_BUTTON = "BUTTON_ADD";
constexpr const char *REMOVE_BUTTON = "BUTTON_REMOVE";
constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *BORDER = "BORDER";

constexpr const char *REMOVE_TITLE = "TEXT_REMOVE_PLAYER_TITLE";
constexpr const char *REMOVE_QUESTION = "TEXT_REMOVE_PLAYER_TEXT";
// Below the place the question takes by itself, clear of the name slots.
constexpr int32_t QUESTION_DROP = 100;

int32_t profileCount() {
  PlayerManager *players = PlayerManager::instance();
  return players != nullptr ? static_cast<int32_t>(players->players.size()) : 0;
}

std::string slotName(const Label *label) {
  return label != nullptr ? wideToNarrow(label->getText()) : std::string();
}

} // namespace

PlayerSelectDialog::PlayerSelectDialog(Abstract *item) : CulinaroDialog(item) {
  Node &buttonNode = description->findNode(NAME_BUTTON_NODE);
  Node &labelNode = description->findNode(NAME_LABEL_NODE);
  int32_t spacing = buttonNode.findValue(SPACING_KEY).toInt();
  borderOffset = buttonNode.findValue(OFFSET_KEY).toInt();
  ClassRegistry &registry = ClassRegistry::instance();
  for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
    // The RefPtr lets go at the end of the pass, so the raw pointer kept in nameButtons relies on
    // the button having been added to the dialog.
    RefPtr<RefCounted> madeButton(registry.createFromNode(&buttonNode));
    Button *button = asKindOf<Button>(madeButton.get());
    if (button == nullptr) {
      // The slot's button and label stay null, which is why the loops over the slots test for it.
      continue;
    }
    button->setX(getWidth() / 2);
    // Every slot comes from the same template, so only the offset differs: with a template y of
    // 100 and a spacing of 40 the slots lie at 100, 140, 180, 220 and 260.
    button->setY(button->getY() + slot * spacing);
    registerComponent(button, this, onNameClicked, chain);
    addComponent(button);
    nameButtons[slot] = button;
    RefPtr<RefCounted> madeLabel(registry.createFromNode(&labelNode));
    if (isKindOf(madeLabel.get(), &Label::typeRecord)) {
      nameLabels[slot] = static_cast<Label *>(madeLabel.get());
      appendChild(button, nameLabels[slot]);
    }
  }
  addButton = asKindOf<Button>(bindComponent(ADD_BUTTON, this, onAdd, chain));
  removeButton =
      asKindOf<Button>(bindComponent(REMOVE_BUTTON, this, onRemove, chain));
  bindComponent(OK_BUTTON, this, onOk, chain);
  border = findComponent(BORDER);
  if (border != nullptr) {
    // Drawn over the name buttons.
    appendChild(container.get(), border);
  }
  // Comes last because it enables the buttons and places the border found above.
  rebuildList();
}

RefCounted *PlayerSelectDialog::create(Abstract *description) {
  return createDescribed<PlayerSelectDialog>(description);
}

// The slot must lie within 0 and SLOT_COUNT - 1; it is used as an index unchecked.
void PlayerSelectDialog::markSlot(int32_t slot) {
  if (border != nullptr && nameButtons[slot] != nullptr) {
    border->setY(nameButtons[slot]->getY() + borderOffset);
  }
}

void PlayerSelectDialog::rebuildList() {
  PlayerManager *players = PlayerManager::instance();
  int32_t count = profileCount();
  for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
    Button *button = nameButtons[slot];
    if (button == nullptr) {
      continue;
    }
    button->setEnabled(true);
    button->setState(Button::STATE_NORMAL);
    if (nameLabels[slot] == nullptr) {
      continue;
    }
    if (slot >= count) {
      nameLabels[slot]->setText(u"");
      continue;
    }
    // Without a manager the count is 0 and the slot was skipped above, so players is not null
    // here.
    PlayerBase *player = players->players[slot].get();
    nameLabels[slot]->setText(narrowToWide(player->name));
    if (player == players->getCurrent()) {
      markSlot(slot);
      // When no listed player is the current one, selectedIndex and the border keep their former
      // values.
      selectedIndex = slot;
    }
  }
  if (addButton != nullptr) {
    addButton->setEnabled(count < SLOT_COUNT);
  }
  if (removeButton != nullptr) {
    // The last profile stays.
    removeButton->setEnabled(count > 1);
  }
}

void PlayerSelectDialog::onNameClicked(void *context, RefCounted *clicked) {
  auto *dialog = static_cast<PlayerSelectDialog *>(context);
  int32_t count = profileCount();
  for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
    Button *button = dialog->nameButtons[slot];
    if (button == nullptr) {
      continue;
    }
    if (button != clicked) {
      button->setEnabled(true);
      continue;
    }
    if (slot >= count) {
      // A click on an empty slot counts as a click on the add button.
      onAdd(dialog, clicked);
      button->setState(Button::STATE_NORMAL);
      continue;
    }
    PlayerManager *players = PlayerManager::instance();
    // The list and the outgoing player are written before the switch
    // resets that player; a player whose changes could not be written
    // stays current, and the mark with it.
    players->saveList();
    if (players->selectPlayer(slotName(dialog->nameLabels[slot]))) {
      dialog->selectedIndex = slot;
      dialog->markSlot(slot);
    }
    button->setState(Button::STATE_NORMAL);
  }
}

// Also reached from an empty slot, so the limit is tested here and not left to the disabled add
// button.
void PlayerSelectDialog::onAdd(void *, RefCounted *) {
  Scene *scene = SceneManager::currentScene();
  if (scene == nullptr || profileCount() >= SLOT_COUNT) {
    return;
  }
  if (Dialog *naming = scene->getDialog(NameInputDialog::DIALOG_NAME, true)) {
    scene->showDialog(naming);
  }
}

void PlayerSelectDialog::onRemove(void *, RefCounted *) {
  DialogGeneralQuestions *question = DialogGeneralQuestions::ask(
      Properties::textOf(REMOVE_TITLE), Properties::textOf(REMOVE_QUESTION),
      ANSWER_YES | ANSWER_NO, onRemoveAnswer);
  if (question != nullptr) {
    question->setY(question->getY() + QUESTION_DROP);
  }
}

// Gets nothing but the answer, so it looks for the dialog among the scene's open ones and does
// nothing if it has been closed meanwhile.
void PlayerSelectDialog::onRemoveAnswer(int32_t answer) {
  Scene *scene = SceneManager::currentScene();
  if (answer != ANSWER_YES || scene == nullptr) {
    return;
  }
  PlayerSelectDialog *dialog = nullptr;
  for (const RefPtr<Dialog> &open : scene->getOpenDialogs()) {
    if (open->name == DIALOG_NAME && isKindOf(open.get(), &typeRecord)) {
      dialog = static_cast<PlayerSelectDialog *>(open.get());
    }
  }
  PlayerManager *players = PlayerManager::instance();
  int32_t count = profileCount();
  // NO_SELECTION is negative and ends here too, before selectedIndex is used on the labels.
  if (dialog == nullptr || dialog->selectedIndex < 0 ||
      dialog->selectedIndex >= count) {
    return;
  }
  std::string removed = slotName(dialog->nameLabels[dialog->selectedIndex]);
  PlayerBase *current = players->getCurrent();
  // The current player is switched away from before the deletion, so that the manager is not left
  // with a deleted one as current.
  if (current != nullptr && current->name == removed) {
    // The next player, or the one before when the last one goes.
    int32_t next = dialog->selectedIndex + 1;
    if (next >= count) {
      // With three profiles and slot 2 removed, next is 3 and becomes 1. This needs at least two
      // profiles, which rebuildList sees to by disabling the remove button at one.
      next = count - 2;
    }
    players->selectPlayer(slotName(dialog->nameLabels[next]));
  }
  players->deletePlayer(removed);
  dialog->rebuildList();
}

void PlayerSelectDialog::onOk(void *context, RefCounted *button) {
  // The player may have changed while the dialog was open, so the menu behind it shows the name
  // anew.
  if (SelectionScene *menu = SelectionScene::current()) {
    menu->showPlayerName();
  }
  close(context, button);
}
