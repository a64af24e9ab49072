#pragma once

#include "app/Application.h"

// Builds the running system up to its first frame: settings, display,
// sound, resources, scenes, players, scores and the frame timer with its
// tasks. A display that cannot be opened posts the quit message with a
// failure code, so that the main loop ends at once with it.
void startApplication(Application *application);
