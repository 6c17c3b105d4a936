/*
 * Checks the dialog that splits a tournament's players into a final and a preliminary list, moves
 * them between the two, deletes them and opens the player dialogs. The form fills its lists when
 * constructed, so a test prepares the tournament first, then drives the form and compares its rows
 * and selection with what is left in the tournament. Lists, games and unwanted pairings refer to
 * players by table index, and a recompute or a deletion can shift these; that is why players are
 * looked up again by surname after such steps. Recorders stand in for the message boxes and player
 * dialogs, supplying answers and logging calls.
 */
#include "dialogs/registration_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/player_entry_form.h"
#include "roster_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using testing::indexOfSurname;
using testing::RecordingPlayerDialogs;
using testing::roster;
using Rows = std::vector<std::string>;

// Placement order (by strength): Abe 2d, Cruz 1d, Eko 3k, Berg 5k, Dahl 10k.
std::unique_ptr<Tournament> fivePlayers(int rounds = 5, int current = 1) {
  // The number is the strength: kyu grades are positive, 0 is 1 Dan and -1 is 2 Dan, so a smaller
  // number is stronger. A trailing true makes the player preliminary. The entries are in
  // alphabetical order, but the table is sorted by strength: Abe 0, Cruz 1, Eko 2, Berg 3, Dahl 4.
  return roster({{"Abe", "Ken", -1},
                 {"Berg", "Ola", 5, true},
                 {"Cruz", "Ana", 0, true},
                 {"Dahl", "Eva", 10},
                 {"Eko", "Tim", 3, true}},
                rounds, current);
}

// Looks up the indexes at the time of the call, so the result fits only the present table order.
// It must be added before anything re-sorts or deletes players; pairings already in the tournament
// are renumbered there.
UnwantedPairing pair(const Tournament& t, const char* a, const char* b) {
  UnwantedPairing u;
  u.player1 = static_cast<int16_t>(indexOfSurname(t, a));
  u.player2 = static_cast<int16_t>(indexOfSurname(t, b));
  return u;
}

// The form is not a member, because it reads the players on construction and works on the
// tournament it was given. Tests that replace t or edit players must do so before they create the
// form.
struct Registration : ::testing::Test {
  std::unique_ptr<Tournament> t = fivePlayers();
  ScriptedMessages messages;
  RecordingPlayerDialogs dialogs;
};

TEST_F(Registration, ListsSplitByThePreliminaryBitInTableOrder) {
  t->player(indexOfSurname(*t, "Dahl")).flags = 0;  // neither bit (an old file): listed as final
  RegistrationForm f(*t, messages, dialogs);
  EXPECT_EQ(f.finalRows(), (Rows{"Ken Abe (2 Dan)", "Eva Dahl (10 Kyu)"}));
  EXPECT_EQ(f.preliminaryRows(), (Rows{"Ana Cruz (1 Dan)", "Tim Eko (3 Kyu)", "Ola Berg (5 Kyu)"}));
  EXPECT_EQ(f.finalPlayers(), (std::vector<int16_t>{0, 4}));
  EXPECT_EQ(f.preliminaryPlayers(), (std::vector<int16_t>{1, 2, 3}));
  // Two different "none" values: -1 is no row in a list, -2 is no player. t->selectedPlayer uses
  // -2 as well.
  EXPECT_EQ(f.selectedFinal(), -1);
  EXPECT_EQ(f.selectedPreliminary(), -1);
  EXPECT_EQ(f.selectionPlayer(), -2);
}

TEST_F(Registration, AtMostOneRowIsSelected) {
  RegistrationForm f(*t, messages, dialogs);
  f.selectPreliminary(1);
  EXPECT_EQ(f.selectionPlayer(), indexOfSurname(*t, "Eko"));
  f.selectFinal(1);
  EXPECT_EQ(f.selectedPreliminary(), -1);
  EXPECT_EQ(f.selectionPlayer(), indexOfSurname(*t, "Dahl"));
  f.selectPreliminary(7);  // outside the list: no selection anywhere
  EXPECT_EQ(f.selectedFinal(), -1);
  EXPECT_EQ(f.selectionPlayer(), -2);
}

