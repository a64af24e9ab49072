#include "app/Application.h"
#include "app/MainLoop.h"
#include "app/RunApplication.h"
#include "app/Shutdown.h"
#include "game/day/LevelDescription.h"

#include <cstdint>

// The program entry: it reads no arguments.
int main() {
  Application::create();
  createLevelDescription();
  startApplication(Application::instance());
  int32_t result = runMainLoop();
  shutdown();
  return result;
}
