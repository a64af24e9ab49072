#pragma once

#include "platform/WindowTypes.h"

// The system's pointer shapes by the numbers the engine names them with.
constexpr int32_t IDC_ARROW = 32512;
constexpr int32_t IDC_IBEAM = 32513;
constexpr int32_t IDC_WAIT = 32514;
constexpr int32_t IDC_HAND = 32649;
constexpr int32_t IDC_APPSTARTING = 32650;
constexpr int32_t IDC_HELP = 32651;

// The shared cursor of the shape, loaded once; null for an unknown shape.
HCURSOR LoadCursorA(int32_t shape);
// Shows the cursor over the program's windows, or hides the pointer for
// null; returns the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);
// The cursor shown, or null while the pointer is hidden.
HCURSOR GetCursor();
