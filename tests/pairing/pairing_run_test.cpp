#include "pairing/pairing_run.h"

#include <gtest/gtest.h>

#include <set>

#include "pairing/cost_model.h"
#include "pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;
using Texts = std::vector<std::string>;

/// Pairings as "Black-White" with surnames, in list order, with the handicap when there is one.
Texts pairingTexts(const Tournament& t) {
  Texts out;
  for (const Pairing& p : t.pairings) {
    auto name = [&](int16_t i) { return i < 0 ? std::string("BYE") : t.player(i).surname; };
    std::string s = name(p.black) + "-" + name(p.white);
    if (p.flags & GameFlags::HandicapGame) s += " h" + std::to_string(p.handicap);
    if (p.board) s += " @" + std::to_string(p.board);
    out.push_back(s);
  }
  return out;
}

class FixedRandom : public RandomSource {
 public:
  explicit FixedRandom(int value) : m_value(value) {}
  int next() override { return m_value; }

 private:
  int m_value;
};

TEST(RandomVertexOrder, DrawsTheKthUntakenVertex) {
  const std::vector<int16_t> vertices = {10, 11, 12, 13, Bye};
  FixedRandom lowest(0), highest(32767);
  // r = 0 always takes the first untaken vertex, filling P from the back.
  EXPECT_EQ(randomVertexOrder(vertices, lowest), (std::vector<int16_t>{Bye, 13, 12, 11, 10}));
  // r = 32767 gives k = i: the last untaken one, so the order stays.
  EXPECT_EQ(randomVertexOrder(vertices, highest), vertices);
  SeededRandom seeded(7), again(7);
  std::vector<int16_t> order = randomVertexOrder(vertices, seeded);
  EXPECT_EQ(order, randomVertexOrder(vertices, again));
  std::vector<int16_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int16_t>{Bye, 10, 11, 12, 13}));
}

// Round 2 after Alpha (Black) – Gamma and Delta (Black) – Beta, both drawn.
void roundTwoOfFour(PairingFixture& f) {
  f.add("Alpha", 40, 10);
  f.add("Beta", 40, 10);
  f.add("Gamma", 36, 11);
  f.add("Delta", 36, 11);
  f.game(1, 0, 2, GameFlags::Jigo);
  f.game(1, 3, 1, GameFlags::Jigo);
  f.t.currentRound = 2;
  f.settle();
}

RunOutcome runAndSettle(PairingFixture& f, uint32_t seed, MessageSink& messages) {
  SeededRandom random(seed);
  RunOutcome out = runPairing(f.t, TopGroupThreshold(f.t), random, messages);
  f.settle();
  return out;
}

struct SmallRun : ::testing::Test {
  PairingFixture f;
  ScriptedMessages messages;
  void SetUp() override { roundTwoOfFour(f); }
  RunOutcome run(uint32_t seed) { return runAndSettle(f, seed, messages); }
};

TEST(PairingRun, PairsScoreGroupsWithBalancedColoursInBoardOrder) {
  for (uint32_t seed : {1u, 2u, 3u, 12345u}) {
    PairingFixture f;
    roundTwoOfFour(f);
    ScriptedMessages messages;
    RunOutcome out = runAndSettle(f, seed, messages);
    EXPECT_EQ(out.status, RunStatus::Paired);
    EXPECT_EQ(out.pairsStored, 2);
    // Beta had White and Alpha Black; Gamma had White and Delta Black.
    EXPECT_EQ(pairingTexts(f.t), (Texts{"Beta-Alpha", "Gamma-Delta"})) << seed;
    EXPECT_TRUE(messages.shown().empty()) << "the run tells its end in the outcome only";
    EXPECT_TRUE(f.t.freePlayers.empty());
    const GameRecord& beta = f[f.index("Beta")].games[1];
    EXPECT_EQ(beta.opponent, f.index("Alpha"));
    EXPECT_EQ(beta.flags, GameFlags::NoResult | GameFlags::Black);
  }
}

TEST_F(SmallRun, AvoidsRepeatsWhileAnotherPairingExists) {
  f.game(1, 0, 1, GameFlags::Jigo);  // now Alpha met Beta and Gamma met Delta
  f.game(1, 2, 3, GameFlags::Jigo);
  f.settle();
  for (uint32_t seed : {1u, 99u}) {
    f.t.pairings.clear();
    f.settle();
    run(seed);
    for (const Pairing& p : f.t.pairings) EXPECT_EQ(f.t.gamesBetween(p.black, p.white), 0) << seed;
    EXPECT_EQ(f.t.pairings.size(), 2u);
  }
}

TEST(PairingRun, HandicapGamesPutTheWeakerOnBlack) {
  ScriptedMessages messages;
  PairingFixture g;
  g.add("Strong", 60, 5);
  g.add("Weak", 40, 10);  // 5 points apart: 10 − 4 = 6 half stones
  g.settle();
  SeededRandom random(5);
  runPairing(g.t, TopGroupThreshold(g.t), random, messages);
  EXPECT_EQ(pairingTexts(g.t), Texts{"Weak-Strong h6"});
  EXPECT_EQ(g.t.pairings[0].flags, GameFlags::NoResult | GameFlags::HandicapGame | GameFlags::HandicapAuto);
}

