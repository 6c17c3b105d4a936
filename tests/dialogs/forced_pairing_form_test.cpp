#include "dialogs/forced_pairing_form.h"

#include <gtest/gtest.h>

#include "roster_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using testing::indexOfSurname;
using testing::roster;
using Rows = std::vector<std::string>;

constexpr const char* Met = "These players already played each other.\nMatch anyway?";

// Round 2 of a McMahon tournament without handicaps. Round 1: Abe (Black) beat Berg, Cruz (Black) lost to Dahl,
// Eck had the bye.
struct ForcedDialog : ::testing::Test {
  std::unique_ptr<Tournament> t =
      roster({{"Abe", "Ken", -1}, {"Berg", "Ola", 1}, {"Cruz", "Ana", 5}, {"Dahl", "Eva", 10}, {"Eck", "Jo", 12}});
  ScriptedMessages messages;

  void SetUp() override {
    t->handicapFlags |= 0x01;  // "No, only even games"
    play(1, "Abe", "Berg", GameFlags::BlackWins);
    play(1, "Cruz", "Dahl", GameFlags::WhiteWins);
    TPlayer& eck = t->player(at("Eck"));
    eck.games[0] = GameRecord{Bye, GameFlags::BlackWins, 0, 0};
    ASSERT_TRUE(t->setCurrentRound(2));
    recompute(*t);
  }
  int at(const char* surname) const { return indexOfSurname(*t, surname); }
  void play(int round, const char* black, const char* white, uint16_t result) {
    const int b = at(black), w = at(white);
    t->player(b).games[static_cast<std::size_t>(round - 1)] =
        GameRecord{static_cast<int16_t>(w), static_cast<uint16_t>(result | GameFlags::Black), 0, 0};
    t->player(w).games[static_cast<std::size_t>(round - 1)] =
        GameRecord{static_cast<int16_t>(b), static_cast<uint16_t>(result | GameFlags::White), 0, 0};
  }
  /// The free row of the player with that surname (nullptr: the BYE row).
  int row(const ForcedPairingsDialogForm& f, const char* surname) const {
    const Rows rows = f.freeRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (surname == nullptr ? rows[r] == "BYE" : rows[r].find(std::string(" ") + surname + " (") != std::string::npos)
        return static_cast<int>(r);
    }
    return -1;
  }
};

TEST_F(ForcedDialog, OpensWithTheFreePlayersTheByeRowAndTheRoundsPairings) {
  ForcedPairingsDialogForm f(*t, messages);
  EXPECT_EQ(f.caption(), "Forced Pairings in Round 2");
  EXPECT_EQ(f.scoreCaption(), "MMS:");
  EXPECT_EQ(f.freeRows(), (Rows{"Ken Abe (2 Dan, 37)", "Ola Berg (1 Kyu, 34)", "Ana Cruz (5 Kyu, 30)",
                                "Eva Dahl (10 Kyu, 26)", "Jo Eck (12 Kyu, 24)", "BYE"}));
  EXPECT_TRUE(f.pairingRows().empty());
  EXPECT_EQ(f.shownEntry(), ForcedPairingsDialogForm::NewEntry);
  EXPECT_EQ(f.blackText(), "");
  EXPECT_EQ(f.whiteScore(), "");
  EXPECT_TRUE(f.evenGameChecked());  // handicaps are not used at all
  EXPECT_TRUE(f.autoColourChecked());
  EXPECT_EQ(f.selectedFree(), -1);
  EXPECT_EQ(f.selectedPairing(), -1);

  t->system = 1;
  EXPECT_EQ(ForcedPairingsDialogForm(*t, messages).scoreCaption(), "Wins:");
}

