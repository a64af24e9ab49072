/*
 * Turns one description entry into a mood event, with the flags telling whether its number is a
 * change or a target mood.
 */
#include "game/restaurant/MoodEvent.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"

namespace {
constexpr const char *NAME_KEY = "name";
constexpr const char *CHANGE_KEY = "change";
constexpr const char *PROMOTE_KEY = "promoteTo";
constexpr const char *DEMOTE_KEY = "demoteTo";
constexpr const char *FRAME_KEY = "frameNumber";
} // namespace

MoodEvent::MoodEvent(const Node &entry)
    : name(entry.findValue(NAME_KEY).toString()),
      frameNumber(entry.findValue(FRAME_KEY).toInt()) {
  // The three keys share one field, so the order decides: change 5 with demoteTo 20 leaves value
  // 20 and hasDemoteTo set.
  if (entry.contains(CHANGE_KEY)) {
    value = entry.findValue(CHANGE_KEY).toInt();
  }
  if (entry.contains(PROMOTE_KEY)) {
    hasPromoteTo = true;
    value = entry.findValue(PROMOTE_KEY).toInt();
  }
  if (entry.contains(DEMOTE_KEY)) {
    hasDemoteTo = true;
    value = entry.findValue(DEMOTE_KEY).toInt();
  }
}
