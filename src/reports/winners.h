#pragma once
// The winners list: the top places, one section per winner group (each in its own placement order), and
// the players listed by their number of wins.
//
// Entry points:
//   printWinners(t, target, places, minWins)     the printout (the "Print Winners" dialog's OK)
//   winnersItems(t, places, minWins)             the lines of the list, without pages
//   automaticWinnersPlaces(t), automaticWinnersMinWins(round)   the automatic values
//   winsLineText(t, i)                           "Name (5 Kyu), Club/Country" of the wins section

#include <string>
#include <vector>

#include "model/tournament.h"
#include "reports/print_job.h"

namespace talvoren {

/// One line of the winners list; the kind decides the page-break rule and the places heading.
struct WinnersItem {
  enum Kind {
    PlaceRow,          // walllist row of the places section (the section heading goes above it on each page)
    BlankBeforeGroup,  // empty line before a group heading
    GroupHeading,      // "Group 7 Dan to 35 Kyu:"
    GroupRow,          // walllist row of a group section
    BlankBeforeWins,   // empty line before the wins section
    WinsBlank,         // empty line that opens each number of wins
    WinsHeading,       // "Players with 3½ wins:"
    WinsLine,          // one player of the wins section
  };
  Kind kind;
  std::string text;
};

/// Automatic places: the number of players, at most 3.
int automaticWinnersPlaces(const Tournament& t);
/// Automatic minimum wins in half wins for the current round: 2, 3, 5, 6, 8, 9, 10, 11, 12, 14, 15, 16,
/// 17, 18 for rounds 1 … 14, round + 4 from 15 on.
int automaticWinnersMinWins(int currentRound);

/// Builds the lines of the list with `places` places and at least `minWins` half wins. The group sections
/// re-sort the table under each group's criteria (recomputing) and restore the tournament's criteria at the
/// end; with winnersNoNamesTwice the players shown in places and groups are marked (`winnerMark`) and left
/// out of the wins section.
std::vector<WinnersItem> winnersItems(Tournament& t, int places, int minWins);

/// The wins-section line of player i: name with long strength, then ", " and club "/" country when any.
std::string winsLineText(const Tournament& t, int i);

/// Prints the winners list; "Paper to small!" ("Your Error") for 6 lines per page or fewer.
PrintResult printWinners(Tournament& t, const PrintTarget& target, int places, int minWins);

}  // namespace talvoren
