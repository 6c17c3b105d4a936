// What the pairing norms of More Algorithm Options change, measured (the counters; the time is incidental):
// - the real 594-player championship, each round paired by this program after its real earlier rounds, with the
//   norms off and with "B/W-Balance in the Top-Group too": top-group games between two players due the same
//   colour, players two colours off after the round, and the MMS differences the pairing accepts;
// - a Swiss field of 41 players (6 dan to 15 kyu, a few countries and clubs) paired for 5 rounds with results drawn
//   by strength, with the norms off and with all three ("Swiss norms"): players two colours off after round 2 and
//   at the end, players with one colour three times running, the BYE receivers' grades and places, and how many
//   round-1 games pair the top half against the bottom half.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/pairing/matching_egc.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "pairing/cost_model.h"
#include "pairing/pairing_run.h"
#include "platform/random.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

void settle(Tournament& t) {
  scoresChanged(t);
  recompute(t);
}

// The colour a player is due: +1 Black (more White so far), −1 White, 0 none (even games of rounds before r).
int due(const TPlayer& p, int round) {
  const ColourCounts c = p.colourCounts(round - 1);
  return c.white > c.black ? 1 : c.black > c.white ? -1 : 0;
}

int twoOff(const Tournament& t, int round) {
  int n = 0;
  for (int i = 0; i < t.playerCount(); ++i) {
    const ColourCounts c = t.player(i).colourCounts(round);
    n += std::abs(c.black - c.white) >= 2;
  }
  return n;
}

void BM_ChampionshipColourInTopGroup(benchmark::State& state) {
  const bool norm = state.range(0) != 0;
  std::ifstream in(test::egcResultsPath());
  const std::vector<test::egc::Row> rows = test::egc::readRows(in, 10);
  if (rows.empty()) return state.SkipWithError("tests/data/egc2013.h9 not found");
  double sameDue = 0, off = 0, diff = 0, worst = 0;
  for (auto _ : state) {
    sameDue = off = diff = worst = 0;
    for (int round = 2; round <= 10; ++round) {
      std::unique_ptr<Tournament> t = test::egcRoundTournament(rows, round);
      t->pairingNorms = norm ? PairingNorms::ColourInTopGroup : 0;
      const int threshold = TopGroupThreshold(*t);
      ScriptedMessages messages;
      SeededRandom random(2013);
      runPairing(*t, threshold, random, messages);
      recompute(*t);
      int same = 0;
      for (const Pairing& p : t->pairings) {
        if (p.black < 0 || p.white < 0) continue;
        const TPlayer& b = t->player(p.black);
        const TPlayer& w = t->player(p.white);
        const int mb = mmsAfter(*t, p.black, round - 1), mw = mmsAfter(*t, p.white, round - 1);
        if (mb >= threshold && mw >= threshold && due(b, round) != 0 && due(b, round) == due(w, round)) ++same;
        diff += std::abs(mb - mw) / 4.0;
      }
      sameDue += same;
      worst = std::max<double>(worst, same);
      off += twoOff(*t, round);
    }
  }
  state.counters["top_same_due_per_round"] = sameDue / 9;
  state.counters["top_same_due_worst"] = worst;
  state.counters["two_off_per_round"] = off / 9;
  state.counters["mms_diff_points_per_round"] = diff / 9;
}
BENCHMARK(BM_ChampionshipColourInTopGroup)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// 41 players, 6 dan … 15 kyu, Swiss.
std::unique_ptr<Tournament> swissField(uint32_t seed) {
  auto t = std::make_unique<Tournament>();
  t->startNew(1, "Swiss 41", "", 5);
  SeededRandom random(seed);
  for (int k = 0; k < 4; ++k) t->addCountry("C" + std::to_string(k));
  for (int k = 0; k < 6; ++k) t->addClub("K" + std::to_string(k));
  for (int i = 0; i < 41; ++i) {
    auto p =
        std::make_unique<TPlayer>("P" + std::to_string(i), "Swiss", static_cast<Strength>(-5 + (i * 20) / 40), 1, 1);
    p->flags = PlayerFlags::Final;
    p->number = t->highestNumber() + 1;
    p->country = static_cast<int16_t>(2 + random.next() % 4);
    p->club = static_cast<int16_t>(2 + random.next() % 6);
    markNewPlayer(*t, *p);
    t->addPlayer(p);
  }
  t->takeCurrentRound = 1;
  settle(*t);
  return t;
}

