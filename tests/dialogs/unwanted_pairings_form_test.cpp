#include "dialogs/unwanted_pairings_form.h"

#include <gtest/gtest.h>

#include "roster_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using testing::roster;
using Rows = std::vector<std::string>;

constexpr const char* Exists = "There allready exists an unwanted pairing with these two players.";
constexpr const char* Full = "Sorry, the maximum number of unwanted pairings is reached, cannot define any more.";

// Table order: Abe 2d (0), Berg 1k (1), Cruz 5k (2, preliminary), Dahl 10k (3).
struct Unwanted : ::testing::Test {
  std::unique_ptr<Tournament> t =
      roster({{"Abe", "Ken", -1}, {"Berg", "Ola", 1}, {"Cruz", "Ana", 5, true}, {"Dahl", "Eva", 10}});
  ScriptedMessages messages;

  void add(int a, int b, int16_t forbidden = 0, int16_t round = 0) {
    ASSERT_GE(t->addUnwanted({static_cast<int16_t>(a), static_cast<int16_t>(b), forbidden, round}), 0);
  }
};

TEST_F(Unwanted, OpensWithEveryPlayerAndEveryRecordAndNothingShown) {
  add(0, 3, 1);
  add(2, 1, 0, 4);  // loaded from a file with a round of its own
  UnwantedPairingsForm f(*t, messages);
  EXPECT_EQ(f.playerRows(), (Rows{"Ken Abe (2d)", "Ola Berg (1k)", "Ana Cruz (5k)", "Eva Dahl (10k)"}));
  EXPECT_EQ(f.unwantedRows(), (Rows{"Ken Abe (2d) - Eva Dahl (10k) (f)", "Ana Cruz (5k) - Ola Berg (1k) (u)"}));
  EXPECT_EQ(f.shownRecord(), -1);
  EXPECT_EQ(f.player1Label(), "");
  EXPECT_FALSE(f.forbiddenEnabled());
  EXPECT_FALSE(f.deleteEnabled());
  EXPECT_EQ(f.validUpToLabel(), "all rounds");

  f.selectUnwanted(0);
  EXPECT_EQ(f.player1Label(), "Ken Abe (2 Dan)");
  EXPECT_EQ(f.player2Label(), "Eva Dahl (10 Kyu)");
  EXPECT_TRUE(f.forbiddenChecked());
  EXPECT_TRUE(f.forbiddenEnabled());
  EXPECT_TRUE(f.deleteEnabled());
  EXPECT_EQ(f.validUpToLabel(), "all rounds");
  f.selectUnwanted(1);
  EXPECT_FALSE(f.forbiddenChecked());
  EXPECT_EQ(f.validUpToLabel(), "not implemented yet");
  f.selectUnwanted(-1);
  EXPECT_EQ(f.shownRecord(), -1);
  EXPECT_EQ(f.player2(), NoOpponent);
}

TEST_F(Unwanted, TwoDoubleClicksAddAnUnwantedPairThatTheBoxMakesForbidden) {
  UnwantedPairingsForm f(*t, messages);
  f.doubleClickPlayer(2);  // Cruz, preliminary: he can be part of a pair
  EXPECT_EQ(f.player1(), 2);
  EXPECT_EQ(f.player1Label(), "Ana Cruz (5 Kyu)");
  EXPECT_TRUE(f.deleteEnabled());
  EXPECT_FALSE(f.forbiddenEnabled());
  f.doubleClickPlayer(2);  // the same player again: nothing
  EXPECT_EQ(f.player2(), NoOpponent);
  EXPECT_TRUE(t->unwanted.empty());

  f.doubleClickPlayer(0);
  ASSERT_EQ(t->unwanted.size(), 1u);
  EXPECT_EQ(t->unwanted[0], (UnwantedPairing{2, 0, 0, 0}));
  EXPECT_EQ(f.unwantedRows(), (Rows{"Ana Cruz (5k) - Ken Abe (2d) (u)"}));
  EXPECT_EQ(f.shownRecord(), 0);
  EXPECT_EQ(f.selectedUnwantedRow(), 0);
  EXPECT_TRUE(f.forbiddenEnabled());
  EXPECT_FALSE(f.forbiddenChecked());

  ASSERT_TRUE(f.toggleForbidden());
  EXPECT_EQ(t->unwanted[0].forbidden, 1);
  EXPECT_TRUE(t->isForbidden(0, 2));
  EXPECT_EQ(f.unwantedRows(), (Rows{"Ana Cruz (5k) - Ken Abe (2d) (f)"}));
  EXPECT_TRUE(f.forbiddenChecked());
  EXPECT_EQ(f.selectedUnwantedRow(), 0);
  ASSERT_TRUE(f.toggleForbidden());
  EXPECT_EQ(f.unwantedRows(), (Rows{"Ana Cruz (5k) - Ken Abe (2d) (u)"}));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Unwanted, APairInEitherOrderIsAddedOnce) {
  UnwantedPairingsForm f(*t, messages);
  f.doubleClickPlayer(0);
  f.doubleClickPlayer(1);  // Abe - Berg, shown
  f.doubleClickPlayer(1);  // a shown pair: a new one starts with Berg
  EXPECT_EQ(f.shownRecord(), -1);
  EXPECT_EQ(f.player1(), 1);
  EXPECT_EQ(f.player2(), NoOpponent);
  f.doubleClickPlayer(0);  // Berg - Abe
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.lastText(), Exists);
  EXPECT_EQ(messages.lastCaption(), "Cannot add unwanted pairing");
  EXPECT_EQ(messages.shown()[0].buttons, Buttons::Ok);
  EXPECT_EQ(t->unwanted.size(), 1u);
  EXPECT_EQ(f.player1(), 1);  // stays chosen
  f.doubleClickPlayer(3);
  EXPECT_EQ(f.unwantedRows().size(), 2u);
  EXPECT_EQ(t->unwanted[1], (UnwantedPairing{1, 3, 0, 0}));
}

