#pragma once

// The screen forms of the tournament as plain text for the terminal (UTF-8): the walllist, the pairing/results
// view, the player list and the players who do not play. Columns are aligned with blanks.

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren::cli {

/// Rows of cells (Windows-1252) aligned into columns two blanks apart; answers UTF-8 lines.
std::string alignColumns(const std::vector<std::vector<std::string>>& rows);

/// The walllist: the header and one row per player in placement order.
std::string walllistViewText(const Tournament& t);
/// The board number the pairing view shows for each pairing of the current round (its board, or a display
/// number after the highest board), in the order of the pairing list.
std::vector<int> pairingBoardLabels(const Tournament& t);
/// The pairing shown with board number `board`: its index, −1 when there is none, −2 when several share it.
int pairingOfBoardLabel(const Tournament& t, int board);
/// The pairings of the current round: board, number and name of Black and White, result, handicap; the
/// computer pairings, then the forced ones in a section of their own; then the free players and the players
/// who do not play (with their numbers), as the view's display switches say.
std::string pairingViewText(const Tournament& t);
/// One pairing as a line: "3  #12 Black (2 Dan) - #7 White (1 Kyu)  ?-?  H 2", "  forced" for a forced one.
std::string pairingRowText(const Tournament& t, int k);
/// Every player: number, name, strength, country, club, rating, registration and marks.
std::string playersViewText(const Tournament& t);
/// The players who do not play in the current round.
std::string notPlayingViewText(const Tournament& t);
/// The unwanted pairings, one per line with both players' numbers and whether the pair is forbidden.
std::string unwantedViewText(const Tournament& t);
/// The winners settings (places, minimum wins, "No names twice") and the numbered winner groups.
std::string winnersViewText(const Tournament& t);

}  // namespace talvoren::cli