void results(Tournament& t, RandomSource& random) {
  for (std::size_t k = 0; k < t.pairings.size(); ++k) {
    const Pairing& p = t.pairings[k];
    if (p.black < 0 || p.white < 0) continue;
    const double advantage = t.player(p.white).strength - t.player(p.black).strength;
    const double blackWins = 1.0 / (1.0 + std::exp(-0.5 * advantage));
    setPairingResult(t, static_cast<int>(k),
                     random.next() / 32768.0 < blackWins ? GameFlags::BlackWins : GameFlags::WhiteWins);
  }
  settle(t);
}

void BM_SwissNorms(benchmark::State& state) {
  const bool norms = state.range(0) != 0;
  double offAfter2 = 0, offEnd = 0, threeRunning = 0, byeGrade = 0, byeLowest = 0, slide = 0, fields = 0;
  for (auto _ : state) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      std::unique_ptr<Tournament> t = swissField(seed);
      t->pairingNorms = norms ? PairingNorms::All : 0;
      SeededRandom random(seed * 7);
      ScriptedMessages messages;
      for (int round = 1; round <= 5; ++round) {
        t->setCurrentRound(round);
        settle(*t);
        // Who is lowest placed among the lowest score before the round, of those without a BYE.
        int lowest = -1;
        for (int i = 0; i < t->playerCount(); ++i) {
          bool had = false;
          for (int r = 0; r < round - 1; ++r) had |= t->player(i).games[static_cast<std::size_t>(r)].opponent == Bye;
          if (!had && (lowest < 0 || t->player(i).mms <= t->player(lowest).mms)) lowest = i;
        }
        const int32_t lowestNumber = lowest >= 0 ? t->player(lowest).number : -1;
        runPairing(*t, TopGroupThreshold(*t), random, messages);
        settle(*t);
        for (const Pairing& p : t->pairings) {
          if (p.black >= 0 && p.white >= 0) {
            if (round == 1) {
              // Strength ranks: the table is 6 dan first; top half = the 20 strongest.
              const bool topB = t->player(p.black).number <= 20, topW = t->player(p.white).number <= 20;
              slide += topB != topW;
            }
            continue;
          }
          const int real = p.black < 0 ? p.white : p.black;
          if (round == 1) byeGrade += t->player(real).strength;
          byeLowest += t->player(real).number == lowestNumber;
        }
        results(*t, random);
        if (round == 2) offAfter2 += twoOff(*t, 2);
      }
      offEnd += twoOff(*t, 5);
      for (int i = 0; i < t->playerCount(); ++i) {
        int run = 0, last = 0, longest = 0;
        for (int r = 0; r < 5; ++r) {
          const GameRecord& g = t->player(i).games[static_cast<std::size_t>(r)];
          const int c = g.opponent < 0 ? 0 : (g.flags & GameFlags::Black) ? 1 : -1;
          run = c != 0 && c == last ? run + 1 : (c != 0 ? 1 : 0);
          last = c;
          longest = std::max(longest, run);
        }
        threeRunning += longest >= 3;
      }
      ++fields;
    }
  }
  state.counters["two_off_after_round_2"] = offAfter2 / fields;
  state.counters["two_off_after_round_5"] = offEnd / fields;
  state.counters["same_colour_3_running"] = threeRunning / fields;
  state.counters["round1_bye_grade_code"] = byeGrade / fields;
  state.counters["bye_to_lowest_placed_of_5"] = byeLowest / fields;
  state.counters["round1_top_vs_bottom_of_20"] = slide / fields;
}
BENCHMARK(BM_SwissNorms)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
