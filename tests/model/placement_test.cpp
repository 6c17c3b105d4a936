/*
 * Pins down how players are ranked: the pairwise comparison, the stable sort that applies it, and
 * the places read off the sorted list. A comparison goes through the placement criteria first and
 * consults strength and names only when the extra tie-breaks are asked for; a negative result puts
 * the first player ahead. Small cases set scores by hand and compare directly, while the sorting
 * cases build a tournament, recompute it and then check positions, tie marks and stored indices.
 * Places depend on the tie marks, so they are read only after a recompute.
 */
#include "model/placement.h"

#include <gtest/gtest.h>

#include "model/scores.h"
#include "score_fixture.h"

namespace talvoren {
namespace {

using fixture::addPlayer;
using fixture::recomputeAll;
using fixture::setGame;

/// Two players whose scores, strengths and names a case sets directly.
struct Pair {
  Tournament t;
  Pair() {
    t.startNew(0, "Pair", "", 5);
    addPlayer(t, "P", "", 10);
    addPlayer(t, "Q", "", 10);
    // Clears the marks left from adding the players, so that the scores a case writes by hand
    // stand as finished values.
    for (int i = 0; i < 2; ++i) t.player(i).recalc = 0;
  }
  TPlayer& p() { return t.player(0); }
  TPlayer& q() { return t.player(1); }
};

TEST(Placement, Compare) {
  struct Case {
    const char* name;
    // Codes in order of priority, the unused tail zero: 1 is MMS, 2 SOS, 3 SOSOS, 4 SODOS, 5 CUSS,
    // 6 SOS plus wins twice and 7 wins.
    std::array<int16_t, MaxCriteria> criteria;
    // A separate code space from the criteria: here 1 means strength and 2 means names.
    std::array<int16_t, MaxExtraCriteria> extra;
    void (*setup)(TPlayer& p, TPlayer& q);
    int withCriteria;  // placementCompare(p, q, false)
    int withExtra;     // placementCompare(p, q, true)
  } cases[] = {
      {"higher MMS first", {1, 2}, {1, 2}, [](TPlayer& p, TPlayer& q) { p.mms = 8, q.mms = 4, q.sos = 99; }, -1, -1},
      {"equal MMS, SOS decides", {1, 2}, {1, 2}, [](TPlayer& p, TPlayer& q) { p.sos = 3, q.sos = 5; }, 1, 1},
      {"SOSOS is compared in 32 bits",
       {3},
       {},
       [](TPlayer& p, TPlayer& q) { p.sosos = 70000, q.sosos = 4500; },
       -1,
       -1},
      {"SODOS, CUSS, SOS plus wins twice in list order",
       {4, 5, 6},
       {},
       [](TPlayer& p, TPlayer& q) { p.sodos = q.sodos = 7, p.cuss = 1, q.cuss = 2, p.sos2w = 50; },
       1,
       1},
      {"equal on the criteria: strength only with the extra tie-breaks",
       {1},
       {1, 2},
       [](TPlayer& p, TPlayer& q) { p.strength = 3, q.strength = -1; },
       0,
       1},
      {"surnames byte by byte: the capital letter first",
       {},
       {1, 2},
       [](TPlayer& p, TPlayer& q) { p.surname = "abc", q.surname = "Abc"; },
       0,
       1},
      {"equal surnames, first names decide",
       {},
       {2},
       [](TPlayer& p, TPlayer& q) { p.surname = q.surname = "Kim", p.firstName = "Ann", q.firstName = "Bob"; },
       0,
       -1},
      {"names end the comparison before strength",
       {},
       {2, 1},
       [](TPlayer& p, TPlayer& q) { p.surname = q.surname = "Kim", p.strength = 9, q.strength = 1; },
       0,
       0},
      {"an empty extra list leaves equal players equal",
       {7},
       {},
       [](TPlayer& p, TPlayer& q) { p.strength = 1, q.surname = "A"; },
       0,
       0},
      {"a deleted player ranks last whatever his scores",
       {1},
       {1, 2},
       [](TPlayer& p, TPlayer&) { p.mms = 100, p.flags |= PlayerFlags::Deleted; },
       1,
       1},
      {"two deleted players go on to the scores",
       {1},
       {1, 2},
       [](TPlayer& p, TPlayer& q) {
         // Both are flagged, so deletion cannot separate them and MMS 100 against 0 puts P first.
         p.mms = 100;
         p.flags |= PlayerFlags::Deleted;
         q.flags |= PlayerFlags::Deleted;
       },
       -1,
       -1},
      {"unknown criterion codes decide nothing",
       {9, 1},
       {},
       [](TPlayer& p, TPlayer& q) { p.mms = 1, q.mms = 2; },
       1,
       1},
  };
  for (const auto& c : cases) {
    // A fresh pair for each case keeps scores and flags from leaking into the next one.
    Pair f;
    f.t.placementCriteria = c.criteria;
    f.t.extraCriteria = c.extra;
    c.setup(f.p(), f.q());
    EXPECT_EQ(placementCompare(f.t, 0, 1, false), c.withCriteria) << c.name;
    EXPECT_EQ(placementCompare(f.t, 0, 1, true), c.withExtra) << c.name;
    // Exchanging the players must flip the sign, or the sort would have no consistent order to
    // work with.
    EXPECT_EQ(placementCompare(f.t, 1, 0, true), -c.withExtra) << c.name << " (reversed)";
  }
}

TEST(Placement, EqualStoredWinsAreCheckedAfresh) {
  Pair f;
  f.t.placementCriteria = {CritWins};
  // Round 1 lies before the current round, so its result counts whatever is decided about the
  // current one.
  f.t.setCurrentRound(2);
  setGame(f.t, 1, 0, 1, GameFlags::WhiteWins);
  // Stored wins are stale (both 0): the recount over the counted round gives Q the win.
  EXPECT_EQ(placementCompare(f.t, 0, 1, false), 1);
  // An index outside the list, below zero or just past the last player, compares as equal.
  EXPECT_EQ(placementCompare(f.t, 0, -1, false), 0);
  EXPECT_EQ(placementCompare(f.t, 0, 2, true), 0);
}

TEST(Placement, EmptyCriteriaListTiesEverybodyAndOrdersByStrengthThenNames) {
  Tournament t;
  t.startNew(0, "Ties", "", 5);
  t.placementCriteria.fill(0);
  addPlayer(t, "Zed", "", 5);
  addPlayer(t, "Bob", "", 2);
  addPlayer(t, "Al", "", 5);
  addPlayer(t, "Al", "", 5);  // a twin of the one before: keeps his place behind him
  // The number tells the twins apart: he must end at index 2, behind the other one at index 1.
  t.player(3).number = 99;
  recomputeAll(t);
  const char* order[] = {"Bob", "Al", "Al", "Zed"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.player(i).surname, order[i]) << i;
    // The extra tie-breaks order the list but do not undo a tie, so everybody after the first is
    // marked and shares place 1.
    EXPECT_EQ(t.tiedWithPrevious[static_cast<std::size_t>(i)], i == 0 ? 0 : 1) << i;
    EXPECT_EQ(placeOf(t, i), 1);
  }
  EXPECT_EQ(t.player(2).number, 99);
}

TEST(Placement, SortIsStableAndRenumbersStoredIndices) {
  Tournament t;
  t.startNew(0, "Stable", "", 5);
  for (int i = 0; i < 4; ++i) addPlayer(t, "Same", "Name", 10);
  recomputeAll(t);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(t.player(i).number, i + 1);

  // Twins keep whatever order they have: put them in reverse and sort again.
  t.reorderPlayers({3, 2, 1, 0});
  // With all players equal the reversed numbers 4, 3, 2, 1 must survive the sort.
  sortPlayers(t);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.player(i).number, 4 - i);

