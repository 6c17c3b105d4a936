// The document operations that run after every editing command, on a full table of 999 players.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace {

using namespace talvoren;

/// A full table in round 4: rounds 1-3 played (i against i ^ 1), the current round half paired.
void fill(Tournament& t, int players) {
  t.startNew(0, "Bench", "", 5);
  for (int i = 0; i < players; ++i) {
    auto p = std::make_unique<TPlayer>("P" + std::to_string(i), "X", int16_t(i % 40 - 5), 1, 1);
    p->smms = p->mms = int16_t(4 * (players - i) / 10);
    p->flags = PlayerFlags::Final;
    t.addPlayer(p);
  }
  t.currentRound = 4;
  for (int i = 0; i + 1 < players; i += 2) {
    for (int r = 0; r < 3; ++r) {
      t.player(i).games[std::size_t(r)] = {int16_t(i + 1), GameFlags::Black | GameFlags::BlackWins, 0, 0};
      t.player(i + 1).games[std::size_t(r)] = {int16_t(i), GameFlags::White | GameFlags::BlackWins, 0, 0};
    }
    if (i < players / 2) {
      t.player(i).games[3] = {int16_t(i + 1), GameFlags::Black | GameFlags::NoResult, 0, 0};
      t.player(i + 1).games[3] = {int16_t(i), GameFlags::White | GameFlags::NoResult, 0, 0};
    }
  }
  t.player(players - 1).games[3].flags = GameFlags::NotPlaying;
}

void BM_RebuildRoundLists(benchmark::State& state) {
  Tournament t;
  fill(t, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    t.rebuildRoundLists();
    benchmark::DoNotOptimize(t.pairings.data());
  }
}
BENCHMARK(BM_RebuildRoundLists)->Arg(100)->Arg(MaxPlayers)->Unit(benchmark::kMillisecond);

// The pairing run's step: every free player gets a partner, one insertPairing each.
void BM_InsertWholeRound(benchmark::State& state) {
  Tournament t;
  fill(t, MaxPlayers);
  for (int i = 0; i < MaxPlayers; ++i) t.player(i).games[3] = {};
  for (auto _ : state) {
    state.PauseTiming();
    t.rebuildRoundLists();
    state.ResumeTiming();
    for (int i = 0; i + 1 < MaxPlayers; i += 2) t.insertPairing(int16_t(i), int16_t(i + 1), GameFlags::NoResult, 0, 0);
    t.insertPairing(MaxPlayers - 1, Bye, GameFlags::NoResult, 0, 0);
    benchmark::DoNotOptimize(t.pairings.data());
  }
}
BENCHMARK(BM_InsertWholeRound)->Unit(benchmark::kMillisecond);

void BM_ReorderPlayers(benchmark::State& state) {
  Tournament t;
  fill(t, MaxPlayers);
  t.rebuildRoundLists();
  std::vector<int16_t> reversed(MaxPlayers);
  std::iota(reversed.rbegin(), reversed.rend(), int16_t{0});
  for (auto _ : state) {
    t.reorderPlayers(reversed);
    benchmark::DoNotOptimize(t.freePlayers.data());
  }
}
BENCHMARK(BM_ReorderPlayers)->Unit(benchmark::kMicrosecond);

void BM_AddCountryInFront(benchmark::State& state) {
  Tournament t;
  fill(t, MaxPlayers);
  for (int k = 0; k < 60; ++k) t.addCountry("C" + std::to_string(100 + k));
  for (int i = 0; i < MaxPlayers; ++i) t.player(i).country = int16_t(2 + i % 60);
  for (auto _ : state) {
    int k = t.addCountry("A");
    t.deleteCountry(k);
  }
}
BENCHMARK(BM_AddCountryInFront)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
