/*
 * Takes a name from a text field, finds or adds the profile for it and makes that profile current.
 * The constructor wires the field, its filter and the buttons according to whether a profile
 * exists; onInputChanged then keeps the OK button enabled just while there is text. OK and Enter
 * both end in onOk, which resolves the name through profileFor, selects and saves, then discards
 * the player list dialog, refreshes the menu and closes. An empty name leaves the dialog open with
 * the field focused.
 */
#include "game/screens/NameInputDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Random.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/InputLabel.h"
#include "engine/gui/Scene.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/PlayEffect.h"
#include "game/screens/PlayerSelectDialog.h"
#include "game/screens/SelectionScene.h"
#include "platform/WideText.h"

#include <algorithm>
#include <cctype>
#include <string>

const TypeRecord NameInputDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(NameInputDialog::CLASS_NAME,
                                     NameInputDialog::create,
                                     &NameInputDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *CANCEL_BUTTON = "BUTTON_CANCEL";
constexpr const char *NAME_INPUT = "INPUT_NAME";

// One of four register sounds, "SOUND_REGISTER_PAY_1" to "_4", per change.
constexpr const char *CHANGE_SOUND_PREFIX = "SOUND_REGISTER_PAY_";
constexpr int32_t CHANGE_SOUND_BITS = 3;

constexpr const char16_t *LONE_BLANK = u" ";

bool equalIgnoringCase(const std::string &a, const std::string &b) {
  // Names of different length compare unequal. The bytes are taken as unsigned because tolower is
  // undefined for most negative values, which letters beyond ASCII would give where char is
  // signed.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) {
                      return std::tolower(x) == std::tolower(y);
                    });
}

// The profile of that name, else the one whose file the name would use:
// player files are found without regard to letter case, so a new "bob"
// would write over the file of "Bob". Empty when the name is free.
std::string profileFor(PlayerManager &players, const std::string &name) {
  if (players.nameExists(name)) {
    return name;
  }
  std::string file = PlayerManager::fileNameOf(name);
  for (const RefPtr<PlayerBase> &player : players.players) {
    if (equalIgnoringCase(PlayerManager::fileNameOf(player->name), file)) {
      return player->name;
    }
  }
  return "";
}

// A missing player manager counts as having no profiles, which takes the cancel button away.
bool profilesExist() {
  PlayerManager *players = PlayerManager::instance();
  return players != nullptr && !players->players.empty();
}

} // namespace

NameInputDialog::NameInputDialog(Abstract *item) : CulinaroDialog(item) {
  okButton = asKindOf<Button>(bindComponent(OK_BUTTON, this, onOk, chain));
  GameNode *cancel = findComponent(CANCEL_BUTTON);
  GameNode *input = bindComponent(NAME_INPUT, this, onInputChanged, chain);
  if (isKindOf(input, &InputLabel::typeRecord)) {
    nameInput = static_cast<InputLabel *>(input);
    nameInput->enterHandler.bind(this, onOk);
    // The dialog owns the filter; the chain is given a bare pointer to it.
    filter = std::make_unique<NameInputFilter>(nameInput);
    chain.addListener(filter.get(), true);
  }
  if (profilesExist()) {
    bindComponent(CANCEL_BUTTON, this, close, chain);
  } else {
    // The first player must give a name.
    if (cancel != nullptr) {
      removeComponent(cancel);
    }
    if (okButton != nullptr) {
      // OK takes the middle now that it stands alone: in a dialog 300 wide its x becomes 150.
      okButton->setX(getWidth() / 2);
      okButton->setAnchorKind(Sprite::ANCHOR_TOP);
    }
  }
  // onInputChanged sets this state on later changes, so the starting state is set here; without a
  // field OK stays disabled.
  if (okButton != nullptr &&
      (nameInput == nullptr || nameInput->getText().empty())) {
    okButton->setEnabled(false);
  }
}

RefCounted *NameInputDialog::create(Abstract *description) {
  return createDescribed<NameInputDialog>(description);
}

void NameInputDialog::focusName() {
  if (nameInput != nullptr) {
    nameInput->setFocus(true);
  }
}

void NameInputDialog::activate() {
  CulinaroDialog::activate();
  focusName();
}

bool NameInputDialog::onLeftButtonDown(int32_t x, int32_t y, uint32_t keyFlags,
                                       bool doubleClick) {
  focusName();
  return CulinaroDialog::onLeftButtonDown(x, y, keyFlags, doubleClick);
}

bool NameInputDialog::onLeftButtonUp(int32_t x, int32_t y, uint32_t keyFlags) {
  focusName();
  return CulinaroDialog::onLeftButtonUp(x, y, keyFlags);
}

void NameInputDialog::onInputChanged(void *context, RefCounted *) {
  auto *dialog = static_cast<NameInputDialog *>(context);
  InputLabel *input = dialog->nameInput;
  // The setText below can report back into this handler; the flag ends that inner call at once.
  if (dialog->settingText || input == nullptr) {
    return;
  }
  input->dirty = true;
  // A blank typed into the empty field does not stay.
  if (input->getText() == LONE_BLANK) {
    dialog->settingText = true;
    input->setText(u"", true);
    dialog->settingText = false;
  }
  // Tested after the blank is gone, so a lone blank leaves OK disabled.
  if (dialog->okButton != nullptr) {
    dialog->okButton->setEnabled(!input->getText().empty());
  }
  // The mask keeps the low two bits, 0 to 3: a draw of 13 gives 1 and so the sound ending in 2.
  uint32_t draw = static_cast<uint32_t>(Random::instance()->next(32));
  playEffect(CHANGE_SOUND_PREFIX +
             std::to_string((draw & CHANGE_SOUND_BITS) + 1));
}

void NameInputDialog::onOk(void *context, RefCounted *) {
  auto *dialog = static_cast<NameInputDialog *>(context);
  PlayerManager *players = PlayerManager::instance();
  if (dialog->nameInput != nullptr && !dialog->nameInput->getText().empty() &&
      players != nullptr) {
    std::string name = wideToNarrow(dialog->nameInput->getText());
    // Written before the switch resets the outgoing player; the switch
    // itself writes that player only when it changed since.
    if (!players->players.empty()) {
      players->saveList();
    }
    // With a profile "Bob", entering "bob" selects "Bob" and adds nothing.
    std::string chosen = profileFor(*players, name);
    if (chosen.empty()) {
      players->addPlayer(new CulinaroPlayer(name));
      chosen = name;
    }
    players->selectPlayer(chosen);
    // Saved again, now that a profile may have been added and the selection may have changed.
    players->saveList();
    if (Scene *scene = SceneManager::currentScene()) {
      // Built again, with the new list, when it is next opened.
      if (RefPtr<Dialog> list =
              scene->takeDialog(PlayerSelectDialog::DIALOG_NAME)) {
        // The RefPtr keeps the list dialog alive until closeDialog returns.
        scene->closeDialog(list.get());
      }
    }
    if (SelectionScene *menu = SelectionScene::current()) {
      menu->showPlayerName();
    }
    close(dialog, nullptr);
  }
  dialog->focusName();
}
