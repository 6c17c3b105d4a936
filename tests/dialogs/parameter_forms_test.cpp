// The tournament parameter dialogs: New Tournament, Number of Rounds, McMahon bars, Goto Round, Options and
// Calculation of MMS.
#include <gtest/gtest.h>

#include "dialogs/goto_round_form.h"
#include "dialogs/mcmahon_bars_form.h"
#include "dialogs/mms_calculation_form.h"
#include "dialogs/new_tournament_form.h"
#include "dialogs/number_of_rounds_form.h"
#include "dialogs/options_form.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

// Makes a tournament with a final player at index 0 and a preliminary one at index 1. The tests
// rely on these positions where the two registrations are treated differently.
std::unique_ptr<Tournament> withPlayers(int rounds) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Cup", "", static_cast<int16_t>(rounds));
  for (uint16_t reg : {PlayerFlags::Final, PlayerFlags::Preliminary}) {
    auto p = std::make_unique<TPlayer>(reg == PlayerFlags::Final ? "Final" : "Prelim", "", 5, 1, 1);
    p->flags = reg;
    t->addPlayer(p);
  }
  return t;
}

TEST(NewTournamentForm, SetUpAndBothSystems) {
  NewTournamentForm f;
  EXPECT_EQ(f.title, "Give me a name");
  EXPECT_EQ(f.description, "");
  EXPECT_EQ(f.system, 0);
  EXPECT_EQ(f.roundsLabel(), "5");
  EXPECT_STREQ(NewTournamentForm::systemName(1), "Swiss System");
  f.rounds.pageDown();
  f.rounds.pageDown();
  EXPECT_EQ(f.rounds.pos, 18);
  // A value outside the range is moved to the nearest end and not refused, so 0 becomes 1.
  f.rounds.set(0);
  EXPECT_EQ(f.rounds.pos, 1);

  // McMahon into a fresh document.
  f.rounds.set(6);
  // Without a document to reuse, accept creates one and returns it.
  auto t = f.accept(nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->numberOfRounds, 6);
  EXPECT_EQ(t->placementCriteria[0], CritMms);
  EXPECT_EQ(t->criteriaMask, 0x0068);
  EXPECT_EQ(t->extraCriteria, (std::array<int16_t, 3>{ExtraStrength, ExtraNames, 0}));

  // Swiss over an existing document: it is reset, the bars coincide at the lower bar, the title may be empty.
  auto old = withPlayers(5);
  Tournament* same = old.get();
  NewTournamentForm swiss;
  swiss.system = 1;
  swiss.title = "";
  swiss.description = std::string(300, 'x');
  auto s = swiss.accept(std::move(old));
  // The existing object is reset in place and handed back, so its address stays the same although
  // its players are gone.
  EXPECT_EQ(s.get(), same);
  EXPECT_EQ(s->playerCount(), 0);
  EXPECT_EQ(s->title, "");
  // Of the 300 characters typed, 254 are kept.
  EXPECT_EQ(s->description.size(), 254u);
  EXPECT_EQ(s->placementCriteria[0], CritWins);
  EXPECT_EQ(s->upperBar, WeakestStrength);
  EXPECT_EQ(s->lowerBar, WeakestStrength);
}

// Fewer rounds can destroy results, so that direction asks first; more rounds need no question.
// accept returns whether the number was changed.
TEST(NumberOfRoundsForm, LoweringAsksAndRaisingPreparesRounds) {
  {
    auto t = withPlayers(5);
    t->currentRound = 4;
    // A game in round 4 (index 3), which the cut to 3 rounds must remove.
    t->player(0).games[3].opponent = 1;
    NumberOfRoundsForm f(*t);
    EXPECT_EQ(f.roundsLabel(), "5");
    f.rounds.set(3);
    ScriptedMessages m;
    m.answerNext(Answer::No);
    EXPECT_FALSE(f.accept(*t, m));
    EXPECT_EQ(m.lastText(), "Reducing the number of rounds could lose data. Proceeding?");
    EXPECT_EQ(m.shown().back().question, Question::FewerRounds);
    EXPECT_EQ(m.lastCaption(), "My question");
    EXPECT_EQ(t->numberOfRounds, 5);
    // The refused form is still usable and still holds 3, so the second accept repeats the same
    // request.
    m.answerNext(Answer::Yes);
    EXPECT_TRUE(f.accept(*t, m));
    EXPECT_EQ(t->numberOfRounds, 3);
    // The current round was 4, which no longer exists, and is pulled back to the new last round.
    EXPECT_EQ(t->currentRound, 3);
    EXPECT_EQ(t->player(0).games[3].opponent, NoOpponent);
  }
  {
    auto t = withPlayers(3);
    NumberOfRoundsForm f(*t);
    ScriptedMessages m;
    EXPECT_FALSE(f.accept(*t, m));  // unchanged: nothing asked
    f.rounds.set(5);
    EXPECT_TRUE(f.accept(*t, m));
    EXPECT_TRUE(m.shown().empty());
    EXPECT_EQ(t->numberOfRounds, 5);
    // Rounds 4 and 5 are new. A final player is expected to play in them, while a preliminary one
    // is marked as not playing.
    EXPECT_FALSE(t->player(0).games[4].flags & GameFlags::NotPlaying);
    EXPECT_TRUE(t->player(1).games[4].flags & GameFlags::NotPlaying);
  }
}

