#pragma once

#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>
#include <vector>

// Keeps the ids and senders of the messages it listens to, in the order
// handed out.
template <int32_t... Ids> class MessageRecorder : public ControllerListener {
public:
  MessageRecorder() { (subscribe(Ids, &MessageRecorder::record<Ids>), ...); }
  std::vector<int32_t> ids;
  std::vector<ControllerListener *> senders;

private:
  template <int32_t Id>
  static bool record(ControllerListener *listener, ControllerListener *sender,
                     std::string) {
    auto *recorder = static_cast<MessageRecorder *>(listener);
    recorder->ids.push_back(Id);
    recorder->senders.push_back(sender);
    return false;
  }
};