TEST_F(Registration, MakingFinalPlaysFromTheCurrentRoundAndFilesTheRowInPlacementOrder) {
  // Round 3 is current here, so that rounds already past can be told from those still to come.
  t = fivePlayers(5, 3);
  RegistrationForm f(*t, messages, dialogs);
  const int eko = indexOfSurname(*t, "Eko");
  ASSERT_TRUE(f.doubleClickPreliminary(1));
  // The double click only marks the player for refiling and does not move him in the table, so
  // this reference and the index eko hold until recompute() below.
  const TPlayer& p = t->player(eko);
  EXPECT_EQ(p.flags & (PlayerFlags::Final | PlayerFlags::Preliminary), PlayerFlags::Final);
  // Comparing with the whole mask demands both marks; a test for nonzero would pass with just one.
  EXPECT_EQ(p.recalc & (RecalcFlags::Refile | RecalcFlags::Mms), RecalcFlags::Refile | RecalcFlags::Mms);
  // Rounds 1 and 2 stay not played; every slot from round 3 on is cleared, beyond the fifth round too.
  for (std::size_t r = 1; r <= MaxRounds; ++r)
    EXPECT_EQ((p.games[r - 1].flags & GameFlags::NotPlaying) != 0, r < 3) << "round " << r;
  // Eko's 3 Kyu falls between 2 Dan and 10 Kyu, so he is inserted as row 1 instead of being
  // appended, and the selection follows him there.
  EXPECT_EQ(f.finalRows(), (Rows{"Ken Abe (2 Dan)", "Tim Eko (3 Kyu)", "Eva Dahl (10 Kyu)"}));
  EXPECT_EQ(f.preliminaryRows(), (Rows{"Ana Cruz (1 Dan)", "Ola Berg (5 Kyu)"}));
  EXPECT_EQ(f.selectedFinal(), 1);
  EXPECT_EQ(f.selectedPreliminary(), -1);
  EXPECT_EQ(f.focus(), RegistrationList::Final);
  EXPECT_EQ(t->selectedPlayer, eko);
  // The preliminary list has shrunk to rows 0 and 1, so row 2 is now outside it and nothing is
  // moved.
  EXPECT_FALSE(f.doubleClickPreliminary(2));
  // The marks are enough for the recompute that follows the dialog: he is free to be paired in round 3.
  recompute(*t);
  // Refiling may change his index, and the free and not playing lists use the numbering after the
  // recompute, so the old index must not be used here.
  const int16_t now = static_cast<int16_t>(indexOfSurname(*t, "Eko"));
  EXPECT_NE(std::find(t->freePlayers.begin(), t->freePlayers.end(), now), t->freePlayers.end());
  EXPECT_EQ(std::find(t->notPlayingPlayers.begin(), t->notPlayingPlayers.end(), now), t->notPlayingPlayers.end());
}

TEST_F(Registration, MakingPreliminaryStopsPlayingEveryRound) {
  RegistrationForm f(*t, messages, dialogs);
  const int abe = indexOfSurname(*t, "Abe");
  ASSERT_TRUE(f.doubleClickFinal(0));
  const TPlayer& p = t->player(abe);
  EXPECT_EQ(p.flags & (PlayerFlags::Final | PlayerFlags::Preliminary), PlayerFlags::Preliminary);
  EXPECT_NE(p.recalc & RecalcFlags::Refile, 0);
  // Goes through every game slot, not just the five rounds of this tournament. Making a player
  // final is different: it clears only the slots from the current round on.
  for (const GameRecord& g : p.games) EXPECT_NE(g.flags & GameFlags::NotPlaying, 0);
  EXPECT_EQ(f.preliminaryRows(), (Rows{"Ken Abe (2 Dan)", "Ana Cruz (1 Dan)", "Tim Eko (3 Kyu)", "Ola Berg (5 Kyu)"}));
  EXPECT_EQ(f.finalRows(), (Rows{"Eva Dahl (10 Kyu)"}));
  EXPECT_EQ(f.selectedPreliminary(), 0);
  EXPECT_EQ(f.focus(), RegistrationList::Preliminary);
  EXPECT_TRUE(messages.shown().empty());
  recompute(*t);
  const int16_t now = static_cast<int16_t>(indexOfSurname(*t, "Abe"));
  EXPECT_NE(std::find(t->notPlayingPlayers.begin(), t->notPlayingPlayers.end(), now), t->notPlayingPlayers.end());
  EXPECT_EQ(std::find(t->freePlayers.begin(), t->freePlayers.end(), now), t->freePlayers.end());
}

