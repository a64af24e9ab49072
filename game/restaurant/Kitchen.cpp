#include "game/restaurant/Kitchen.h"

#include <memory>

namespace {
std::unique_ptr<Kitchen> kitchen;
}

void Kitchen::create() { kitchen = std::make_unique<Kitchen>(); }

Kitchen *Kitchen::instance() { return kitchen.get(); }

void Kitchen::releaseInstance() { kitchen.reset(); }

Appliance *Kitchen::findApplianceAccepting(const std::string &product) const {
  for (const RefPtr<Appliance> &appliance : appliances) {
    if (appliance->hasProduct(product)) {
      return appliance.get();
    }
  }
  return nullptr;
}

Appliance *Kitchen::findApplianceByName(const std::string &name) const {
  for (const RefPtr<Appliance> &appliance : appliances) {
    if (appliance->getName() == name) {
      return appliance.get();
    }
  }
  return nullptr;
}
