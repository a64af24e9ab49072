#include "game/restaurant/AutoAppliance.h"

const TypeRecord AutoAppliance::typeRecord{&Appliance::typeRecord};
