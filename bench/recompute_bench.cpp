// The recompute on the largest tournament: 999 players in round 18 of 18, every game entered.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren {
namespace {

/// 999 players, 18 rounds of random pairings (one bye a round) with results, the current round counted.
std::unique_ptr<Tournament> fullTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Bench", "", MaxRounds);
  std::mt19937 rng(2013);
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>("Player", std::to_string(i), static_cast<Strength>(rng() % 42) - 6, 1, 1);
    p->number = i + 1;
    p->flags |= PlayerFlags::Final;
    t->addPlayer(p);
  }
  const uint16_t results[] = {GameFlags::BlackWins, GameFlags::WhiteWins, GameFlags::Jigo};
  std::vector<int16_t> order(MaxPlayers);
  std::iota(order.begin(), order.end(), int16_t{0});
  for (std::size_t r = 0; r < MaxRounds; ++r) {
    std::shuffle(order.begin(), order.end(), rng);
    for (std::size_t k = 0; k + 1 < order.size(); k += 2) {
      const int16_t b = order[k], w = order[k + 1];
      const uint16_t result = results[rng() % 3];
      const int16_t h = static_cast<int16_t>(rng() % 4 == 0 ? rng() % 9 + 1 : 0);
      const uint16_t hc = h > 0 ? GameFlags::HandicapGame : 0;
      t->player(b).games[r] = GameRecord{w, static_cast<uint16_t>(result | hc | GameFlags::Black), h, 0};
      t->player(w).games[r] = GameRecord{b, static_cast<uint16_t>(result | hc | GameFlags::White), h, 0};
    }
    t->player(order.back()).games[r] = GameRecord{Bye, GameFlags::Black, 0, 0};
  }
  t->takeCurrentRound = 1;
  t->setCurrentRound(MaxRounds);
  everythingChanged(*t);
  recompute(*t);
  return t;
}

/// One result of the current round changed in the pairing view, then the recompute.
void BM_RecomputeAfterOneResult(benchmark::State& state) {
  auto t = fullTournament();
  std::mt19937 rng(7);
  for (auto _ : state) {
    Pairing& p = t->pairings[rng() % (t->pairings.size() - 1)];
    if (p.white == Bye) continue;
    const uint16_t result = (p.flags & GameFlags::BlackWins) ? GameFlags::WhiteWins : GameFlags::BlackWins;
    p.flags = static_cast<uint16_t>((p.flags & ~GameFlags::ResultMask) | result);
    markPlayerRederive(*t, p.black);
    markPlayerRederive(*t, p.white);
    recompute(*t);
  }
}
BENCHMARK(BM_RecomputeAfterOneResult)->Unit(benchmark::kMicrosecond);

/// A result of round 1 changed in the player's games (marked MMS), then the recompute.
void BM_RecomputeAfterOneEarlierResult(benchmark::State& state) {
  auto t = fullTournament();
  std::mt19937 rng(11);
  for (auto _ : state) {
    const int i = static_cast<int>(rng() % static_cast<unsigned>(t->playerCount()));
    GameRecord& g = t->player(i).games[0];
    if (g.opponent < 0) continue;
    const int o = g.opponent;
    for (GameRecord* side : {&g, &t->player(o).games[0]})
      side->flags = static_cast<uint16_t>(side->flags ^ (GameFlags::BlackWins | GameFlags::WhiteWins));
    recordsChanged(t->player(i), false);
    recordsChanged(t->player(o), false);
    recompute(*t);
  }
}
BENCHMARK(BM_RecomputeAfterOneEarlierResult)->Unit(benchmark::kMicrosecond);

/// Everything from scratch, as after reading the file.
void BM_FullRecompute(benchmark::State& state) {
  auto t = fullTournament();
  for (auto _ : state) {
    everythingChanged(*t);
    recompute(*t);
  }
}
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMicrosecond);

/// The reference computation the tests compare with.
void BM_ComputeAllScores(benchmark::State& state) {
  auto t = fullTournament();
  for (auto _ : state) benchmark::DoNotOptimize(computeAllScores(*t));
}
BENCHMARK(BM_ComputeAllScores)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
