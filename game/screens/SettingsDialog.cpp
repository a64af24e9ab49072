/*
 * Lets the player set the volumes, the display mode and the hint flag. Moving a slider changes the
 * sound system at once, while the switches are read only on OK. OK applies the switches, copies
 * the view into the store, saves it and then runs the cancel handler. That handler sets both
 * volumes from the store and closes the dialog, so on its own it takes back whatever the sliders
 * changed.
 */
#include "game/screens/SettingsDialog.h"

#include "engine/core/ClassRegistration.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/platform/Display.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/PlayEffect.h"
#include "platform/Clock.h"

const TypeRecord SettingsDialog::typeRecord{&CulinaroDialog::typeRecord};

namespace {

const ClassRegistration registration(SettingsDialog::CLASS_NAME,
                                     SettingsDialog::create,
                                     &SettingsDialog::typeRecord);

constexpr const char *OK_BUTTON = "BUTTON_OK";
constexpr const char *CANCEL_BUTTON = "BUTTON_CANCEL";
constexpr const char *ABOUT_BUTTON = "BUTTON_ABOUT";
constexpr const char *FULLSCREEN_LABEL = "LABEL_FULLSCREEN";
constexpr const char *HINTS_LABEL = "LABEL_SHOWHINTS";

SettingsDialog &dialogOf(void *context) {
  return *static_cast<SettingsDialog *>(context);
}

// Without a store the dialog works on the defaults and stores nothing.
const Settings &storedSettings() {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const CulinaroSettings defaults;
  SettingsStore *store = SettingsStore::instance();
  if (store == nullptr) {
    return defaults;
  }
  return store->getSettings();
}

} // namespace

SettingsDialog::SettingsDialog(Abstract *item)
    : CulinaroDialog(item), settingsView(*this) {
  // The switches show the actual display mode and the player's hint flag,
  // the sliders the stored volumes.
  settingsView.copyFrom(storedSettings());
  // The handlers are bound after the stored values are copied in, so filling the sliders cannot
  // call them.
  bindComponent(SettingsView::EFFECT_SLIDER, this, onFxVolume, chain);
  bindComponent(OK_BUTTON, this, onOk, chain);
  bindComponent(ABOUT_BUTTON, this, onAbout, chain);
  bindComponent(CANCEL_BUTTON, this, onCancel, chain);
  bindComponent(SettingsView::MUSIC_SLIDER, this, onMusicVolume, chain);
  linkSwitch(settingsView.getFullscreenSwitch(), FULLSCREEN_LABEL);
  Display *display = Display::instance();
  // Where a window is not allowed, the fullscreen switch stays visible but cannot be changed.
  // Without a display it is left enabled.
  if (settingsView.getFullscreenSwitch() != nullptr && display != nullptr &&
      !display->isWindowAllowed()) {
    settingsView.getFullscreenSwitch()->setEnabled(false);
  }
  linkSwitch(settingsView.getHintsSwitch(), HINTS_LABEL);
}

RefCounted *SettingsDialog::create(Abstract *description) {
  return createDescribed<SettingsDialog>(description);
}

void SettingsDialog::linkSwitch(Switch *widget, const char *labelName) {
  if (widget == nullptr) {
    return;
  }
  // A click on the label counts as one on the switch. The switches have no
  // handler: they only matter when OK is pressed.
  widget->companion = findComponentOf<Sprite>(labelName);
  chain.addListener(widget, true);
}

// Only the live volume changes here, read from the slider through the view; the store keeps the
// old value, which is what cancelling relies on.
void SettingsDialog::onFxVolume(void *context, RefCounted *) {
  if (SoundSystem *sound = SoundSystem::instance()) {
    sound->setSoundVolume(dialogOf(context).settingsView.getSoundvolume());
  }
}

void SettingsDialog::onMusicVolume(void *context, RefCounted *) {
  if (SoundSystem *sound = SoundSystem::instance()) {
    sound->setMusicVolume(dialogOf(context).settingsView.getMusicvolume());
  }
}

void SettingsDialog::onOk(void *context, RefCounted *button) {
  SettingsView &view = dialogOf(context).settingsView;
  if (Display *display = Display::instance()) {
    display->setFullscreen(view.getFullscreen());
  }
  // The hint flag belongs to the player and not only to the settings, so the player is marked as
  // changed too. With no current player this step is skipped.
  if (CulinaroPlayer *player = CulinaroPlayer::current()) {
    player->showHints = view.getUsehints();
    PlayerManager::markCurrentChanged();
  }
  // This has to come before the call to onCancel, which reads the store again. If the stored
  // effect volume is 40 and the slider is at 70, the copy makes it 70 and onCancel sets 70; in the
  // other order the sound would drop back to 40.
  if (SettingsStore *store = SettingsStore::instance()) {
    store->getSettings().copyFrom(view);
    store->save();
  }
  onCancel(context, button);
}

void SettingsDialog::onCancel(void *context, RefCounted *button) {
  const Settings &stored = storedSettings();
  if (SoundSystem *sound = SoundSystem::instance()) {
    sound->setSoundVolume(stored.getSoundvolume());
    sound->setMusicVolume(stored.getMusicvolume());
  }
  close(context, button);
}

void SettingsDialog::onAbout(void *context, RefCounted *) {
  SettingsDialog &dialog = dialogOf(context);
  // The dialog's own scene is preferred, with the current scene as the fallback. The settings
  // dialog is not closed here.
  Scene *shownIn =
      dialog.scene != nullptr ? dialog.scene : SceneManager::currentScene();
  if (shownIn == nullptr) {
    return;
  }
  if (Dialog *info = shownIn->getDialog(INFO_DIALOG_NAME, true)) {
    shownIn->showDialog(info);
  }
}

void SettingsDialog::update(int32_t elapsedMilliseconds) {
  CulinaroDialog::update(elapsedMilliseconds);
  Slider *effects = settingsView.getEffectSlider();
  if (effects == nullptr || !effects->isDragging()) {
    return;
  }
  uint32_t now = timeGetTime();
  // No value yet means the first preview plays at once. The unsigned subtraction stays right when
  // the millisecond counter wraps: from 4294967290 to 10 gives 16. The time is kept after a drag
  // ends, so a new drag soon afterwards still waits out the interval.
  if (lastAlertTime && now - *lastAlertTime <= PREVIEW_INTERVAL_MS) {
    return;
  }
  lastAlertTime = now;
  playEffect(PREVIEW_SOUND);
}
