#pragma once

#include "game/restaurant/Staff.h"

// The player's employee: carries out the queued tasks one at a time,
// throws the products it makes onto the trays and serves them.
class Worker : public Staff {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "Worker";
  // The tray strips follow the plain walk strips at this distance.
  static constexpr int32_t TRAY_ANIMATION_OFFSET = 4;

  // From the "WORKER" entry of the people descriptions.
  explicit Worker(Abstract *description);

  void update(int32_t elapsedMilliseconds) override;

  void receiveProduct(const std::string &product) override;
  void serveCustomer(Customer *customer) override;
  void walkToServe(RestaurantObject *target) override;

private:
  void runState();
  void stepWalkingIn();
  void stepTaskGiven();
  void stepWalkingToTask();
  void stepWalkingToServe();
};
