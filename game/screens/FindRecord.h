#pragma once

#include <string>

// The first record of the list whose name is `name`, or null. The list
// holds pointers to records (owning or counted) with a `name` field.
template <typename Records>
auto findRecord(const Records &records, const std::string &name)
    -> decltype(&*records.front()) {
  for (const auto &record : records) {
    if (record && record->name == name) {
      return &*record;
    }
  }
  return nullptr;
}
