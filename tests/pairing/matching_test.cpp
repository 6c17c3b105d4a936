#include "pairing/matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "literal_matching.h"
#include "matching_certificate.h"
#include "matching_instances.h"

namespace talvoren {
namespace {

using test::LiteralMatching;

struct RecordingProgress : ProgressSink {
  std::vector<int> reports;
  int closes = 0;
  void report(int unmatched) override { reports.push_back(unmatched); }
  void close() override { ++closes; }
};

struct WeightedEdge {
  int i, j;
  int32_t w;
};

WeightMatrix matrixOf(int n, std::initializer_list<WeightedEdge> edges) {
  WeightMatrix w(n);
  for (const WeightedEdge& e : edges) w.set(e.i, e.j, e.w);
  return w;
}

std::vector<int> matesOf(const MatchingSolver& s, int n) {
  std::vector<int> m;
  for (int i = 0; i < n; ++i) m.push_back(s.mate(i));
  return m;
}

TEST(MatchingSolver, SmallGraphsFollowTheRules) {
  struct Case {
    const char* what;
    int n;
    WeightMatrix w;
    std::vector<int> mates;
  } cases[] = {
      {"a positive edge is tight from the start", 2, matrixOf(2, {{0, 1, 8}}), {1, 0}},
      {"weight 0: neither vertex can be a root", 2, matrixOf(2, {{0, 1, 0}}), {-1, -1}},
      {"equal weights: the lowest indices pair first",
       4,
       matrixOf(4, {{0, 1, 4}, {0, 2, 4}, {0, 3, 4}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}),
       {1, 0, 3, 2}},
      {"two optimal matchings: the vertex order decides",
       4,
       matrixOf(4, {{0, 2, 8}, {1, 3, 8}, {0, 1, 8}, {2, 3, 8}}),
       {1, 0, 3, 2}},
      {"the same graph renumbered", 4, matrixOf(4, {{0, 1, 8}, {2, 3, 8}, {0, 2, 8}, {1, 3, 8}}), {1, 0, 3, 2}},
      {"a vertex with only zero edges is reached by another root",
       4,
       matrixOf(4, {{0, 1, 100}, {0, 2, 4}, {1, 2, 4}}),
       {1, 0, 3, 2}},
      {"the last two vertices with only zero edges stay unmatched", 4, matrixOf(4, {{0, 1, 100}}), {1, 0, -1, -1}},
      {"a blossom around the root is matched as a whole",
       4,
       matrixOf(4, {{0, 1, 40}, {1, 2, 40}, {0, 2, 40}, {2, 3, 36}}),
       {1, 0, 3, 2}},
      {"the heavier pair wins over the first one",
       4,
       matrixOf(4, {{0, 1, 40}, {0, 2, 44}, {1, 3, 44}, {2, 3, 4}}),
       {2, 3, 0, 1}},
  };
  for (const Case& c : cases) {
    MatchingSolver s;
    ASSERT_TRUE(s.solve(c.n, c.w)) << c.what;
    EXPECT_EQ(matesOf(s, c.n), c.mates) << c.what;
    LiteralMatching literal;
    literal.solve(c.n, c.w);
    for (int i = 0; i < c.n; ++i) EXPECT_EQ(literal.mate(i), c.mates[static_cast<std::size_t>(i)]) << c.what;
  }
}

// The plain steps keep an edge marked tight after an odd blossom dissolves, although the dual change
// that dissolved it raised the edge's reduced cost; a later phase then grows along it and ends with a
// lighter matching. This is the smallest graph found (no graph of 6 vertices shows it).
TEST(MatchingSolver, DissolvedBlossomForgetsRaisedEdges) {
  const WeightMatrix w = matrixOf(8, {{0, 1, 4 * 19},
                                      {0, 2, 4 * 19},
                                      {0, 3, 4 * 19},
                                      {1, 2, 4 * 27},
                                      {1, 5, 4 * 25},
                                      {1, 7, 4 * 19},
                                      {2, 6, 4 * 17},
                                      {3, 4, 4 * 28},
                                      {4, 5, 4 * 18},
                                      {6, 7, 4 * 2}});
  ASSERT_EQ(test::bruteForceMaximum(8, w), 4 * 74);

  LiteralMatching unmended(LiteralMatching::Options{false, true});
  unmended.solve(8, w);
  EXPECT_EQ(test::matchingWeight(8, w, [&](int i) { return unmended.mate(i); }), 4 * 73);

  LiteralMatching literal;
  literal.solve(8, w);
  EXPECT_EQ(test::matchingWeight(8, w, [&](int i) { return literal.mate(i); }), 4 * 74);
  EXPECT_EQ(literal.anomalies(), 0);

  MatchingSolver s;
  ASSERT_TRUE(s.solve(8, w));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s.mate(i), literal.mate(i)) << "vertex " << i;
  EXPECT_EQ(s.alarmCount(), 0);
}

TEST(MatchingSolver, RefusesAnImpossibleVertexCount) {
  const WeightMatrix w = matrixOf(4, {{0, 1, 8}, {2, 3, 8}});
  for (int n : {-2, 0, 1, 3, 6}) {
    MatchingSolver s;
    EXPECT_FALSE(s.solve(n, w)) << "n = " << n;
    for (int i = -1; i < 6; ++i) EXPECT_EQ(s.mate(i), -1) << "n = " << n << ", vertex " << i;
  }
  // A failed call also forgets the previous answer.
  MatchingSolver s;
  ASSERT_TRUE(s.solve(4, w));
  EXPECT_EQ(s.mate(0), 1);
  EXPECT_FALSE(s.solve(3, w));
  EXPECT_EQ(s.mate(0), -1);
  EXPECT_EQ(s.mate(4), -1);
  EXPECT_TRUE(s.duals().vertex.empty());
}

TEST(MatchingSolver, SolvesOnlyTheFirstNVerticesOfALargerMatrix) {
  const WeightMatrix w = matrixOf(6, {{0, 4, 400}, {1, 5, 400}, {0, 1, 8}, {2, 3, 8}, {0, 2, 4}});
  MatchingSolver s;
  ASSERT_TRUE(s.solve(4, w));
  EXPECT_EQ(matesOf(s, 4), (std::vector<int>{1, 0, 3, 2}));
  EXPECT_EQ(s.mate(4), -1);
}

// Weights outside what the pairing hands over: odd ones (the halved duals would be fractional) and
// the largest 32-bit ones (their sums overflow 32 bits).
TEST(MatchingSolver, OddAndHugeWeightsStillGiveTheOptimum) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int32_t> d(0, 1000);
  std::bernoulli_distribution coin(0.5);
  for (int round = 0; round < 300; ++round) {
    const int n = 2 + 2 * (round % 6);
    WeightMatrix w(n);
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        w.set(i, j, round % 2 ? d(rng) : (coin(rng) ? 0x7FFFFFFF : 0x7FFFFFFF - 1 - 4 * d(rng)));
    MatchingSolver s;
    ASSERT_TRUE(s.solve(n, w));
    EXPECT_EQ(test::matchingWeight(n, w, [&](int i) { return s.mate(i); }), test::bruteForceMaximum(n, w))
        << "round " << round;
    EXPECT_EQ(test::certificateBreach(n, w, s), "") << "round " << round;
    EXPECT_EQ(s.alarmCount(), 0);
  }
}

