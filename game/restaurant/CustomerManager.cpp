#include "game/restaurant/CustomerManager.h"

#include "game/restaurant/CleanerGuy.h"
#include "game/restaurant/Customer.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <algorithm>
#include <memory>

const TypeRecord CustomerManager::typeRecord{&ControllerListener::typeRecord};

namespace {
std::unique_ptr<CustomerManager> customerManager;
}

void CustomerManager::create() {
  customerManager = std::make_unique<CustomerManager>();
}

CustomerManager *CustomerManager::instance() { return customerManager.get(); }

void CustomerManager::releaseInstance() { customerManager.reset(); }

void CustomerManager::removePerson(Staff *person) {
  staff.erase(std::remove(staff.begin(), staff.end(), person), staff.end());
  if (static_cast<Staff *>(cleaner) == person) {
    cleaner = nullptr;
  }
}

void CustomerManager::removeCustomer(Customer *customer) {
  if (WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
    tasks->cancelServeTasks(customer);
  }
  if (customer->group != nullptr) {
    customer->group->removeMember(customer);
    return;
  }
  auto found = std::find(customers.begin(), customers.end(), customer);
  if (found == customers.end()) {
    return;
  }
  customer->removed = true;
  customer->moodIcon->setRemoveRequested(true);
  customer->setRemoveRequested(true);
  customers.erase(found);
}

Customer *CustomerManager::customerOnChair(const Chair *chair) const {
  for (const RefPtr<CustomerGroup> &group : groups) {
    for (const RefPtr<Customer> &member : group->members) {
      if (!member->walker.placed && member->chair == chair) {
        return member.get();
      }
    }
  }
  return nullptr;
}
