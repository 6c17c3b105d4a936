// The explanation's arithmetic on a table of small fields: every game's terms add up to the cost the matching
// was given, the round's cost and each alternative's cost equal a brute-force optimum over all pairings, and a
// matching that fails its certificate is never stored.
#include "pairing/round_pricing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "pairing/certificate.h"
#include "pairing/cost_model.h"
#include "pairing/pairing_run.h"
#include "pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;

// A small field in round 3 or 4: scores in a few groups (half points among them), strengths, countries and clubs
// from short lists, earlier games with colours (some players meet twice), an unwanted and a forbidden pair, and
// the options that change which terms apply.
void makeField(PairingFixture& f, int players, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  Tournament& t = f.t;
  t.addCountry("DE");
  t.addCountry("FR");
  t.addClub("Berl");
  t.addClub("Pari");
  for (int i = 0; i < players; ++i) {
    const int16_t mms = static_cast<int16_t>(4 * (8 + pick(3)) + (pick(4) == 0 ? 2 : 0));
    const int p = f.add("P" + std::to_string(i), mms, static_cast<Strength>(pick(12) - 3));
    f[p].country = static_cast<int16_t>(1 + pick(3));
    f[p].club = static_cast<int16_t>(1 + pick(3));
    f[p].rating = static_cast<int16_t>(1500 + pick(800));
  }
  const int rounds = 2 + pick(2);
  for (int r = 1; r <= rounds; ++r) {
    std::vector<int> order(static_cast<std::size_t>(players));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    for (std::size_t k = 0; k + 1 < order.size(); k += 2)
      f.game(r, order[k], order[k + 1], pick(2) ? GameFlags::BlackWins : GameFlags::WhiteWins);
    if (order.size() % 2 == 1) f.bye(r, order.back());
  }
  if (players >= 4) {
    t.addUnwanted({0, 1, 0, 0});
    t.addUnwanted({2, 3, 1, 0});
  }
  AlgorithmOptions& o = t.algorithmOptions;
  switch (seed % 4) {
    case 0:
      break;
    case 1:
      o.repeatMmsDiff = 4;  // a first repeat priced like one point of MMS difference
      o.seedTopGroupOnly = 0;
      break;
    case 2:
      o.weakOddManOff = 1;
      o.ratingRounds[static_cast<std::size_t>(rounds)] = 1;  // the round to pair seeds by rating
      break;
    case 3:
      f.manualTopGroup(-1);  // no top group: every term applies
      break;
  }
  t.currentRound = static_cast<int16_t>(rounds + 1);
  f.settle();
}

// Every perfect matching of `vertices` positions 0 … n−1 with `fixedA`–`fixedB` (or none, −1) forced: the cheapest.
RoundCost bruteForce(const RoundPricing& pr, int fixedA, int fixedB) {
  const int n = static_cast<int>(pr.vertices().size());
  std::vector<int> mate(static_cast<std::size_t>(n), -1);
  if (fixedA >= 0) {
    mate[static_cast<std::size_t>(fixedA)] = fixedB;
    mate[static_cast<std::size_t>(fixedB)] = fixedA;
  }
  RoundCost best = INT64_MAX;
  auto cost = [&](int i, int j) {
    return RoundCost{
        pr.costs().GameCost(pr.vertices()[static_cast<std::size_t>(i)], pr.vertices()[static_cast<std::size_t>(j)])};
  };
  std::function<void(RoundCost)> rec = [&](RoundCost sum) {
    int i = 0;
    while (i < n && mate[static_cast<std::size_t>(i)] != -1) ++i;
    if (i == n) {
      best = std::min(best, sum);
      return;
    }
    for (int j = i + 1; j < n; ++j) {
      if (mate[static_cast<std::size_t>(j)] != -1) continue;
      mate[static_cast<std::size_t>(i)] = j;
      mate[static_cast<std::size_t>(j)] = i;
      rec(sum + cost(i, j));
      mate[static_cast<std::size_t>(i)] = mate[static_cast<std::size_t>(j)] = -1;
    }
  };
  rec(fixedA >= 0 ? cost(fixedA, fixedB) : 0);
  return best;
}

