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

/// The ten lines of the tournament-status view for the open tournament.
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

/// Caption of the status view.
inline constexpr const char* StatusViewCaption = "Tournament-Status";

}  // namespace talvoren
