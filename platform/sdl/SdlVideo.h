#pragma once

// Starts SDL's video (and with it the event queue) on first use and stops it
// when the program ends. False when no video driver can be started.
bool ensureSdlVideo();
