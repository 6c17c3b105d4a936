// Which rounds the scores count when the director moves between rounds, and what the checks say about it.

#include <gtest/gtest.h>

#include "model/edits.h"
#include "model/scores.h"
#include "pairing/checks.h"
#include "pairing_fixture.h"
#include "shell/status_view_model.h"

namespace talvoren {
namespace {

using test::PairingFixture;
using Lines = std::vector<std::string>;

// Four players, three rounds: round 1 played (Alpha beat Beta, Gamma beat Delta), round 2 paired
// (Alpha-Gamma, Beta-Delta, no results yet), round 3 not paired.
struct RoundCounting : ::testing::Test {
  PairingFixture f{3};
  void SetUp() override {
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) f.add(name, 40);
    f.game(1, 0, 1, GameFlags::BlackWins);
    f.game(1, 2, 3, GameFlags::BlackWins);
    f.game(2, 0, 2, GameFlags::NoResult);
    f.game(2, 1, 3, GameFlags::NoResult);
    f.t.placementCriteria = {1, 2, 0, 0, 0, 0, 0, 0};
    f.settle();
  }
  int sosOf(const std::string& name) { return f.t.player(f.index(name)).sos; }
};

TEST_F(RoundCounting, MovingToARoundWithoutPairingSwitchesTheCountingOff) {
  struct Case {
    const char* what;
    int from, to;
    bool takeOn;
    bool switchedOff;  // expected: the move switched the counting off
  } cases[] = {
      {"on, to the unpaired round 3", 2, 3, true, true},  {"on, to the paired round 2", 1, 2, true, false},
      {"on, back to round 1", 3, 1, true, false},         {"off, to the unpaired round 3", 2, 3, false, false},
      {"on, the current round again", 3, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    goToRound(f.t, c.from);
    setTakeCurrentRound(f.t, c.takeOn);
    recompute(f.t);
    const RoundMove move = goToRound(f.t, c.to);
    recompute(f.t);
    EXPECT_TRUE(move.moved);
    EXPECT_EQ(move.countingSwitchedOff, c.switchedOff);
    EXPECT_EQ(f.t.takeCurrentRound, c.takeOn && !c.switchedOff ? 1 : 0);
    EXPECT_EQ(countingSwitchedOff(f.t), c.switchedOff);
    // The status view says so in one line after its ten.
    EXPECT_EQ(statusViewLines(f.t).size(), c.switchedOff ? 11u : 10u);
  }
  EXPECT_FALSE(goToRound(f.t, 4).moved);  // beyond the last round: nothing
  EXPECT_EQ(f.t.currentRound, 3);
}

TEST_F(RoundCounting, TheScoresDoNotJumpWhenTheNextRoundIsNotPairedYet) {
  // Round 2 counted (its games as half points each), then the move to round 3: the same standings.
  goToRound(f.t, 2);
  setTakeCurrentRound(f.t, true);
  recompute(f.t);
  const int alpha = sosOf("Alpha"), beta = sosOf("Beta");
  goToRound(f.t, 3);
  recompute(f.t);
  EXPECT_EQ(sosOf("Alpha"), alpha);
  EXPECT_EQ(sosOf("Beta"), beta);
  // Switching it on again by hand counts round 3 as the definition says: every player not paired scores 0.
  setTakeCurrentRound(f.t, true);
  recompute(f.t);
  EXPECT_FALSE(countingSwitchedOff(f.t));
  EXPECT_EQ(statusViewLines(f.t).size(), 10u);
  EXPECT_NE(sosOf("Alpha"), alpha);
}

TEST_F(RoundCounting, CheckResultsNamesACountedRoundWithoutPairing) {
  struct Case {
    const char* what;
    int round;
    bool takeOn;
    Lines lines;
  } cases[] = {
      {"round 2 paired, not counted",
       2,
       false,
       {"R2: Result missing of Alpha-Gamma", "R2: Result missing of Beta-Delta"}},
      {"round 3 counted without pairing",
       3,
       true,
       {"R2: Result missing of Alpha-Gamma", "R2: Result missing of Beta-Delta",
        "R3: counted in the scores (Take current round in account) but has no pairing"}},
      {"round 3 not counted", 3, false, {"R2: Result missing of Alpha-Gamma", "R2: Result missing of Beta-Delta"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.t.currentRound = static_cast<int16_t>(c.round);
    f.t.takeCurrentRound = c.takeOn ? 1 : 0;
    f.settle();
    EXPECT_EQ(checkResultsLines(f.t), c.lines);
    EXPECT_EQ(f.t.currentRound, c.round);
  }
}

}  // namespace
}  // namespace talvoren

namespace talvoren {
namespace {

// A result corrected in round 2 while round 3 (and perhaps round 4) is paired already.
void buildFourRounds(PairingFixture& f) {
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) f.add(name, 40);
  f.game(1, 0, 1, GameFlags::BlackWins);
  f.game(1, 2, 3, GameFlags::BlackWins);
  f.game(2, 0, 2, GameFlags::BlackWins);
  f.game(2, 1, 3, GameFlags::BlackWins);
  f.game(3, 0, 3, GameFlags::NoResult);
  f.game(3, 1, 2, GameFlags::NoResult);
  f.settle();
}

int pairingOf(const PairingFixture& f, const std::string& name) {
  const int i = f.index(name);
  for (std::size_t k = 0; k < f.t.pairings.size(); ++k)
    if (f.t.pairings[k].black == i || f.t.pairings[k].white == i) return static_cast<int>(k);
  return -1;
}

struct CorrectionBehindPairing : ::testing::Test {
  PairingFixture f{4};
  void SetUp() override { buildFourRounds(f); }
  int pairingOf(const std::string& name) { return talvoren::pairingOf(f, name); }
};

TEST_F(CorrectionBehindPairing, EveryWayOfChangingAResultFlagsTheLaterPairedRound) {
  struct Case {
    const char* what;
    int round;        // the round whose result changes
    bool pairRound4;  // round 4 paired as well
    bool sameResult;  // the "change" keeps the result
    int notice;       // expected: the round named, 0 none
  } cases[] = {
      {"round 2 behind round 3", 2, false, false, 3},
      {"round 2 behind rounds 3 and 4", 2, true, false, 3},
      {"round 3, nothing paired after it", 3, false, false, 0},
      {"the same result again", 2, false, true, 0},
  };
  for (const Case& c : cases) {
    for (int way = 0; way < 3; ++way) {  // the pairing view's click, the command line, the pairing dialog
      SCOPED_TRACE(std::string(c.what) + ", way " + std::to_string(way));
      PairingFixture g{4};
      buildFourRounds(g);
      Tournament& t = g.t;
      if (c.pairRound4) g.game(4, 0, 1, GameFlags::NoResult);
      goToRound(t, c.round);
      recompute(t);
      takeCorrectionNotice(t);
      const int k = talvoren::pairingOf(g, "Alpha");
      const uint16_t before = t.pairings[static_cast<std::size_t>(k)].flags;
      const uint16_t result =
          c.sameResult ? static_cast<uint16_t>(before & GameFlags::ResultMask) : GameFlags::WhiteWins;
      if (way == 0 && !c.sameResult) {
        stepPairingResultFlags(t, k, true);
      } else if (way == 0 || way == 1) {
        setPairingResult(t, k, result);
      } else {
        Pairing& p = t.pairings[static_cast<std::size_t>(k)];
        p.flags = static_cast<uint16_t>((p.flags & ~GameFlags::ResultMask) | result);
        finishPairingEdit(t, k, before);
      }
      recompute(t);
      EXPECT_EQ(takeCorrectionNotice(t), c.notice);
      EXPECT_EQ(takeCorrectionNotice(t), 0);  // told once
      const uint32_t stale = c.notice == 0 ? 0u : (c.pairRound4 ? 0xCu : 0x4u);
      EXPECT_EQ(t.stalePairingRounds, stale);
    }
  }
}

TEST_F(CorrectionBehindPairing, CheckPairingOfTheLaterRoundSaysSoUntilItIsPairedAgain) {
  goToRound(f.t, 2);
  recompute(f.t);
  setPairingResult(f.t, pairingOf("Alpha"), GameFlags::WhiteWins);
  recompute(f.t);
  goToRound(f.t, 3);
  recompute(f.t);
  const Lines lines = checkPairingLines(f.t, true, 400);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], staleRoundText(3));
  EXPECT_NE(lines[0].find("round 3"), std::string::npos);
  // Round 2 is not marked: only rounds paired after the changed one.
  goToRound(f.t, 2);
  recompute(f.t);
  EXPECT_TRUE(checkPairingLines(f.t, true, 400).empty() || checkPairingLines(f.t, true, 400)[0] != staleRoundText(2));
  // A new pairing run in round 3 clears it.
  goToRound(f.t, 3);
  recompute(f.t);
  pairingsStored(f.t);
  recompute(f.t);
  const Lines after = checkPairingLines(f.t, true, 400);
  EXPECT_TRUE(after.empty() || after[0] != staleRoundText(3));
  EXPECT_EQ(f.t.stalePairingRounds, 0u);
}

}  // namespace
}  // namespace talvoren
