#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/ExclamationMark.h"

#include <cstdint>
#include <string>

// The soup stove: its soups are always ready, but after a quiet time they
// want stirring, and left unstirred they boil over and the stove must be
// cleaned before it serves again. The player clicks the stove to send the
// worker; the stove's mark blinks while stirring is due and stays lit while
// it is messy.
class AlwaysReadyAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "AlwaysReadyAppliance";

  // The soup states.
  static constexpr int32_t COOKING = 0;
  static constexpr int32_t NEEDS_STIRRING = 1;
  static constexpr int32_t MESSY = 2;

  explicit AlwaysReadyAppliance(Abstract *description);

  bool isAlwaysReady() const override { return true; }
  // A stove that needs stirring or is messy keeps its buttons off even when
  // the kitchen turns everything on.
  void glowOn() override;
  void updateGraphic() override;
  // The stirring and cleaning tasks put the stove back to cooking; needing
  // a stir drops the soup tasks of every stove.
  virtual void setSoupState(int32_t soupState);

  void update(int32_t elapsedMilliseconds) override;

  ExclamationMark mark;
  // Milliseconds counted in the current soup state.
  int32_t timer = 0;
  int32_t stirNeededTime = 0;
  int32_t getsMessyTime = 0;
  // Steam over each pot the stove has; children of the stove.
  RefPtr<Sprite> tomatoSmoke;
  RefPtr<Sprite> pumpkinSmoke;

private:
  static bool onClickMessage(ControllerListener *listener,
                             ControllerListener *sender, std::string name);
  static bool onOverdue(ControllerListener *listener,
                        ControllerListener *sender, std::string name);

  RefPtr<Sprite> makeSmoke(int32_t x, int32_t y);
  void showSoupPictures(bool messy);
  void updateCooking(int32_t elapsedMilliseconds);
  void updateNeedsStirring(int32_t elapsedMilliseconds);
  static void showHintOnce(int32_t id);
};
