#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "literal_matching.h"
#include "matching_instances.h"
#include "pairing/matching.h"

#ifdef TALVOREN_HAVE_LEMON
#include "matching_lemon.h"
#endif

namespace talvoren {
namespace {

// The kinds of weights the solver is proven on: full-range random, few distinct values (ties and
// zeros everywhere), and rounds of a tournament.
enum class Kind { Random, TwoLevels, FourLevels, ThirtyLevels, Tournament };
constexpr Kind kKinds[] = {Kind::Random, Kind::TwoLevels, Kind::FourLevels, Kind::ThirtyLevels, Kind::Tournament};

const char* nameOf(Kind k) {
  switch (k) {
    case Kind::Random:
      return "random";
    case Kind::TwoLevels:
      return "two levels";
    case Kind::FourLevels:
      return "four levels";
    case Kind::ThirtyLevels:
      return "thirty levels";
    case Kind::Tournament:
      return "tournament";
  }
  return "?";
}

WeightMatrix makeWeights(Kind k, int n, std::mt19937& rng) {
  switch (k) {
    case Kind::Random:
      return test::randomWeights(n, rng);
    case Kind::TwoLevels:
      return test::tiedWeights(n, 2, rng);
    case Kind::FourLevels:
      return test::tiedWeights(n, 4, rng);
    case Kind::ThirtyLevels:
      return test::tiedWeights(n, 30, rng);
    case Kind::Tournament:
      return test::tournamentWeights(n, rng);
  }
  return WeightMatrix(n);
}

// Mates pair up, and a vertex is left unmatched only when all its edges weigh 0 (it can never be a
// root); answers the first breach.
std::string matchingBreach(int n, const WeightMatrix& w, const MatchingSolver& s) {
  for (int i = 0; i < n; ++i) {
    const int m = s.mate(i);
    if (m == i || m < -1 || m >= n) return "vertex " + std::to_string(i) + " has mate " + std::to_string(m);
    if (m >= 0 && s.mate(m) != i) return "mates of " + std::to_string(i) + " and " + std::to_string(m) + " disagree";
    if (m == -1)
      for (int j = 0; j < n; ++j)
        if (j != i && w(i, j) > 0) return "vertex " + std::to_string(i) + " is unmatched but has a positive edge";
  }
  return "";
}

TEST(MatchingProof, MaximumOfAllPerfectMatchingsOnSmallGraphs) {
  std::mt19937 rng(2024);
  for (int n = 2; n <= 12; n += 2)
    for (Kind k : kKinds)
      for (int round = 0; round < 150; ++round) {
        const WeightMatrix w = makeWeights(k, n, rng);
        MatchingSolver s;
        ASSERT_TRUE(s.solve(n, w));
        const std::string where = std::to_string(n) + " vertices, " + nameOf(k) + ", round " + std::to_string(round);
        EXPECT_EQ(test::matchingWeight(n, w, [&](int i) { return s.mate(i); }), test::bruteForceMaximum(n, w)) << where;
        EXPECT_EQ(matchingBreach(n, w, s), "") << where;
        EXPECT_EQ(s.alarmCount(), 0) << where;
      }
}

// The fast bookkeeping must make exactly the choices of the step-by-step algorithm, so the mates
// themselves are compared, not only the weights.
TEST(MatchingProof, SameMatesAsTheStepByStepAlgorithm) {
  std::mt19937 rng(77);
  for (int n = 2; n <= 60; n += 2) {
    const int rounds = n <= 24 ? 60 : 8;
    for (Kind k : kKinds)
      for (int round = 0; round < rounds; ++round) {
        const WeightMatrix w = makeWeights(k, n, rng);
        test::LiteralMatching literal;
        literal.solve(n, w);
        MatchingSolver s;
        ASSERT_TRUE(s.solve(n, w));
        const std::string where = std::to_string(n) + " vertices, " + nameOf(k) + ", round " + std::to_string(round);
        for (int i = 0; i < n; ++i) ASSERT_EQ(s.mate(i), literal.mate(i)) << where << ", vertex " << i;
        EXPECT_EQ(literal.alarms().size(), 0u) << where;
        EXPECT_EQ(literal.anomalies(), 0) << where;
      }
  }
}

#ifdef TALVOREN_HAVE_LEMON
TEST(MatchingProof, SameWeightAsLemonOnLargeGraphs) {
  struct Case {
    int n;
    Kind kind;
  } cases[] = {{100, Kind::Random},
               {100, Kind::TwoLevels},
               {200, Kind::ThirtyLevels},
               {300, Kind::Tournament},
               {1000, Kind::Tournament}};
  std::mt19937 rng(4096);
  for (const Case& c : cases) {
    const WeightMatrix w = makeWeights(c.kind, c.n, rng);
    MatchingSolver s;
    ASSERT_TRUE(s.solve(c.n, w));
    const test::LemonMatching lemon = test::LemonSolver(w).run();
    ASSERT_EQ(lemon.mates.size(), static_cast<std::size_t>(c.n));
    const std::string where = std::to_string(c.n) + " vertices, " + nameOf(c.kind);
    EXPECT_EQ(test::matchingWeight(c.n, w, [&](int i) { return s.mate(i); }), lemon.weight) << where;
    EXPECT_EQ(matchingBreach(c.n, w, s), "") << where;
    EXPECT_EQ(s.alarmCount(), 0) << where;
  }
}
#endif

}  // namespace
}  // namespace talvoren
