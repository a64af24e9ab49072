#pragma once

#include "game/restaurant/UseApplianceTask.h"

class AlwaysReadyAppliance;
class Product;

// Fills a bowl of soup at the stove.
class StoveTask : public UseApplianceTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  StoveTask(AlwaysReadyAppliance *stove, Product *product);

  void start() override;
  void finish() override;

  Product *product;
};
