#pragma once

#include <cstdio>

// Prints everyone in the restaurant, one line each: the customers with
// their type, state, mood, patience left and place, the staff with their
// state and task, and the tasks still queued; for a day that does not end.
void printPeople(std::FILE *out);
