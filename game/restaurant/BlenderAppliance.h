#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/SoundSample.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Staff.h"

#include <cstdint>
#include <deque>
#include <string>

// The blender: once a worker has started a blend it works by itself, one
// blend after the other, each with its start, loop and end sounds, and hands
// every finished drink to the staff member who brought the task.
class BlenderAppliance : public Appliance {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "BlenderAppliance";

  enum BlenderState : int32_t { IDLE = 0, BLENDING = 1 };

  static constexpr int32_t BLEND_MILLISECONDS = 3000;
  // The animation table's order.
  static constexpr int32_t STILL_ANIMATION = 0;
  static constexpr int32_t BANANA_ANIMATION = 1;
  static constexpr int32_t OTHER_ANIMATION = 2;

  explicit BlenderAppliance(Abstract *description);
  // A blender dropped in the middle of a blend silences its loop.
  ~BlenderAppliance() override;

  bool isBlender() const override { return true; }
  void updateGraphic() override;

  // Any other state is only stored.
  void setBlenderState(int32_t blenderState);

  // --- the drawn part ---

  void update(int32_t elapsedMilliseconds) override;

  // The glow pulse runs while the pointer is over the blender.
  bool glowing = false;
  RefPtr<Sprite> glowSprite;
  // May run below 0 in the frame that ends a blend.
  int32_t timeLeft = 0;
  // Recorded when a blending task is assigned; held, so that a drink
  // finished after the worker has gone reaches nothing released.
  RefPtr<Staff> worker;
  RefPtr<SoundSample> loopSample;
  int32_t loopChannel = SoundSample::NO_CHANNEL;
  // The product of every blend started and not yet finished, oldest first;
  // the front one is being blended.
  std::deque<std::string> pendingBlends;

private:
  static bool onStop(ControllerListener *listener, ControllerListener *sender,
                     std::string senderName);

  // The product of the blend under way, or empty when none is pending.
  std::string currentBlend() const;
  void finishBlend();
  void startLoop();
  void stopLoop();
  void updateGlow();
};
