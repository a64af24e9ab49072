#include "game/restaurant/CustomerGroup.h"

const TypeRecord CustomerGroup::typeRecord{&RefCounted::typeRecord};
