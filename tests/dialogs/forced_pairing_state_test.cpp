/*
 * Drives the forced-pairing dialog without a window on a small tournament, and checks both what
 * the form displays and what ends up in the tournament data. The usual path is to settle the
 * fixture, build a form on f.t and choose two rows of the free list; the second choice puts the
 * entry into f.t.pairings at once, before ok(). Questions go to the scripted messages, so an
 * answer has to be queued before the call that provokes it. Game records are read after a further
 * settle().
 */
#include <gtest/gtest.h>

#include "dialogs/forced_pairing_form.h"
#include "pairing/pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;
using Rows = std::vector<std::string>;

struct ForcedPairing : ::testing::Test {
  PairingFixture f;
  ScriptedMessages messages;
  void SetUp() override {
    // Scores are held in quarter points, so 40 is displayed as 10. The last number is the kyu
    // grade, where a higher number is a weaker player.
    f.add("Alpha", 40, 10);
    f.add("Beta", 40, 12);
    f.add("Gamma", 36, 13);
    f.add("Delta", 24, 15);
  }
  // Positions are looked up by name on each call, because settling may re-sort the table and a
  // stored index could then mean someone else.
  int at(const char* surname) const { return f.index(surname); }
  bool choose(ForcedPairingForm& form, const char* surname) {
    // chooseFree() takes a row of the free list, not a player position, hence the conversion; a
    // null surname picks the BYE row.
    return form.chooseFree(form.freeRowOf(surname == nullptr ? Bye : at(surname)));
  }
  // Round 2 after round 1: Alpha (Black) jigo Gamma, Beta (Black) jigo Delta.
  void afterRoundOne() {
    f.game(1, 0, 2, GameFlags::Jigo);
    f.game(1, 1, 3, GameFlags::Jigo);
    f.t.currentRound = 2;
    f.settle();
  }
};

TEST_F(ForcedPairing, AutoColourBalancesEvenGames) {
  // Under the default rule Alpha against Delta gets a handicap, and then the weaker player takes
  // Black, so colour balancing would not be what decides.
  f.t.handicapFlags = 0x01;  // only even games
  afterRoundOne();
  ForcedPairingForm form(f.t, messages);
  EXPECT_EQ(form.freeRows().back(), "BYE");
  EXPECT_EQ(form.freeRows().front(), "A Alpha (10 Kyu, 10\xBD)");
  ASSERT_TRUE(choose(form, "Alpha"));
  EXPECT_EQ(form.sideLabel(form.black()), "A Alpha (10 Kyu)");
  EXPECT_EQ(form.sideScore(form.black()), "10\xBD");
  EXPECT_EQ(form.sideLabel(form.white()), "");
  ASSERT_TRUE(choose(form, "Delta"));  // Alpha had Black, Delta White: they swap
  // Black is written first. F marks a forced pairing and NR a missing result; a handicap game adds
  // H between them.
  EXPECT_EQ(form.pairingRows(), Rows{"Delta - Alpha FNR"});
  EXPECT_EQ(form.shownEntry(), 0);
  EXPECT_TRUE(form.evenGameChecked());
  EXPECT_FALSE(choose(form, "Alpha"));  // no longer free
  ASSERT_TRUE(choose(form, "Beta"));
  ASSERT_TRUE(choose(form, "Gamma"));  // Beta had Black, Gamma White: they swap too
  form.ok();
  EXPECT_TRUE(messages.shown().empty());
  f.settle();
  EXPECT_TRUE(f.t.freePlayers.empty());
  // games counts from 0, so games[1] is round 2.
  const GameRecord& delta = f[at("Delta")].games[1];
  EXPECT_EQ(delta.opponent, at("Alpha"));
  EXPECT_EQ(delta.flags, GameFlags::Forced | GameFlags::NoResult | GameFlags::Black);
  EXPECT_EQ(f[at("Gamma")].games[1].flags & GameFlags::ColourMask, GameFlags::Black);

  // Alpha and Beta both had Black: the balance is equal and the first chosen keeps Black.
  ASSERT_TRUE(deletePairing(f.t, 0));
  // Index 0 again, since removing the first entry moved the second one down.
  ASSERT_TRUE(deletePairing(f.t, 0));
  ForcedPairingForm again(f.t, messages);
  ASSERT_TRUE(choose(again, "Beta"));
  ASSERT_TRUE(choose(again, "Alpha"));
  EXPECT_EQ(again.pairingRows(), Rows{"Beta - Alpha FNR"});
}

