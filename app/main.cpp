#include "app/Application.h"
#include "app/RunApplication.h"
#include "app/Shutdown.h"
#include "game/day/LevelDescription.h"

// The program entry: it reads no arguments.
int main() {
  Application::create();
  createLevelDescription();
  int32_t result = runApplication(Application::instance());
  shutdown();
  return result;
}
