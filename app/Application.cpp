/*
 * Clears the global pointer before dropping its reference, so instance() already returns null
 * during the release and a repeated release does nothing.
 */
#include "app/Application.h"

#include <utility>

const TypeRecord Application::typeRecord{&RefCounted::typeRecord};

namespace {
Application *application = nullptr;
}

void Application::create() {
  application = new Application;
  application->addRef();
}

Application *Application::instance() { return application; }

void Application::releaseInstance() {
  if (application != nullptr) {
    std::exchange(application, nullptr)->release();
  }
}
