#include "pairing/checks.h"

#include <gtest/gtest.h>

#include "model/scores.h"
#include "pairing_fixture.h"

namespace talvoren {
namespace {

using test::PairingFixture;
using Lines = std::vector<std::string>;

// Round 2 after: Alpha beat Beta, Gamma and Delta drew, Eps had the BYE, Zeta did not play.
struct CheckPairing : ::testing::Test {
  PairingFixture f;
  void SetUp() override {
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Eps", "Zeta"}) f.add(name, 40);
    f.game(1, 0, 1, GameFlags::BlackWins);
    f.game(1, 2, 3, GameFlags::Jigo);
    f.bye(1, 4);
    f[5].games[0] = {NoOpponent, GameFlags::NotPlaying, 0, 0};
    f[5].smms = 42;  // half a point for not playing
    f.t.currentRound = 2;
    // MMS before round 2: Alpha 11, Beta 10, Gamma 10½, Delta 10½, Eps 11, Zeta 11.
    f.t.pairings = {{0, 1, GameFlags::NoResult, 0, 0},
                    {2, 5, GameFlags::NoResult, 0, 0},
                    {Bye, 3, GameFlags::NoResult, 0, 0},
                    {4, Bye, GameFlags::NoResult, 0, 0}};
  }
};

TEST_F(CheckPairing, ListsRepeatsAndScoreDifferences) {
  const Lines all = {
      "A Alpha and A Beta allready played!",
      "A Alpha and A Beta have a MMS-Diff. of 1!",
      "A Gamma and A Zeta have a MMS-Diff. of 0\xBD!",
      "BYE and A Delta have a MMS-Diff. of 10\xBD!",
      "A Eps and BYE allready played!",
      "A Eps and BYE have a MMS-Diff. of 11!",
  };
  EXPECT_EQ(checkPairingLines(f.t, false, 6), all);
  EXPECT_EQ(checkPairingLines(f.t, false, 400), all);  // the limit only counts with the box checked
  EXPECT_EQ(checkPairingLines(f.t, true, 6), (Lines{all[0], all[3], all[4], all[5]}));
  EXPECT_EQ(checkPairingLines(f.t, true, 4), (Lines{all[0], all[1], all[3], all[4], all[5]}));
}

TEST_F(CheckPairing, EqualScoresGiveOnlyTheRepeatLine) {
  f.t.pairings = {{3, 2, GameFlags::NoResult, 0, 0}};
  EXPECT_EQ(checkPairingLines(f.t, false, 6), Lines{"A Delta and A Gamma allready played!"});
}

TEST_F(CheckPairing, FormKeepsTheLimitAndTheBoxInTheTournament) {
  CheckPairingForm form(f.t);
  EXPECT_TRUE(form.ignoreChecked());
  EXPECT_EQ(form.scrollPosition(), 3);
  EXPECT_EQ(form.limitText(), "1\xBD");
  EXPECT_EQ(form.lines().size(), 4u);

  form.toggleIgnore();
  EXPECT_FALSE(form.ignoreChecked());
  EXPECT_EQ(f.t.checkPairingLimit, -6);
  EXPECT_EQ(form.lines().size(), 6u);

  form.setScrollPosition(2);  // moving the bar checks the box again
  EXPECT_TRUE(form.ignoreChecked());
  EXPECT_EQ(f.t.checkPairingLimit, 4);
  EXPECT_EQ(form.lines().size(), 5u);
  form.setScrollPosition(99);
  EXPECT_EQ(f.t.checkPairingLimit, 40);

  f.t.checkPairingLimit = -6;
  CheckPairingForm reopened(f.t);
  EXPECT_FALSE(reopened.ignoreChecked());
  EXPECT_EQ(reopened.limit(), 6);
}

TEST(CheckResults, ListsEveryGameWithoutResultUpToTheCurrentRound) {
  PairingFixture f;
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Eps"}) f.add(name, 40);
  f.game(1, 0, 1, GameFlags::BlackWins);
  f.game(1, 2, 3, GameFlags::WhiteWins);
  f.bye(1, 4);
  f.game(2, 2, 0, GameFlags::NoResult);
  f.game(2, 3, 4, GameFlags::Jigo);
  f.bye(2, 1);
  f.game(3, 1, 2, GameFlags::NoResult);
  f.game(3, 4, 0, GameFlags::NoResult);
  f[4].games[2].board = 5;
  f[0].games[2].board = 5;
  f.bye(3, 3);
  f.t.currentRound = 3;
  f.t.pendingRecompute |= PendingRecompute::AllScores;
  recompute(f.t);
  f.t.saved = 1;

  const Lines expected = {
      "R2: Result missing of Gamma-Alpha",
      "R3: Result missing of 5 Eps-Alpha",
      "R3: Result missing of Beta-Gamma",
  };
  EXPECT_EQ(checkResultsLines(f.t), expected);
  EXPECT_EQ(f.t.currentRound, 3);
  EXPECT_EQ(f.t.pairings.size(), 3u);  // the current round's list again, BYE included
  EXPECT_EQ(f.t.saved, 0);
}

}  // namespace
}  // namespace talvoren
