#pragma once

#include "game/screens/CulinaroSettings.h"

#include <cstdint>

class Panel;
class Slider;
class Switch;

// The settings as the settings dialog's widgets show them. Copying stored
// settings into it fills the widgets; copying it back takes the player's
// choices. The display mode and the hint flag it shows are always the
// actual ones, whatever the stored values say. A widget the dialog lacks
// leaves that value in the view's own keeping.
class SettingsView : public CulinaroSettings {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *FULLSCREEN_SWITCH = "SWITCH_FULLSCREEN";
  static constexpr const char *HINTS_SWITCH = "SWITCH_SHOWHINTS";
  static constexpr const char *EFFECT_SLIDER = "SLIDER_FXVOL";
  static constexpr const char *MUSIC_SLIDER = "SLIDER_MUSICVOL";

  // The widgets are found in the panel, which outlives the view.
  explicit SettingsView(Panel &widgets);

  bool getFullscreen() const override;
  bool getUsehints() const override;
  int32_t getSoundvolume() const override;
  int32_t getMusicvolume() const override;
  // Both show the actual state and ignore the value.
  void setFullscreen(bool value) override;
  void setUsehints(bool value) override;
  void setSoundvolume(int32_t value) override;
  void setMusicvolume(int32_t value) override;

  // What the view hands on is always drawn at high quality.
  bool getHighquality() const override { return true; }
  void setHighquality(bool) override {}

  Switch *getFullscreenSwitch() const { return fullscreenSwitch; }
  Switch *getHintsSwitch() const { return hintsSwitch; }
  Slider *getEffectSlider() const { return effectSlider; }
  Slider *getMusicSlider() const { return musicSlider; }

private:
  // Held by the dialog's tree.
  Switch *fullscreenSwitch = nullptr;
  Switch *hintsSwitch = nullptr;
  Slider *effectSlider = nullptr;
  Slider *musicSlider = nullptr;
};
