// The pairing dialogs on a full table: opening "Forced Pairings in Round ..." on 998 free players, pairing a whole
// round by hand (two double-clicks per pair, the lists refilled after each as the dialog does), and typing a result
// into every row of "Pairing/Results of round ...".

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "dialogs/forced_pairing_form.h"
#include "dialogs/pairing_results_form.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

/// 998 players of random strength in round 1; every player plays.
std::unique_ptr<Tournament> fullTable() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Bench", "", 10);
  std::mt19937 rng(998);
  for (int i = 0; i < MaxPlayers - 1; ++i) {
    auto p = std::make_unique<TPlayer>("Player", std::to_string(i), static_cast<Strength>(rng() % 42) - 6, 1, 1);
    p->number = i + 1;
    p->flags = PlayerFlags::Final;
    markNewPlayer(*t, *p);
    t->addPlayer(p);
  }
  scoresChanged(*t);
  recompute(*t);
  return t;
}

/// What the dialog shows after every action: both lists refilled.
std::size_t refill(const ForcedPairingsDialogForm& f) { return f.freeRows().size() + f.pairingRows().size(); }

void BM_OpenForcedPairings(benchmark::State& state) {
  auto t = fullTable();
  ScriptedMessages messages;
  for (auto _ : state) {
    ForcedPairingsDialogForm f(*t, messages);
    benchmark::DoNotOptimize(refill(f));
  }
}
BENCHMARK(BM_OpenForcedPairings)->Unit(benchmark::kMicrosecond);

/// The whole round of 499 pairs forced by hand, the top two free players each time.
void BM_ForceWholeRound(benchmark::State& state) {
  ScriptedMessages messages;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = fullTable();
    state.ResumeTiming();
    ForcedPairingsDialogForm f(*t, messages);
    while (!t->freePlayers.empty()) {
      f.doubleClickFree(0);
      benchmark::DoNotOptimize(refill(f));
      f.doubleClickFree(0);
      benchmark::DoNotOptimize(refill(f));
    }
    f.ok();
    recompute(*t);
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ForceWholeRound)->Unit(benchmark::kMillisecond);

/// A result typed into each of the 499 rows of the list, then the recompute that follows the dialog.
void BM_TypeEveryResult(benchmark::State& state) {
  auto t = fullTable();
  ScriptedMessages messages;
  {
    ForcedPairingsDialogForm f(*t, messages);
    while (!t->freePlayers.empty()) {
      f.doubleClickFree(0);
      f.doubleClickFree(0);
    }
    f.ok();
    recompute(*t);
  }
  bool black = true;
  for (auto _ : state) {
    PairingResultsForm list(*t);
    for (int k = 0; k < static_cast<int>(list.rows().size()); ++k) {
      list.select(k);
      list.pressKey(black ? ResultKey::BlackWins : ResultKey::WhiteWins);
    }
    recompute(*t);
    black = !black;
    benchmark::DoNotOptimize(list.rows().data());
  }
}
BENCHMARK(BM_TypeEveryResult)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
