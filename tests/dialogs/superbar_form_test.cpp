#include "dialogs/superbar_form.h"

#include <gtest/gtest.h>

#include "model/scores.h"
#include "roster_fixture.h"

namespace talvoren {
namespace {

using testing::indexOfSurname;
using testing::roster;
using Rows = std::vector<std::string>;

// Upper bar 1 dan: Abe 3d, Berg 2d and Cruz 1d form the top-bar group; Dahl 1k does not.
std::unique_ptr<Tournament> barTournament() {
  auto t = roster({{"Abe", "Ken", -2}, {"Berg", "Ola", -1}, {"Cruz", "Ana", 0}, {"Dahl", "Eva", 1}});
  t->upperBar = 0;
  for (int i = 0; i < t->playerCount(); ++i) t->player(i).recalc |= RecalcFlags::Smms;
  recompute(*t);
  // Dahl is outside the top group: a member's flag an earlier build could leave behind. He is listed among the
  // members, so that he can be taken out, and never offered for the top group.
  for (const char* name : {"Berg", "Dahl"}) {
    TPlayer& p = t->player(indexOfSurname(*t, name));
    p.flags |= PlayerFlags::SuperBar;
    p.recalc |= RecalcFlags::Smms;
  }
  recompute(*t);
  return t;
}

TEST(SuperBarForm, ListsTheTopBarGroupSplitBySuperBarAndAStaleMember) {
  auto t = barTournament();
  SuperBarForm f(*t);
  EXPECT_EQ(f.topRows(), (Rows{"Ken Abe (3 Dan)", "Ana Cruz (1 Dan)"}));
  EXPECT_EQ(f.superRows(), (Rows{"Ola Berg (2 Dan)", "Eva Dahl (1 Kyu)"}));
  // Berg's extra point puts him first in the table; the rows carry the indices.
  EXPECT_EQ(indexOfSurname(*t, "Berg"), 0);
  EXPECT_EQ(f.topPlayers(), (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(f.superPlayers(), (std::vector<int16_t>{0, 3}));
  // Taking the stale member out clears his flag; he does not join the top-group list.
  ASSERT_TRUE(f.doubleClickSuper(1));
  EXPECT_EQ(f.superRows(), (Rows{"Ola Berg (2 Dan)"}));
  EXPECT_EQ(f.topRows(), (Rows{"Ken Abe (3 Dan)", "Ana Cruz (1 Dan)"}));
  EXPECT_FALSE(t->player(indexOfSurname(*t, "Dahl")).hasFlag(PlayerFlags::SuperBar));
}

TEST(SuperBarForm, DoubleClicksMoveToTheEndOfTheOtherListAndMarkTheStartScore) {
  auto t = barTournament();
  SuperBarForm f(*t);
  f.selectSuper(0);
  f.selectTop(0);
  EXPECT_EQ(f.selectedSuper(), -1);
  ASSERT_TRUE(f.doubleClickTop(0));  // Abe joins, after Berg
  EXPECT_EQ(f.topRows(), (Rows{"Ana Cruz (1 Dan)"}));
  EXPECT_EQ(f.superRows(), (Rows{"Ola Berg (2 Dan)", "Eva Dahl (1 Kyu)", "Ken Abe (3 Dan)"}));
  EXPECT_EQ(f.selectedTop(), -1);
  const TPlayer& abe = t->player(indexOfSurname(*t, "Abe"));
  EXPECT_TRUE(abe.hasFlag(PlayerFlags::SuperBar));
  EXPECT_NE(abe.recalc & RecalcFlags::Smms, 0);

  ASSERT_TRUE(f.doubleClickSuper(0));  // Berg leaves, after Cruz
  EXPECT_EQ(f.topRows(), (Rows{"Ana Cruz (1 Dan)", "Ola Berg (2 Dan)"}));
  const TPlayer& berg = t->player(indexOfSurname(*t, "Berg"));
  EXPECT_EQ(f.superPlayers(), (std::vector<int16_t>{static_cast<int16_t>(indexOfSurname(*t, "Dahl")),
                                                    static_cast<int16_t>(indexOfSurname(*t, "Abe"))}));
  EXPECT_FALSE(berg.hasFlag(PlayerFlags::SuperBar));
  EXPECT_NE(berg.recalc & RecalcFlags::Smms, 0);

  EXPECT_FALSE(f.doubleClickTop(2));
  EXPECT_FALSE(f.doubleClickSuper(-1));

  // The marks are enough for the recompute: the new member is one point above the group, the old one is back.
  const int16_t cruzSmms = t->player(indexOfSurname(*t, "Cruz")).smms;
  recompute(*t);
  EXPECT_EQ(t->player(indexOfSurname(*t, "Abe")).smms, cruzSmms + 4);
  EXPECT_EQ(t->player(indexOfSurname(*t, "Berg")).smms, cruzSmms);
}

}  // namespace
}  // namespace talvoren
