#pragma once

#include <memory>

#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren {

/// Four players in round 1: Alpha-Beta on board 3, Gamma against the bye (forced), Delta not playing.
inline std::unique_ptr<Tournament> smallRound(int16_t options = 13) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Cup", "", 3);
  const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
  for (int i = 0; i < 4; ++i) {
    auto p = std::make_unique<TPlayer>(names[i], "", static_cast<Strength>(2 + i), 1, 1);
    p->flags = PlayerFlags::Final;
    t->addPlayer(p);
  }
  t->player(3).games[0].flags = GameFlags::NotPlaying;
  t->pendingRecompute = PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(*t);
  t->insertPairing(0, 1, GameFlags::NoResult, 0, 3);
  t->insertPairing(2, Bye, GameFlags::BlackWins | GameFlags::Forced, 0, 0);
  for (int i = 0; i < 3; ++i) t->player(i).recalc |= RecalcFlags::Rederive;
  recompute(*t);
  t->resultsWindowOptions = options;
  return t;
}

}  // namespace talvoren
