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
#include "full_tournament.h"
#include "model/scores.h"
#include "shell/document_history.h"
#include "shell/file_store.h"

namespace talvoren {
namespace {

using bench::fullTournament;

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
    QuietMessages quiet;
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
