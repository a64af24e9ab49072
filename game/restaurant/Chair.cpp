#include "game/restaurant/Chair.h"

const TypeRecord Chair::typeRecord{&RestaurantObject::typeRecord};