TEST_F(Registration, APlayerWithAByeCannotBecomePreliminary) {
  const int dahl = indexOfSurname(*t, "Dahl");
  // A bye counts as an opponent although no other player's record points back, so only Dahl's own
  // record is set.
  t->player(dahl).games[0].opponent = Bye;
  const uint16_t flagsBefore = t->player(dahl).flags;
  RegistrationForm f(*t, messages, dialogs);
  EXPECT_FALSE(f.doubleClickFinal(1));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.lastText(),
            "This player has at least one opponent in one round. I cannot change back to preliminary registration.");
  EXPECT_EQ(messages.lastCaption(), "Your Error");
  EXPECT_EQ(messages.shown()[0].buttons, Buttons::Ok);
  EXPECT_EQ(t->player(dahl).flags, flagsBefore);
  // Round 2 has no opponent, so it would show a change made before the refusal: the check over the
  // rounds has to come first.
  EXPECT_EQ(t->player(dahl).games[1].flags & GameFlags::NotPlaying, 0);
  EXPECT_EQ(f.finalRows().size(), 2u);
  // The refused double click still makes Dahl the tournament's selected player.
  EXPECT_EQ(t->selectedPlayer, dahl);
}

TEST_F(Registration, DeletePlayerWithoutAskingTogetherWithHisUnwantedPairings) {
  // This pairing names Dahl and must go with him; the one between Abe and Cruz must stay.
  t->addUnwanted(pair(*t, "Dahl", "Berg"));
  t->addUnwanted(pair(*t, "Abe", "Cruz"));
  RegistrationForm f(*t, messages, dialogs);
  EXPECT_FALSE(f.pressDeletePlayer());  // nothing selected
  EXPECT_EQ(t->playerCount(), 5);

  f.selectFinal(1);  // Dahl
  ASSERT_TRUE(f.pressDeletePlayer());
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(t->playerCount(), 4);
  EXPECT_EQ(indexOfSurname(*t, "Dahl"), -1);
  ASSERT_EQ(t->unwanted.size(), 1u);
  EXPECT_EQ(t->unwantedText(t->unwanted[0]), "Ken Abe (2d) - Ana Cruz (1d) (u)");
  EXPECT_EQ(f.finalRows(), (Rows{"Ken Abe (2 Dan)"}));
  // The selection is dropped after a deletion and does not pass to a neighbouring row.
  EXPECT_EQ(f.selectedFinal(), -1);
  EXPECT_EQ(t->selectedPlayer, -2);
}

TEST_F(Registration, DeletePlayerRefusesAPlayerWithAnOpponent) {
  const int abe = indexOfSurname(*t, "Abe"), dahl = indexOfSurname(*t, "Dahl");
  // The current round is 1, so an opponent in the last round shows that later rounds block the
  // deletion too. Both records are set, as a real game links the two players both ways.
  t->player(abe).games[4].opponent = static_cast<int16_t>(dahl);  // round 5 of 5
  t->player(dahl).games[4].opponent = static_cast<int16_t>(abe);
  RegistrationForm f(*t, messages, dialogs);
  f.selectFinal(0);
  EXPECT_FALSE(f.pressDeletePlayer());
  EXPECT_EQ(messages.lastText(), "Sorry, I cannot delete this Player.\nHe has at least one opponent in one round.");
  EXPECT_EQ(messages.lastCaption(), "Your Error");
  EXPECT_EQ(t->playerCount(), 5);
  EXPECT_EQ(f.finalRows().size(), 2u);
}

TEST_F(Registration, DeleteAllPreliminaryAsksFirst) {
  RegistrationForm f(*t, messages, dialogs);
  // The answer has to be queued first, because the button asks its question and acts on the reply
  // within a single call.
  messages.answerNext(Answer::Cancel);
  EXPECT_EQ(f.pressDeleteAllPreliminary(), 0);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.lastText(), "This function deletes all preliminary registrated players!");
  EXPECT_EQ(messages.shown()[0].question, Question::DeletePreliminary);
  EXPECT_EQ(messages.lastCaption(), "Attention");
  EXPECT_EQ(messages.shown()[0].buttons, Buttons::OkCancel);
  EXPECT_EQ(t->playerCount(), 5);
  EXPECT_EQ(f.preliminaryRows().size(), 3u);
}

