// The pairing norms of More Algorithm Options, each off by default: what each one changes, and that off they
// change nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/edits.h"
#include "pairing/cost_model.h"
#include "pairing/pairing_run.h"
#include "pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;

// The pairs of the current round as sets of two surnames.
std::vector<std::pair<std::string, std::string>> pairs(const Tournament& t) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Pairing& p : t.pairings) {
    std::string a = p.black < 0 ? "BYE" : t.player(p.black).surname;
    std::string b = p.white < 0 ? "BYE" : t.player(p.white).surname;
    out.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(out.begin(), out.end());
  return out;
}

void pairRound(PairingFixture& f, uint32_t seed) {
  ScriptedMessages messages;
  SeededRandom random(seed);
  ASSERT_EQ(runPairing(f.t, TopGroupThreshold(f.t), random, messages).status, RunStatus::Paired);
  f.settle();
}

// Round 1 of a Swiss field of `n` players of distinct strengths (S0 the strongest), everyone with MMS 0.
void swissField(PairingFixture& f, int n) {
  f.t.startNew(1, "Swiss", "", 5);
  for (int i = 0; i < n; ++i) f.add("S" + std::to_string(i), 0, static_cast<Strength>(i - 5));
  f.t.currentRound = 1;
  f.settle();
}

TEST(PairingNorms, SwissRoundOneIsTopHalfAgainstBottomHalf) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    PairingFixture f;
    swissField(f, 8);
    f.t.pairingNorms = PairingNorms::SwissFirstRoundBySlide;
    pairRound(f, seed);
    EXPECT_EQ(pairs(f.t), (std::vector<std::pair<std::string, std::string>>{
                              {"S0", "S4"}, {"S1", "S5"}, {"S2", "S6"}, {"S3", "S7"}}))
        << "seed " << seed;
  }
  // Only in round 1 of a Swiss event: in a McMahon event, or in round 2, every price is the classic one.
  for (int16_t system : {int16_t{0}, int16_t{1}}) {
    PairingFixture f;
    swissField(f, 6);
    f.t.system = system;
    if (system == 1) {
      f.game(1, 0, 1);
      f.t.currentRound = 2;
      f.settle();
    }
    const CostModel classic(f.t, TopGroupThreshold(f.t));
    f.t.pairingNorms = PairingNorms::SwissFirstRoundBySlide;
    const CostModel normed(f.t, TopGroupThreshold(f.t));
    for (int a = 0; a < 6; ++a)
      for (int b = -1; b < 6; ++b)
        if (a != b) {
          EXPECT_EQ(classic.GameCost(a, b), normed.GameCost(a, b)) << "system " << system;
        }
  }
}

TEST(PairingNorms, TheByeGoesToTheLowestPlacedWithoutOne) {
  PairingFixture f;
  swissField(f, 7);
  f.t.pairingNorms = PairingNorms::ByeToLowestPlaced;
  pairRound(f, 4);
  // Everyone at 0: the lowest placed of the table gets it.
  const std::string last = f.t.player(f.t.playerCount() - 1).surname;
  const auto round1 = pairs(f.t);
  EXPECT_NE(std::find(round1.begin(), round1.end(), std::make_pair(std::string("BYE"), last)), round1.end());
  // Round 2: he had it; among the players of his score the next lowest placed gets it.
  for (std::size_t k = 0; k < f.t.pairings.size(); ++k)
    if (f.t.pairings[k].black >= 0 && f.t.pairings[k].white >= 0)
      setPairingResult(f.t, static_cast<int>(k), GameFlags::BlackWins);
  f.settle();
  ASSERT_TRUE(f.t.setCurrentRound(2));
  f.settle();
  // The lowest placed of the lowest score who has not had the BYE.
  int lowestScore = 1 << 20;
  for (int i = 0; i < f.t.playerCount(); ++i) lowestScore = std::min<int>(lowestScore, f.t.player(i).mms);
  int expected = -1;
  for (int i = 0; i < f.t.playerCount(); ++i)
    if (f.t.player(i).mms == lowestScore && f.t.player(i).surname != last) expected = i;
  ASSERT_GE(expected, 0);
  const std::string expectedName = f.t.player(expected).surname;
  pairRound(f, 5);
  const auto round2 = pairs(f.t);
  EXPECT_NE(std::find(round2.begin(), round2.end(), std::make_pair(std::string("BYE"), expectedName)), round2.end())
      << expectedName;
}

TEST(PairingNorms, ColoursCountInTheTopGroupToo) {
  // Eight players of one score in the top group: A1 and A2 had Black twice, W1 and W2 White twice, the X players
  // one of each; nobody has met an A or W player of his own kind.
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    PairingFixture f;
    for (const char* s : {"A1", "A2", "W1", "W2", "X1", "X2", "X3", "X4"}) f.add(s, 40);
    auto at = [&](const char* s) { return f.index(s); };
    f.game(1, at("A1"), at("X1"), GameFlags::Jigo);
    f.game(1, at("A2"), at("X2"), GameFlags::Jigo);
    f.game(1, at("X3"), at("W1"), GameFlags::Jigo);
    f.game(1, at("X4"), at("W2"), GameFlags::Jigo);
    f.game(2, at("A1"), at("X3"), GameFlags::Jigo);
    f.game(2, at("A2"), at("X4"), GameFlags::Jigo);
    f.game(2, at("X1"), at("W1"), GameFlags::Jigo);
    f.game(2, at("X2"), at("W2"), GameFlags::Jigo);
    f.t.currentRound = 3;
    f.manualTopGroup(0);  // everyone in the top group
    f.settle();
    {
      const CostModel classic(f.t, TopGroupThreshold(f.t));
      EXPECT_EQ(classic.breakdown(at("A1"), at("A2")).part(CostTerm::Colour), nullptr);
    }
    f.t.pairingNorms = PairingNorms::ColourInTopGroup;
    const CostModel normed(f.t, TopGroupThreshold(f.t));
    const CostBreakdown same = normed.breakdown(at("A1"), at("A2"));
    const CostPart* colour = same.part(CostTerm::Colour);
    ASSERT_NE(colour, nullptr);
    EXPECT_GT(colour->added, 0);
    const CostBreakdown opposite = normed.breakdown(at("A1"), at("W1"));
    ASSERT_NE(opposite.part(CostTerm::Colour), nullptr);
    EXPECT_LT(opposite.part(CostTerm::Colour)->added, colour->added);
    pairRound(f, seed);
    // The two Black players do not meet each other, nor do the two White ones.
    for (const auto& [x, y] : pairs(f.t))
      EXPECT_FALSE(x[0] == y[0] && x[0] != 'X') << x << "-" << y << ", seed " << seed;
  }
}

}  // namespace
}  // namespace talvoren
