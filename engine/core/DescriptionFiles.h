#pragma once

#include <array>

// The description files of the properties, in their fixed order: an item of
// a later file replaces the item of the same name of an earlier one.
inline constexpr std::array<const char *, 8> DESCRIPTION_FILES = {
    "properties/default.xml",
    "data/default_level_parameters.xml",
    "properties/text.xml",
    "data/appliance_descriptions.xml",
    "data/people_descriptions.xml",
    "data/career_descriptions.xml",
    "data/scenario_descriptions.xml",
    "data/mood_and_reputation.xml",
};

// Makes a new global Properties and fills it from the description files.
void loadDescriptionFiles();
