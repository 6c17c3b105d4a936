// The pairing run on two fields: 999 simulated players in round 6 (999 + the BYE = 1000 vertices) and the
// real field of a large European championship in round 6. For each: the cost matrix alone, the solve
// alone, and the whole run (cost matrix, solve, colours, handicaps and storing the pairings).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/pairing/matching_egc.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "pairing/certificate.h"
#include "pairing/cost_model.h"
#include "pairing/matching.h"
#include "pairing/pairing_run.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "reports/pairing_explanation.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

void settle(Tournament& t) {
  scoresChanged(t);
  recompute(t);
}

void addPlayer(Tournament& t, const std::string& surname, const std::string& first, Strength s) {
  auto p = std::make_unique<TPlayer>(surname, first, s, 1, 1);
  p->flags = PlayerFlags::Final;
  p->number = t.highestNumber() + 1;
  markNewPlayer(t, *p);
  t.addPlayer(p);
}

// Gives every pairing of the current round a random decisive result (a jigo now and then).
void enterResults(Tournament& t, RandomSource& random) {
  for (Pairing& p : t.pairings) {
    int r = random.next() % 20;
    p.flags = static_cast<uint16_t>((p.flags & ~GameFlags::ResultMask) | (r == 0   ? GameFlags::Jigo
                                                                          : r < 10 ? GameFlags::BlackWins
                                                                                   : GameFlags::WhiteWins));
    markPlayerRederive(t, p.black);
    markPlayerRederive(t, p.white);
  }
}

// 999 players from 5 dan to 30 kyu, paired by the engine for rounds 1 … 5 with random results.
std::unique_ptr<Tournament> makeSimulatedField() {
  {
    auto t = std::make_unique<Tournament>();
    t->startNew(0, "Simulated", "", 10);
    t->lowerBar = 20;
    t->upperBar = -2;
    SeededRandom random(99);
    for (int i = 0; i < MaxPlayers; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%03d", i);
      addPlayer(*t, name, "Sim", static_cast<Strength>(random.next() % 36 - 4));
    }
    for (int k = 0; k < 12; ++k) t->addClub("Club" + std::to_string(k));
    for (int i = 0; i < t->playerCount(); ++i) t->player(i).club = static_cast<int16_t>(1 + random.next() % 13);
    settle(*t);
    ScriptedMessages messages;
    for (int16_t round = 1; round <= 5; ++round) {
      t->currentRound = round;
      settle(*t);
      runPairing(*t, TopGroupThreshold(*t), random, messages);
      settle(*t);
      enterResults(*t, random);
      settle(*t);
    }
    t->currentRound = 6;
    settle(*t);
    return t;
  }
}

Tournament& simulatedField() {
  static std::unique_ptr<Tournament> field = makeSimulatedField();
  return *field;
}

// The same field with round 6 paired by the engine.
Tournament& pairedSimulatedField() {
  static std::unique_ptr<Tournament> field = [] {
    std::unique_ptr<Tournament> t = makeSimulatedField();
    ScriptedMessages messages;
    SeededRandom random(6);
    runPairing(*t, TopGroupThreshold(*t), random, messages);
    settle(*t);
    return t;
  }();
  return *field;
}

// The real field with rounds 1 … 5 as played and round 6 to be paired (its absentees not playing).
Tournament* realField() {
  static std::unique_ptr<Tournament> field = []() -> std::unique_ptr<Tournament> {
    std::ifstream in(test::egcResultsPath());
    const std::vector<test::egc::Row> rows = test::egc::readRows(in, 10);
    if (rows.empty()) return nullptr;
    auto t = std::make_unique<Tournament>();
    t->startNew(0, "EGC 2013", "", 10);
    t->lowerBar = 30;  // 30 kyu … 5 dan, as in the event
    t->upperBar = -4;
    for (const test::egc::Row& r : rows) {
      const int n = std::atoi(r.grade.c_str());
      addPlayer(*t, r.surname, r.firstName, static_cast<Strength>(r.grade.back() == 'D' ? 1 - n : n));
      TPlayer& p = t->player(t->playerCount() - 1);
      p.country = static_cast<int16_t>(std::abs(t->addCountry(r.country)));
      p.club = static_cast<int16_t>(std::abs(t->addClub(r.club)));
    }
    for (int i = 0; i < t->playerCount(); ++i) {
      for (int r = 0; r < 6; ++r) {
        GameRecord g = test::egc::parseEntry(rows[static_cast<std::size_t>(i)].rounds[static_cast<std::size_t>(r)]);
        if (r == 5) g = (g.flags & GameFlags::NotPlaying) ? g : GameRecord{};
        t->player(i).games[static_cast<std::size_t>(r)] = g;
      }
    }
    t->currentRound = 6;
    settle(*t);
    return t;
  }();
  return field.get();
}

