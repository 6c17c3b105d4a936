#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// Caption of the walllist view.
inline constexpr const char* WalllistViewCaption = "Table of all players";
/// The text whose width / 38 and height give the view's character width w and line height h.
inline constexpr const char* WalllistMeasureText = "WWWDIES IST EIN HARTER BEISPIELTEXTWWW";

/// Number of lines of the walllist view: the header and one per player.
int walllistViewLineCount(const Tournament& t);
/// Line `line` of the view: 0 the header row, k the row of the player at index k − 1 (screen layout, own place),
/// empty beyond the last player.
std::string walllistViewLine(const Tournament& t, int line);
/// The view's tab stops in pixels for a character width of `w` (11 + currentRound stops).
std::vector<int> walllistViewTabStops(const Tournament& t, int w);
/// The player under a right click at client y with line height h and scroll line p; −1 for the header and
/// the empty lines below the last player.
int walllistPlayerAt(const Tournament& t, int y, int h, int scrollLine);

}  // namespace talvoren
