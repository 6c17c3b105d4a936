#include "pairing/cost_model.h"

#include <gtest/gtest.h>

#include "pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;

TEST(RoundHalfUp, TruncatesTowardZeroAndRoundsHalvesUp) {
  struct Case {
    double x;
    int64_t expected;
  } cases[] = {{0.0, 0}, {0.49, 0}, {0.5, 1}, {2.5, 3}, {37.5, 38}, {-0.5, 0}, {-2.7, -2}, {1e30, int64_t{1} << 62}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

TEST(EdgeWeight, MapsCostsOntoMultiplesOfFour) {
  EXPECT_EQ(EdgeWeight(0), 0x3FFFFFFC);
  EXPECT_EQ(EdgeWeight(1), 0x3FFFFFF8);
  EXPECT_EQ(EdgeWeight(MaxGameCost), 0);
  EXPECT_EQ(EdgeWeight(25000) % 4, 0);
}

// A group of five at 2 points whose SOS spreads them to the positions 0, 50, 50, 100, 100.
struct SeedingGroup : ::testing::Test {
  PairingFixture f;
  int low = 0, mid1 = 0, mid2 = 0, top1 = 0, top2 = 0, lone = 0, zero = 0;
  void SetUp() override {
    f.t.currentRound = 3;
    top1 = f.add("Top1", 8);
    top2 = f.add("Top2", 8);
    mid1 = f.add("Mid1", 8);
    mid2 = f.add("Mid2", 8);
    low = f.add("Low", 8);
    lone = f.add("Lone", 4);  // alone at 1 point: position 50
    zero = f.add("Zero", 0);
    int16_t sos[] = {20, 20, 10, 10, 0};
    for (int i = 0; i < 5; ++i) f[i].sos = sos[i];
    f.manualTopGroup(0);  // everybody is in the top group
  }
  int32_t cost(int a, int b) const { return CostModel(f.t, f.t.algorithmOptions.topGroupStart).GameCost(a, b); }
};

TEST_F(SeedingGroup, PositionsFollowTheSeedingValue) {
  SeedGroupTable groups = BuildSeedGroups(f.t, 0);
  EXPECT_EQ(groups.firstGroup, 0);
  ASSERT_EQ(groups.groups.size(), 5u);
  const SeedGroup* g = groups.group(4);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->count, 5);
  EXPECT_EQ(g->minValue, 0);
  EXPECT_EQ(g->maxValue, 20);
  EXPECT_EQ(g->average, 12);  // 60 / 5
  EXPECT_EQ(groups.group(1)->average, -1);
  EXPECT_EQ(SeedingPosition(f.t, groups, top1, 4, 0), 100);
  EXPECT_EQ(SeedingPosition(f.t, groups, mid1, 4, 0), 50);
  EXPECT_EQ(SeedingPosition(f.t, groups, low, 4, 0), 0);
  EXPECT_EQ(SeedingPosition(f.t, groups, lone, 2, 0), 50);
  EXPECT_EQ(SeedingPosition(f.t, groups, zero, 3, 0), 50);  // an empty group
  // (value − min) / (max − min) × 100, rounded half up.
  struct Case {
    int16_t sos[5];
    int expected[5];
  } cases[] = {
      {{20, 0, 7, 15, 10}, {100, 0, 35, 75, 50}},
      {{8, 3, 7, 5, 1}, {100, 29, 86, 57, 0}},
      {{9, 2, 1, 1, 1}, {100, 13, 0, 0, 0}},  // 12.5 rounds up
      {{4, 4, 4, 4, 4}, {50, 50, 50, 50, 50}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) f[i].sos = c.sos[i];
    groups = BuildSeedGroups(f.t, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SeedingPosition(f.t, groups, i, 4, 0), c.expected[i]) << c.sos[i];
  }
}

TEST_F(SeedingGroup, SeedingTermPairsTopWithBottom) {
  struct Case {
    int a, b;
    int32_t expected;
  } cases[] = {
      {top1, low, 0},      // 100 + 0
      {mid1, mid2, 0},     // 50 + 50
      {top1, top2, 2000},  // |200 − 100| × 10, twice with drawStrategy 1
      {top1, mid1, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(cost(c.a, c.b), c.expected) << f[c.a].surname << "-" << f[c.b].surname;
  f.t.algorithmOptions.drawStrategy = 0;  // only the first term stays
  ScriptedMessages messages;
  CostModel model(f.t, 0, &messages);
  EXPECT_EQ(model.GameCost(top1, top2), 1000);
  EXPECT_EQ(model.GameCost(top1, mid1), 500);
  ASSERT_EQ(messages.shown().size(), 1u);  // once per run, not once per pair
  EXPECT_EQ(messages.lastText(), DrawStrategyInvalidText);
  EXPECT_EQ(messages.lastCaption(), "My Error");
}

TEST_F(SeedingGroup, DrawStrategyTwoAddsThePositionalTerm) {
  f.t.algorithmOptions.drawStrategy = 2;
  ScriptedMessages messages;
  CostModel model(f.t, 0, &messages);
  // Members in table order: Top1 1st … Low 5th; h = 5 / 2 + 0.5 = 3; x = 5 − 1 = 4, y = 0:
  // RoundHalfUp(|4 − 3| × 100 / 3) × 10 = 330, plus the first seeding term 0.
  EXPECT_EQ(model.GameCost(top1, low), 330);
  // Top1 and Top2: x = 4, y = 3, |4 − 6| × 100 / 3 = 66.67 → 67 × 10, plus 1000.
  EXPECT_EQ(model.GameCost(top1, top2), 1670);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.lastText(), DrawStrategyIncompleteText);
}

TEST_F(SeedingGroup, ByePrefersTheLowestScoreAndTheTopOfTheGroup) {
  EXPECT_EQ(cost(Bye, zero), 0);             // nothing to draw
  EXPECT_EQ(cost(lone, Bye), 40000 + 5000);  // (2 half points)² × 10000 + (100 − 50) × 100
  EXPECT_EQ(cost(Bye, top1), 160000);        // top of its group: m = 0
  EXPECT_EQ(cost(Bye, low), 170000);
  f.bye(1, zero);  // a second bye is a repeat
  EXPECT_EQ(cost(Bye, zero), MaxGameCost);
}

TEST_F(SeedingGroup, DrawingUpAndDownPrefersTopOfHigherAndBottomOfLower) {
  // d = 2 half points: 40000; m = (100 − pos(high)) + pos(low) with the lone player at 50.
  EXPECT_EQ(cost(top1, lone), 40000 + 5000);
  EXPECT_EQ(cost(lone, low), 40000 + 15000);
  EXPECT_EQ(cost(mid1, lone), 40000 + 10000);
}

TEST(GameCost, RepeatsAndUnwantedPairs) {
  PairingFixture f;
  f.t.currentRound = 3;
  int a = f.add("A", 8), b = f.add("B", 8), c = f.add("C", 8), d = f.add("D", 8);
  f.game(1, a, b);
  f.game(1, c, d);
  f.game(2, c, d);
  f.manualTopGroup(0);
  // Equal sums of positions, so only the rule under test costs anything.
  for (int i = 0; i < 4; ++i) f[i].sos = 10;
  auto cost = [&](int x, int y) { return CostModel(f.t, 0).GameCost(x, y); };
  EXPECT_EQ(cost(a, b), MaxGameCost);
  EXPECT_EQ(EdgeWeight(cost(a, b)), 0);
  EXPECT_EQ(cost(a, c), 0);

  f.t.algorithmOptions.repeatMmsDiff = 4;  // one point: halfway between 1 and 2 half points
  EXPECT_EQ(cost(a, b), (10000 + 40000) / 2);
  EXPECT_EQ(cost(c, d), MaxGameCost);  // a third meeting
  f.t.algorithmOptions.repeatMmsDiff = -1;

  f.t.addUnwanted({static_cast<int16_t>(c), static_cast<int16_t>(a), 0, 0});
  EXPECT_EQ(cost(a, c), 40000);  // the price of one point of MMS difference
  f.t.addUnwanted({static_cast<int16_t>(a), static_cast<int16_t>(d), 1, 0});
  EXPECT_EQ(cost(d, a), MaxGameCost);
}

TEST(GameCost, BelowTheTopGroupCountryClubStrengthColour) {
  PairingFixture f;
  f.t.currentRound = 2;
  int x = f.add("X", 8, 10), y = f.add("Y", 4, 14), z = f.add("Z", 4, 14);
  f.t.addCountry("Japan");
  f.t.addClub("Go Club");
  for (int i : {x, y}) f[i].country = f[i].club = 2;
  f.manualTopGroup(100);  // nobody is in the top group
  auto cost = [&](int a, int b) { return CostModel(f.t, f.t.algorithmOptions.topGroupStart).GameCost(a, b); };
  // 40000 (1 point) + 20 + 80 + 80 (4 grades ≥ 3) + 50 (balance 1.0 either way) + 100 × 70 / 200.
  EXPECT_EQ(cost(x, y), 40000 + 20 + 80 + 80 + 50 + 35);
  // Z has the dummy country and club: only the strength and the balance below the top group.
  EXPECT_EQ(cost(x, z), 40000 + 80 + 50 + 35);
  f.t.algorithmOptions.weakOddManOff = 1;
  EXPECT_EQ(cost(x, y), 40000 + 230 + 100 * 100);
  f.t.algorithmOptions.weakOddManOff = 0;

  // Balance: Y had Black and Z White in round 1; Y on White and Z on Black restores both.
  f.game(1, y, z);
  EXPECT_EQ(cost(y, z), MaxGameCost);  // they met
  int w = f.add("W", 4, 14);
  f.game(1, w, x);
  // W and Y both had Black: whoever takes Black, f = 2 × ((0.5 − 2/2)² + (0.5 − 1/2)²) = 0.5.
  EXPECT_EQ(cost(w, y), 25);
  // W had Black, Z White: W on White evens both, f = 0.
  EXPECT_EQ(cost(w, z), 0);

  // Inside the top group none of these terms apply.
  f.manualTopGroup(0);
  EXPECT_EQ(cost(x, y), 40000 + 100 * 100);
}

// A quarter-point MMS sits in no group but is positioned in the group just below it, which may put it far
// outside 0 … 100; the position must enter the cost whole, not wrapped around in 16 bits.
TEST(GameCost, PositionFarOutsideItsGroupIsPricedWhole) {
  PairingFixture f;
  f.t.currentRound = 2;
  int lo = f.add("Lo", 8), hi = f.add("Hi", 8), q = f.add("Q", 9);
  f[lo].sos = 0;
  f[hi].sos = 1;
  f[q].sos = 500;  // position (500 − 0) / (1 − 0) × 100 = 50000 in group 4
  f.manualTopGroup(0);
  CostModel model(f.t, 0);
  ASSERT_EQ(SeedingPosition(f.t, model.seedGroups(), q, 4, 0), 50000);
  // 4 half points against the BYE: 160000; drawing: (100 − 50000) × 100.
  EXPECT_EQ(model.GameCost(Bye, q), 160000 + (100 - 50000) * 100);
  // Against Hi (position 100) one quarter point is 0 half points: m = (100 − 50000) + 100.
  EXPECT_EQ(model.GameCost(q, hi), (100 - 50000 + 100) * 100);
}

TEST(GameCost, HugeWeightsSaturateAtTheCap) {
  PairingFixture f;
  int a = f.add("A", 8), b = f.add("B", 0);
  f.manualTopGroup(0);
  f.t.algorithmOptions.groupWeight = MaxGameCost;  // 16 × 0x0FFFFFFF does not fit in 32 bits
  CostModel model(f.t, 0);
  EXPECT_EQ(model.GameCost(a, b), MaxGameCost);
  EXPECT_EQ(model.GameCost(Bye, a), MaxGameCost);
}

TEST(TopGroupThreshold, ManualAndAutomaticRules) {
  PairingFixture f;
  // Default bars 35 kyu … 7 dan: the top bar is 41 × 4 = 164 quarter points.
  int16_t mms[] = {170, 166, 164, 150, 120};
  for (int i = 0; i < 5; ++i) f.add("P" + std::to_string(i), mms[i]);
  f[0].flags |= PlayerFlags::TopBarGroup;
  f[1].flags |= PlayerFlags::TopBarGroup;
  AlgorithmOptions& o = f.t.algorithmOptions;
  struct Case {
    int16_t autoOn, start, mode, minPlayers;
    int expected;
  } cases[] = {
      {0, 12, 2, 0, 12}, {0, -1, 2, 0, 172},  // highest + 2: no top group
      {1, 0, 1, 0, 166},                      // the lowest top-bar player
      {1, 0, 2, 0, 166},                      // at least the 2 top-bar players
      {1, 0, 6, 4, 150},                      // at least 4 players, fixed
      {1, 0, 6, 9, 120},                      // more than the table holds
      {1, 0, 6, 0, 170},                      // none: max(highest, top bar)
  };
  for (const Case& c : cases) {
    o.topGroupAuto = c.autoOn;
    o.topGroupStart = c.start;
    o.topGroupAutoMode = c.mode;
    o.topGroupMinPlayers = c.minPlayers;
    EXPECT_EQ(TopGroupThreshold(f.t), c.expected) << c.autoOn << " " << c.start << " " << c.mode;
  }
  f[0].flags = f[1].flags = PlayerFlags::Final;
  o.topGroupAuto = 1;
  o.topGroupAutoMode = 1;
  EXPECT_EQ(TopGroupThreshold(f.t), 164);  // no top-bar player: the top bar itself
}

TEST(SeedGroups, RatingSeedsOnlyAtOrAboveTheThresholdInRatingRounds) {
  PairingFixture f;
  f.t.currentRound = 2;
  f.t.algorithmOptions.ratingRounds[1] = 1;
  int a = f.add("A", 8), b = f.add("B", 8), c = f.add("C", 4), d = f.add("D", 4);
  f[a].rating = 2000;
  f[b].rating = 1000;
  f[a].sos = 0;
  f[b].sos = 10;
  f[c].rating = 1500;
  f[d].rating = 1400;
  f[c].sos = 0;
  f[d].sos = 10;
  f.t.player(0).mms = 9;  // quarter points: in no group
  SeedGroupTable groups = BuildSeedGroups(f.t, 8);
  EXPECT_EQ(groups.group(4)->mode, 1);
  EXPECT_EQ(groups.group(4)->members, std::vector<int16_t>{static_cast<int16_t>(b)});
  EXPECT_EQ(groups.group(2)->mode, 0);
  EXPECT_EQ(groups.group(2)->maxValue, 10);
  EXPECT_EQ(SeedingPosition(f.t, groups, c, 2, 1), 15000);  // rating asked of a group seeded by SOS
}

}  // namespace
}  // namespace talvoren
