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
class RefCounted;
class Surface;

// The common base of the restaurant's machines, built from one entry of the
// appliance descriptions: it owns the products the day offers of the ones
// it can make and shows one button per product on top of its picture; a
// click on a button sends the worker for that product. Only the kinds of
// appliance are made; each fills the look, the kind query and the frames.
class Appliance : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ~Appliance() override;

  std::string getName() const override { return name; }
  // Only the oven answers clicks on its body; the rest take no click.
  bool onClick() override { return false; }
  bool isAppliance() const override { return true; }
  // The normal look: the product buttons take clicks again.
  virtual void glowOn() { setButtonsEnabled(true); }
  // The inactive look: the product buttons show disabled and ignore clicks.
  virtual void glowOff() { setButtonsEnabled(false); }
  // Builds the kind's animations and extra sprites and shows its idle
  // state; the kitchen runs it once, right after construction, since a
  // second run would add everything again.
  virtual void updateGraphic() {}

  // Each kind answers true to exactly one of these; the task a product
  // click queues follows them in this order.
  virtual bool isManual() const { return false; }
  virtual bool isAlwaysReady() const { return false; }
  virtual bool isAuto() const { return false; }
  virtual bool isBlender() const { return false; }

  // The restaurant's assembly calls it once the appliance stands in its
  // place, right before placing it on the walk graph.
  virtual void onLevelLoaded() {}
  virtual void playClickSound();

  // The staff member's working time at the appliance, in milliseconds: its
  // production time by the worker's larger multiplier.
  static int32_t workDuration(const Appliance *appliance);

  // Takes a reference on the product and builds its button at (x, y) from
  // the appliance.
  void loadProductSprites(Product *product, int32_t x, int32_t y);
  // The first product of exactly that name, or null.
  Product *findProduct(const std::string &productName) const;
  bool hasProduct(const std::string &productName) const;
  // Empty without products.
  std::string firstProductName() const;
  std::vector<std::string> productNames() const;
  // The first product button of exactly that name, or null.
  Button *findProductButton(const std::string &productName) const;
  void setButtonsEnabled(bool on);
  // Every button of that product shows the image.
  void setButtonImage(const std::string &productName, Surface *image);

  // The product buttons' callback: the context is the product, the source
  // the button, whose grandparent is the appliance.
  static void onButtonClick(void *context, RefCounted *source);

  // The description entry's node name.
  std::string name;
  // The idle picture's name; the kinds derive their other pictures from it.
  std::string graphic;
  // Holds the product buttons; a child of the appliance's own node, which
  // keeps it alive.
  GameNode *productGroup;
  // In description order, the ones the day does not offer left out.
  std::vector<RefPtr<Product>> products;
  std::u16string displayName;
  // Picks the sound a manual appliance plays when worked.
  std::string soundPrefix;
  int32_t productionTime = 0;
  // Where the sparkle ring of a new appliance stands, relative to it.
  int32_t newAnimCentreX = 0;
  int32_t newAnimCentreY = 0;
  int32_t newAnimRadius = 0;
  // The one state word of every kind: stove, oven, blender and manual
  // appliance each give it their own meaning.
  int32_t state = 0;

protected:
  // Reads the description entry (one that is not a node reads as the empty
  // node) and makes the products the day offers, listed in the catalogue.
  explicit Appliance(Abstract *description);

private:
  static bool onResetTasks(ControllerListener *listener,
                           ControllerListener *sender, std::string senderName);
};