TEST(MatchingSolver, ReportsProgressOnlyWhenAsked) {
  std::mt19937 rng(3);
  const WeightMatrix w = test::tournamentWeights(40, rng);

  RecordingProgress progress;
  MatchingSolver s;
  ASSERT_TRUE(s.solve(40, w, true, &progress));
  ASSERT_FALSE(progress.reports.empty());
  EXPECT_EQ(progress.reports.front(), 40);
  for (std::size_t k = 1; k < progress.reports.size(); ++k)
    EXPECT_EQ(progress.reports[k], progress.reports[k - 1] - 2) << "report " << k;
  int unmatched = 0;
  for (int i = 0; i < 40; ++i) unmatched += s.mate(i) < 0;
  EXPECT_EQ(progress.reports.back(), unmatched);
  EXPECT_EQ(progress.closes, 1);

  RecordingProgress quiet;
  MatchingSolver t;
  ASSERT_TRUE(t.solve(40, w, false, &quiet));
  EXPECT_TRUE(quiet.reports.empty());
  EXPECT_EQ(quiet.closes, 0);
  EXPECT_EQ(matesOf(t, 40), matesOf(s, 40));

  MatchingSolver u;
  EXPECT_TRUE(u.solve(40, w, true, nullptr));
  EXPECT_EQ(matesOf(u, 40), matesOf(s, 40));
}

TEST(MatchingSolver, SameOrderAndWeightsGiveTheSameMates) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    const int n = 20 + 10 * (round % 5);
    const WeightMatrix w = round % 2 ? test::tiedWeights(n, 3, rng) : test::tournamentWeights(n, rng);
    MatchingSolver reused;
    ASSERT_TRUE(reused.solve(n, w));
    const std::vector<int> first = matesOf(reused, n);
    ASSERT_TRUE(reused.solve(n, w));
    EXPECT_EQ(matesOf(reused, n), first) << "round " << round;
    MatchingSolver fresh;
    ASSERT_TRUE(fresh.solve(n, w));
    EXPECT_EQ(matesOf(fresh, n), first) << "round " << round;
  }
}

TEST(MatchingSolver, AnotherVertexOrderKeepsTheWeight) {
  std::mt19937 rng(5);
  for (int round = 0; round < 20; ++round) {
    const int n = 30;
    const WeightMatrix w = test::tiedWeights(n, 2, rng);
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    WeightMatrix permuted(n);
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        permuted.set(i, j, w(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]));
    MatchingSolver a, b;
    ASSERT_TRUE(a.solve(n, w));
    ASSERT_TRUE(b.solve(n, permuted));
    EXPECT_EQ(test::matchingWeight(n, w, [&](int i) { return a.mate(i); }),
              test::matchingWeight(n, permuted, [&](int i) { return b.mate(i); }))
        << "round " << round;
  }
}

}  // namespace
}  // namespace talvoren
