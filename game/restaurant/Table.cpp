#include "game/restaurant/Table.h"

const TypeRecord Table::typeRecord{&RestaurantObject::typeRecord};
