/*
 * Ties PositionModifier's type record to that of its base, Modifier.
 */
#include "engine/graphics/PositionModifier.h"

const TypeRecord PositionModifier::typeRecord{&Modifier::typeRecord};
