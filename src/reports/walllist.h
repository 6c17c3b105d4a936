#pragma once
// The text of one walllist row, shared by the walllist window, the printouts, the winners list and the
// walllist export.
//
// Entry points:
//   walllistRow(t, player, layout, place)   the header row (player −2) or one player's row
//   WalllistLayout                          screen (padded, tabs), blanks (padded), tabs (no padding)
//   walllistTabStops(t)                     the tab stops of the walllist in character units

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// The three forms of a row.
enum WalllistLayout : int {
  LayoutScreen = 1,  // columns padded with blanks, a tab before every column after the first
  LayoutBlanks = 2,  // padded, no tabs (export "Use blanks")
  LayoutTabs = 3,    // not padded, a tab before every column after the first (export "Use tabs")
};

/// Player value meaning the header row.
inline constexpr int WalllistHeader = -2;
/// Place value meaning the player's own place.
inline constexpr int OwnPlace = -1;

/// One row in Windows-1252, without line end. `player` is an index or WalllistHeader; `place` is
/// OwnPlace or a place number given by the caller (0 leaves a tied player's place empty).
std::string walllistRow(const Tournament& t, int player, int layout, int place = OwnPlace);

/// Tab stops in character units: 5, 29, 34, 40, 46, then 6 further for each round 1 … currentRound, one 5
/// further, and five more 9 apart.
std::vector<int> walllistTabStops(const Tournament& t);

}  // namespace talvoren
