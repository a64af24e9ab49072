#pragma once

#include "testtools/bot/BotPlayer.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A player who knows nothing of the game: it clicks, right-clicks, moves
// the pointer and types at random, half of its clicks on something that
// takes them (a button of the dialog taking input, else a button of the
// scene or a customer, table, product button, appliance, register or the
// treat button), the other half anywhere but the program's close box; and
// it runs frames of 16 to 100 ms, drawn anew for each frame.
class RandomClicker : public BotPlayer {
public:
  // `words` are typed whole now and then among the random letters (the
  // cheat words in a run that allows them). The buttons named `spared` are
  // never aimed at, only hit by the clicks anywhere (the menu's stop, which
  // would end most games in their first minute).
  RandomClicker(uint64_t seed, std::vector<std::string> words,
                std::vector<std::string> spared);

  void act(BotHarness &harness) override;

  int32_t clicks = 0;
  int32_t wordsTyped = 0;

private:
  int32_t chance(int32_t outOf);
  void clickSomewhere(BotHarness &harness);
  void type(BotHarness &harness);

  std::mt19937_64 draw;
  std::vector<std::string> words;
  std::vector<std::string> spared;
};
