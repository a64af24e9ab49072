#include "game/restaurant/ManualAppliance.h"

const TypeRecord ManualAppliance::typeRecord{&Appliance::typeRecord};
