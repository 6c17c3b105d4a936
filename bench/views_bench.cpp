// The cost of one repaint of each view on a full tournament: every view asks the core for its contents at every
// paint, so a repaint of 999 players must stay well inside a screen frame. Also a result click in the pairing
// view (step, re-derive both records, incremental recompute).
#include <benchmark/benchmark.h>

#include <memory>

#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "shell/pairing_view_model.h"
#include "shell/status_view_model.h"
#include "shell/walllist_view_model.h"

namespace {

using namespace talvoren;

/// 999 players, 18 rounds, round 18 current with every player paired (one BYE) and results up to round 17.
std::unique_ptr<Tournament> fullTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Benchmark", "", MaxRounds);
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>("Player" + std::to_string(i), "First", static_cast<Strength>(i % 40 - 6), 1, 1);
    p->flags = PlayerFlags::Final;
    t->addPlayer(p);
  }
  everythingChanged(*t);
  recompute(*t);
  for (int round = 1; round <= MaxRounds; ++round) {
    t->currentRound = static_cast<int16_t>(round);
    scoresChanged(*t);
    recompute(*t);
    const int n = t->playerCount();
    for (int a = 0; a + 1 < n; a += 2) {
      const int b = (a + 1 + 2 * round) % n;
      if (t->pairingOf(a) >= 0 || t->pairingOf(b) >= 0 || a == b) continue;
      const uint16_t result = round < MaxRounds ? GameFlags::WhiteWins : GameFlags::NoResult;
      t->insertPairing(static_cast<int16_t>(b), static_cast<int16_t>(a), result, 0, 0);
      markPlayerRederive(*t, a);
      markPlayerRederive(*t, b);
    }
    recompute(*t);
  }
  return t;
}

Tournament& shared() {
  static std::unique_ptr<Tournament> t = fullTournament();
  return *t;
}

void BM_WalllistRepaint(benchmark::State& state) {
  Tournament& t = shared();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int line = 0; line < walllistViewLineCount(t); ++line) bytes += walllistViewLine(t, line).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["lines"] = walllistViewLineCount(t);
}
BENCHMARK(BM_WalllistRepaint)->Unit(benchmark::kMillisecond);

void BM_PairingViewLayout(benchmark::State& state) {
  Tournament& t = shared();
  FixedPitchMeasure measure(8, 16);
  for (auto _ : state) benchmark::DoNotOptimize(layoutPairingView(t, measure));
  state.counters["pairings"] = static_cast<double>(t.pairings.size());
}
BENCHMARK(BM_PairingViewLayout)->Unit(benchmark::kMillisecond);

void BM_StatusView(benchmark::State& state) {
  Tournament& t = shared();
  for (auto _ : state) benchmark::DoNotOptimize(statusViewLines(t));
}
BENCHMARK(BM_StatusView)->Unit(benchmark::kMicrosecond);

void BM_ResultClick(benchmark::State& state) {
  Tournament& t = shared();
  for (auto _ : state) stepPairingResult(t, 0, true);
}
BENCHMARK(BM_ResultClick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
