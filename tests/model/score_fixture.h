#pragma once

// Small helpers that build tournaments in memory for the score and placement tests.

#include <memory>
#include <string_view>

#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::fixture {

/// Appends a registered player the way the player dialogs do (number, registration, recalc marks) and
/// answers its index.
inline int addPlayer(Tournament& t, std::string_view surname, std::string_view firstName, Strength strength) {
  auto p = std::make_unique<TPlayer>(surname, firstName, strength, 1, 1);
  p->number = t.highestNumber() + 1;
  p->flags |= t.defaultRegistration;
  p->recalc = static_cast<uint16_t>(t.criteriaMask | RecalcFlags::Smms | RecalcFlags::Refile);
  const int index = t.playerCount();
  if (t.addPlayer(p) < 0) return -1;
  return index;
}

/// Writes a game of round `round` (1-based) into both records; `white` = Bye gives `black` a bye.
inline void setGame(Tournament& t, int round, int black, int white, uint16_t result, int16_t handicap = 0) {
  const auto slot = static_cast<std::size_t>(round - 1);
  const uint16_t hc = handicap > 0 ? GameFlags::HandicapGame : 0;
  t.player(black).games[slot] =
      GameRecord{static_cast<int16_t>(white), static_cast<uint16_t>(result | hc | GameFlags::Black), handicap, 0};
  if (white >= 0)
    t.player(white).games[slot] =
        GameRecord{static_cast<int16_t>(black), static_cast<uint16_t>(result | hc | GameFlags::White), handicap, 0};
}

/// Marks player i as not playing round `round`.
inline void setNotPlaying(Tournament& t, int round, int i) {
  t.player(i).games[static_cast<std::size_t>(round - 1)] = GameRecord{NoOpponent, GameFlags::NotPlaying, 0, 0};
}

/// Index of the player with this surname, −1 if none.
inline int indexOf(const Tournament& t, std::string_view surname) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == surname) return i;
  return -1;
}

/// A full recompute, as after reading a file.
inline void recomputeAll(Tournament& t) {
  t.pendingRecompute |= PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(t);
}

}  // namespace talvoren::fixture