TEST_F(SmallRun, AnOddNumberGivesTheByeToTheLowestScore) {
  f.t.currentRound = 1;
  f[f.index("Delta")].games[0] = {NoOpponent, GameFlags::NotPlaying, 0, 0};
  for (int i = 0; i < f.t.playerCount(); ++i) {
    if (f[i].surname != "Delta") f[i].games[0] = {};
  }
  f.settle();
  ASSERT_EQ(f.t.freePlayers.size(), 3u);
  RunOutcome out = run(1);
  EXPECT_TRUE(messages.shown().empty());  // whoever starts the run asks about the BYE
  EXPECT_EQ(out.order.size(), 4u);
  Texts texts = pairingTexts(f.t);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[1] == "Gamma-BYE" || texts[1] == "BYE-Gamma") << texts[1];
  EXPECT_TRUE(texts[0] == "Alpha-Beta" || texts[0] == "Beta-Alpha") << texts[0];
  EXPECT_EQ(f[f.index("Gamma")].games[0].opponent, Bye);
}

TEST_F(SmallRun, ForcedPairingsStayAndNothingIsLeftToPair) {
  int16_t alpha = static_cast<int16_t>(f.index("Alpha")), beta = static_cast<int16_t>(f.index("Beta"));
  f.t.insertPairing(alpha, beta, GameFlags::Forced | GameFlags::NoResult, 0, 3);
  f[alpha].recalc |= RecalcFlags::Rederive;
  f[beta].recalc |= RecalcFlags::Rederive;
  f.settle();
  run(4);
  EXPECT_EQ(pairingTexts(f.t), (Texts{"Alpha-Beta @3", "Gamma-Delta"}));
  messages.clear();
  EXPECT_EQ(run(4).status, RunStatus::NoFreePlayers);
  EXPECT_TRUE(messages.shown().empty());

  dropPairing(f.t);
  EXPECT_EQ(pairingTexts(f.t), Texts{"Alpha-Beta @3"});
  EXPECT_EQ(f.t.freePlayers.size(), 2u);
  run(4);
  fixBoardNumbers(f.t);
  EXPECT_EQ(pairingTexts(f.t), (Texts{"Alpha-Beta @3", "Gamma-Delta @4"}));
  EXPECT_EQ(f[f.index("Delta")].games[1].board, 4);
  unfixBoardNumbers(f.t);
  EXPECT_EQ(f[f.index("Alpha")].games[1].board, 0);
  for (const Pairing& p : f.t.pairings) EXPECT_EQ(p.board, 0);
}

TEST(PairingRun, TheSeedDecidesBetweenEquallyGoodPairings) {
  std::set<Texts> seen;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    PairingFixture f;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) f.add(name, 40, 10);
    f.settle();
    ScriptedMessages messages;
    runAndSettle(f, seed, messages);
    Texts texts = pairingTexts(f.t);
    PairingFixture again;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) again.add(name, 40, 10);
    again.settle();
    runAndSettle(again, seed, messages);
    EXPECT_EQ(pairingTexts(again.t), texts) << "the same seed pairs the same way";
    seen.insert(texts);
  }
  EXPECT_GT(seen.size(), 1u);
}

struct RecordingProgress : ProgressSink {
  std::vector<int> reports;
  bool closed = false;
  void report(int unmatched) override { reports.push_back(unmatched); }
  void close() override { closed = true; }
};

TEST_F(SmallRun, ProgressIsReportedOnlyWithTheProgressWindowOn) {
  RecordingProgress progress;
  SeededRandom random(8);
  runPairing(f.t, TopGroupThreshold(f.t), random, messages, &progress);
  EXPECT_TRUE(progress.reports.empty());
  dropPairing(f.t);
  f.t.showProgressWindow = 1;
  runPairing(f.t, TopGroupThreshold(f.t), random, messages, &progress);
  ASSERT_FALSE(progress.reports.empty());
  EXPECT_EQ(progress.reports.front(), 4);
  EXPECT_EQ(progress.reports.back(), 0);
  EXPECT_TRUE(progress.closed);
  dropPairing(f.t);
  runPairing(f.t, TopGroupThreshold(f.t), random, messages, nullptr);  // no window: still pairs
  EXPECT_EQ(f.t.pairings.size(), 2u);
}

TEST(PairingRun, PlayersLeftUnmatchedStayFree) {
  PairingFixture f;
  f.add("Alpha", 40);
  f.add("Beta", 40);
  f.game(1, 0, 1, GameFlags::BlackWins);
  f.t.currentRound = 2;
  f.settle();
  ScriptedMessages messages;
  RunOutcome out = runAndSettle(f, 3, messages);  // their only game is a repeat and weighs 0
  EXPECT_EQ(out.status, RunStatus::Paired);
  EXPECT_EQ(out.pairsStored, 0);
  EXPECT_EQ(out.unmatched, 2);
  EXPECT_TRUE(f.t.pairings.empty());
  EXPECT_EQ(f.t.freePlayers.size(), 2u);
  EXPECT_TRUE(messages.shown().empty());
  ASSERT_EQ(out.leftFree.size(), 2u);
  // The text that names them points to the setting that lets them meet again.
  const std::string named = leftFreeText(f.t, out.leftFree);
  EXPECT_EQ(named.rfind("These players were left unpaired:\n  ", 0), 0u) << named;
  EXPECT_NE(named.find("\n  A Alpha ("), std::string::npos) << named;
  EXPECT_NE(named.find("\n  A Beta ("), std::string::npos) << named;
  EXPECT_NE(named.find("Matching players again is better than matching players"), std::string::npos) << named;
  EXPECT_EQ(leftFreeText(f.t, {}), "");
}

}  // namespace
}  // namespace talvoren