TEST_F(Unwanted, TheHundredAndFirstPairIsRefusedUntilOneIsDeleted) {
  t = roster({});
  for (int k = 0; k < 15; ++k) {
    auto p = std::make_unique<TPlayer>(std::string(1, static_cast<char>('A' + k)), "", 10, 1, 1);
    t->addPlayer(p);
  }
  for (int a = 0, n = 0; a < 15 && n < MaxUnwanted; ++a)
    for (int b = a + 1; b < 15 && n < MaxUnwanted; ++b, ++n) add(a, b);
  // Pairs 13-14 and 12-14 are still free.
  UnwantedPairingsForm f(*t, messages);
  f.doubleClickPlayer(13);
  f.doubleClickPlayer(14);
  EXPECT_EQ(messages.lastText(), Full);
  EXPECT_EQ(messages.lastCaption(), "Sorry ...");
  EXPECT_EQ(t->unwanted.size(), 100u);
  EXPECT_EQ(f.unwantedRows().size(), 100u);
  EXPECT_EQ(f.player1(), NoOpponent);  // the display is cleared
  EXPECT_FALSE(f.deleteEnabled());

  f.selectUnwanted(0);
  f.pressDelete();
  EXPECT_EQ(f.shownRecord(), 0);  // the record now at that position
  f.doubleClickPlayer(13);
  f.doubleClickPlayer(14);
  EXPECT_EQ(t->unwanted.size(), 100u);
  EXPECT_EQ(f.unwantedRows().back(), "N (10k) - O (10k) (u)");
  EXPECT_EQ(f.shownRecord(), 99);
}

TEST_F(Unwanted, DeleteShowsTheRecordNowAtThatPlaceOrThePreviousOrNone) {
  add(0, 1);
  add(0, 2);
  add(1, 3, 1);
  UnwantedPairingsForm f(*t, messages);
  f.selectUnwanted(2);
  f.pressDelete();  // the last of three: the new last is shown
  EXPECT_EQ(t->unwanted.size(), 2u);
  EXPECT_EQ(f.shownRecord(), 1);
  EXPECT_EQ(f.player2Label(), "Ana Cruz (5 Kyu)");
  f.selectUnwanted(0);
  f.pressDelete();  // the first: the former second moves up and is shown
  EXPECT_EQ(f.unwantedRows(), (Rows{"Ken Abe (2d) - Ana Cruz (5k) (u)"}));
  EXPECT_EQ(f.shownRecord(), 0);
  f.pressDelete();  // the only one: none
  EXPECT_TRUE(t->unwanted.empty());
  EXPECT_TRUE(f.unwantedRows().empty());
  EXPECT_EQ(f.shownRecord(), -1);
  EXPECT_FALSE(f.deleteEnabled());
  EXPECT_FALSE(f.forbiddenEnabled());
  EXPECT_FALSE(f.toggleForbidden());
}

TEST_F(Unwanted, DeleteWithOnlyPlayerOneForgetsHim) {
  add(0, 1);
  UnwantedPairingsForm f(*t, messages);
  f.doubleClickPlayer(3);
  f.pressDelete();
  EXPECT_EQ(f.player1(), NoOpponent);
  EXPECT_EQ(f.player1Label(), "");
  EXPECT_FALSE(f.deleteEnabled());
  EXPECT_EQ(t->unwanted.size(), 1u);
  f.doubleClickPlayer(9);  // not a row: nothing
  EXPECT_EQ(f.player1(), NoOpponent);
}

}  // namespace
}  // namespace talvoren
