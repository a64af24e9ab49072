#include "game/restaurant/BlenderAppliance.h"

const TypeRecord BlenderAppliance::typeRecord{&Appliance::typeRecord};
