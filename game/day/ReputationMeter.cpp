#include "game/day/ReputationMeter.h"

const TypeRecord ReputationMeter::typeRecord{&RefCounted::typeRecord};

void ReputationMeter::addAngryCustomer() {
  if (stage < LAST_STAGE) {
    ++stage;
  }
}