TEST(RoundPricing, TermsAddUpAndAlternativesMatchBruteForce) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    const int players = 2 + static_cast<int>(seed % 8);  // 2 … 9 players: the odd ones get a BYE
    PairingFixture f(6);
    makeField(f, players, seed);
    const std::string where = "seed " + std::to_string(seed) + ", " + std::to_string(players) + " players";
    const int threshold = TopGroupThreshold(f.t);
    ScriptedMessages messages;
    SeededRandom random(seed);
    RunOutcome run = solveRound(f.t, threshold, random, messages);
    ASSERT_EQ(run.status, RunStatus::Paired) << where;
    ASSERT_EQ(certificateBreach(static_cast<int>(run.order.size()), run.weights, run.mates, run.duals), "") << where;

    // The terms of every matched game add up to the cost its weight was made from.
    const CostModel costs(f.t, threshold);
    std::vector<std::pair<int16_t, int16_t>> pairs;
    for (std::size_t i = 0; i < run.order.size(); ++i) {
      const int m = run.mates[i];
      if (m < static_cast<int>(i)) continue;
      const int a = run.order[i], b = run.order[static_cast<std::size_t>(m)];
      const CostBreakdown bd = costs.breakdown(a, b);
      int64_t sum = 0;
      for (const CostPart& part : bd.parts) sum += part.added;
      EXPECT_EQ(sum, bd.total) << where;
      EXPECT_EQ(bd.total, MaxGameCost - run.weights(static_cast<int>(i), m) / 4) << where;
      EXPECT_EQ(bd.total, costs.GameCost(b, a)) << where;
      pairs.emplace_back(static_cast<int16_t>(a), static_cast<int16_t>(b));
    }

    // The run's pairing is the brute-force optimum, and proven so.
    const RoundPricing pr(f.t, threshold, pairs);
    EXPECT_EQ(pr.breach(), "") << where;
    EXPECT_EQ(pr.cost(), pr.optimum()) << where;
    EXPECT_EQ(pr.cost(), bruteForce(pr, -1, -1)) << where;

    // Each alternative is the brute-force optimum with its pair forced, and they are the cheapest there are.
    const int n = static_cast<int>(pr.vertices().size());
    for (int v = 0; v < n; ++v) {
      const int p = pr.vertices()[static_cast<std::size_t>(v)];
      if (p < 0) continue;
      std::vector<RoundCost> all;
      for (int x = 0; x < n; ++x)
        if (x != v && x != pr.mates()[static_cast<std::size_t>(v)]) all.push_back(bruteForce(pr, v, x));
      std::sort(all.begin(), all.end());
      const int k = 3;
      const std::vector<Alternative> alts = pr.alternatives(p, k);
      ASSERT_EQ(alts.size(), std::min<std::size_t>(k, all.size())) << where;
      for (std::size_t j = 0; j < alts.size(); ++j) {
        const Alternative& alt = alts[j];
        EXPECT_EQ(alt.cost, bruteForce(pr, v, pr.vertexOf(alt.opponent))) << where << ", player " << p;
        EXPECT_EQ(alt.cost, all[j]) << where << ", player " << p << ", alternative " << j;
        EXPECT_EQ(alt.difference, alt.cost - pr.cost());
        EXPECT_EQ(alt.breach, "");
        EXPECT_NE(alt.opponent, pr.opponentOf(p));
      }
    }
  }
}

TEST(RoundPricing, AStoredPairingThatIsNotTheBestIsSaidSo) {
  PairingFixture f(6);
  makeField(f, 6, 11);
  const int threshold = TopGroupThreshold(f.t);
  // The first three free players against the last three: not the optimum of this field.
  std::vector<std::pair<int16_t, int16_t>> pairs;
  for (int i = 0; i < 3; ++i)
    pairs.emplace_back(f.t.freePlayers[static_cast<std::size_t>(i)], f.t.freePlayers[static_cast<std::size_t>(5 - i)]);
  const RoundPricing pr(f.t, threshold, pairs);
  ASSERT_GT(pr.cost(), pr.optimum());
  EXPECT_NE(pr.breach(), "");
  EXPECT_EQ(pr.solveBreach(), "");
  // The alternatives' differences are against the stored pairing, so some are negative now.
  const std::vector<Alternative> alts = pr.alternatives(f.t.freePlayers[0], 5);
  ASSERT_FALSE(alts.empty());
  EXPECT_LT(alts.front().difference, 0);
}

TEST(PairingRun, AMatchingThatFailsItsCertificateIsNotStored) {
  PairingFixture f(6);
  makeField(f, 7, 5);
  const std::vector<int16_t> freeBefore = f.t.freePlayers;
  const int threshold = TopGroupThreshold(f.t);
  ScriptedMessages messages;
  SeededRandom random(3);
  RunOutcome run = solveRound(f.t, threshold, random, messages);
  ASSERT_EQ(run.status, RunStatus::Paired);
  // A lowered vertex dual no longer covers that vertex's matched edge: the proof breaks.
  run.duals.vertex[0] -= 4;
  storeSolvedRound(f.t, run, threshold);
  EXPECT_EQ(run.status, RunStatus::NotProven);
  EXPECT_NE(run.breach, "");
  EXPECT_TRUE(f.t.pairings.empty());
  EXPECT_EQ(f.t.freePlayers, freeBefore);
  EXPECT_EQ(run.pairsStored, 0);
  EXPECT_NE(notProvenText(run).find(run.breach), std::string::npos);
  EXPECT_EQ(f.t.runThresholds[static_cast<std::size_t>(f.t.currentRound - 1)], Tournament::NoRunThreshold);

  // Swapped mates are caught as well; the sound answer is stored, with the run's threshold noted.
  RunOutcome again = solveRound(f.t, threshold, random, messages);
  std::vector<int> sound = again.mates;
  std::swap(again.mates[0], again.mates[1]);
  storeSolvedRound(f.t, again, threshold);
  EXPECT_EQ(again.status, RunStatus::NotProven);
  again.mates = sound;
  again.status = RunStatus::Paired;
  storeSolvedRound(f.t, again, threshold);
  EXPECT_EQ(again.status, RunStatus::Paired);
  EXPECT_EQ(again.pairsStored, 4);
  EXPECT_EQ(f.t.runThresholds[static_cast<std::size_t>(f.t.currentRound - 1)], threshold);
}

}  // namespace
}  // namespace talvoren