TEST_F(ForcedDialog, TwoDoubleClicksMakeAPairThatIsShownAndSelected) {
  ForcedPairingsDialogForm f(*t, messages);
  EXPECT_FALSE(f.doubleClickFree(17));  // no such row: nothing
  EXPECT_EQ(f.freeRows().size(), 6u);

  f.selectFree(row(f, "Cruz"));
  ASSERT_TRUE(f.doubleClickFree(row(f, "Cruz")));
  EXPECT_EQ(f.blackText(), "Ana Cruz (5 Kyu)");
  EXPECT_EQ(f.blackScore(), "30");
  EXPECT_EQ(f.whiteText(), "");
  EXPECT_EQ(row(f, "Cruz"), -1);  // the row left the list, and the selection with it
  EXPECT_EQ(f.selectedFree(), -1);
  EXPECT_TRUE(f.pairingRows().empty());

  // Cruz had Black in round 1, Eck only a bye: the balance gives Eck Black.
  ASSERT_TRUE(f.doubleClickFree(row(f, "Eck")));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(f.pairingRows(), Rows{"Eck - Cruz FNR"});
  EXPECT_EQ(f.shownEntry(), 0);
  EXPECT_EQ(f.selectedPairing(), 0);
  EXPECT_EQ(f.blackText(), "Jo Eck (12 Kyu)");
  EXPECT_EQ(f.whiteText(), "Ana Cruz (5 Kyu)");
  EXPECT_EQ(t->pairings[0].flags, GameFlags::Forced | GameFlags::NoResult);
  EXPECT_EQ(f.freeRows(), (Rows{"Ken Abe (2 Dan, 37)", "Ola Berg (1 Kyu, 34)", "Eva Dahl (10 Kyu, 26)", "BYE"}));

  // A third double-click stores the shown pairing and starts a new pair; a click in the pairing list then only
  // moves the selections.
  f.selectFree(0);
  ASSERT_TRUE(f.doubleClickFree(row(f, "Abe")));
  EXPECT_EQ(f.shownEntry(), ForcedPairingsDialogForm::NewEntry);
  EXPECT_EQ(f.blackText(), "Ken Abe (2 Dan)");
  EXPECT_EQ(f.selectedPairing(), -1);
  f.selectFree(0);
  f.selectPairing(0);
  EXPECT_EQ(f.selectedFree(), -1);
  EXPECT_EQ(f.selectedPairing(), 0);
  EXPECT_EQ(f.blackText(), "Ken Abe (2 Dan)");  // a single click shows nothing else

  f.ok();  // Abe goes back
  recompute(*t);
  EXPECT_EQ(t->freePlayers.size(), 3u);
  const GameRecord& eck = t->player(at("Eck")).games[1];
  EXPECT_EQ(eck.opponent, at("Cruz"));
  EXPECT_EQ(eck.flags, GameFlags::Forced | GameFlags::NoResult | GameFlags::Black);
}

TEST_F(ForcedDialog, PlayersWhoMetAreAskedAboutAndTheByeOnlyForAPlayerWhoHadIt) {
  ForcedPairingsDialogForm f(*t, messages);
  ASSERT_TRUE(f.doubleClickFree(row(f, "Berg")));
  messages.answerNext(Answer::No);
  const int abe = row(f, "Abe");
  EXPECT_FALSE(f.doubleClickFree(abe));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, Met);
  EXPECT_EQ(messages.shown()[0].caption, "My Question");
  EXPECT_EQ(messages.shown()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(f.blackText(), "Ola Berg (1 Kyu)");  // the first stays
  EXPECT_EQ(f.whiteText(), "");
  EXPECT_EQ(f.selectedFree(), abe);
  EXPECT_TRUE(t->pairings.empty());

  // Berg never had the bye: no question.
  ASSERT_TRUE(f.doubleClickFree(row(f, nullptr)));
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(f.pairingRows(), Rows{"Berg - BYE FNR"});
  EXPECT_EQ(row(f, nullptr), -1);  // the BYE row is used up
  EXPECT_EQ(f.whiteScore(), "?");

  // Eck had the bye in round 1; Yes pairs them anyway.
  f.deletePair();
  ASSERT_TRUE(f.doubleClickFree(row(f, "Eck")));
  messages.answerNext(Answer::Yes);
  ASSERT_TRUE(f.doubleClickFree(row(f, nullptr)));
  EXPECT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.lastText(), Met);
  EXPECT_EQ(f.pairingRows(), Rows{"Eck - BYE FNR"});
}

