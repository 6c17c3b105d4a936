/*
 * Checks the dialog for viewing and changing a player, with its helper dialogs for the rounds
 * played and for flags, and the printing of check cards. The view form edits a working copy:
 * button presses change that copy, and a successful save writes it to the tournament together with
 * marks for the next recompute. Moving to another player and printing a card both save first and
 * stop if the save is refused; deleting does not save. The tests therefore compare the working
 * copy with the stored player before and after a save.
 */
#include "dialogs/player_view_form.h"

#include <gtest/gtest.h>

#include "dialogs/roster_fixture.h"
#include "model/scores.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using testing::indexOfSurname;
using testing::roster;

/// Records the check cards asked for; a printer is selected unless told otherwise.
class RecordingCheckcards : public CheckcardPrinter {
 public:
  // Turned off by tests that need the case without a printer.
  bool selected = true;
  std::vector<std::string> printed;  // surnames, in order
  bool printerSelected() const override { return selected; }
  bool printCheckcard(const Tournament& t, int index) override {
    printed.push_back(t.player(index).surname);
    return true;
  }
};

/// Three final players (placement order Aoki 2d, Berg 1k, Cruz 5k) in round 2 of 4, with Aoki and Berg paired
/// in round 1 and a country list with "Germany".
struct ViewFixture {
  // The players are given out of order on purpose: the table is sorted, and the tests use the
  // indices found below. Those initialisers read *t, so t has to be declared before them.
  std::unique_ptr<Tournament> t = roster({{"Cruz", "Ana", 5}, {"Aoki", "", -1}, {"Berg", "Jo", 1}}, 4, 2);
  ScriptedMessages messages;
  ScriptedTextInput input;
  RecordingCheckcards cards;
  // These indices hold until the table is sorted again or a player is removed. A test that calls
  // recompute must look them up anew.
  int aoki = indexOfSurname(*t, "Aoki");
  int berg = indexOfSurname(*t, "Berg");
  int cruz = indexOfSurname(*t, "Cruz");

  ViewFixture() {
    t->addCountry("Germany");
    // A game is stored once with each player, so both sides have to name each other.
    t->player(aoki).games[0].opponent = static_cast<int16_t>(berg);
    t->player(berg).games[0].opponent = static_cast<int16_t>(aoki);
    t->player(cruz).games[0].opponent = Bye;
    t->player(cruz).games[2].flags |= GameFlags::NotPlaying;
    // With the marks at 0, a test can compare a player's marks for equality and see exactly what
    // an action added.
    for (int i = 0; i < t->playerCount(); ++i) t->player(i).recalc = 0;
  }
  // The form works on the fixture's tournament, messages and printer, so the fixture must live
  // longer than the form.
  ViewPlayerForm form(int k) { return ViewPlayerForm(*t, k, messages, input, cards); }
};

