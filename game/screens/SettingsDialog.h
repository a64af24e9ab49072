#pragma once

#include "game/screens/CulinaroDialog.h"
#include "game/screens/SettingsView.h"

#include <cstdint>
#include <optional>

class Abstract;

// The player's settings: display mode, hints and the two volumes. The
// volumes change while the sliders move; OK applies and stores everything,
// cancel puts the stored volumes back. Each opening reads the stored
// settings anew.
class SettingsDialog : public CulinaroDialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "SettingsDialog";
  static constexpr const char *DIALOG_NAME = "DIALOG_SETTINGS";
  static constexpr const char *INFO_DIALOG_NAME = "DIALOG_INFO";
  static constexpr const char *PREVIEW_SOUND = "SOUND_OVEN_READY_ALERT";
  // The preview sounds again only after strictly more than this.
  static constexpr uint32_t PREVIEW_INTERVAL_MS = 500;

  explicit SettingsDialog(Abstract *description);

  static RefCounted *create(Abstract *description);
  static void onFxVolume(void *dialog, RefCounted *slider);
  static void onMusicVolume(void *dialog, RefCounted *slider);
  static void onOk(void *dialog, RefCounted *button);
  static void onCancel(void *dialog, RefCounted *button);
  static void onAbout(void *dialog, RefCounted *button);

  // While the effect slider's thumb is held, the preview lets the player
  // hear the new volume.
  void update(int32_t elapsedMilliseconds) override;

  SettingsView &getSettingsView() { return settingsView; }

  // Empty until the first preview, which then plays at once whatever the
  // clock reads.
  std::optional<uint32_t> lastAlertTime;

private:
  void linkSwitch(Switch *widget, const char *labelName);

  SettingsView settingsView;
};
