#pragma once

#include "game/restaurant/WorkerTask.h"

#include <string>

class Appliance;
class AutoAppliance;

// Carries an oven's batch into the jars.
class FillJarTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The product name that fills every product of the jars.
  static constexpr const char *ALL_PRODUCTS = "ALLPRODUCTS";

  FillJarTask(AutoAppliance *oven, Appliance *firstJar, Appliance *secondJar,
              std::string productName);

  void start() override;
  void finish() override;

  Appliance *firstJar;
  Appliance *secondJar;
  std::string productName;

private:
  void fillJar(Appliance *jar, int32_t startX);
};
