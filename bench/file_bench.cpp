// Load and save of a full tournament: 999 players, 18 rounds played. The goal is under 20 ms each way.
// "Load" includes the full recompute that ends every read; "parse" is the reader alone. The file forms
// go through the disk (the save with its flush to the device).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "files/file_fingerprint.h"
#include "files/tournament_file.h"
#include "full_tournament.h"
#include "model/edits.h"
#include "model/scores.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using bench::fullTournament;

const Tournament& sharedTournament() {
  static const std::unique_ptr<Tournament> t = fullTournament();
  return *t;
}

std::string benchFolder() {
  auto dir = std::filesystem::temp_directory_path() / "talvoren-file-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void BM_SaveToBytes(benchmark::State& state) {
  const Tournament& t = sharedTournament();
  FontPair fonts;
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = writeTournamentBytes(t, fonts);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_SaveToDisk(benchmark::State& state) {
  auto t = fullTournament();
  t->filePath = benchFolder() + "/full.tur";
  FontPair fonts;
  ScriptedMessages messages;
  for (auto _ : state) {
    if (writeTournamentFile(*t, fonts, messages) != 1) state.SkipWithError("save failed");
  }
}

void BM_ParseBytes(benchmark::State& state) {
  const std::string bytes = writeTournamentBytes(sharedTournament(), FontPair{});
  for (auto _ : state) {
    TournamentParse parse = parseTournamentFile(bytes);
    if (!parse.tournament) state.SkipWithError("refused");
    benchmark::DoNotOptimize(parse.tournament.get());
  }
}

void BM_LoadFromBytes(benchmark::State& state) {
  const std::string bytes = writeTournamentBytes(sharedTournament(), FontPair{});
  for (auto _ : state) {
    FontPair fonts;
    ScriptedMessages messages;
    auto t = readTournamentBytes(bytes, fonts, messages);
    if (!t) state.SkipWithError("refused");
    benchmark::DoNotOptimize(t.get());
  }
}

void BM_LoadFromDisk(benchmark::State& state) {
  const std::string path = benchFolder() + "/load.tur";
  Tournament& t = const_cast<Tournament&>(sharedTournament());
  std::string keep = t.filePath;
  t.filePath = path;
  ScriptedMessages messages;
  FontPair fonts;
  if (writeTournamentFile(t, fonts, messages) != 1) state.SkipWithError("save failed");
  t.filePath = keep;
  for (auto _ : state) {
    auto loaded = loadTournamentFile(path, fonts, messages);
    if (!loaded) state.SkipWithError("refused");
    benchmark::DoNotOptimize(loaded.get());
  }
}

// What every changing command of talvoren-cli and every save of the window does first: the bounded read of
// the file and its fingerprint (the goal is under a millisecond for the full tournament).
void BM_FingerprintRead(benchmark::State& state) {
  const std::string path = benchFolder() + "/fingerprint.tur";
  Tournament& t = const_cast<Tournament&>(sharedTournament());
  std::string keep = t.filePath;
  t.filePath = path;
  ScriptedMessages messages;
  if (writeTournamentFile(t, FontPair{}, messages) != 1) state.SkipWithError("save failed");
  t.filePath = keep;
  std::uintmax_t size = 0;
  for (auto _ : state) {
    const FileFingerprint f = fingerprintOf(path);
    if (!f.exists) state.SkipWithError("refused");
    size = f.size;
    benchmark::DoNotOptimize(f.hash);
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}

BENCHMARK(BM_FingerprintRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
