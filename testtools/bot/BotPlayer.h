#pragma once

class BotHarness;

// A player of the bot: looks at what the running game shows and answers it
// with input through the harness. Called once per frame, before the frame
// runs.
class BotPlayer {
public:
  virtual ~BotPlayer() = default;
  virtual void act(BotHarness &harness) = 0;
};
