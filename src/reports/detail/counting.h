#pragma once
// Counts over a player's rounds that several reports share.

#include "model/tournament.h"

namespace talvoren::detail {

/// Wins of player i over rounds 1 … n in quarter points: a win or a bye 4, a jigo 2; rounds without an
/// opponent and rounds not played add nothing.
inline int winsOver(const Tournament& t, int i, int n) {
  int w = 0;
  for (int r = 1; r <= n && r <= MaxRounds; ++r) {
    const GameRecord& g = t.player(i).games[static_cast<std::size_t>(r - 1)];
    if (g.opponent == Bye) {
      w += 4;
    } else if (g.opponent >= 0 && !(g.flags & GameFlags::NotPlaying)) {
      if (isWin(g.flags)) w += 4;
      if (g.flags & GameFlags::Jigo) w += 2;
    }
  }
  return w;
}

}  // namespace talvoren::detail