TEST_F(ForcedPairing, AutomaticHandicapPutsTheWeakerOnBlack) {
  f.settle();
  ForcedPairingForm form(f.t, messages);
  EXPECT_TRUE(form.handicapAutoChecked());
  ASSERT_TRUE(choose(form, "Alpha"));
  ASSERT_TRUE(choose(form, "Delta"));  // 10 − 6 points = 4 half points, less 2 stones
  EXPECT_EQ(form.black(), at("Delta"));
  // Handicaps count half stones, so 4 is labelled as 2 stones.
  EXPECT_EQ(form.handicap(), 4);
  EXPECT_EQ(form.autoHandicapLabel(), "2 Stones");
  EXPECT_EQ(form.pairingRows(), Rows{"Delta - Alpha FHNR"});
  form.ok();
  const Pairing& p = f.t.pairings[0];
  EXPECT_EQ(p.handicap, 4);
  EXPECT_EQ(p.flags, GameFlags::Forced | GameFlags::NoResult | GameFlags::HandicapGame | GameFlags::HandicapAuto);

  // Too close for a handicap: the game becomes even.
  ForcedPairingForm second(f.t, messages);
  // Beta has 40 and Gamma 36, a gap of 1 point, and taking off 2 stones leaves nothing to give.
  ASSERT_TRUE(choose(second, "Beta"));
  ASSERT_TRUE(choose(second, "Gamma"));
  EXPECT_EQ(f.t.pairings[1].flags & GameFlags::HandicapGame, 0);
  EXPECT_EQ(second.pairingRows()[1], "Beta - Gamma FNR");
}

TEST_F(ForcedPairing, PlayersWhoMetAreMatchedOnlyAfterYes) {
  f.game(1, 0, 1, GameFlags::BlackWins);
  f.bye(1, 2);
  f.t.currentRound = 2;
  f.settle();
  ForcedPairingForm form(f.t, messages);
  ASSERT_TRUE(choose(form, "Alpha"));
  messages.answerNext(Answer::No);
  EXPECT_FALSE(choose(form, "Beta"));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.lastText(), "These players already played each other.\nMatch anyway?");
  EXPECT_EQ(messages.lastCaption(), "My Question");
  // A refusal undoes only the second choice: Alpha stays on Black, the other side is empty and
  // Beta is still free.
  EXPECT_EQ(form.black(), at("Alpha"));
  EXPECT_EQ(form.white(), ForcedPairingForm::None);
  EXPECT_GE(form.freeRowOf(at("Beta")), 0);
  messages.answerNext(Answer::Yes);
  EXPECT_TRUE(choose(form, "Beta"));
  EXPECT_EQ(f.t.pairings.size(), 1u);

  messages.clear();
  ASSERT_TRUE(choose(form, "Delta"));
  ASSERT_TRUE(choose(form, nullptr));  // Delta never had the BYE: no question
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(form.freeRows(), Rows{"A Gamma (13 Kyu, 10)"});  // the BYE row is used up
  form.deletePair();                                         // … and back
  EXPECT_EQ(form.freeRows().back(), "BYE");
  ASSERT_TRUE(choose(form, "Gamma"));
  messages.answerNext(Answer::No);
  EXPECT_FALSE(choose(form, nullptr));  // Gamma had the BYE in round 1
  EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(ForcedPairing, DeletingReturnsPlayersToTheirPlaces) {
  f.settle();
  // The copy keeps the order too: a returned player must regain the old place, not join the end.
  const std::vector<int16_t> before = f.t.freePlayers;
  ForcedPairingForm form(f.t, messages);
  ASSERT_TRUE(choose(form, "Gamma"));
  ASSERT_TRUE(choose(form, nullptr));
  ASSERT_TRUE(choose(form, "Alpha"));
  form.ok();  // Alpha was still being assembled: back to the list
  EXPECT_EQ(f.t.pairings.size(), 1u);
  EXPECT_EQ(f.t.freePlayers.size(), 3u);

  ForcedPairingForm again(f.t, messages, 0);
  EXPECT_EQ(again.sideLabel(again.white()), "BYE");
  EXPECT_EQ(again.sideScore(again.white()), "?");
  again.deletePair();
  EXPECT_TRUE(f.t.pairings.empty());
  EXPECT_EQ(f.t.freePlayers, before);
  EXPECT_EQ(again.freeRows().size(), 5u);
  EXPECT_EQ(again.shownEntry(), ForcedPairingForm::NewEntry);
  f.settle();
  EXPECT_EQ(f[at("Gamma")].games[0].opponent, NoOpponent);

  // forcePairing() returns 0 or more on success and -1 when a player is not free; deletePairing()
  // returns false when there is no such entry.
  EXPECT_GE(forcePairing(f.t, at("Alpha"), at("Beta"), messages), 0);
  EXPECT_EQ(forcePairing(f.t, at("Alpha"), at("Gamma"), messages), -1);  // Alpha is not free
  EXPECT_TRUE(deletePairing(f.t, 0));
  EXPECT_FALSE(deletePairing(f.t, 0));
  EXPECT_EQ(f.t.freePlayers, before);
}