Tournament* field(int which) { return which == 0 ? &simulatedField() : realField(); }

void BM_CostMatrix(benchmark::State& state) {
  Tournament* t = field(static_cast<int>(state.range(0)));
  if (t == nullptr) return state.SkipWithError("tests/data/egc2013.h9 not found");
  SeededRandom random(1);
  std::vector<int16_t> order = randomVertexOrder(pairingVertices(*t), random);
  for (auto _ : state) {
    CostModel costs(*t, TopGroupThreshold(*t));
    WeightMatrix w = buildWeightMatrix(costs, order);
    benchmark::DoNotOptimize(w.row(0));
  }
  state.counters["vertices"] = static_cast<double>(order.size());
}

void BM_Solve(benchmark::State& state) {
  Tournament* t = field(static_cast<int>(state.range(0)));
  if (t == nullptr) return state.SkipWithError("tests/data/egc2013.h9 not found");
  SeededRandom random(1);
  std::vector<int16_t> order = randomVertexOrder(pairingVertices(*t), random);
  WeightMatrix w = buildWeightMatrix(CostModel(*t, TopGroupThreshold(*t)), order);
  for (auto _ : state) {
    MatchingSolver solver;
    solver.solve(w.size(), w);
    benchmark::DoNotOptimize(solver.mate(0));
  }
  state.counters["vertices"] = static_cast<double>(order.size());
}

// The optimality certificate every run checks before it stores: the duals against every edge.
void BM_Certificate(benchmark::State& state) {
  Tournament* t = field(static_cast<int>(state.range(0)));
  if (t == nullptr) return state.SkipWithError("tests/data/egc2013.h9 not found");
  SeededRandom random(1);
  std::vector<int16_t> order = randomVertexOrder(pairingVertices(*t), random);
  WeightMatrix w = buildWeightMatrix(CostModel(*t, TopGroupThreshold(*t)), order);
  MatchingSolver solver;
  solver.solve(w.size(), w);
  std::size_t blossoms = solver.duals().blossoms.size();
  for (auto _ : state) benchmark::DoNotOptimize(certificateBreach(w.size(), w, solver).size());
  state.counters["vertices"] = static_cast<double>(order.size());
  state.counters["blossoms"] = static_cast<double>(blossoms);
}

void BM_WholeRun(benchmark::State& state) {
  Tournament* t = field(static_cast<int>(state.range(0)));
  if (t == nullptr) return state.SkipWithError("tests/data/egc2013.h9 not found");
  ScriptedMessages messages;
  SeededRandom random(1);
  int stored = 0;
  for (auto _ : state) {
    RunOutcome out = runPairing(*t, TopGroupThreshold(*t), random, messages);
    stored = out.pairsStored;
    state.PauseTiming();
    // Back to the unpaired round for the next iteration.
    scoresChanged(*t);
    recompute(*t);
    dropPairing(*t);
    messages.clear();
    state.ResumeTiming();
  }
  state.counters["pairings"] = stored;
}

// "Why this pairing?" for one player of the 999 in round 6 with the best 5 other opponents: the round rebuilt as
// its run saw it (a copy of the document, every game priced, one solve and the certificate), then the player's
// game term by term and the alternatives, each a re-solve of the round with the pair forced.
void BM_Explain(benchmark::State& state) {
  Tournament& t = pairedSimulatedField();
  const int player = static_cast<int>(state.range(0));
  int resolves = 0;
  std::size_t length = 0;
  for (auto _ : state) {
    const RoundBeforeRun round(t);
    length = explainPlayerText(round, player, DefaultAlternatives).size();
    state.PauseTiming();
    round.pricing().alternatives(round.toCopy(player), DefaultAlternatives, &resolves);
    state.ResumeTiming();
  }
  state.counters["resolves"] = resolves;
  state.counters["chars"] = static_cast<double>(length);
}
BENCHMARK(BM_Explain)->Arg(0)->Arg(500)->Arg(998)->Unit(benchmark::kMillisecond);

// Argument 0: 999 simulated players in round 6; 1: the real field of 594 in round 6.
BENCHMARK(BM_CostMatrix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Certificate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