TEST(ViewPlayer, ShowsThePlayerAndItsParticipation) {
  ViewFixture f;
  f.t->player(f.cruz).country = 2;
  f.t->player(f.cruz).club = 7;  // names no entry
  f.t->player(f.cruz).rating = 1850;
  f.t->player(f.cruz).smms = 30;
  ViewPlayerForm v = f.form(f.cruz);
  EXPECT_EQ(v.surname, "Cruz");
  EXPECT_EQ(v.firstName, "Ana");
  EXPECT_EQ(v.country, "Germany");
  EXPECT_EQ(v.club, "? (error)");
  EXPECT_EQ(v.strength, "5 Kyu");
  EXPECT_EQ(v.rating, "1850");
  // Scores are stored in quarter points: 30 / 4 is 7 and a half.
  EXPECT_EQ(v.smmsText(), "7\xBD");
  // The place shown is the table index plus 1.
  EXPECT_EQ(v.currentPlaceText(), std::to_string(f.cruz + 1));
  EXPECT_FALSE(v.preliminary());
  // Round 1 had a bye (-1), round 2 plays (1), round 3 not playing (0), round 4 plays, beyond the rounds -1.
  const RoundParticipation expected{-1, 1, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(v.participation(), expected);
  EXPECT_EQ(v.playingInRoundsLabel(), "Ana Cruz");
  // Aoki has no first name, and the label must not begin with a blank.
  EXPECT_EQ(f.form(f.aoki).playingInRoundsLabel(), "Aoki");
  // An index past the end opens the last player instead of failing.
  EXPECT_EQ(ViewPlayerForm(*f.t, 99, f.messages, f.input, f.cards).index(), f.t->playerCount() - 1);
}

// A save converts the text fields and sets a mark for what really changed. The new name, rating,
// info and country add none here; the new strength does, because the start score is derived from
// it.
TEST(ViewPlayer, SaveWritesTheWorkingCopyBackWithItsMarks) {
  ViewFixture f;
  ViewPlayerForm v = f.form(f.berg);
  v.surname = "Bergmann";
  v.strength = "2d";
  v.rating = " 2100";
  v.info = "late";
  v.country = "Germany";
  v.joker = true;
  ASSERT_TRUE(v.save());
  EXPECT_TRUE(f.messages.shown().empty());
  const TPlayer& p = f.t->player(f.berg);
  EXPECT_EQ(p.surname, "Bergmann");
  // "2d" becomes -1, since 1 dan is 0 and stronger players have smaller numbers.
  EXPECT_EQ(p.strength, -1);
  EXPECT_EQ(p.rating, 2100);
  EXPECT_EQ(p.info, "late");
  EXPECT_EQ(p.country, f.t->findCountry("Germany"));
  EXPECT_EQ(p.flags, PlayerFlags::Final | PlayerFlags::Joker);
  EXPECT_EQ(p.recalc, RecalcFlags::Smms);  // a new strength: the start score; no round changed
  EXPECT_EQ(f.t->selectedPlayer, f.berg);

  // A second save of the same fields keeps the marks for the recompute and adds none.
  ASSERT_TRUE(v.save());
  EXPECT_EQ(f.t->player(f.berg).recalc, RecalcFlags::Smms);
}

// A save is all or nothing. The surname is edited along with the bad field, and it must not arrive
// in the tournament when another field is refused.
TEST(ViewPlayer, RefusedSaveLeavesThePlayerAsItWas) {
  struct Case {
    const char* name;
    const char* strength;
    const char* country;
    Answer answer;
    const char* message;
    const char* caption;
  };
  const Case cases[] = {
      {"bad strength", "Kyu", "", Answer::Ok, "Strength is not valid. Please check.", "Your Error"},
      {"empty strength", "", "", Answer::Ok, "Strength is not valid. Please check.", "Your Error"},
      {"country declined", "3k", "Narnia", Answer::Cancel,
       "Can't find a match for country Narnia.\nDo you want to add Narnia to the country list?", "Your error"},
  };
  for (const Case& c : cases) {
    ViewFixture f;
    ViewPlayerForm v = f.form(f.cruz);
    v.surname = "Changed";
    v.strength = c.strength;
    v.country = c.country;
    f.messages.answerNext(c.answer);
    EXPECT_FALSE(v.save()) << c.name;
    EXPECT_EQ(f.messages.lastText(), c.message) << c.name;
    EXPECT_EQ(f.messages.lastCaption(), c.caption) << c.name;
    EXPECT_EQ(f.t->player(f.cruz).surname, "Cruz") << c.name;
    EXPECT_EQ(f.t->player(f.cruz).recalc, 0) << c.name;
    // A successful save would have made this player the selected one.
    EXPECT_EQ(f.t->selectedPlayer, -2) << c.name;
    EXPECT_EQ(f.t->findCountry("Narnia"), -1) << c.name;
  }
}

// A different spelling is no exact match, so the user is asked. After OK the existing entry is
// used, and the form's own text is corrected to it.
TEST(ViewPlayer, CountryInOtherCaseSelectsTheEntryAfterTheQuestion) {
  ViewFixture f;
  ViewPlayerForm v = f.form(f.cruz);
  const std::size_t entries = f.t->countries.size();
  v.country = "germany";
  f.messages.answerNext(Answer::Ok);
  ASSERT_TRUE(v.save());
  EXPECT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.t->countries.size(), entries);  // no second entry
  EXPECT_EQ(v.country, "Germany");
  EXPECT_EQ(f.t->player(f.cruz).country, f.t->findCountry("Germany"));
}

