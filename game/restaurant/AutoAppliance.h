#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/ExclamationMark.h"

#include <cstdint>
#include <string>

class OvenTimer;

// The oven: once the worker has started a batch it bakes by itself under
// its timer, then waits for the worker to carry the batch into the jars
// before the burn time runs out. A burned batch smokes until a click
// clears the oven.
class AutoAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "AutoAppliance";

  static constexpr int32_t IDLE = 0;
  static constexpr int32_t BAKING = 1;
  static constexpr int32_t READY = 2;
  static constexpr int32_t BEING_EMPTIED = 3;
  static constexpr int32_t BURNED = 4;

  // Milliseconds between two smoke puffs of a burned batch.
  static constexpr int32_t SMOKE_INTERVAL_MILLISECONDS = 800;
  // Below this many units a jar asks for a new batch.
  static constexpr int32_t LOW_STOCK = 5;

  explicit AutoAppliance(Abstract *description);
  ~AutoAppliance() override;

  // Sets the state word with the animation, timer phase and mark that go
  // with it.
  void setOvenState(int32_t ovenState);

  bool onClick() override;
  void updateGraphic() override;
  void update(int32_t elapsedMilliseconds) override;
  bool isAuto() const override { return true; }

  // Whether the cookie jar's cookies or the pie jar's pies are below
  // LOW_STOCK; a jar without its product never runs low.
  static bool jarRunsLow();

  OvenTimer *getTimer() const { return timer.get(); }
  Sprite *getGlowSprite() const { return glowSprite.get(); }
  bool isGlowing() const { return glowing; }

  ExclamationMark mark;
  int32_t quantityInABatch = 0;
  // The appliances a finished batch is carried to; either may be empty.
  std::string giveTo1;
  std::string giveTo2;

private:
  static bool ignoreClick(ControllerListener *listener,
                          ControllerListener *sender, std::string senderName);
  static bool onBaked(ControllerListener *listener, ControllerListener *sender,
                      std::string senderName);
  static bool onBurned(ControllerListener *listener, ControllerListener *sender,
                       std::string senderName);

  // A timer's message moves only the timer's own oven; any other sender
  // (the burn cheat) moves every oven.
  bool answers(const ControllerListener *sender,
               const std::string &senderName) const;
  void startGlow();
  void stopGlow();
  void smokePuff();

  bool glowing = false;
  RefPtr<Sprite> glowSprite;
  RefPtr<OvenTimer> timer;
  int32_t lastElapsed = 0;
  int32_t smokeCountdown = 0;
};
