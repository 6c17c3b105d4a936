/*
 * Builds the field in two passes, each closed by recompute: first the players are added and
 * scored, then they are paired by index and the flagged ones derived again; the caller owns the
 * result.
 */
#pragma once
// A large field for the GUI tests: n players "Given<k> Player<k>", McMahon, round 1 paired (neighbours in the
// table) without results; the current round is 1.

#include <memory>
#include <string>

#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::test {

inline std::unique_ptr<Tournament> bigTournament(int n) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Big Open", "", 5);
  const int club = std::abs(t->addClub("Club"));
  const int country = std::abs(t->addCountry("XX"));
  for (int k = 1; k <= n; ++k) {
    // Every seventh player is 6d, the others run from 1k to 20k: k = 19 gives 20k, k = 20 gives
    // 1k.
    const std::string strength = k % 7 == 0 ? "6d" : std::to_string(1 + k % 20) + "k";
    auto p =
        std::make_unique<TPlayer>("Player" + std::to_string(k), "Given" + std::to_string(k), parseStrength(strength),
                                  static_cast<int16_t>(club), static_cast<int16_t>(country));
    p->flags = PlayerFlags::Final;
    p->number = static_cast<int32_t>(t->highestNumber() + 1);
    p->recalc = RecalcFlags::Smms;
    t->addPlayer(p);
  }
  t->pendingRecompute = PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(*t);
  t->currentRound = 1;
  // With an odd n the last index stays unpaired: n = 5 pairs 0 with 1 and 2 with 3.
  for (int a = 0; a + 1 < t->playerCount(); a += 2) {
    t->insertPairing(static_cast<int16_t>(a + 1), static_cast<int16_t>(a), GameFlags::NoResult, 0, 0);
    t->player(a).recalc |= RecalcFlags::Rederive;
    t->player(a + 1).recalc |= RecalcFlags::Rederive;
  }
  recompute(*t);
  return t;
}

}  // namespace talvoren::test
