#include "game/restaurant/Customer.h"

const TypeRecord Customer::typeRecord{&Person::typeRecord};

void Customer::startQueueing() {
  walker.placed = false;
  state = CustomerState::Q_ORD_STND;
  queueStepProgress = 0.0f;
}
