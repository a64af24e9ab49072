#include "game/restaurant/Customer.h"

const TypeRecord Customer::typeRecord{&Person::typeRecord};
