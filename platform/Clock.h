#pragma once

#include <cstdint>

class ClockSource;

// The millisecond clock and sleep the engine paces its frames with.

// Milliseconds of a monotonic clock that runs from the machine's start, not
// the program's, so that successive runs seed their generators differently.
// Wraps around after 2^32 ms like any 32-bit millisecond count.
uint32_t timeGetTime();

// Blocks the calling thread for at least the given milliseconds.
void Sleep(uint32_t milliseconds);

// Puts a clock in place of the system's for both calls above; null gives
// the system clock back. The caller keeps the source alive while it is set.
void setClockSource(ClockSource *source);

// Timer resolution requests around a frame. The standard library's sleep is
// already fine-grained here, so these only keep the calls paired.
void timeBeginPeriod(uint32_t milliseconds);
void timeEndPeriod(uint32_t milliseconds);
