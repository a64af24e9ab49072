#pragma once

#include "game/restaurant/UseApplianceTask.h"

#include <string>

class ManualAppliance;
class Product;

// Makes a product by hand at a manual appliance.
class ManualApplianceTask : public UseApplianceTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ManualApplianceTask(ManualAppliance *appliance, Product *product);

  // The sound of working an appliance of the prefix on the product; empty
  // for none.
  static std::string startSound(const std::string &soundPrefix,
                                const std::string &product);

  void start() override;
  void finish() override;
  // Chopping at the counter, preparing anywhere else.
  int32_t workAnimation() const override;

  Product *product;

private:
  // The stock is used up: the reserved tray place goes and the player is
  // told once.
  void reportEmpty();
};
