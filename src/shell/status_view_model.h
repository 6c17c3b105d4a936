#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// One line of the tournament-status view: the label on the left, the value (already preceded by ": ").
struct StatusLine {
  std::string label;
  std::string value;
};

/// The ten lines of the tournament-status view for the open tournament, and an eleventh while a move to a
/// round without pairings has switched "Take current round in account" off (countingSwitchedOff).
std::vector<StatusLine> statusViewLines(const Tournament& t);

/// How many of the current round's games have a result, of how many (a game against the BYE is none).
struct ResultsEntered {
  int entered = 0;
  int games = 0;
};
ResultsEntered resultsEntered(const Tournament& t);

/// The status bar's round text: "Round 3 of 5".
std::string roundOfRounds(const Tournament& t);
/// The status bar's results text: "12 of 20 results entered".
std::string resultsEnteredText(const Tournament& t);
/// Whether the current round is left out of the scores because the move to it switched the counting off.
bool countingSwitchedOff(const Tournament& t);
/// What the status view and the command line say about it: "no - round 3 has no pairing yet, so …".
std::string countingSwitchedOffText(const Tournament& t);

/// Caption of the status view.
inline constexpr const char* StatusViewCaption = "Tournament-Status";

}  // namespace talvoren
