#pragma once

#include <array>
#include <string>
#include <unordered_map>

// The named numbers that shape a day's customers (thinking and eating
// times, tips, order sizes, patience), by parameter name.
using LevelParameters = std::unordered_map<std::string, double>;

struct LevelParameterName {
  const char *name;
  // The default is a decimal property, not an integer one.
  bool decimal;
};

// Every level parameter, in the order in which defaults are loaded and a
// day's values applied. Each default is the property of the same name.
inline constexpr std::array<LevelParameterName, 26> LEVEL_PARAMETER_NAMES = {{
    {"THINK_TIME_SHORT_MIN", false},
    {"THINK_TIME_SHORT_MAX", false},
    {"THINK_TIME_NORMAL_MIN", false},
    {"THINK_TIME_NORMAL_MAX", false},
    {"THINK_TIME_LONG_MIN", false},
    {"THINK_TIME_LONG_MAX", false},
    {"EAT_TIME_SHORT_MIN", false},
    {"EAT_TIME_SHORT_MAX", false},
    {"EAT_TIME_NORMAL_MIN", false},
    {"EAT_TIME_NORMAL_MAX", false},
    {"EAT_TIME_LONG_MIN", false},
    {"EAT_TIME_LONG_MAX", false},
    {"TIP_BIG", false},
    {"TIP_NORMAL", false},
    {"TIP_SMALL", false},
    {"ORDER_ITEMS_SMALL_MIN", false},
    {"ORDER_ITEMS_SMALL_MAX", false},
    {"ORDER_ITEMS_NORMAL_MIN", false},
    {"ORDER_ITEMS_NORMAL_MAX", false},
    {"ORDER_ITEMS_BIG_MIN", false},
    {"ORDER_ITEMS_BIG_MAX", false},
    {"PATIENCE_MULTIPLIER_IMPATIENT", true},
    {"PATIENCE_MULTIPLIER_NORMAL", true},
    {"PATIENCE_MULTIPLIER_PATIENT", true},
    {"DEFAULT_START_MOOD", false},
    {"CUSTOMER_GET_ANGRY_WAITING_TIME", false},
}};
