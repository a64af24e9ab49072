#pragma once

#include <cstdint>

// Asks whether to quit, over the current scene. In a running game the
// scene, the game's layers and the kitchen glow are frozen under the
// question; "No" gives back exactly the state that held before it.
void askQuitQuestion();
// The question's answer: YES saves an unsaved current player and quits.
void onQuitAnswer(int32_t answer);
