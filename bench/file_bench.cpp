// Load and save of a full tournament: 999 players, 18 rounds played. The goal is under 20 ms each way.
// "Load" includes the full recompute that ends every read; "parse" is the reader alone. The file forms
// go through the disk (the save with its flush to the device).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "files/tournament_file.h"
#include "model/edits.h"
#include "model/scores.h"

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
    p->info = i % 3 == 0 ? "paid" : "";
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

BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
