// A whole McMahon tournament paired by the engine round after round, checked against the rules and
// against an independent matching solver on the very matrix the run built.
#include <gtest/gtest.h>

#include <set>

#ifdef TALVOREN_HAVE_LEMON
#include "matching_lemon.h"
#endif
#include "dialogs/make_pairing_form.h"
#include "pairing/cost_model.h"
#include "pairing/handicap.h"
#include "pairing/pairing_run.h"
#include "pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;

[[maybe_unused]] int64_t totalWeight(const RunOutcome& out) {
  int64_t sum = 0;
  for (std::size_t i = 0; i < out.mates.size(); ++i) {
    int m = out.mates[i];
    if (m > static_cast<int>(i)) sum += out.weights(static_cast<int>(i), m);
  }
  return sum;
}

TEST(PairingSimulation, TwoHundredPlayersTenRounds) {
  PairingFixture f(10);
  SeededRandom strengths(2024);
  for (int i = 0; i < 200; ++i) {
    // Strengths 5 dan … 30 kyu; the start score follows from the bars.
    Strength s = static_cast<Strength>(strengths.next() % 36 - 5);
    f.add("P" + std::to_string(1000 + i), 0, s, "N");
    f[i].flags = PlayerFlags::Final;  // the recompute computes the start scores
    f[i].recalc = RecalcFlags::Smms;
    f[i].country = 1;
  }
  f.t.lowerBar = 20;  // 20 kyu
  f.t.upperBar = -1;  // 2 dan
  f.settle();
  ScriptedMessages messages;
  SeededRandom order(77), results(5);
  std::set<std::pair<int, int>> met;  // by player number, which survives re-sorting
  std::set<int> hadBye;
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    f.t.currentRound = static_cast<int16_t>(round);
    f.settle();
    // One player sits out every round, so that 199 remain and one of them gets the BYE.
    MakePairingForm form(f.t, messages);
    const int32_t restNumber = 1 + (round * 37) % 200;
    int row = -1;
    for (std::size_t k = 0; k < form.playing().size(); ++k) {
      if (f[form.playing()[k]].number == restNumber) row = static_cast<int>(k);
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(form.moveToNotPlaying(row));
    ASSERT_TRUE(form.oddNumber());
    RunOutcome out = form.makePairing(order);
    ASSERT_EQ(out.status, RunStatus::Paired);
    ASSERT_EQ(out.unmatched, 0);
    ASSERT_EQ(out.pairsStored, 100);
#ifdef TALVOREN_HAVE_LEMON
    EXPECT_EQ(totalWeight(out), test::LemonSolver(out.weights).run().weight);
#endif

    ASSERT_TRUE(f.t.freePlayers.empty());
    ASSERT_EQ(f.t.pairings.size(), 100u);
    for (Pairing& p : f.t.pairings) {
      if (p.black < 0 || p.white < 0) {
        int player = p.black < 0 ? p.white : p.black;
        EXPECT_TRUE(hadBye.insert(f[player].number).second) << "second BYE for " << f[player].surname;
        continue;
      }
      auto key = std::minmax(f[p.black].number, f[p.white].number);
      EXPECT_TRUE(met.insert({key.first, key.second}).second)
          << f[p.black].surname << " and " << f[p.white].surname << " met before";
      if (p.handicap == 0) {
        BalanceChoice bal = BalanceOfColours(f[p.black].colourCounts(round - 1), f[p.white].colourCounts(round - 1));
        EXPECT_LE(bal.aBlack, bal.bBlack) << f[p.black].surname << " should not have Black";
      } else {
        Handicap h = ComputeHandicap(f.t, p.black, p.white);
        EXPECT_EQ(h.halfStones, p.handicap);
        EXPECT_FALSE(h.aStronger) << "the stronger player has Black";
      }
      // Random results: Black wins, White wins, now and then a jigo.
      int r = results.next() % 20;
      p.flags = static_cast<uint16_t>((p.flags & ~GameFlags::ResultMask) | (r == 0   ? GameFlags::Jigo
                                                                            : r < 10 ? GameFlags::BlackWins
                                                                                     : GameFlags::WhiteWins));
      f[p.black].recalc |= RecalcFlags::Rederive;
      f[p.white].recalc |= RecalcFlags::Rederive;
    }
    f.settle();
  }
  EXPECT_EQ(hadBye.size(), 10u);
}

}  // namespace
}  // namespace talvoren
