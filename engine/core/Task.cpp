/*
 * Defines the type record of Task, with the RefCounted record as parent.
 */
#include "engine/core/Task.h"

const TypeRecord Task::typeRecord{&RefCounted::typeRecord};