// A smaller number is a stronger player, so the upper bar must stay at or below the lower bar's
// number. Each bar's position is the limit of the other one's range, and moving one bar has to
// update the other's range.
TEST(McMahonBarsForm, RangesNeverCrossAndOkMarksStartScores) {
  auto t = withPlayers(5);
  t->upperBar = 0;  // 1 dan
  t->lowerBar = 5;  // 5 kyu
  McMahonBarsForm f(*t);
  EXPECT_EQ(f.upper().max, 5);
  EXPECT_EQ(f.lower().min, 0);
  EXPECT_EQ(f.upperText(), strengthLongText(0));
  f.setUpper(20);  // cannot pass the lower bar
  EXPECT_EQ(f.upper().pos, 5);
  EXPECT_EQ(f.lower().min, 5);
  // The outer ends of the scale are 35 for the lower bar and -6 for the upper one; values beyond
  // them stop there.
  f.setLower(40);
  EXPECT_EQ(f.lower().pos, 35);
  EXPECT_EQ(f.lowerText(), strengthLongText(35));
  f.setUpper(-10);
  EXPECT_EQ(f.upper().pos, -6);

  // The edits in f have not reached the tournament, so this form opens with the stored bars 0 and
  // 5. Accepting it unchanged must not mark a player.
  McMahonBarsForm unchanged(*t);
  EXPECT_FALSE(unchanged.accept(*t));
  EXPECT_EQ(t->player(0).recalc & RecalcFlags::Smms, 0);
  EXPECT_TRUE(f.accept(*t));
  EXPECT_EQ(t->upperBar, -6);
  EXPECT_EQ(t->lowerBar, 35);
  // Start scores depend on the bars, so a changed bar makes each player's score due for
  // recalculation.
  for (int i = 0; i < t->playerCount(); ++i) EXPECT_TRUE(t->player(i).recalc & RecalcFlags::Smms);
}

TEST(GotoRoundForm, RowsAndSelection) {
  auto t = withPlayers(4);
  t->currentRound = 2;
  GotoRoundForm f(*t);
  EXPECT_EQ(f.rows(), (std::vector<std::string>{"1", "2", "3", "4"}));
  // Rows count from 0 and rounds from 1: round 2 is row 1, and selecting row 3 below leads to
  // round 4.
  EXPECT_EQ(f.selected(), 1);
  t->pendingRecompute = 0;
  EXPECT_FALSE(f.accept(*t));  // the current round again: nothing changes
  EXPECT_EQ(t->pendingRecompute, 0);
  f.select(7);  // not a row
  f.select(3);
  EXPECT_TRUE(f.accept(*t));
  EXPECT_EQ(t->currentRound, 4);
  // Comparing with the full mask demands each of its bits, where a plain non-zero test would
  // accept one of them.
  EXPECT_EQ(t->pendingRecompute & PendingRecompute::AllScores, PendingRecompute::AllScores);
}

// Most boxes write to the tournament as soon as they are clicked. The progress window and the
// print info wait in the form until accept.
TEST(OptionsForm, ImmediateBoxesAndTheTwoStoredOnOk) {
  auto t = withPlayers(3);
  OptionsForm f(*t);
  EXPECT_TRUE(f.smmsFollowsStrength());
  EXPECT_TRUE(f.isFinal());
  EXPECT_TRUE(f.mixPairings());  // the default 13 has 0x0002 clear
  f.clickPreliminary();
  EXPECT_TRUE(f.preliminary());
  EXPECT_EQ(t->defaultRegistration, PlayerFlags::Preliminary);
  EXPECT_EQ(t->player(0).flags, PlayerFlags::Final);  // only players entered later
  f.toggleMix();
  // The box is the inverse of the bit: unticking it sets 0x0002, so 13 becomes 15.
  EXPECT_EQ(t->resultsWindowOptions, 15);
  f.toggleCheckcard();
  f.toggleMarkWithoutFight();
  EXPECT_EQ(t->checkcardForNewPlayers, 1);
  EXPECT_EQ(t->markWithoutFight, 1);
  f.toggleProgressWindow();
  f.togglePrintInfo();
  EXPECT_EQ(t->showProgressWindow, 0);  // not before OK
  f.accept();
  EXPECT_EQ(t->showProgressWindow, 1);
  EXPECT_EQ(t->printInfoInControlList, 1);

  // Closed without OK: the boxes changed at once stay changed, the other two do not.
  OptionsForm g(*t);
  g.clickFinal();
  // This changes the form's own copy, which is dropped because accept is not called.
  g.toggleProgressWindow();
  EXPECT_EQ(t->defaultRegistration, PlayerFlags::Final);
  EXPECT_EQ(t->showProgressWindow, 1);
}

// This dialog has no accept step here: each toggle is stored at once, and a second one undoes the
// first.
TEST(MmsCalculationForm, TogglesAtOnce) {
  auto t = withPlayers(3);
  MmsCalculationForm f(*t);
  EXPECT_FALSE(f.roundDown());
  f.toggle();
  EXPECT_EQ(t->roundDownNotPlaying, 1);
  f.toggle();
  EXPECT_EQ(t->roundDownNotPlaying, 0);
}

}  // namespace
}  // namespace talvoren
