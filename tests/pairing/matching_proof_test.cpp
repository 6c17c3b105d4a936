#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "literal_matching.h"
#include "matching_certificate.h"
#include "matching_families.h"
#include "matching_instances.h"
#include "pairing/matching.h"

#ifdef TALVOREN_HAVE_LEMON
#include "matching_lemon.h"
#endif

namespace talvoren {
namespace {

// The kinds of weights the solver is proven on: full-range random, few distinct values (ties and
// zeros everywhere), rounds of a tournament, and the shapes where every or almost every matching ties:
// all weights equal, 4 (i + j), a dense graph of one weight, a plateau of equal weights in a first round.
enum class Kind { Random, TwoLevels, FourLevels, ThirtyLevels, Tournament, AllEqual, SumOfIndices, Dense, Plateau };
constexpr Kind kKinds[] = {Kind::Random,     Kind::TwoLevels, Kind::FourLevels,   Kind::ThirtyLevels, Kind::Tournament,
                           Kind::AllEqual,   Kind::SumOfIndices, Kind::Dense,     Kind::Plateau};
// The kinds that give one instance per size.
bool isFixed(Kind k) { return k == Kind::AllEqual || k == Kind::SumOfIndices; }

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
    case Kind::AllEqual:
      return "all equal";
    case Kind::SumOfIndices:
      return "4(i+j)";
    case Kind::Dense:
      return "dense";
    case Kind::Plateau:
      return "plateau";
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
    case Kind::AllEqual:
      return test::equalWeights(n);
    case Kind::SumOfIndices:
      return test::sumWeights(n);
    case Kind::Dense:
      return test::twoValueWeights(n, 0.9, test::kMaxWeight, rng);
    case Kind::Plateau:
      return test::plateauWeights(n, 3 * n / 10, rng);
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
      for (int round = 0; round < (isFixed(k) ? 1 : 150); ++round) {
        const WeightMatrix w = makeWeights(k, n, rng);
        MatchingSolver s;
        ASSERT_TRUE(s.solve(n, w));
        const std::string where = std::to_string(n) + " vertices, " + nameOf(k) + ", round " + std::to_string(round);
        EXPECT_EQ(test::matchingWeight(n, w, [&](int i) { return s.mate(i); }), test::bruteForceMaximum(n, w)) << where;
        EXPECT_EQ(matchingBreach(n, w, s), "") << where;
        EXPECT_EQ(test::certificateBreach(n, w, s), "") << where;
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
      for (int round = 0; round < (isFixed(k) ? 1 : rounds); ++round) {
        const WeightMatrix w = makeWeights(k, n, rng);
        test::LiteralMatching literal;
        literal.solve(n, w);
        MatchingSolver s;
        ASSERT_TRUE(s.solve(n, w));
        const std::string where = std::to_string(n) + " vertices, " + nameOf(k) + ", round " + std::to_string(round);
        for (int i = 0; i < n; ++i) ASSERT_EQ(s.mate(i), literal.mate(i)) << where << ", vertex " << i;
        EXPECT_EQ(test::certificateBreach(n, w, s), "") << where;
        EXPECT_EQ(literal.alarms().size(), 0u) << where;
        EXPECT_EQ(literal.anomalies(), 0) << where;
      }
  }
}

// Full size is 1000 vertices (the program's largest round) in an optimised build; a debug or sanitizer
// build, many times slower, proves the same at a quarter of the size and on the first two real rounds.
#ifdef NDEBUG
constexpr int kFullSize = 1000;
constexpr std::size_t kRealRounds = 10;
#else
constexpr int kFullSize = 250;
constexpr std::size_t kRealRounds = 2;
#endif

// The same at full size, on every family where the step-by-step algorithm is quick enough: it is slow
// where many dual changes happen (random weights, 4 (i + j)), not where ties abound.
TEST(MatchingProof, SameMatesAsTheStepByStepAlgorithmAtFullSize) {
  const struct {
    test::Family family;
    int n;
  } cases[] = {{test::Family::Tournament, 1000}, {test::Family::OneGroup, 500}, {test::Family::AllEqual, 1000},
               {test::Family::TwoValues, 1000},  {test::Family::Plateau, 1000}, {test::Family::Egc, 0},
               {test::Family::Random, 300},      {test::Family::SumOfIndices, 200}};
  constexpr int size = kFullSize;
  for (const auto& c : cases) {
    std::mt19937 rng(99 + static_cast<unsigned>(c.family));
    const std::vector<WeightMatrix> instances = test::makeInstances(c.family, c.n * size / 2000 * 2, 1, rng);
    ASSERT_FALSE(instances.empty()) << test::nameOf(c.family);
    for (std::size_t k = 0; k < std::min(instances.size(), kRealRounds); ++k) {
      const WeightMatrix& w = instances[k];
      const int n = w.size();
      const std::string where = std::string(test::nameOf(c.family)) + " " + std::to_string(k) + ", " + std::to_string(n) + " vertices";
      test::LiteralMatching literal;
      literal.solve(n, w);
      MatchingSolver s;
      ASSERT_TRUE(s.solve(n, w)) << where;
      for (int i = 0; i < n; ++i) ASSERT_EQ(s.mate(i), literal.mate(i)) << where << ", vertex " << i;
      EXPECT_EQ(literal.anomalies(), 0) << where;
    }
  }
}

// FNV-1a over the mates, as recorded below.
uint64_t fingerprint(int n, const MatchingSolver& s) {
  uint64_t h = 1469598103934665603u;
  for (int i = 0; i < n; ++i) {
    h ^= static_cast<uint64_t>(static_cast<int64_t>(s.mate(i)) + 1);
    h *= 1099511628211u;
  }
  return h;
}

// Every family at full size, and every round of the real championship, proven optimal by the solver's
// own duals; LEMON, where it is at hand, must find the same weight (4 (i + j) is left out: there every
// perfect matching weighs the same). The mates must be those the solver gave when it was proven equal to
// the step-by-step algorithm, which is too slow to run at this size: the pairing relies on its ties.
// (The random families were recorded with the distributions of libstdc++.)
TEST(MatchingProof, CertificateOnLargeGraphs) {
  const std::vector<uint64_t> recorded[] = {
      {0x04ce3f7785f6c27fu},
      {0x391e474dd09ee0fbu},
      {0xc821f57ea7302af3u},
      {0xdb67f3ae503616b3u},
      {0x445d5cc8c6e5f793u},
      {0xc6de27ef1780b63fu},
      {0x81e61c89262d507bu},
      {0xf4b2bfc7a6c20e3fu, 0xec5bc6cd7af93f1au, 0xaa492b4eaf72014bu, 0x162a83ea92ee2a3eu, 0x737eee3becc2fc26u,
       0x0fe28301af2c343bu, 0x542d0c83f727b0b3u, 0x7df154e59c36faebu, 0xd6f75ff9c1e65a43u, 0x274218c2065d48abu},
  };
  for (test::Family f : test::kFamilies) {
    std::mt19937 rng(4096 + static_cast<unsigned>(f));
    const std::vector<WeightMatrix> instances = test::makeInstances(f, kFullSize, 1, rng);
    ASSERT_FALSE(instances.empty()) << test::nameOf(f);
    for (std::size_t k = 0; k < std::min(instances.size(), kRealRounds); ++k) {
      const WeightMatrix& w = instances[k];
      const int n = w.size();
      const std::string where = std::string(test::nameOf(f)) + " " + std::to_string(k) + ", " + std::to_string(n) + " vertices";
      MatchingSolver s;
      ASSERT_TRUE(s.solve(n, w)) << where;
      EXPECT_EQ(matchingBreach(n, w, s), "") << where;
      EXPECT_EQ(test::certificateBreach(n, w, s), "") << where;
      EXPECT_EQ(s.alarmCount(), 0) << where;
      const std::vector<uint64_t>& expected = recorded[static_cast<std::size_t>(f)];
      ASSERT_EQ(instances.size(), expected.size()) << where;
      if (kFullSize == 1000) {
        EXPECT_EQ(fingerprint(n, s), expected[k]) << where;
      }
#ifdef TALVOREN_HAVE_LEMON
      if (f == test::Family::SumOfIndices) continue;
      const test::LemonMatching lemon = test::LemonSolver(w).run();
      ASSERT_EQ(lemon.mates.size(), static_cast<std::size_t>(n)) << where;
      EXPECT_EQ(test::matchingWeight(n, w, [&](int i) { return s.mate(i); }), lemon.weight) << where;
#endif
    }
  }
}

// The check itself catches a wrong answer: mates that are not the optimum, duals that are not feasible,
// and a blossom dual that the matching does not fill.
TEST(MatchingProof, CertificateRejectsWhatIsNotAProof) {
  std::mt19937 rng(8);
  const WeightMatrix w = test::tournamentWeights(12, 3, rng);
  MatchingSolver s;
  ASSERT_TRUE(s.solve(12, w));
  std::vector<int> mates;
  for (int i = 0; i < 12; ++i) mates.push_back(s.mate(i));
  ASSERT_EQ(test::certificateBreach(12, w, mates, s.duals()), "");

  std::vector<int> swapped = mates;  // 0 and 1 exchange their partners
  const int a = mates[0], b = mates[1];
  ASSERT_NE(a, 1);
  swapped[0] = b;
  swapped[static_cast<std::size_t>(b)] = 0;
  swapped[1] = a;
  swapped[static_cast<std::size_t>(a)] = 1;
  EXPECT_NE(test::certificateBreach(12, w, swapped, s.duals()), "");

  MatchingDuals lowered = s.duals();
  lowered.vertex[0] -= 1;
  EXPECT_NE(test::certificateBreach(12, w, mates, lowered), "");

  // All weights 0, a blossom {0, 1, 2} with a positive dual, and none of its vertices matched inside it.
  MatchingDuals unfilled;
  unfilled.vertex.assign(6, 0);
  unfilled.blossoms.push_back({4, {0, 1, 2}});
  EXPECT_EQ(test::certificateBreach(6, WeightMatrix(6), {3, 4, 5, 0, 1, 2}, unfilled),
            "blossom 0 has a positive dual but 0 matched pairs among 3 vertices");
}

}  // namespace
}  // namespace talvoren
