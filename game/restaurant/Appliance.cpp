#include "game/restaurant/Appliance.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/GameNode.h"
#include "engine/gui/Button.h"

#include <cstdio>

const TypeRecord Appliance::typeRecord{&RestaurantObject::typeRecord};

namespace {
constexpr const char *DESCRIPTIONS_NODE = "people_descriptions";
constexpr const char *NORMAL_MULTIPLIER =
    "WORKER_USE_APPLIANCE_MULTIPLIER_NORMAL";
constexpr const char *MAX_MULTIPLIER = "WORKER_USE_APPLIANCE_MULTIPLIER_MAX";

double readMultiplier(const Node &descriptions, const char *name) {
  double number = 0.0;
  std::sscanf(descriptions.findValue(name).toString().c_str(), "%lf", &number);
  return number;
}
} // namespace

int32_t Appliance::workDuration(const Appliance *appliance) {
  Properties *properties = Properties::instance();
  RefPtr<Node> descriptions = properties != nullptr
                                  ? properties->findNode(DESCRIPTIONS_NODE)
                                  : RefPtr<Node>();
  const Node &node = descriptions ? *descriptions : DUMMY_NODE;
  double normal = readMultiplier(node, NORMAL_MULTIPLIER);
  double maximum = readMultiplier(node, MAX_MULTIPLIER);
  return static_cast<int32_t>(((maximum - normal) + normal) *
                              appliance->productionTime);
}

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

void Appliance::setButtonsEnabled(bool on) {
  for (GameNode *child = productGroup->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (Button *button = asKindOf<Button>(child)) {
      button->setEnabled(on);
    }
  }
}
