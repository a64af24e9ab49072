#pragma once

#include "platform/WindowTypes.h"

// A modal box with one OK button. Where no box can be shown (no display at
// all) the caption and text go to standard error instead.
int32_t MessageBoxA(HWND owner, const char *text, const char *caption,
                    UINT type);