// Both buttons save before they move. At either end of the table the save still happens and the
// form stays on the same player, so the return value reports the save and not a move.
TEST(ViewPlayer, NextAndPreviousSaveAndStopAtTheEnds) {
  ViewFixture f;
  const int last = f.t->playerCount() - 1;
  ViewPlayerForm v = f.form(last);
  v.info = "edited";
  ASSERT_TRUE(v.pressNext());
  EXPECT_EQ(v.index(), last);  // the same player again
  EXPECT_EQ(f.t->player(last).info, "edited");
  ASSERT_TRUE(v.pressPrevious());
  EXPECT_EQ(v.index(), last - 1);
  EXPECT_EQ(v.surname, f.t->player(last - 1).surname);
  ViewPlayerForm first = f.form(0);
  ASSERT_TRUE(first.pressPrevious());
  EXPECT_EQ(first.index(), 0);
  // A refused save does not step.
  first.strength = "x";
  // Stepping on after a failed save would lose what was typed, so the form stays where it is.
  EXPECT_FALSE(first.pressNext());
  EXPECT_EQ(first.index(), 0);
}

// The codes returned by the rounds dialog are turned into NotPlaying flags on the working copy.
// Code index 1 is round 2.
TEST(ViewPlayer, PlayingInRoundsChangesTheWorkingCopyOnly) {
  ViewFixture f;
  ViewPlayerForm v = f.form(f.cruz);
  RoundParticipation codes = v.participation();
  codes[1] = 0;  // round 2, the current round: stops playing
  codes[2] = 1;  // round 3: plays again
  v.afterPlayingInRounds(codes);
  EXPECT_EQ(v.workingCopy().games[1].flags & GameFlags::NotPlaying, GameFlags::NotPlaying);
  EXPECT_EQ(v.workingCopy().games[2].flags & GameFlags::NotPlaying, 0);
  // Taking part in other rounds affects the order of the table as well as the score, so two marks
  // are set.
  EXPECT_EQ(v.workingCopy().recalc, RecalcFlags::Refile | RecalcFlags::Mms);
  EXPECT_EQ(f.t->player(f.cruz).games[1].flags & GameFlags::NotPlaying, 0);  // Cancel would drop it all
  ASSERT_TRUE(v.save());
  const TPlayer& p = f.t->player(f.cruz);
  EXPECT_NE(p.games[1].flags & GameFlags::NotPlaying, 0);
  EXPECT_EQ(p.games[2].flags & GameFlags::NotPlaying, 0);
  // Masked, because this check is about the marks carried over from the working copy.
  EXPECT_EQ(p.recalc & (RecalcFlags::Refile | RecalcFlags::Mms), RecalcFlags::Refile | RecalcFlags::Mms);
}

// A player with an opponent in some round cannot be deleted, since the other player's record
// refers to the same game.
TEST(ViewPlayer, DeleteIsRefusedWithAnOpponentAndShowsTheRemainingCount) {
  ViewFixture f;
  ViewPlayerForm withGame = f.form(f.aoki);
  EXPECT_FALSE(withGame.pressDelete());
  EXPECT_EQ(f.messages.lastText(), "Sorry, I cannot delete this Player.\nHe has at least one opponent in one round.");
  EXPECT_EQ(f.t->playerCount(), 3);

  // A bye counts as an opponent too.
  EXPECT_FALSE(f.form(f.cruz).pressDelete());
  // Removes the bye, the one opponent Cruz has, so that the deletion becomes possible.
  f.t->player(f.cruz).games[0].opponent = NoOpponent;
  ViewPlayerForm v = f.form(f.cruz);
  // Deleting must neither save this text nor show it for the next player.
  v.surname = "unsaved edit";
  ASSERT_TRUE(v.pressDelete());
  EXPECT_EQ(f.messages.lastText(), "Remaining players: 2");
  EXPECT_EQ(f.messages.lastCaption(), "Player deleted");
  EXPECT_EQ(f.t->playerCount(), 2);
  EXPECT_EQ(indexOfSurname(*f.t, "Cruz"), -1);
  // Cruz was the last in the table, so the form falls back to the one before and loads that
  // player's fields.
  EXPECT_EQ(v.index(), f.cruz - 1);
  EXPECT_EQ(v.surname, f.t->player(f.cruz - 1).surname);
  EXPECT_FALSE(v.closed());
}

