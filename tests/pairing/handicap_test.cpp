/*
 * Checks ComputeHandicap on small hand-built tournaments: a table of flag, limit and rounding
 * combinations, then separate tests for the score used, the even-game cases and the settings per
 * category. PairingFixture supplies the players, the settings are written straight into its `t`,
 * and the returned half stones and flag are compared. MMS values are in quarter points, so two of
 * them make one half stone, while one grade of strength makes two. The lower strength number is
 * the stronger player.
 */
#include "pairing/handicap.h"

#include <gtest/gtest.h>

#include "pairing_fixture.h"

namespace talvoren {
namespace {

using test::PairingFixture;

// Round 1: the MMS before the round is the start score, so `smms` drives the MMS-relative rules.
struct HandicapCase {
  const char* what;
  int16_t flags;
  Strength limit;
  int16_t rounding;
  int16_t limitOn, max;
  Strength sa, sb;
  int16_t mmsA, mmsB;  // quarter points
  // Half stones, then a flag that is true when the first player is the stronger side. With 0 half
  // stones the flag is false, even where the first player is ahead.
  Handicap expected;
};

TEST(ComputeHandicap, ModesReductionsLimitsAndRounding) {
  // The bits from 5 upwards hold the reduction in half stones: 0x8A >> 5 = 4. In the first row 40
  // − 28 = 12 quarter points give 6 half stones, and 6 − 4 leaves 2.
  const int16_t mms = 0x02, strength = 0x04, below = 0x08;
  // In the "limit before rounding" row 5 grades make 10, less 1 is 9, capped at 5 and then rounded
  // up to 6; rounding first would end at 5.
  const HandicapCase cases[] = {
      {"defaults: 3 points apart", 0x8A, 0, 4, 0, 18, 10, 12, 40, 28, {2, true}},
      {"defaults: 2 points apart", 0x8A, 0, 4, 0, 18, 10, 12, 40, 32, {0, false}},
      {"defaults: weaker player first", 0x8A, 0, 4, 0, 18, 12, 10, 28, 40, {2, false}},
      {"defaults: a dan player", 0x8A, 0, 4, 0, 18, 0, 12, 40, 28, {0, false}},
      {"limit all: two dan players", 0x8A, -7, 4, 0, 18, -3, -1, 40, 28, {2, true}},
      {"only even games", 0x01 | mms, -7, 4, 0, 18, 10, 12, 80, 0, {0, false}},
      {"strength, no reduction", below | strength, 0, 4, 0, 18, 5, 1, 0, 0, {8, false}},
      {"strength replaces MMS", below | mms | strength, 0, 4, 0, 18, 1, 5, 0, 80, {8, true}},
      {"natural, round down", below | strength | (1 << 5), 0, 0x05, 0, 18, 5, 3, 0, 0, {2, false}},
      {"natural, round up", below | strength | (1 << 5), 0, 0x03, 0, 18, 5, 3, 0, 0, {4, false}},
      {"odd without natural", below | strength | (1 << 5), 0, 0x04, 0, 18, 5, 3, 0, 0, {3, false}},
      {"limit before rounding", below | strength | (1 << 5), 0, 0x03, 1, 5, 6, 1, 0, 0, {6, false}},
      {"limit off", below | strength | (1 << 5), 0, 0x03, 0, 5, 6, 1, 0, 0, {10, false}},
      {"round down to nothing", below | strength | (1 << 5), 0, 0x05, 0, 18, 2, 1, 0, 0, {0, false}},
      {"no rule bit", below, 0, 4, 0, 18, 5, 1, 40, 0, {0, false}},
  };
  for (const HandicapCase& c : cases) {
    PairingFixture f;
    int a = f.add("A", c.mmsA, c.sa), b = f.add("B", c.mmsB, c.sb);
    f.t.handicapFlags = c.flags;
    f.t.handicapStrengthLimit = c.limit;
    f.t.handicapRounding = c.rounding;
    f.t.handicapLimitOn = c.limitOn;
    f.t.handicapMax = c.max;
    EXPECT_EQ(ComputeHandicap(f.t, a, b), c.expected) << c.what;
  }
}

TEST(ComputeHandicap, UsesTheScoreBeforeTheCurrentRound) {
  PairingFixture f;
  f.t.currentRound = 2;
  int a = f.add("A", 40, 10), b = f.add("B", 32, 12), c = f.add("C", 0, 12);
  f.game(1, a, c);  // A won round 1: 11 points before round 2, B still 8
  f[a].mms = 0;     // the stored MMS is not what counts
  // 11 − 8 = 3 points are 6 half stones, less the default reduction of 4. Reading the stored MMS
  // of 0 would put B ahead instead.
  EXPECT_EQ(ComputeHandicap(f.t, a, b), (Handicap{2, true}));
  f.t.takeCurrentRound = 1;
  f.game(2, b, c);  // the current round never counts
  EXPECT_EQ(ComputeHandicap(f.t, b, a), (Handicap{2, false}));
}

TEST(ComputeHandicap, ByeNoneAndTheHiddenSwitchGiveEvenGames) {
  PairingFixture f;
  int a = f.add("A", 80, 10), b = f.add("B", 0, 20);
  EXPECT_EQ(ComputeHandicap(f.t, a, b).halfStones, 40 - 4);
  EXPECT_EQ(ComputeHandicap(f.t, a, Bye), Handicap{});
  EXPECT_EQ(ComputeHandicap(f.t, NoOpponent, b), Handicap{});
  f.t.handicapSwitch = 0;
  EXPECT_EQ(ComputeHandicap(f.t, a, b), Handicap{});
}

TEST(ComputeHandicap, DifferentStrategiesByBarGroup) {
  PairingFixture f;
  int top1 = f.add("T1", 80, 1), top2 = f.add("T2", 40, 5), low1 = f.add("L1", 0, 20), low2 = f.add("L2", 0, 25),
      mid = f.add("M", 20, 15);
  f[top1].flags |= PlayerFlags::TopBarGroup;
  f[top2].flags |= PlayerFlags::TopBarGroup;
  f[low1].flags |= PlayerFlags::BottomBarGroup;
  f[low2].flags |= PlayerFlags::BottomBarGroup;
  EXPECT_EQ(HandicapCategory(f.t, top1, top2), 0);
  EXPECT_EQ(HandicapCategory(f.t, low1, top1), 1);
  EXPECT_EQ(HandicapCategory(f.t, low1, low2), 2);
  EXPECT_EQ(HandicapCategory(f.t, mid, low2), 3);
  EXPECT_EQ(HandicapCategory(f.t, mid, mid), 4);

  f.t.handicapFlags = 0x10;
  // Indexed by the category checked above, with the bit layout of handicapFlags: entry 1 is MMS
  // less 2 half stones, entry 3 is strength less 1.
  f.t.handicapGroupStrategy = {0x01, 0x02 | (2 << 5), 0x04, 0x04 | (1 << 5), 0x02};
  EXPECT_EQ(ComputeHandicap(f.t, top1, top2), Handicap{});             // only even games
  EXPECT_EQ(ComputeHandicap(f.t, top1, low1), (Handicap{38, true}));   // 40 half points − 2
  EXPECT_EQ(ComputeHandicap(f.t, low2, low1), (Handicap{10, false}));  // 5 grades
  EXPECT_EQ(ComputeHandicap(f.t, mid, low1), (Handicap{9, true}));     // 5 grades − ½
  f.t.handicapFlags = 0x08 | 0x02;  // the category words are ignored without "Different strategies:"
  EXPECT_EQ(ComputeHandicap(f.t, top1, top2), (Handicap{20, true}));
}

}  // namespace
}  // namespace talvoren
