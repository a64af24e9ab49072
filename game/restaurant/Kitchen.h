#pragma once

#include "engine/core/RefPtr.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Register.h"

#include <string>
#include <vector>

// The restaurant's kitchen during a game: one instance while a game runs.
// Its appliances and register are built by the restaurant's assembly; so
// far it holds the appliances and keeps the highlight they are to show.
class Kitchen {
public:
  static void create();
  // Null while no game runs.
  static Kitchen *instance();
  static void releaseInstance();

  // The highlight glow of the kitchen's appliances and register.
  void setGlow(bool on) { glowing = on; }
  bool isGlowing() const { return glowing; }

  // The first appliance that makes the product, or null.
  Appliance *findApplianceAccepting(const std::string &product) const;
  // The first appliance of that name, or null.
  Appliance *findApplianceByName(const std::string &name) const;
  Register *findRegister() const { return cashRegister.get(); }

  // Every appliance, in the order it was made.
  std::vector<RefPtr<Appliance>> appliances;
  RefPtr<Register> cashRegister;

private:
  bool glowing = false;
};