// With no player left there is nothing to show: the form closes itself, and a save on a closed
// form is refused.
TEST(ViewPlayer, DeletingTheOnlyPlayerCloses) {
  auto t = roster({{"Solo", "", 3}});
  ScriptedMessages m;
  ScriptedTextInput in;
  RecordingCheckcards cards;
  ViewPlayerForm v(*t, 0, m, in, cards);
  ASSERT_TRUE(v.pressDelete());
  EXPECT_EQ(m.lastText(), "Remaining players: 0");
  EXPECT_TRUE(v.closed());
  EXPECT_FALSE(v.save());
  EXPECT_EQ(t->playerCount(), 0);
}

// The user types double the score, while the field stores quarter points, so the typed number is
// doubled again: 5 means 2.5 points and is stored as 10. Accepting a number fixes the score. So
// does Cancel, which stores the prefilled number.
TEST(ViewPlayer, ChangeSmms) {
  struct Case {
    int16_t smms;
    std::optional<std::string> typed;  // nullopt: Cancel
    // Half of the stored score, rounded down: 9 gives 4 and -3 gives -2. Doubling it again gives 8
    // and -4, which is why an odd quarter disappears even on Cancel.
    const char* prefilled;
    int16_t expected;
    bool fixed;
  };
  const Case cases[] = {
      {8, std::string("5"), "4", 10, true},      // 2.5 points, fixed
      {9, std::nullopt, "4", 8, true},           // Cancel: the odd quarter is lost, still fixed
      {-3, std::nullopt, "-2", -4, true},        // rounding towards minus infinity
      {8, std::string(" -7 "), "4", -14, true},  // blanks and a sign
      {8, std::string("abc"), "4", 8, false},    // not a number: refused
      {8, std::string("99999"), "4", 8, false},  // its double does not fit the score
  };
  for (const Case& c : cases) {
    ViewFixture f;
    f.t->player(f.cruz).smms = c.smms;
    ViewPlayerForm v = f.form(f.cruz);
    f.input.answerNext(c.typed);
    v.pressChangeSmms();
    ASSERT_EQ(f.input.asked().size(), 1u);
    EXPECT_EQ(f.input.asked()[0].prompt, "The SMMS * 2:");
    EXPECT_EQ(f.input.asked()[0].initial, c.prefilled) << c.smms;
    EXPECT_EQ(f.input.asked()[0].maxChars, 5u);
    EXPECT_EQ(v.workingCopy().smms, c.expected) << c.prefilled;
    EXPECT_EQ(v.workingCopy().hasFlag(PlayerFlags::SmmsFixed), c.fixed) << c.prefilled;
    // A message appears exactly in the refused cases. For 99999 the double is 199998, far above
    // the 32767 that a 16-bit score can hold.
    EXPECT_EQ(f.messages.shown().empty(), c.fixed) << c.prefilled;
    if (c.fixed) {
      EXPECT_EQ(v.smmsText(), scoreText(c.expected));
    }
  }
}

// Recompute normally derives the start score anew. The fixed flag has to be saved along with the
// score, or the typed 10 would be replaced.
TEST(ViewPlayer, FixedStartScoreSurvivesTheRecompute) {
  ViewFixture f;
  ViewPlayerForm v = f.form(f.cruz);
  f.input.answerNext(std::string("5"));
  v.pressChangeSmms();
  ASSERT_TRUE(v.save());
  recompute(*f.t);
  // Looked up again, because recompute may have moved the player.
  const int cruz = indexOfSurname(*f.t, "Cruz");
  EXPECT_EQ(f.t->player(cruz).smms, 10);
  EXPECT_TRUE(f.t->player(cruz).hasFlag(PlayerFlags::SmmsFixed));
}

