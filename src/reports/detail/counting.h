#pragma once
// Counts over a player's rounds that several reports share.

#include <optional>
#include <string>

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

/// The result marks of a game with an opponent, in this order: "+" a win, "=" a jigo, "?" no result; "-"
/// when none of the three applies (a loss).
inline std::string resultMarks(uint16_t flags) {
  std::string s;
  if (isWin(flags)) s += '+';
  if (flags & GameFlags::Jigo) s += '=';
  if (flags & GameFlags::NoResult) s += '?';
  return s.empty() ? std::string("-") : s;
}

/// The tie-break score of placement code `code` for `p`: CUSS, SOS, SODOS, SOSOS or SOS+2W. The codes
/// without a column or field of their own (1 McMahon score, 7 number of wins) and unknown codes give nullopt.
inline std::optional<int32_t> criteriaScore(const TPlayer& p, int code) {
  switch (code) {
    case CritCuss:
      return p.cuss;
    case CritSos:
      return p.sos;
    case CritSodos:
      return p.sodos;
    case CritSosos:
      return p.sosos;
    case CritSos2w:
      return p.sos2w;
    default:
      return std::nullopt;
  }
}

}  // namespace talvoren::detail
