#pragma once

#include "testtools/bot/OutcomeTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BotHarness;
class BotPlayer;
class Dialog;

// The whole game as a new player meets it, from the program's very first
// start: the full-screen question, the name the menu asks for, the career
// map's first-time question answered "Yes" and the tutorial played, then
// every city in the order the map opens them, each day won by the cheat
// word, every award, notice and rise of the hills answered or waited out
// as it shows, to the end-of-career notice and the scenario notice the
// next visit of the map brings. Everything goes in as clicks and typing at
// what the screen shows. The harness must be made for a first run on a
// data copy with the cheat words on.
class Playthrough {
public:
  // What the maps showed on the way, one line per notice or rise, in order.
  std::vector<std::string> shown;
  // The days of the tutorial and of the cities.
  OutcomeTable table;
  // What did not come as it should, one line each.
  std::vector<std::string> failures;

  Playthrough(BotHarness &harness, uint32_t seed);

  // Plays through; false at the first step that did not come, or when the
  // career did not end as it should. `failures` says why.
  bool play();

private:
  // The steps, in order; each false with a failure when it did not come.
  bool leaveLoading();
  bool makePlayer();
  bool enterCareerMap();
  bool playTutorial();
  bool playCity(const std::string &city, std::vector<std::string> &finished);
  bool meetNotices(const std::string &after);
  bool meetLastNotice();
  // What the career should hold at its end.
  void checkEnd();

  // Runs frames, answering the notices as they show, until `done`, for at
  // most `limitMs` of the clock; whether `done` came.
  bool waitFor(const std::function<bool()> &done, uint32_t limitMs);
  // Answers the topmost dialog when it is one of the notices the maps and
  // the loading show, once it has been up for a player's reaction.
  void answerNotice();
  // Plays the game the last click started until it is back on its map.
  bool playGame(const std::string &level, BotPlayer &player);
  bool fail(const std::string &failure);

  BotHarness &harness;
  uint32_t seed;
  // The dialog the answering looks at, and since when it is shown.
  const Dialog *seenDialog = nullptr;
  uint32_t seenSince = 0;
  bool seenAnswered = false;
  uint32_t lastClick = 0;
  bool hillsWereMoving = false;
  std::string lastFinished;
};