// Going back to preliminary is refused once the player has an opponent. Otherwise the buttons
// switch the registration and the rounds of the working copy together, and nothing reaches the
// tournament before the save.
TEST(ViewPlayer, PreliminaryAndFinal) {
  ViewFixture f;
  ViewPlayerForm paired = f.form(f.aoki);
  EXPECT_FALSE(paired.pressPreliminary());
  EXPECT_EQ(f.messages.lastText(),
            "This player has at least one opponent in one round. I cannot change back to preliminary registration.");
  EXPECT_FALSE(paired.preliminary());

  f.t->player(f.cruz).games[0].opponent = NoOpponent;
  ViewPlayerForm v = f.form(f.cruz);
  ASSERT_TRUE(v.pressPreliminary());
  EXPECT_TRUE(v.preliminary());
  // Right after the button the rounds show -1. A form opened later on the saved player shows -2
  // instead, as checked at the end.
  for (int8_t c : v.participation()) EXPECT_EQ(c, -1);
  // This covers each stored game, including the slots beyond round 4.
  for (const GameRecord& g : v.workingCopy().games) EXPECT_NE(g.flags & GameFlags::NotPlaying, 0);
  EXPECT_EQ(v.workingCopy().recalc, RecalcFlags::Refile | RecalcFlags::Mms);

  // Back to final in round 2 of 4: round 1 not playing, rounds 2 to 4 playing, the rest not offered.
  v.pressFinal();
  EXPECT_FALSE(v.preliminary());
  const RoundParticipation expected{0, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(v.participation(), expected);
  EXPECT_NE(v.workingCopy().games[0].flags & GameFlags::NotPlaying, 0);
  // Round 3 was marked as not playing by the fixture. Returning to final sets the rounds by
  // default from the current round on, and the earlier choice is not restored.
  EXPECT_EQ(v.workingCopy().games[2].flags & GameFlags::NotPlaying, 0);

  ASSERT_TRUE(v.pressPreliminary());
  ASSERT_TRUE(v.save());
  const TPlayer& p = f.t->player(f.cruz);
  // The two registration flags exclude each other, so saving must clear one when it sets the
  // other.
  EXPECT_EQ(p.flags & (PlayerFlags::Preliminary | PlayerFlags::Final), PlayerFlags::Preliminary);
  for (std::size_t r = 0; r < 4; ++r) EXPECT_NE(p.games[r].flags & GameFlags::NotPlaying, 0) << r;

  // A preliminary player shows -2 everywhere.
  ViewPlayerForm again = f.form(f.cruz);
  for (int8_t c : again.participation()) EXPECT_EQ(c, -2);
}

// The steps run in a fixed order: check for a printer, save, then print. Without a printer the
// edit is not saved, and with a bad strength no card is printed that would show unsaved data.
TEST(ViewPlayer, PrintCheckcardNeedsAPrinterAndASuccessfulSave) {
  ViewFixture f;
  ViewPlayerForm v = f.form(f.berg);
  f.cards.selected = false;
  v.info = "x";
  EXPECT_FALSE(v.pressPrintCheckcard());
  EXPECT_EQ(f.t->player(f.berg).info, "");  // not even saved
  f.cards.selected = true;
  v.strength = "bad";
  EXPECT_FALSE(v.pressPrintCheckcard());
  EXPECT_TRUE(f.cards.printed.empty());
  v.strength = "1k";
  EXPECT_TRUE(v.pressPrintCheckcard());
  EXPECT_EQ(f.cards.printed, std::vector<std::string>{"Berg"});
  EXPECT_EQ(f.t->player(f.berg).info, "x");
}

// Each list shows the rounds with one code, 1 or 0, and a double click moves a round to the other
// list at its numeric place. The argument is the row and not the round: row 1 of {1, 3, 6} is
// round 3, and moving round 5 across gives {1, 5, 6}.
TEST(PlayingInRounds, DoubleClicksMoveRoundsInAscendingOrder) {
  const RoundParticipation codes{1, 0, 1, -1, 0, 1, -2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  PlayingInRoundsForm f("Ana Cruz", codes);
  EXPECT_EQ(f.playingRows(), (std::vector<std::string>{"1", "3", "6"}));
  EXPECT_EQ(f.notPlayingRows(), (std::vector<std::string>{"2", "5"}));
  f.selectNotPlaying(1);
  // Selecting in one list clears the selection in the other, so at most one row is selected
  // between them.
  f.selectPlaying(0);
  EXPECT_EQ(f.selectedNotPlaying(), -1);
  EXPECT_EQ(f.selectedPlaying(), 0);

  ASSERT_TRUE(f.doubleClickPlaying(1));  // round 3 goes between 2 and 5
  EXPECT_EQ(f.notPlaying(), (std::vector<int>{2, 3, 5}));
  ASSERT_TRUE(f.doubleClickNotPlaying(2));  // round 5 goes to the end
  EXPECT_EQ(f.playing(), (std::vector<int>{1, 5, 6}));
  EXPECT_FALSE(f.doubleClickNotPlaying(7));
  // Codes are indexed by round minus 1, so entry 2 belongs to round 3.
  EXPECT_EQ(f.codes()[2], 0);
  EXPECT_EQ(f.codes()[4], 1);
  EXPECT_EQ(f.codes()[6], -2);  // codes other than 0 and 1 are never touched

  RoundParticipation target = codes;
  // The caller's array is written here; until then it keeps the codes it had.
  f.accept(target);
  EXPECT_EQ(target, f.codes());

  // Code -2 belongs to neither list, so a preliminary player has no round to move.
  PlayingInRoundsForm preliminary(
      "", RoundParticipation{-2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2});
  EXPECT_TRUE(preliminary.playing().empty());
  EXPECT_TRUE(preliminary.notPlaying().empty());
}

/// Two players in round 3 of 4: Berg (White, 1 point below Aoki, 2 stones handicap) against Aoki in round 1,
/// Berg's bye in round 2.
struct RoundsFixture {
  std::unique_ptr<Tournament> t = roster({{"Aoki", "Kenji", 0}, {"Berg", "", 2}}, 4, 3);
  int aoki = indexOfSurname(*t, "Aoki");
  int berg = indexOfSurname(*t, "Berg");
  RoundsFixture() {
    // In quarter points, 4 against 0 is a lead of one point.
    t->player(aoki).smms = 4;
    t->player(berg).smms = 0;
    GameRecord& b1 = t->player(berg).games[0];
    // The fields are opponent, flags, handicap in half stones and board: 4 half stones are 2
    // stones, on board 7.
    b1 = {static_cast<int16_t>(aoki),
          GameFlags::White | GameFlags::BlackWins | GameFlags::HandicapGame | GameFlags::HandicapAuto, 4, 7};
    // The XOR flips both colour bits, so White becomes Black. The result is worded by colour and
    // must stay the same in both records.
    t->player(aoki).games[0] = {static_cast<int16_t>(berg), static_cast<uint16_t>(b1.flags ^ GameFlags::ColourMask), 4,
                                7};
    t->player(berg).games[1] = {Bye, GameFlags::White | GameFlags::WhiteWins, 0, 0};
    t->player(aoki).games[1].flags |= GameFlags::NotPlaying;
  }
};

// The round data is seen from the player's side: Black won round 1, so it is "-" for Berg as White
// and "+" for Aoki. A round without a game fills in the opponent text alone and leaves the other
// fields empty.
TEST(FlagsAndRounds, RoundDataOfEveryKind) {
  RoundsFixture f;
  TPlayer& berg = f.t->player(f.berg);
  FlagsAndRoundsForm form(*f.t, berg, f.berg);
  EXPECT_EQ(form.caption(), "Flags and rounds of Berg");
  EXPECT_EQ(form.roundRows(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(form.selectedRound(), 3);
  EXPECT_EQ(form.roundData(1), (RoundDataView{"White", "Kenji Aoki", "2 stones (auto)", "-", "no", "7"}));
  EXPECT_EQ(form.roundData(2), (RoundDataView{"White", "a BYE", "-", "+", "no", "?"}));
  EXPECT_EQ(form.roundData(3), (RoundDataView{"", "no oppenent yet", "", "", "", ""}));
  FlagsAndRoundsForm aoki(*f.t, f.t->player(f.aoki), f.aoki);
  EXPECT_EQ(aoki.roundData(1).colour, "Black");
  EXPECT_EQ(aoki.roundData(1).opponent, "Berg");
  EXPECT_EQ(aoki.roundData(1).result, "+");
  EXPECT_EQ(aoki.roundData(2), (RoundDataView{"", "the player is not playing in this round", "", "", "", ""}));
  // Round 9 does not exist, so the selection stays on round 3.
  form.selectRound(9);
  EXPECT_EQ(form.selectedRound(), 3);
  form.selectRound(1);
  EXPECT_EQ(form.roundData().opponent, "Kenji Aoki");
}

// The colour and the result flag together decide the sign. NoResult is a flag of its own: a record
// without any result bit is shown as an error, not as an open game. A record without a colour is
// an error too.
TEST(FlagsAndRounds, ResultTexts) {
  struct Case {
    uint16_t flags;
    const char* result;
  };
  using G = GameFlags;
  const Case cases[] = {
      {G::Black | G::NoResult, "no result yet"},
      {G::Black | G::BlackWins, "+"},
      {G::White | G::WhiteWins, "+"},
      {G::Black | G::WhiteWins, "-"},
      {G::Black | G::BlackWinsByDefault, "+ (per def)"},
      {G::White | G::WhiteWinsByDefault, "+ (per def)"},
      {G::White | G::BlackWinsByDefault, "- (per def)"},
      {G::Black | G::WhiteWinsByDefault, "- (per def)"},
      {G::White | G::Jigo, "jigo"},
      {G::Black | G::BothLoseByDefault, "? (error)"},
      {G::White | G::BothWinByDefault, "? (error)"},
      {G::BlackWins, "? (error)"},  // no colour
      {G::Black | G::Forced, "? (error)"},
  };
  RoundsFixture f;
  TPlayer& berg = f.t->player(f.berg);
  FlagsAndRoundsForm form(*f.t, berg, f.berg);
  for (const Case& c : cases) {
    // The form refers to this player and does not copy it, so changing the flags here shows in the
    // next call.
    berg.games[0].flags = c.flags;
    EXPECT_EQ(form.roundData(1).result, c.result) << std::hex << c.flags;
  }
  berg.games[0].flags = G::Black | G::Forced | G::HandicapGame | G::HandicapUser;
  berg.games[0].handicap = 3;
  EXPECT_EQ(form.roundData(1).forced, "yes");
  // 3 half stones are 1 and a half.
  EXPECT_EQ(form.roundData(1).handicap, "1\xBD stones (user)");
}

TEST(FlagsAndRounds, CountersAndDrawings) {
  RoundsFixture f;
  FlagsAndRoundsForm berg(*f.t, f.t->player(f.berg), f.berg);
  const ColourCounts c = berg.counts();
  // A handicap game is counted under the handicap colours and not a second time under plain White.
  EXPECT_EQ(c.handicapWhite, 1);  // the bye does not count
  EXPECT_EQ(c.white + c.black + c.handicapBlack, 0);
  // Round 1: White against one point more with 2 stones: 1 + 2 = 3; the bye and round 3 give 0.
  EXPECT_EQ(berg.drawingsUpDown(), "3, 0, 0");
  FlagsAndRoundsForm aoki(*f.t, f.t->player(f.aoki), f.aoki);
  EXPECT_EQ(aoki.drawingsUpDown(), "-3, 0, 0");  // the same game as Black: -1 - 2

  // A second player with Berg's name and strength does not lend his score (the table index is used).
  auto twin = std::make_unique<TPlayer>("Berg", "", 2, 1, 1);
  // A misleading score of -10 points. If it were used for Berg, round 1 would give 11 points of
  // difference plus 2 stones, 13 instead of 3.
  twin->smms = -40;
  f.t->addPlayer(twin);
  EXPECT_EQ(FlagsAndRoundsForm(*f.t, f.t->player(f.berg), f.berg).drawingsUpDown(), "3, 0, 0");
}

// The form edits a player passed in, here a copy, and writes the flags back in accept. The super
// bar box ignores clicks unless the player has TopBarGroup. Accepting with nothing changed must
// leave the marks at 0.
TEST(FlagsAndRounds, SuperBarTogglesOnlyInTheTopGroup) {
  RoundsFixture f;
  TPlayer p = f.t->player(f.berg);
  p.flags = PlayerFlags::Final;
  p.recalc = 0;
  FlagsAndRoundsForm outside(*f.t, p, f.berg);
  outside.clickSuperBar();
  EXPECT_FALSE(outside.superBar());
  outside.accept();
  EXPECT_EQ(p.recalc, 0);  // nothing changed

  p.flags |= PlayerFlags::TopBarGroup;
  FlagsAndRoundsForm top(*f.t, p, f.berg);
  top.clickSuperBar();
  top.clickSmmsFixed();
  EXPECT_TRUE(top.superBar());
  top.accept();
  EXPECT_EQ(p.flags, PlayerFlags::Final | PlayerFlags::TopBarGroup | PlayerFlags::SuperBar | PlayerFlags::SmmsFixed);
  // Both flags bear on the start score, so a single mark covers them.
  EXPECT_EQ(p.recalc, RecalcFlags::Smms);
}

TEST(NewPlayerCheckcard, BoxAndPrintingAfterTheAdd) {
  auto t = roster({});
  ScriptedMessages m;
  RecordingCheckcards cards;
  t->checkcardForNewPlayers = 1;
  // The box starts ticked when the tournament option is on and a printer is selected.
  EXPECT_TRUE(newPlayerPrintsCheckcard(*t, cards));
  // Returns the new state of the box, given the old one: a ticked box is cleared, and an empty one
  // can be ticked only while a printer is selected.
  EXPECT_FALSE(clickPrintCheckcard(true, cards));
  EXPECT_TRUE(clickPrintCheckcard(false, cards));
  cards.selected = false;
  EXPECT_FALSE(newPlayerPrintsCheckcard(*t, cards));
  EXPECT_FALSE(clickPrintCheckcard(false, cards));
  cards.selected = true;

  NewPlayerForm form(*t);
  form.surname = "Dahl";
  form.strength = "nonsense";
  // The card is printed after a successful add, so a refused player leaves no card behind.
  EXPECT_EQ(addNewPlayer(form, *t, m, true, cards), -1);
  EXPECT_TRUE(cards.printed.empty());
  form.strength = "4k";
  EXPECT_EQ(addNewPlayer(form, *t, m, true, cards), 0);
  EXPECT_EQ(cards.printed, std::vector<std::string>{"Dahl"});
  form.prepareNext(*t);
  form.surname = "Eck";
  form.strength = "4k";
  EXPECT_EQ(addNewPlayer(form, *t, m, false, cards), 1);
  // Eck was added with the box off, so the count stays at Dahl's one card.
  EXPECT_EQ(cards.printed.size(), 1u);
}

TEST(NewPlayerCheckcard, ParticipationFromPlayingInRounds) {
  auto t = roster({}, 5, 2);
  NewPlayerForm form(*t);
  PlayingInRoundsForm rounds("", form.participation());
  // The defaults for round 2 of 5 are 0, 1, 1, 1, 1, so round 1 is the only row in this list.
  ASSERT_TRUE(rounds.doubleClickNotPlaying(0));  // round 1 plays after all
  // Row 4 is round 5 only because round 1 has just joined the list. Before that the list had four
  // rows and this click would miss.
  ASSERT_TRUE(rounds.doubleClickPlaying(4));     // round 5 not
  applyParticipation(form, rounds.codes());
  const RoundParticipation expected{1, 1, 1, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(form.participation(), expected);
}

// printCheckcard returns whether a card was printed. With no printer selected it fails before it
// touches the device and shows no message; a printer that cannot be opened is reported to the
// user.
TEST(CheckcardPrinting, PrintsOnTheDeviceOrSaysWhy) {
  auto t = roster({{"Aoki", "Kenji", 0}});
  ScriptedMessages m;
  RecordingPrintDevice device;
  LOGFONT font;
  TargetCheckcardPrinter none(device, std::nullopt, font, m);
  EXPECT_FALSE(none.printerSelected());
  EXPECT_FALSE(none.printCheckcard(*t, 0));
  EXPECT_TRUE(device.events().empty());

  const PrinterSelection recorder{"Recorder", "REC", "LPT1:"};
  TargetCheckcardPrinter printer(device, recorder, font, m);
  ASSERT_TRUE(printer.printerSelected());
  EXPECT_TRUE(printer.printCheckcard(*t, 0));
  EXPECT_TRUE(device.documentEnded());
  bool named = false;
  // Searches the lines for the surname and not for a full line, so the layout of the card may
  // change without breaking the test.
  for (const std::string& line : device.printedLines()) named = named || line.find("Aoki") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(m.shown().empty());

  RecordingPrintDevice broken;
  broken.failOpen = true;
  TargetCheckcardPrinter failing(broken, recorder, font, m);
  EXPECT_FALSE(failing.printCheckcard(*t, 0));
  EXPECT_EQ(m.lastText(), "Sorry, I could not load the driver of your printer");
  EXPECT_EQ(m.lastCaption(), "My Error");
}

}  // namespace
}  // namespace talvoren