TEST_F(Registration, DeleteAllPreliminaryTakesTheirUnwantedPairingsAndRenumbersTheRest) {
  // Of the three pairings, this one has one preliminary player, Berg with Eko has two, and Dahl
  // with Abe has none. Only the last survives, and its index for Dahl must drop from 4 to 1 as
  // Cruz, Eko and Berg leave the table.
  t->addUnwanted(pair(*t, "Abe", "Cruz"));
  t->addUnwanted(pair(*t, "Dahl", "Abe"));
  t->addUnwanted(pair(*t, "Berg", "Eko"));
  RegistrationForm f(*t, messages, dialogs);
  // Selects Cruz, who is about to be deleted, so that the checks at the end can see the selection
  // being dropped.
  f.selectPreliminary(0);
  messages.answerNext(Answer::Ok);
  EXPECT_EQ(f.pressDeleteAllPreliminary(), 3);
  EXPECT_EQ(messages.shown().size(), 1u);  // only the question
  ASSERT_EQ(t->playerCount(), 2);
  EXPECT_EQ(t->player(0).surname, "Abe");
  EXPECT_EQ(t->player(1).surname, "Dahl");
  ASSERT_EQ(t->unwanted.size(), 1u);
  EXPECT_EQ(t->unwanted[0].player1, 1);  // Dahl, now at index 1
  EXPECT_EQ(t->unwanted[0].player2, 0);
  // Two players remain, so an index of 2 or more left in either list would point past the end of
  // the table.
  for (int16_t i : t->freePlayers) EXPECT_LT(i, 2);
  for (int16_t i : t->notPlayingPlayers) EXPECT_LT(i, 2);
  EXPECT_TRUE(f.preliminaryRows().empty());
  EXPECT_EQ(f.finalRows(), (Rows{"Ken Abe (2 Dan)", "Eva Dahl (10 Kyu)"}));
  EXPECT_EQ(f.selectedPreliminary(), -1);
  EXPECT_EQ(t->selectedPlayer, -2);
}

TEST_F(Registration, DeleteAllPreliminaryWithNoneChangesNothing) {
  t = roster({{"Abe", "Ken", -1}, {"Dahl", "Eva", 10}});
  t->addUnwanted(pair(*t, "Abe", "Dahl"));
  RegistrationForm f(*t, messages, dialogs);
  messages.answerNext(Answer::Ok);
  // The question is asked even with nobody to delete. A result of 0 therefore means either Cancel
  // or an empty preliminary list.
  EXPECT_EQ(f.pressDeleteAllPreliminary(), 0);
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(t->playerCount(), 2);
  EXPECT_EQ(t->unwanted.size(), 1u);
}

TEST_F(Registration, DeleteAllPreliminaryKeepsOneWhoHasAnOpponent) {
  // Berg is preliminary but holds a game with Abe (say, from an older file): deleting him would leave Abe's
  // record naming a player who is gone, so he stays and is named.
  const int abe = indexOfSurname(*t, "Abe"), berg = indexOfSurname(*t, "Berg");
  t->player(abe).games[1].opponent = static_cast<int16_t>(berg);
  t->player(berg).games[1].opponent = static_cast<int16_t>(abe);
  RegistrationForm f(*t, messages, dialogs);
  messages.answerNext(Answer::Ok);
  // Counts the players really deleted, Cruz and Eko. The second message comes after the question
  // and lists those who were kept.
  EXPECT_EQ(f.pressDeleteAllPreliminary(), 2);
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.lastText(),
            "Sorry, I cannot delete these players.\nThey have at least one opponent in one round:\nOla Berg (5 Kyu)");
  EXPECT_EQ(messages.lastCaption(), "Your Error");
  ASSERT_EQ(t->playerCount(), 3);
  // Berg moves from index 3 to 1 once Cruz and Eko are gone, and the opponent stored in Abe's
  // record has to follow, or it would point past the three remaining players.
  const int bergNow = indexOfSurname(*t, "Berg");
  EXPECT_EQ(t->player(indexOfSurname(*t, "Abe")).games[1].opponent, bergNow);
  EXPECT_EQ(f.preliminaryRows(), (Rows{"Ola Berg (5 Kyu)"}));
}

