#pragma once

#include "engine/core/RefPtr.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/RestaurantObject.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;
class Button;
class GameNode;

// The common base of the restaurant's machines: it owns the products it
// makes and shows one button per product on top of its picture. Only the
// kinds of appliance are made.
class Appliance : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  std::string getName() const override { return name; }
  // Only the oven answers clicks on its body; the rest take no click.
  bool onClick() override { return false; }
  bool isAppliance() const override { return true; }
  // The normal look: the product buttons take clicks again.
  virtual void glowOn() { setButtonsEnabled(true); }
  // The inactive look: the product buttons show disabled and ignore clicks.
  virtual void glowOff() { setButtonsEnabled(false); }
  // Builds the kind's animations and extra sprites; the kitchen runs it
  // once, right after construction.
  virtual void updateGraphic() {}

  // The staff member's working time at the appliance, in milliseconds.
  static int32_t workDuration(const Appliance *appliance);

  virtual bool isManual() const { return false; }
  virtual bool isAlwaysReady() const { return false; }
  virtual bool isBlender() const { return false; }

  // The first product of that name, or null.
  Product *findProduct(const std::string &productName) const;
  bool hasProduct(const std::string &productName) const;
  // The first product button of that name, or null.
  Button *findProductButton(const std::string &productName) const;
  void setButtonsEnabled(bool on);

  // The description entry's node name.
  std::string name;
  // Holds the product buttons; a child of the appliance's own node, which
  // keeps it alive.
  GameNode *productGroup;
  std::vector<RefPtr<Product>> products;
  // Picks the sound a manual appliance plays when worked.
  std::string soundPrefix;
  int32_t productionTime = 0;
  // A manual appliance being worked.
  bool working = false;
  // The state word of stoves and ovens.
  int32_t state = 0;

protected:
  // Takes its name from the description entry; one that is not a node
  // reads as the empty node.
  explicit Appliance(Abstract *description);
};
