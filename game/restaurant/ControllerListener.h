#pragma once

#include "engine/core/TypeRecord.h"
#include "game/restaurant/ControllerMessage.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The part of a game object that receives the hub's messages. Not counted:
// the object it belongs to owns it. It joins the hub's listener list when
// built while a hub exists and leaves it when destroyed.
class ControllerListener {
public:
  static const TypeRecord typeRecord;

  // Called with (this listener, the sender, the sender's name); true ends
  // the hub's processing for the frame.
  using MessageHandler = bool (*)(ControllerListener *listener,
                                  ControllerListener *sender,
                                  std::string senderName);

  ControllerListener();
  virtual const TypeRecord *getTypeRecord() const { return &typeRecord; }
  virtual ~ControllerListener();
  ControllerListener(const ControllerListener &) = delete;
  ControllerListener &operator=(const ControllerListener &) = delete;

  virtual std::string getName() const;

  // The same handler subscribed twice runs twice.
  void subscribe(int32_t id, MessageHandler handler);
  // Runs the handlers of the inbox's messages in order and empties it;
  // returns true, leaving the inbox as it is, when a handler returned true.
  bool processInbox();

  void receive(const ControllerMessage &message) { inbox.push_back(message); }
  // Clears a destroyed listener out of the messages still waiting here.
  void forgetSender(const ControllerListener *sender);
  const std::vector<ControllerMessage> &getInbox() const { return inbox; }

private:
  std::vector<ControllerMessage> inbox;
  std::unordered_map<int32_t, std::vector<MessageHandler>> subscriptions;
};
