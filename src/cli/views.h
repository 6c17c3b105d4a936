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
/// The pairing/results view of the current round: board, Black, White, result, handicap; then the free
/// players and the players who do not play, as the view's display switches say.
std::string pairingViewText(const Tournament& t);
/// One pairing as a line: "3  Black (2 Dan) - White (1 Kyu)  ?-?  H 2".
std::string pairingRowText(const Tournament& t, int k);
/// Every player: number, name, strength, country, club, rating, registration and marks.
std::string playersViewText(const Tournament& t);
/// The players who do not play in the current round.
std::string notPlayingViewText(const Tournament& t);

}  // namespace talvoren::cli
