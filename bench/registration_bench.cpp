// "Registration of Players" on a full table: opening the dialog (both lists filled), moving a player between the
// lists, and deleting all preliminary players (each deletion re-sorts the table and renumbers every index).

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "dialogs/registration_form.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

class NoDialogs : public PlayerDialogs {
 public:
  void enterNewPlayer(Tournament&) override {}
  void viewChangePlayer(Tournament&, int) override {}
  void searchPlayer(Tournament&) override {}
};

/// 999 players of random strength; every `preliminaryEvery`-th one (0: none) is preliminary; 100 unwanted pairs.
std::unique_ptr<Tournament> fullTable(int preliminaryEvery) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Bench", "", 10);
  std::mt19937 rng(999);
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>("Player", std::to_string(i), static_cast<Strength>(rng() % 42) - 6, 1, 1);
    p->number = i + 1;
    const bool preliminary = preliminaryEvery > 0 && i % preliminaryEvery == 0;
    p->flags = preliminary ? PlayerFlags::Preliminary : PlayerFlags::Final;
    if (preliminary)
      for (GameRecord& g : p->games) g.flags |= GameFlags::NotPlaying;
    markNewPlayer(*t, *p);
    t->addPlayer(p);
  }
  for (int k = 0; k < MaxUnwanted; ++k)
    t->addUnwanted({static_cast<int16_t>(rng() % MaxPlayers), static_cast<int16_t>(rng() % MaxPlayers), 0, 0});
  scoresChanged(*t);
  recompute(*t);
  return t;
}

void BM_OpenRegistration(benchmark::State& state) {
  auto t = fullTable(2);
  ScriptedMessages messages;
  NoDialogs dialogs;
  for (auto _ : state) {
    RegistrationForm f(*t, messages, dialogs);
    benchmark::DoNotOptimize(f.finalRows().data());
  }
}
BENCHMARK(BM_OpenRegistration)->Unit(benchmark::kMicrosecond);

void BM_MoveToFinalAndBack(benchmark::State& state) {
  auto t = fullTable(2);
  ScriptedMessages messages;
  NoDialogs dialogs;
  RegistrationForm f(*t, messages, dialogs);
  for (auto _ : state) {
    f.doubleClickPreliminary(static_cast<int>(f.preliminaryRows().size() / 2));
    f.doubleClickFinal(f.selectedFinal());
  }
}
BENCHMARK(BM_MoveToFinalAndBack)->Unit(benchmark::kMicrosecond);

/// Argument: every how-manyth player is preliminary (1 = all 999, 2 = 500, 10 = 100).
void BM_DeleteAllPreliminary(benchmark::State& state) {
  ScriptedMessages messages;  // the warning gets its default answer, OK
  NoDialogs dialogs;
  for (auto _ : state) {
    state.PauseTiming();
    auto t = fullTable(static_cast<int>(state.range(0)));
    RegistrationForm f(*t, messages, dialogs);
    state.ResumeTiming();
    benchmark::DoNotOptimize(f.pressDeleteAllPreliminary());
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteAllPreliminary)->Arg(1)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
