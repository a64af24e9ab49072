#pragma once

#include "game/restaurant/UseApplianceTask.h"

class BlenderAppliance;
class Product;

// Orders one more blend of its product; the blender hands the drink over
// itself once it is made.
class BlenderTask : public UseApplianceTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  BlenderTask(BlenderAppliance *blender, Product *product);

  void start() override;
  void finish() override;
  int32_t workAnimation() const override { return BLEND_ANIMATION; }

  Product *product;
};