TEST_F(ForcedDialog, DeletingAPairPutsBothPlayersBackInPlacementOrderWithTheByeRow) {
  const std::vector<int16_t> before = t->freePlayers;
  ForcedPairingsDialogForm f(*t, messages);
  ASSERT_TRUE(f.doubleClickFree(row(f, "Dahl")));
  ASSERT_TRUE(f.doubleClickFree(row(f, "Abe")));
  ASSERT_TRUE(f.doubleClickFree(row(f, "Berg")));
  ASSERT_TRUE(f.doubleClickFree(row(f, nullptr)));
  ASSERT_EQ(f.pairingRows().size(), 2u);
  f.doubleClickPairing(0);
  EXPECT_EQ(f.selectedPairing(), 0);
  const int16_t first = t->pairings[0].black;
  f.deletePair();
  EXPECT_EQ(f.selectedPairing(), -1);
  EXPECT_EQ(f.selectedFree(), -1);
  EXPECT_EQ(f.shownEntry(), ForcedPairingsDialogForm::NewEntry);
  EXPECT_EQ(t->pairings.size(), 1u);
  EXPECT_NE(t->pairings[0].black, first);
  f.doubleClickPairing(0);
  f.deletePair();
  EXPECT_TRUE(t->pairings.empty());
  EXPECT_EQ(t->freePlayers, before);
  EXPECT_EQ(f.freeRows().back(), "BYE");
  EXPECT_EQ(f.freeRows().size(), before.size() + 1);

  // A half-built pair gives its player back the same way, through "Clear Fields" and through a double-click on a
  // pairing row.
  ASSERT_TRUE(f.doubleClickFree(row(f, "Cruz")));
  f.clearFields();
  EXPECT_EQ(t->freePlayers, before);
  ASSERT_TRUE(f.doubleClickFree(row(f, "Abe")));
  ASSERT_TRUE(f.doubleClickFree(row(f, "Eck")));
  ASSERT_TRUE(f.doubleClickFree(row(f, nullptr)));
  f.doubleClickPairing(0);
  EXPECT_EQ(f.shownEntry(), 0);
  EXPECT_EQ(row(f, nullptr), static_cast<int>(t->freePlayers.size()));  // the BYE row is back
  EXPECT_EQ(t->pairings.size(), 1u);
}

TEST_F(ForcedDialog, HandicapChoicesAreStoredAtOnceAndKeepTheRowSelected) {
  t->handicapFlags &= ~0x01;  // handicaps in use again: a new pair starts with the automatic handicap
  ForcedPairingsDialogForm f(*t, messages);
  EXPECT_TRUE(f.handicapAutoChecked());
  ASSERT_TRUE(f.doubleClickFree(row(f, "Abe")));
  ASSERT_TRUE(f.doubleClickFree(row(f, "Eck")));
  ASSERT_EQ(f.shownEntry(), 0);

  f.selectFree(0);
  f.setScrollPosition(7);
  EXPECT_TRUE(f.handicapUserChecked());
  EXPECT_FALSE(f.handicapAutoChecked());
  EXPECT_EQ(f.userHandicapLabel(), "3\xBD Stones");
  EXPECT_EQ(f.selectedPairing(), 0);
  EXPECT_EQ(t->pairings[0].handicap, 7);
  EXPECT_EQ(t->pairings[0].flags & 0x0700, GameFlags::HandicapGame | GameFlags::HandicapUser);
  EXPECT_EQ(f.pairingRows(), Rows{"Eck - Abe FHNR"});

  f.setScrollPosition(40);  // the scroll bar ends at 14 stones
  EXPECT_EQ(t->pairings[0].handicap, ForcedPairingsDialogForm::MaxHandicap);

  f.evenGame();
  EXPECT_TRUE(f.evenGameChecked());
  EXPECT_EQ(t->pairings[0].handicap, 0);
  EXPECT_EQ(t->pairings[0].flags & 0x0700, 0);
  EXPECT_EQ(f.pairingRows(), Rows{"Eck - Abe FNR"});

  f.changeColours();
  EXPECT_EQ(f.pairingRows(), Rows{"Abe - Eck FNR"});
  EXPECT_EQ(f.selectedPairing(), 0);

  f.toggleAutoColour();
  EXPECT_FALSE(f.autoColourChecked());
  EXPECT_EQ(t->autoColor, 0);
}

}  // namespace
}  // namespace talvoren