TEST_F(ForcedPairing, ShowingAPairingKeepsItsUserHandicap) {
  f.settle();
  // Delta takes Black with 6 half stones set by hand. The automatic rule would give 4, so a
  // display that recalculated would fail the checks below.
  f.t.insertPairing(static_cast<int16_t>(at("Delta")), static_cast<int16_t>(at("Alpha")),
                    GameFlags::HandicapGame | GameFlags::HandicapUser, 6, 0);
  f.t.insertPairing(static_cast<int16_t>(at("Gamma")), static_cast<int16_t>(at("Beta")), GameFlags::NoResult, 0, 0);
  ForcedPairingForm form(f.t, messages, 1);
  form.chooseForced(0);
  EXPECT_TRUE(form.handicapUserChecked());
  EXPECT_EQ(form.handicap(), 6);
  EXPECT_EQ(form.userHandicapLabel(), "3 Stones");
  form.ok();
  EXPECT_EQ(f.t.pairings[0].handicap, 6);

  f.t.pairings[0].flags |= GameFlags::BlackWins;
  ForcedPairingForm edit(f.t, messages, 0);
  edit.setScrollPosition(40);  // the bar ends at 14 stones
  // Edits reach the pairing at once, without ok(): 40 is held at 28 half stones, which is 14
  // stones.
  EXPECT_EQ(f.t.pairings[0].handicap, 28);
  edit.handicapAuto();  // the rule: 4 half stones
  EXPECT_EQ(f.t.pairings[0].handicap, 4);
  edit.evenGame();
  EXPECT_EQ(f.t.pairings[0].flags & (GameFlags::HandicapGame | GameFlags::HandicapAuto | GameFlags::HandicapUser), 0);
  EXPECT_EQ(f.t.pairings[0].handicap, 0);
  // Delta won as Black. After the swap Delta is White, so the result has to become a White win to
  // keep the same winner.
  edit.changeColours();
  EXPECT_EQ(f.t.pairings[0].black, at("Alpha"));
  EXPECT_EQ(f.t.pairings[0].flags & GameFlags::ResultMask, GameFlags::WhiteWins);
  edit.toggleAutoColour();
  EXPECT_EQ(f.t.autoColor, 0);
}

TEST_F(ForcedPairing, AUserHandicapChosenBeforeThePlayersIsKept) {
  // "Handicap (User):" at 3 stones, then two double-clicks. With auto-colour the weaker player (Delta, 15 kyu)
  // takes Black whichever is chosen first; without it the first chosen keeps Black.
  struct Case {
    int16_t autoColour;
    const char* first;
    const char* second;
    const char* black;
  } cases[] = {
      {1, "Alpha", "Delta", "Delta"},
      {1, "Delta", "Alpha", "Delta"},
      {0, "Alpha", "Delta", "Alpha"},
  };
  for (const Case& c : cases) {
    PairingFixture g;
    g.add("Alpha", 40, 10);
    g.add("Delta", 24, 15);
    g.settle();
    g.t.autoColor = c.autoColour;
    ForcedPairingForm form(g.t, messages);
    // Moving the bar with no players chosen yet already selects the user handicap; the second
    // choice must then not replace 6 by the automatic 4.
    form.setScrollPosition(6);
    ASSERT_TRUE(form.chooseFree(form.freeRowOf(g.index(c.first))));
    ASSERT_TRUE(form.chooseFree(form.freeRowOf(g.index(c.second))));
    EXPECT_TRUE(form.handicapUserChecked()) << c.first;
    EXPECT_EQ(form.userHandicapLabel(), "3 Stones") << c.first;
    form.ok();
    ASSERT_EQ(g.t.pairings.size(), 1u);
    const Pairing& p = g.t.pairings[0];
    EXPECT_EQ(p.handicap, 6) << c.first;
    EXPECT_EQ(p.flags & (GameFlags::HandicapGame | GameFlags::HandicapUser | GameFlags::HandicapAuto),
              GameFlags::HandicapGame | GameFlags::HandicapUser)
        << c.first;
    EXPECT_EQ(p.black, g.index(c.black)) << c.first << " first, auto-colour " << c.autoColour;
  }
  // The weaker grade takes Black; at equal grades the lower score before the round; else the first named.
  EXPECT_EQ(handicapBlack(f.t, at("Alpha"), at("Beta")), at("Beta"));
  // Both now share Alpha's grade, so the score decides: Gamma has 36 against 40 and takes Black.
  // Beta and Alpha are level at 40, so the order of the arguments decides.
  f[at("Beta")].strength = 10;
  f[at("Gamma")].strength = 10;
  EXPECT_EQ(handicapBlack(f.t, at("Alpha"), at("Gamma")), at("Gamma"));
  EXPECT_EQ(handicapBlack(f.t, at("Beta"), at("Alpha")), at("Beta"));
  EXPECT_EQ(handicapBlack(f.t, Bye, at("Alpha")), Bye);
}

TEST_F(ForcedPairing, WithoutAutoColourTheFirstChosenKeepsBlack) {
  afterRoundOne();
  // With the same history auto-colour makes Alpha and Delta swap in an even game; with the switch
  // off, Alpha keeps Black.
  f.t.autoColor = 0;
  ForcedPairingForm form(f.t, messages);
  ASSERT_TRUE(choose(form, "Alpha"));
  ASSERT_TRUE(choose(form, "Delta"));
  EXPECT_EQ(f.t.pairings[0].black, at("Alpha"));
  EXPECT_EQ(form.scoreCaption(), "MMS:");
  // The caption follows the tournament's current system, so a form that is already open shows the
  // change.
  f.t.system = 1;
  EXPECT_EQ(form.scoreCaption(), "Wins:");
}

}  // namespace
}  // namespace talvoren
