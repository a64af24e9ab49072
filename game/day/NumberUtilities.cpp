#include "game/day/NumberUtilities.h"

#include "engine/core/Properties.h"
#include "engine/graphics/Interpolation.h"
#include "engine/graphics/Sprite.h"
#include "platform/WideText.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr const char *THOUSANDS_SEPARATOR = "CFG_THOUSANDSEPERATOR";
constexpr size_t DIGITS_PER_GROUP = 3;
constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;

std::string thousandsSeparator() {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getString(THOUSANDS_SEPARATOR)
                               : std::string();
}

// The step of a counting display for the distance still to go.
int64_t counterStep(int64_t distance) {
  struct Band {
    int64_t above;
    int64_t step;
  };
  constexpr Band bands[] = {{1000, 1000}, {100, 100}, {10, 10}};
  for (const Band &band : bands) {
    if (distance > band.above) {
      return band.step;
    }
  }
  return 1;
}

} // namespace

std::u16string textToWideForDisplay(std::string_view text) {
  std::string shown(text);
  for (size_t i = 0; i + 1 < shown.size(); ++i) {
    if (shown[i] == '\\' && shown[i + 1] == 'n') {
      shown[i + 1] = ' ';
    }
  }
  return narrowToWide(shown);
}

std::u16string intToWideDecimal(int32_t value) {
  return narrowToWide(intToString(value));
}

std::string intToString(int32_t value) { return std::to_string(value); }

std::u16string formatThousands(uint32_t value) {
  const std::string digits = std::to_string(value);
  const std::string separator = thousandsSeparator();
  // Grouped from the left end so that a separator of several characters
  // keeps its own order.
  std::string grouped;
  size_t leading = digits.size() % DIGITS_PER_GROUP;
  if (leading == 0) {
    leading = DIGITS_PER_GROUP;
  }
  grouped.append(digits, 0, leading);
  for (size_t at = leading; at < digits.size(); at += DIGITS_PER_GROUP) {
    grouped += separator;
    grouped.append(digits, at, DIGITS_PER_GROUP);
  }
  return narrowToWide(grouped);
}

int32_t stepCounterTowards(int32_t current, int32_t target) {
  if (target <= current) {
    return target;
  }
  // Wide enough for the distance between any two 32-bit values.
  const int64_t distance = int64_t{target} - int64_t{current};
  const int64_t next = int64_t{current} + counterStep(distance);
  return next > target ? target : static_cast<int32_t>(next);
}

float vectorAngle(float x, float y) {
  // Negating a zero x gives -0, for which atan2 answers pi.
  if (x == 0.0f && y == 0.0f) {
    return 0.0f;
  }
  float angle = std::atan2(y, -x);
  if (angle < 0.0f) {
    angle += TWO_PI;
  }
  // A tiny negative angle rounds up to a full turn.
  return angle >= TWO_PI ? 0.0f : angle;
}

void setAnchorKeepingPlace(Sprite *sprite, int32_t kind) {
  const int32_t oldX = truncated(sprite->getAnchorOffsetX());
  const int32_t oldY = truncated(sprite->getAnchorOffsetY());
  sprite->setAnchorKind(kind);
  sprite->setX(sprite->getX() + truncated(sprite->getAnchorOffsetX()) - oldX);
  sprite->setY(sprite->getY() + truncated(sprite->getAnchorOffsetY()) - oldY);
}

bool containsChar(const char *text, char c) {
  return text != nullptr && c != '\0' && std::strchr(text, c) != nullptr;
}
