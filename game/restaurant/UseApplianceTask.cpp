/*
 * Defines the type record, with the one of WorkerTask as parent.
 */
#include "game/restaurant/UseApplianceTask.h"

const TypeRecord UseApplianceTask::typeRecord{&WorkerTask::typeRecord};