  // A new leader moves to the front; every stored index follows him.
  t.player(3).mms = 500;  // number 1
  // The sort moves index 3 to 0 and 0 to 1, so the selection, the unwanted pair and both opponents
  // must be renumbered alike.
  t.selectedPlayer = 3;
  t.unwanted.push_back(UnwantedPairing{3, 0, 1, 0});
  t.player(3).games[0].opponent = 0;
  t.player(0).games[0].opponent = 3;
  sortPlayers(t);
  EXPECT_EQ(t.player(0).number, 1);
  EXPECT_EQ(t.selectedPlayer, 0);
  EXPECT_EQ(t.unwanted[0].player1, 0);
  EXPECT_EQ(t.unwanted[0].player2, 1);
  EXPECT_EQ(t.player(0).games[0].opponent, 1);
  EXPECT_EQ(t.player(1).number, 4);
  EXPECT_EQ(t.player(1).games[0].opponent, 0);
  EXPECT_EQ(t.tiedWithPrevious[1], 0);
  EXPECT_EQ(t.tiedWithPrevious[2], 1);
}

TEST(Placement, DeletedPlayerSortsLast) {
  Tournament t;
  t.startNew(0, "Delete", "", 5);
  addPlayer(t, "Weak", "", 30);
  addPlayer(t, "Strong", "", -5);
  recomputeAll(t);
  // Makes sure the stronger player really leads first; otherwise the later move to the end would
  // prove nothing.
  ASSERT_EQ(t.player(0).surname, "Strong");
  t.player(0).flags |= PlayerFlags::Deleted;
  sortPlayers(t);
  EXPECT_EQ(t.player(1).surname, "Strong");
}

TEST(Placement, PlacesOfTiedRuns) {
  Tournament t;
  t.startNew(0, "Places", "", 5);
  // MMS 10, 10, 10, 5, 5, 1 in quarter points through fixed start scores.
  const int smms[] = {10, 10, 10, 5, 5, 1};
  for (int s : smms) {
    const int i = addPlayer(t, "P", std::to_string(s), 10);
    // Must be set before the recompute, which would otherwise derive the start score from the
    // strength.
    t.player(i).flags |= PlayerFlags::SmmsFixed;
    t.player(i).smms = static_cast<int16_t>(s);
  }
  recomputeAll(t);
  // A tied run shares the place of its first player, one more than the number of players ahead:
  // three tens take place 1, the fives place 4, the last player place 6.
  const int places[] = {1, 1, 1, 4, 4, 6};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(placeOf(t, i), places[i]) << i;
    // Only the head of a run shows its place.
    EXPECT_EQ(showsPlace(t, i), i == 0 || i == 3 || i == 5) << i;
  }
  EXPECT_EQ(placeOf(t, 6), 0);
  EXPECT_EQ(placeOf(t, -1), 0);
}

TEST(Placement, CriterionNames) {
  const char* names[] = {"No more", "McMahon score",       "SOS",           "SOSOS", "SODOS",
                         "CUSS",    "SOS plus wins twice", "Number of wins"};
  for (int c = 0; c <= 7; ++c) {
    EXPECT_EQ(criterionName(c), names[c]);
    EXPECT_LE(criterionName(c).size(), 19u);  // the table's entries hold 20 bytes with the terminator
  }
  // Codes outside 0 to 7 give an empty text.
  EXPECT_EQ(criterionName(8), "");
  EXPECT_EQ(criterionName(-1), "");
}

}  // namespace
}  // namespace talvoren
