// Undo steps and recovery copies of a full tournament: 999 players, 18 rounds played. After every change the
// window takes a snapshot (the file writer's bytes) for the history; one undo step rebuilds the document from
// it; the recovery copy goes to the disk through the safe write with its flush.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "files/tournament_file.h"
#include "model/edits.h"
#include "model/scores.h"
#include "shell/document_history.h"
#include "shell/file_store.h"

namespace talvoren {
namespace {

std::unique_ptr<Tournament> fullTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "European Congress", "999 players, 18 rounds", MaxRounds);
  std::mt19937 rng(2013);
  for (int c = 0; c < 40; ++c) t->countries.push_back("Country " + std::to_string(c));
  for (int c = 0; c < 200; ++c) t->clubs.push_back("Club " + std::to_string(c));
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>();
    p->surname = "Surname" + std::to_string(i);
    p->firstName = "First" + std::to_string(i % 97);
    p->strength = static_cast<Strength>(static_cast<int>(rng() % 42) - 6);
    p->country = static_cast<int16_t>(1 + rng() % 41);
    p->club = static_cast<int16_t>(1 + rng() % 201);
    p->rating = static_cast<int16_t>(100 + rng() % 2600);
    p->number = i + 1;
    p->flags = PlayerFlags::Final;
    p->smms = static_cast<int16_t>(4 * (30 - p->strength));
    t->addPlayer(p);
  }
  std::vector<int16_t> order(MaxPlayers);
  for (int r = 0; r < MaxRounds; ++r) {
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    t->player(order.back()).games[static_cast<std::size_t>(r)] = {Bye, 0, 0, 0};
    for (int k = 0; k + 1 < MaxPlayers; k += 2) {
      int16_t b = order[static_cast<std::size_t>(k)], w = order[static_cast<std::size_t>(k + 1)];
      uint16_t result = rng() % 2 ? GameFlags::BlackWins : GameFlags::WhiteWins;
      int16_t board = static_cast<int16_t>(k / 2 + 1);
      t->player(b).games[static_cast<std::size_t>(r)] = {w, static_cast<uint16_t>(result | GameFlags::Black), 0, board};
      t->player(w).games[static_cast<std::size_t>(r)] = {b, static_cast<uint16_t>(result | GameFlags::White), 0, board};
    }
  }
  t->currentRound = MaxRounds;
  t->takeCurrentRound = 1;
  everythingChanged(*t);
  recompute(*t);
  return t;
}

/// One result click in the last round, as the pairing view makes it, with its recompute.
void stepResult(Tournament& t, int k) {
  stepPairingResultFlags(t, k % static_cast<int>(t.pairings.size()), true);
  recompute(t);
}

void BM_SnapshotAfterAChange(benchmark::State& state) {
  auto t = fullTournament();
  DocumentHistory history;
  history.reset(writeTournamentBytes(*t, FontPair{}));
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    stepResult(*t, k++);
    state.ResumeTiming();
    history.record("Result", writeTournamentBytes(*t, FontPair{}));
  }
  state.counters["kept_bytes_per_step"] =
      static_cast<double>(history.keptBytes() - history.current().size()) / std::min<double>(100, static_cast<double>(k));
}

void BM_OneUndoStep(benchmark::State& state) {
  auto t = fullTournament();
  DocumentHistory history;
  history.reset(writeTournamentBytes(*t, FontPair{}));
  for (int k = 0; k < 100; ++k) {
    stepResult(*t, k);
    history.record("Result", writeTournamentBytes(*t, FontPair{}));
  }
  for (auto _ : state) {
    if (!history.canUndo()) {
      state.PauseTiming();
      while (history.canRedo()) history.redo();
      state.ResumeTiming();
    }
    const std::string& before = history.undo();
    FontPair fonts;
    ScriptedMessages quiet;
    auto restored = readTournamentBytes(before, fonts, quiet);
    if (!restored) state.SkipWithError("refused");
    benchmark::DoNotOptimize(restored.get());
  }
  state.counters["history_MB_100_steps"] = static_cast<double>(history.keptBytes()) / 1e6;
}

void BM_RecoveryWrite(benchmark::State& state) {
  auto t = fullTournament();
  const auto dir = std::filesystem::temp_directory_path() / "talvoren-history-bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "full.tur").string();
  FileTournamentStore store;
  FontPair fonts;
  for (auto _ : state) {
    if (!store.writeRecovery(path, writeTournamentBytes(*t, fonts))) state.SkipWithError("write failed");
  }
  store.removeRecovery(path);
}

BENCHMARK(BM_SnapshotAfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneUndoStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
