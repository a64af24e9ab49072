#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>

// The HUD button holding the day's treats. A click picks a treat up; while
// it is carried a trail of hearts follows the pointer, until a customer
// takes it or a click that hits nothing useful puts it back. The stock
// reloads one treat at a time up to FULL_STOCK. The node itself draws
// nothing; the restaurant assembly makes one every day and moves the
// button's input listener to the front of the hub's chain.
class TreatButton : public GameNode, public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // A stock this large or larger does not reload.
  static constexpr int32_t FULL_STOCK = 3;
  static constexpr int32_t RELOADED_HINT = 102;

  // A skill level of 0 leaves the button hidden and unchanging; a stock
  // below zero counts as empty.
  TreatButton(int32_t x, int32_t y, int32_t skillLevel, int32_t treats);

  void update(int32_t elapsedMilliseconds) override;
  // Puts a carried treat back; without one nothing happens.
  void releaseTreat();
  // Spends a carried treat and restarts the reload. MSG_TREAT_RELEASED is
  // posted even when no treat was carried, so treat mode always ends.
  void useTreat();

  RefPtr<Button> button;
  RefPtr<Label> counterLabel;
  int32_t skillLevel;
  bool taken = false;
  // The two miss notes of the current carry; a treat goes back once both
  // have come.
  bool missedObject = false;
  bool missedCustomer = false;
  int32_t reloadTime;
  // Equal to reloadTime while no reload runs.
  int32_t reloadTimer;
  int32_t treats;
  int32_t heartTimer = 0;
  int32_t heartInterval = 0;
  // Where the pointer was in the previous carrying frame.
  int32_t lastPointerX = 0;
  int32_t lastPointerY = 0;

private:
  static void onButtonClick(void *context, RefCounted *source);
  static bool onTreatGiven(ControllerListener *listener,
                           ControllerListener *sender, std::string senderName);
  static bool onTreatMissedObject(ControllerListener *listener,
                                  ControllerListener *sender,
                                  std::string senderName);
  static bool onTreatMissedCustomer(ControllerListener *listener,
                                    ControllerListener *sender,
                                    std::string senderName);

  void trailHearts(int32_t elapsedMilliseconds);
  void reload(int32_t elapsedMilliseconds);
  void showReady();
  void showEmpty();
};
