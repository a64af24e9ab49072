#include "game/day/DayClock.h"

const TypeRecord DayClock::typeRecord{&RefCounted::typeRecord};
