// "View and change player-data" on a full table of 999 players in the last of 18 rounds: stepping with "Next"
// through the whole table (every step a save with the country and club checks, then the recompute the main
// window runs afterwards), and "Flags and Rounds of..." with its drawings up and down for every player.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "dialogs/player_view_form.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

class NoCards : public CheckcardPrinter {
 public:
  bool printerSelected() const override { return false; }
  bool printCheckcard(const Tournament&, int) override { return false; }
};

/// 999 players of random strength from 40 countries and 200 clubs; in each of the 17 rounds played player 2k
/// meets 2k + 1 (the last one has a bye), Black wins; the current round is 18.
std::unique_ptr<Tournament> fullTable() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Bench", "", MaxRounds);
  std::mt19937 rng(999);
  for (int k = 0; k < 40; ++k) t->addCountry("Country" + std::to_string(k));
  for (int k = 0; k < 200; ++k) t->addClub("Club" + std::to_string(k));
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>("Player", std::to_string(i), static_cast<Strength>(rng() % 42) - 6,
                                       static_cast<int16_t>(2 + rng() % 200), static_cast<int16_t>(2 + rng() % 40));
    p->number = i + 1;
    p->flags = PlayerFlags::Final;
    markNewPlayer(*t, *p);
    t->addPlayer(p);
  }
  for (int r = 0; r < MaxRounds - 1; ++r) {
    for (int i = 0; i < MaxPlayers; ++i) {
      GameRecord& g = t->player(i).games[static_cast<std::size_t>(r)];
      const int other = i ^ 1;
      if (other >= MaxPlayers) {
        g = {Bye, GameFlags::White | GameFlags::WhiteWins, 0, 0};
        continue;
      }
      g.opponent = static_cast<int16_t>(other);
      g.flags = static_cast<uint16_t>((i % 2 == 0 ? GameFlags::Black : GameFlags::White) | GameFlags::BlackWins);
      g.board = static_cast<int16_t>(i / 2 + 1);
    }
  }
  t->currentRound = MaxRounds;
  scoresChanged(*t);
  recompute(*t);
  return t;
}

void BM_NextThroughTheTable(benchmark::State& state) {
  auto t = fullTable();
  ScriptedMessages messages;
  ScriptedTextInput input;
  NoCards cards;
  for (auto _ : state) {
    ViewPlayerForm form(*t, 0, messages, input, cards);
    for (int k = 0; k < t->playerCount(); ++k) {
      form.info = "seen";
      form.pressNext();
    }
    recompute(*t);
    benchmark::DoNotOptimize(t->selectedPlayer);
  }
  state.SetItemsProcessed(state.iterations() * t->playerCount());
}
BENCHMARK(BM_NextThroughTheTable)->Unit(benchmark::kMillisecond);

void BM_FlagsAndRoundsOfEveryPlayer(benchmark::State& state) {
  auto t = fullTable();
  for (auto _ : state) {
    std::size_t chars = 0;
    for (int k = 0; k < t->playerCount(); ++k) {
      TPlayer copy = t->player(k);
      FlagsAndRoundsForm form(*t, copy, k);
      chars += form.drawingsUpDown().size() + form.roundData(1).opponent.size();
    }
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * t->playerCount());
}
BENCHMARK(BM_FlagsAndRoundsOfEveryPlayer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
