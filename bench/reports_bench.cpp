// Speed of the reports on the largest tournament the program holds: 999 players, 18 rounds played.
// Walllist rows (every view repaint builds them), the exports, the import of a full player list and the
// printed walllist through the recording device.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/edits.h"
#include "model/scores.h"
#include "reports/exports.h"
#include "reports/import.h"
#include "reports/printed_lists.h"
#include "reports/publish.h"
#include "reports/walllist.h"
#include "reports/winners.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

using namespace talvoren;

namespace {

// 999 players; in round r player i meets player i ^ 1 shifted by r, results alternate.
std::unique_ptr<Tournament> largest() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Largest", "", MaxRounds);
  for (int k = 0; k < 40; ++k) t->addClub("Club" + std::to_string(k));
  for (int k = 0; k < 30; ++k) t->addCountry("C" + std::to_string(k));
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>("Surname" + std::to_string(i), "First", static_cast<Strength>(-6 + i % 40),
                                       static_cast<int16_t>(2 + i % 40), static_cast<int16_t>(2 + i % 30));
    p->number = i + 1;
    p->flags = PlayerFlags::Final;
    markNewPlayer(*t, *p);
    t->addPlayer(p);
  }
  const int n = MaxPlayers - 1;  // the last player gets the byes
  for (int r = 0; r < MaxRounds; ++r) {
    for (int a = 0; a < n; a += 2) {
      int x = (a + 2 * r) % n, y = (a + 1 + 4 * r) % n;
      if (x == y || t->player(x).games[static_cast<std::size_t>(r)].opponent != NoOpponent ||
          t->player(y).games[static_cast<std::size_t>(r)].opponent != NoOpponent)
        continue;
      uint16_t result = ((a / 2 + r) % 3 == 0) ? GameFlags::WhiteWins : GameFlags::BlackWins;
      t->player(x).games[static_cast<std::size_t>(r)] = {static_cast<int16_t>(y),
                                                         static_cast<uint16_t>(result | GameFlags::Black), 0, 0};
      t->player(y).games[static_cast<std::size_t>(r)] = {static_cast<int16_t>(x),
                                                         static_cast<uint16_t>(result | GameFlags::White), 0, 0};
    }
    t->player(n).games[static_cast<std::size_t>(r)] = {Bye, GameFlags::NoResult, 0, 0};
  }
  t->currentRound = MaxRounds;
  t->takeCurrentRound = 1;
  everythingChanged(*t);
  recompute(*t);
  return t;
}

Tournament& shared() {
  static std::unique_ptr<Tournament> t = largest();
  return *t;
}

void BM_WalllistRows(benchmark::State& state) {
  Tournament& t = shared();
  const int layout = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (int i = 0; i < t.playerCount(); ++i) bytes += walllistRow(t, i, layout).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * t.playerCount());
}
BENCHMARK(BM_WalllistRows)->Arg(LayoutScreen)->Arg(LayoutTabs)->Unit(benchmark::kMillisecond);

void BM_RatingList(benchmark::State& state) {
  Tournament& t = shared();
  for (auto _ : state) benchmark::DoNotOptimize(ratingListLines(t));
}
BENCHMARK(BM_RatingList)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State& state) {
  Tournament& t = shared();
  for (auto _ : state) benchmark::DoNotOptimize(statisticsLines(t));
}
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);

void BM_ImportFullList(benchmark::State& state) {
  std::string list;
  for (int i = 0; i < MaxPlayers; ++i)
    list += "Surname" + std::to_string(i) + " | Firstname | " + std::to_string(1 + i % 30) + "k | Club" +
            std::to_string(i % 60) + " | C" + std::to_string(i % 40) + " | " + std::to_string(1000 + i) + " | f\r\n";
  for (auto _ : state) {
    state.PauseTiming();
    Tournament t;
    t.startNew(0, "Import", "", 5);
    ScriptedMessages m;
    state.ResumeTiming();
    ImportReport r = importPlayersFromTextBytes(t, list, m);
    benchmark::DoNotOptimize(r.added);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_ImportFullList)->Unit(benchmark::kMillisecond);

void BM_PrintWalllist(benchmark::State& state) {
  Tournament& t = shared();
  for (auto _ : state) {
    RecordingPrintDevice d;
    d.printableHeight = 3000;
    ScriptedMessages m;
    PrintTarget target{d, {"Recorder", "REC", "LPT1:"}, defaultPrinterFont(), m};
    benchmark::DoNotOptimize(printWalllist(t, target, 1));
  }
}
BENCHMARK(BM_PrintWalllist)->Unit(benchmark::kMillisecond);

void BM_WinnersWithTwoGroups(benchmark::State& state) {
  Tournament& t = shared();
  t.winnerGroups.clear();
  WinnerGroup a, b;
  a.weakest = 0;
  b.strongest = 1;
  t.addWinnerGroup(a);
  t.addWinnerGroup(b);
  for (auto _ : state) benchmark::DoNotOptimize(winnersItems(t, 10, 20));
  t.winnerGroups.clear();
}
BENCHMARK(BM_WinnersWithTwoGroups)->Unit(benchmark::kMillisecond);

// Publishing writes every page of the largest tournament; the pages are built in memory first.
void BM_PublishPages(benchmark::State& state) {
  Tournament& t = shared();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto pages = publishedPages(t);
    bytes = 0;
    for (const PublishedFile& f : pages) bytes += f.content.size();
    benchmark::DoNotOptimize(pages);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PublishPages)->Unit(benchmark::kMillisecond);

// The whole publishing run into a folder, the files written aside and renamed as a user's run does it.
void BM_PublishFolder(benchmark::State& state) {
  Tournament& t = shared();
  const std::string folder = "/tmp/talvoren_publish_bench";
  for (auto _ : state) {
    PublishOutcome o = publishTournament(t, folder, true);
    if (!o.ok) state.SkipWithError(o.problem.c_str());
  }
}
BENCHMARK(BM_PublishFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
