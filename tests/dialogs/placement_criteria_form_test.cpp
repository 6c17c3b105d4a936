#include "dialogs/placement_criteria_form.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

using Names = std::vector<std::string>;
using Codes = std::array<int16_t, MaxCriteria>;

TEST(PlacementCriteriaForm, OpensWithTheListLeftAndTheOtherCodesRight) {
  Tournament t;
  t.startNew(0, "T", "", 5);
  PlacementCriteriaForm f(t);
  EXPECT_EQ(f.working(), (Codes{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.leftEntries(), (Names{"McMahon score", "SOS", "SOSOS"}));
  EXPECT_EQ(f.rightEntries(), (Names{"SODOS", "CUSS", "SOS plus wins twice", "Number of wins"}));
}

TEST(PlacementCriteriaForm, DamagedListOpensWithEachKnownCodeOnce) {
  PlacementCriteriaForm f(Codes{2, 9, 2, 7, 0, 5, 0, 0});
  EXPECT_EQ(f.working(), (Codes{2, 7, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.leftCodes(), (std::vector<int16_t>{2, 7}));
  EXPECT_EQ(f.rightCodes(), (std::vector<int16_t>{1, 3, 4, 5, 6}));
}

TEST(PlacementCriteriaForm, DoubleClicksMoveCodesBetweenTheBoxes) {
  PlacementCriteriaForm f(Codes{1, 2, 3});
  // Left entry "SOS" leaves the list; the codes behind it move up; its name goes to the end on the right.
  ASSERT_TRUE(f.doubleClickLeft(1));
  EXPECT_EQ(f.working(), (Codes{1, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.leftEntries(), (Names{"McMahon score", "SOSOS"}));
  EXPECT_EQ(f.rightEntries(), (Names{"SODOS", "CUSS", "SOS plus wins twice", "Number of wins", "SOS"}));
  // Right entry "CUSS" is appended to the list.
  ASSERT_TRUE(f.doubleClickRight(1));
  EXPECT_EQ(f.working(), (Codes{1, 3, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.leftEntries(), (Names{"McMahon score", "SOSOS", "CUSS"}));
  EXPECT_EQ(f.rightCodes(), (std::vector<int16_t>{4, 6, 7, 2}));
  // Clicks outside the boxes change nothing.
  EXPECT_FALSE(f.doubleClickLeft(3));
  EXPECT_FALSE(f.doubleClickRight(-1));
  EXPECT_EQ(f.working(), (Codes{1, 3, 5, 0, 0, 0, 0, 0}));
  // All seven codes fit; the eighth slot stays the end.
  while (!f.rightCodes().empty()) ASSERT_TRUE(f.doubleClickRight(0));
  EXPECT_EQ(f.working(), (Codes{1, 3, 5, 4, 6, 7, 2, 0}));
}

TEST(PlacementCriteriaForm, ClearMovesEveryEntryRightInOrder) {
  PlacementCriteriaForm f(Codes{7, 1});
  f.clear();
  EXPECT_EQ(f.working(), Codes{});
  EXPECT_TRUE(f.leftEntries().empty());
  EXPECT_EQ(f.rightCodes(), (std::vector<int16_t>{2, 3, 4, 5, 6, 7, 1}));
}

TEST(PlacementCriteriaForm, OkWritesBackAndAsksForTheRecompute) {
  Tournament t;
  t.startNew(0, "T", "", 5);
  {
    PlacementCriteriaForm f(t);
    f.doubleClickLeft(0);   // McMahon score out
    f.doubleClickRight(3);  // "Number of wins" in
    EXPECT_TRUE(f.accept(t));
  }
  EXPECT_EQ(t.placementCriteria, (Codes{2, 3, 7, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.pendingRecompute & PendingRecompute::CriteriaChanged, PendingRecompute::CriteriaChanged);

  // The same form edits a winner group's list, which asks for nothing by itself.
  WinnerGroup g;
  PlacementCriteriaForm w(g.criteria);
  EXPECT_FALSE(w.accept(g.criteria));
  w.clear();
  EXPECT_TRUE(w.accept(g.criteria));
  EXPECT_EQ(g.criteria, Codes{});
}

TEST(PlacementCriteriaForm, CancelLeavesTheDocumentAlone) {
  Tournament t;
  t.startNew(1, "T", "", 5);
  {
    PlacementCriteriaForm f(t);
    f.clear();
  }  // dropped without OK
  EXPECT_EQ(t.placementCriteria, (Codes{7, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(t.pendingRecompute, 0);
}

}  // namespace
}  // namespace talvoren
