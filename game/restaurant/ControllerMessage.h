#pragma once

#include <cstdint>
#include <string>

class ControllerListener;

// One posted message, copied by value into every listener's inbox.
struct ControllerMessage {
  int32_t id;
  // Null for the hub's own messages.
  ControllerListener *sender;
  std::string senderName;
};
