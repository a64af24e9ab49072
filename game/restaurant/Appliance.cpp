#include "game/restaurant/Appliance.h"

#include "engine/core/Node.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Button.h"

const TypeRecord Appliance::typeRecord{&RestaurantObject::typeRecord};

Appliance::Appliance(Abstract *description)
    : name(asNode(description).name), productGroup(new GameNode) {
  GameNode::appendChild(this, productGroup);
}

Product *Appliance::findProduct(const std::string &productName) const {
  for (const RefPtr<Product> &product : products) {
    if (product->name == productName) {
      return product.get();
    }
  }
  return nullptr;
}

bool Appliance::hasProduct(const std::string &productName) const {
  return findProduct(productName) != nullptr;
}

Button *Appliance::findProductButton(const std::string &productName) const {
  for (GameNode *child = productGroup->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (child->name == productName) {
      return asKindOf<Button>(child);
    }
  }
  return nullptr;
}
