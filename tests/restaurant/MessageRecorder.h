#pragma once

#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>
#include <vector>

// Keeps the ids of the messages it listens to, in the order handed out.
template <int32_t... Ids> class MessageRecorder : public ControllerListener {
public:
  MessageRecorder() { (subscribe(Ids, &MessageRecorder::record<Ids>), ...); }
  std::vector<int32_t> ids;

private:
  template <int32_t Id>
  static bool record(ControllerListener *listener, ControllerListener *,
                     std::string) {
    static_cast<MessageRecorder *>(listener)->ids.push_back(Id);
    return false;
  }
};
