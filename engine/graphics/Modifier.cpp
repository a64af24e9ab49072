#include "engine/graphics/Modifier.h"

const TypeRecord Modifier::typeRecord{&RefCounted::typeRecord};
