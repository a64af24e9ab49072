/*
 * Each getter answers from its widget when the panel had one, and otherwise from the value kept in
 * the base class. The setters run the other way: they store in the base first and then bring the
 * widget into line, so both agree afterwards. The volume setters limit what they are given to 0 to
 * MAX_VOLUME, while the two switch setters ask the display and the current player.
 */
#include "game/screens/SettingsView.h"

#include "engine/gui/Panel.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Switch.h"
#include "engine/platform/Display.h"
#include "game/day/CulinaroPlayer.h"

#include <algorithm>

const TypeRecord SettingsView::typeRecord{&CulinaroSettings::typeRecord};

namespace {

int32_t withinVolumes(int32_t volume) {
  return std::clamp(volume, 0, Settings::MAX_VOLUME);
}

// The slider's value cut toward zero, whatever range its description gave.
int32_t volumeOf(const Slider &slider) {
  // Clamped before the cast, because converting a float beyond the range of int32_t is undefined.
  // A slider at -3.5 gives 0, and one at 0.9 gives 0 as well.
  float value =
      std::clamp(slider.value, 0.0f, static_cast<float>(Settings::MAX_VOLUME));
  return static_cast<int32_t>(value);
}

void showVolume(Slider *slider, int32_t volume) {
  if (slider != nullptr) {
    slider->value = static_cast<float>(volume);
    // The value is a plain field, so the thumb has to be placed again after it is written.
    slider->placeThumb();
  }
}

} // namespace

SettingsView::SettingsView(Panel &widgets)
    : fullscreenSwitch(widgets.findComponentOf<Switch>(FULLSCREEN_SWITCH)),
      hintsSwitch(widgets.findComponentOf<Switch>(HINTS_SWITCH)),
      effectSlider(widgets.findComponentOf<Slider>(EFFECT_SLIDER)),
      musicSlider(widgets.findComponentOf<Slider>(MUSIC_SLIDER)) {}

bool SettingsView::getFullscreen() const {
  return fullscreenSwitch != nullptr ? fullscreenSwitch->isChecked()
                                     : Settings::getFullscreen();
}

bool SettingsView::getUsehints() const {
  return hintsSwitch != nullptr ? hintsSwitch->isChecked()
                                : Settings::getUsehints();
}

int32_t SettingsView::getSoundvolume() const {
  return effectSlider != nullptr ? volumeOf(*effectSlider)
                                 : Settings::getSoundvolume();
}

int32_t SettingsView::getMusicvolume() const {
  return musicSlider != nullptr ? volumeOf(*musicSlider)
                                : Settings::getMusicvolume();
}

void SettingsView::setFullscreen(bool) {
  Display *display = Display::instance();
  // Without a display the mode counts as windowed.
  bool actual = display != nullptr && display->isFullscreen();
  Settings::setFullscreen(actual);
  if (fullscreenSwitch != nullptr) {
    fullscreenSwitch->setChecked(actual);
  }
}

void SettingsView::setUsehints(bool) {
  // Without a player there are no hints to show.
  CulinaroPlayer *player = CulinaroPlayer::current();
  bool shown = player != nullptr && player->showHints;
  Settings::setUsehints(shown);
  if (hintsSwitch != nullptr) {
    hintsSwitch->setChecked(shown);
  }
}

void SettingsView::setSoundvolume(int32_t value) {
  Settings::setSoundvolume(withinVolumes(value));
  // The base getter is named explicitly: the virtual one would read the slider, which still holds
  // the old value at this point.
  showVolume(effectSlider, Settings::getSoundvolume());
}

void SettingsView::setMusicvolume(int32_t value) {
  Settings::setMusicvolume(withinVolumes(value));
  showVolume(musicSlider, Settings::getMusicvolume());
}
