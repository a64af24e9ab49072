#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/TrayItem.h"

#include <cstdint>
#include <string>
#include <vector>

class GameNode;

// The counter shelf on which finished products wait to be served, one place
// a product: a place is reserved when an appliance is asked for a product,
// the product flies onto it when made, and leaves it when served, the items
// behind closing up. Products arriving one after another with the same name
// earn a growing bonus. One instance per game; its node is anchored at the
// middle of its left edge and updates nothing itself.
class Trays : public ControllerListener, public Sprite {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Makes the instance; the program-wide pointer holds one reference.
  static void create();
  // Null while no game runs.
  static Trays *instance();
  // Drops the program-wide reference.
  static void releaseInstance();

  Trays();

  // Empties the trays and rebuilds their picture with n places.
  void setSize(int32_t n);
  // A place for a product an appliance is about to make; false when every
  // place is taken.
  bool reserve(const std::string &product);
  // The product is made: it flies onto its leftmost waiting place. False,
  // and the product is lost, when it has no waiting place.
  bool placeProduct(const std::string &product);
  // The flying product has landed.
  void productReady(const std::string &product);
  // Hands the leftmost ready item of the product to a customer.
  void serveItem(const std::string &product);
  // Items of the product that are not leaving; waiting ones only when
  // asked for.
  int32_t countItems(const std::string &product, bool countWaiting) const;
  void removeWaiting(const std::string &product);
  void removeOneWaiting(const std::string &product);
  // Takes the first ready item of the product off the trays at once,
  // without the serving's fade.
  void removeOneReady(const std::string &product);
  void layoutItems();

  int32_t getSize() const { return size; }
  // Waiting, ready and leaving items alike.
  int32_t itemCount() const { return static_cast<int32_t>(items.size()); }
  const std::vector<TrayItem> &getItems() const { return items; }
  int32_t getInARow() const { return inARow; }
  const std::string &getLastProduct() const { return lastProduct; }
  Sprite *getIconLayer() const { return iconLayer.get(); }
  AlphaPulseModifier *getWaitingPulse() const { return waitingPulse.get(); }

private:
  static void onProductLanded(void *context, GameNode *flyer);
  static void onItemGone(void *context, GameNode *icon);

  void buildPicture();
  void throwProduct(const std::string &product, int32_t place);
  void productsInARowBonus(int32_t place);
  void startLeaving(TrayItem &item);
  void removeItem(size_t index);
  void stopPulsing(Sprite *icon);
  // The x of a place's centre, relative to the trays.
  int32_t placeCentre(int32_t place) const;

  RefPtr<MemorySurface32> picture;
  std::string lastProduct;
  int32_t size = 0;
  int32_t inARow = 0;
  std::vector<TrayItem> items;
  RefPtr<Sprite> iconLayer;
  RefPtr<AlphaPulseModifier> waitingPulse;
  // The widths of the picture's left, centre and right pieces.
  int32_t leftWidth = 0;
  int32_t centreWidth = 0;
  int32_t rightWidth = 0;
};
