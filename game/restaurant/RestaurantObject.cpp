#include "game/restaurant/RestaurantObject.h"

const TypeRecord RestaurantObject::typeRecord{&AnimatedSprite::typeRecord};

RestaurantObject::RestaurantObject() : AnimatedSprite(false) {}
