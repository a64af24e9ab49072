#include "game/restaurant/Kitchen.h"

#include <memory>

namespace {
std::unique_ptr<Kitchen> kitchen;
}

void Kitchen::create() { kitchen = std::make_unique<Kitchen>(); }

Kitchen *Kitchen::instance() { return kitchen.get(); }

void Kitchen::releaseInstance() { kitchen.reset(); }
