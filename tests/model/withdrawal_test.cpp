// A player who leaves, and what rounds not played score with and without the option "a round not played scores 0".

#include <gtest/gtest.h>

#include "model/edits.h"
#include "model/scores.h"
#include "tournament_fixture.h"

namespace talvoren {
namespace {

using test::addScored;
using test::startMcMahon;

void game(Tournament& t, int round, int black, int white, uint16_t result) {
  t.player(black).games[static_cast<std::size_t>(round - 1)] = {static_cast<int16_t>(white),
                                                                static_cast<uint16_t>(result | GameFlags::Black), 0, 0};
  t.player(white).games[static_cast<std::size_t>(round - 1)] = {static_cast<int16_t>(black),
                                                                static_cast<uint16_t>(result | GameFlags::White), 0, 0};
}

void settle(Tournament& t) {
  scoresChanged(t);
  recompute(t);
}

int indexOf(const Tournament& t, const std::string& surname) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == surname) return i;
  return -1;
}

TEST(NotPlayedRounds, ScoreHalfAPointOrNothingForAbsentLateAndWithdrawn) {
  // Four rounds, all counted (round 4 current and taken in account). Each named player wins round 1 against
  // a partner (or starts late), then sits out in the way the case says.
  struct Case {
    const char* what;
    bool zero;         // the option
    bool roundDown;    // the defined round-down option
    int16_t expected;  // MMS in quarter points over the start score
  } cases[] = {
      {"half a point each (defined)", false, false, 4 + 2 + 2 + 2},
      {"round down (defined)", false, true, 4 + 0 + 4 + 0},
      {"option: nothing", true, false, 4},
      {"option beats round down", true, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tournament t;
    startMcMahon(t, 4);
    t.placementCriteria = {1, 2, 0, 0, 0, 0, 0, 0};
    const int leaver = addScored(t, "Leaver", 0), absent = addScored(t, "Absent", 0), late = addScored(t, "Late", 0);
    const int a = addScored(t, "A", 0), b = addScored(t, "B", 0), d = addScored(t, "D", 0);
    for (int i = 0; i < t.playerCount(); ++i) t.player(i).flags |= PlayerFlags::SmmsFixed;
    game(t, 1, leaver, a, GameFlags::BlackWins);
    game(t, 1, absent, b, GameFlags::BlackWins);
    ASSERT_TRUE(withdrawPlayer(t.player(leaver), 2, t.numberOfRounds, t.currentRound));
    for (int r : {2, 3, 4}) setPlaysInRound(t.player(absent), r, false, t.currentRound);
    // The late arrival: registered in round 4, his rounds 1 to 3 not played, round 4 won.
    registerPreliminary(t.player(late));
    registerFinal(t.player(late), 4);
    game(t, 4, late, d, GameFlags::BlackWins);
    t.notPlayedScoresZero = c.zero ? 1 : 0;
    t.roundDownNotPlaying = c.roundDown ? 1 : 0;
    t.currentRound = 4;
    t.takeCurrentRound = 1;
    settle(t);
    EXPECT_EQ(t.player(indexOf(t, "Leaver")).mms, c.expected);
    EXPECT_EQ(t.player(indexOf(t, "Absent")).mms, c.expected);
    EXPECT_EQ(t.player(indexOf(t, "Late")).mms, c.expected);  // the same three rounds missed, one won
  }
}

TEST(NotPlayedRounds, WithTheOptionAnAbsentSwissPlayerNoLongerPassesOneWithTheSameWins) {
  // Swiss, five rounds: Present wins 4 of 5 games; Absent wins 4 of 4 and misses round 5.
  for (bool zero : {false, true}) {
    SCOPED_TRACE(zero ? "option on" : "defined");
    Tournament t;
    t.startNew(1, "Swiss", "", 5);
    t.placementCriteria = {1, 0, 0, 0, 0, 0, 0, 0};
    const int present = addScored(t, "Present", 0), absent = addScored(t, "Absent", 0);
    std::vector<int> others;
    for (int k = 0; k < 9; ++k) others.push_back(addScored(t, "O" + std::to_string(k), 0));
    for (int i = 0; i < t.playerCount(); ++i) t.player(i).flags |= PlayerFlags::SmmsFixed;
    for (int r = 1; r <= 5; ++r)
      game(t, r, present, others[static_cast<std::size_t>(r - 1)],
           r == 5 ? GameFlags::WhiteWins : GameFlags::BlackWins);
    for (int r = 1; r <= 4; ++r) game(t, r, absent, others[static_cast<std::size_t>(r + 3)], GameFlags::BlackWins);
    setPlaysInRound(t.player(absent), 5, false, 5);
    setNotPlayedScoresZero(t, zero);
    t.currentRound = 5;
    t.takeCurrentRound = 1;
    settle(t);
    const TPlayer& a = t.player(indexOf(t, "Absent"));
    const TPlayer& p = t.player(indexOf(t, "Present"));
    EXPECT_EQ(a.mms, zero ? 16 : 18);
    EXPECT_EQ(p.mms, 16);
    EXPECT_EQ(indexOf(t, "Absent") < indexOf(t, "Present") && a.mms > p.mms, !zero);
  }
}

TEST(Withdrawal, RefusedWhilePairedAndUndoneByPlayingAgain) {
  Tournament t;
  startMcMahon(t, 5);
  const int x = addScored(t, "X", 0), y = addScored(t, "Y", 0);
  game(t, 3, x, y, GameFlags::NoResult);
  TPlayer& p = t.player(x);
  EXPECT_EQ(pairedRoundsFrom(p, 2, 5), std::vector<int>{3});
  EXPECT_FALSE(withdrawPlayer(p, 2, 5, 1));  // round 3 is paired: nothing changes
  EXPECT_EQ(p.withdrawnFrom, 0);
  EXPECT_FALSE(p.games[1].flags & GameFlags::NotPlaying);
  EXPECT_FALSE(withdrawPlayer(p, 6, 5, 1));  // no such round

  ASSERT_TRUE(withdrawPlayer(p, 4, 5, 1));
  EXPECT_EQ(p.withdrawnFrom, 4);
  EXPECT_TRUE(p.games[3].flags & GameFlags::NotPlaying);
  EXPECT_TRUE(p.games[4].flags & GameFlags::NotPlaying);
  EXPECT_FALSE(p.games[2].flags & GameFlags::NotPlaying);

  EXPECT_TRUE(returnFromWithdrawal(p, 5, 1));
  EXPECT_EQ(p.withdrawnFrom, 0);
  EXPECT_FALSE(p.games[3].flags & GameFlags::NotPlaying);
  EXPECT_FALSE(returnFromWithdrawal(p, 5, 1));

  // Playing again in one of the rounds after the withdrawal ends it as well; a round before it does not.
  ASSERT_TRUE(withdrawPlayer(p, 4, 5, 1));
  setPlaysInRound(p, 2, true, 1);
  EXPECT_EQ(p.withdrawnFrom, 4);
  setPlaysInRound(p, 5, true, 1);
  EXPECT_EQ(p.withdrawnFrom, 0);
}

}  // namespace
}  // namespace talvoren
