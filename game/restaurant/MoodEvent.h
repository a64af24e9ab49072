#pragma once

#include <cstdint>
#include <string>

class Node;

// One entry of the mood descriptions' "mood_events": how much a named event
// moves a customer's mood.
struct MoodEvent {
  // The value of an entry without a "change" key: added to any mood, it
  // lifts the mood to the top.
  static constexpr int32_t NO_CHANGE_GIVEN = 9999;

  // Reads "name", "change", "promoteTo", "demoteTo" and "frameNumber"; the
  // last of the three numbers present wins.
  explicit MoodEvent(const Node &entry);

  std::string name;
  int32_t value = NO_CHANGE_GIVEN;
  // The frame of the mood icon the event shows.
  int32_t frameNumber = 0;
  bool hasPromoteTo = false;
  bool hasDemoteTo = false;
};