TEST_F(Registration, ViewPlayerRecomputesRefillsAndFindsThePlayerAgain) {
  RegistrationForm f(*t, messages, dialogs);
  f.pressViewPlayer();  // no selection: no dialog
  EXPECT_TRUE(dialogs.calls.empty());

  // The dialog makes Dahl (10k, index 4) a 1k: the recompute moves him to index 2.
  dialogs.action = [](Tournament& tt, int i) {
    tt.player(i).strength = 1;
    tt.player(i).recalc |= RecalcFlags::Smms;
  };
  f.selectFinal(1);
  f.pressViewPlayer();
  // The dialog gets the index from before the recompute.
  EXPECT_EQ(dialogs.calls, (Rows{"view 4"}));
  EXPECT_EQ(indexOfSurname(*t, "Dahl"), 2);
  // The form follows the player and not the number: after the sort, index 4 belongs to Berg, so
  // keeping the old value would select the wrong person. 1 Kyu ranks below Cruz's 1 Dan and above
  // Eko's 3 Kyu, hence 2.
  EXPECT_EQ(t->selectedPlayer, 2);
  EXPECT_EQ(f.finalRows(), (Rows{"Ken Abe (2 Dan)", "Eva Dahl (1 Kyu)"}));
  EXPECT_EQ(f.finalPlayers(), (std::vector<int16_t>{0, 2}));
  EXPECT_EQ(f.selectedFinal(), 1);
  EXPECT_EQ(f.focus(), RegistrationList::Final);
}

TEST_F(Registration, NewPlayerSelectsThePlayerTheDialogAdded) {
  RegistrationForm f(*t, messages, dialogs);
  // Runs the real entry form inside the recorded dialog, so the player is added while
  // pressNewPlayer() is still waiting. ASSERT_GE can be used because the lambda returns void; a
  // failure leaves only the lambda, not the test.
  dialogs.action = [this](Tournament& tt, int) {
    NewPlayerForm entry(tt);
    entry.surname = "Fox";
    entry.firstName = "Ian";
    entry.strength = "2k";
    entry.choosePreliminary(tt);
    ASSERT_GE(entry.addPlayer(tt, messages), 0);
  };
  f.selectPreliminary(0);  // Cruz
  f.pressNewPlayer();
  EXPECT_EQ(dialogs.calls, (Rows{"new"}));
  // The lookup runs after Fox was added, yet matches the index recorded during the call: a 2 Kyu
  // is placed below Cruz, who stays at 1.
  EXPECT_EQ(dialogs.selectedAtCall, (std::vector<int>{indexOfSurname(*t, "Cruz")}));
  EXPECT_EQ(f.preliminaryRows(), (Rows{"Ana Cruz (1 Dan)", "Ian Fox (2 Kyu)", "Tim Eko (3 Kyu)", "Ola Berg (5 Kyu)"}));
  // Fox is filed between Cruz and Eko, and the selection moves from Cruz to the new row.
  EXPECT_EQ(f.selectedPreliminary(), 1);
  EXPECT_EQ(f.focus(), RegistrationList::Preliminary);
}

TEST_F(Registration, CancelledNewPlayerAndSearchKeepTheSelection) {
  RegistrationForm f(*t, messages, dialogs);
  f.selectPreliminary(2);  // Berg
  // No action is set, so the dialog returns without touching the tournament, just as if it had
  // been cancelled.
  f.pressNewPlayer();
  EXPECT_EQ(f.selectedPreliminary(), 2);
  f.selectFinal(0);
  f.pressSearchPlayer();
  EXPECT_EQ(dialogs.calls, (Rows{"new", "search"}));
  // Each dialog sees the selection as it was at its own call: Berg first, then Abe after the
  // change of list.
  EXPECT_EQ(dialogs.selectedAtCall, (std::vector<int>{indexOfSurname(*t, "Berg"), indexOfSurname(*t, "Abe")}));
  EXPECT_EQ(f.selectedFinal(), 0);
  EXPECT_EQ(f.selectedPreliminary(), -1);
  EXPECT_EQ(t->pendingRecompute, 0);  // the recompute ran
}

}  // namespace
}  // namespace talvoren
