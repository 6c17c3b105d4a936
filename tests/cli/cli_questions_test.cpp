// The driver answers the core's questions by their names, never by the words of the message: a question is
// answered as the command chose, one without a rule gets No or Cancel, and the words can be anything.
#include <gtest/gtest.h>

#include "cli/command.h"
#include "dialogs/player_entry_form.h"
#include "model/tournament.h"

namespace talvoren::cli {
namespace {

TEST(CliQuestions, NamedQuestionsAreAnsweredByTheirName) {
  CliMessages m;
  m.answer(Question::RepeatPairing, Answer::Yes);
  m.answer(Question::NoClubMatch, Answer::Ok);
  // The words do not matter; the buttons that are there do.
  EXPECT_EQ(m.ask(Question::RepeatPairing, "any words at all", "My Question", Buttons::YesNo), Answer::Yes);
  EXPECT_EQ(m.ask(Question::NoClubMatch, "Can't find a match for club X", "Your error", Buttons::OkCancel),
            Answer::Ok);
  // A question without a rule, and an unnamed box that happens to use the same words, get the safe answer.
  EXPECT_EQ(m.ask(Question::DuplicatePlayer, "Insert anyway?", "My Question", Buttons::YesNo), Answer::No);
  EXPECT_EQ(m.show("These players already played each other.\nMatch anyway?", "My Question", Buttons::YesNo),
            Answer::No);
  EXPECT_TRUE(m.asked(Question::DuplicatePlayer));
  EXPECT_FALSE(m.asked(Question::OddUseBye));
  // A rule for every question is beaten by a rule for the very question.
  m.answerAll(Answer::Yes);
  m.answer(Question::OddUseBye, Answer::No);
  EXPECT_EQ(m.ask(Question::OddUseBye, "", "", Buttons::YesNo), Answer::No);
  EXPECT_EQ(m.ask(Question::DuplicatePlayer, "", "", Buttons::YesNo), Answer::Yes);
}

// The core names its questions: a new club asked through the player entry reaches the driver as NoClubMatch.
TEST(CliQuestions, TheCoreAsksByName) {
  Tournament t;
  t.startNew(0, "T", "", 3);
  CliMessages m;
  m.answer(Question::NoClubMatch, Answer::Cancel);
  std::string club = "Nowhere";
  EXPECT_EQ(checkClub(t, club, m), ListCheck::Declined);
  ASSERT_EQ(m.shown().size(), 1u);
  EXPECT_EQ(m.shown()[0].question, Question::NoClubMatch);
  m.answer(Question::NoClubMatch, Answer::Ok);
  EXPECT_EQ(checkClub(t, club, m), ListCheck::Accepted);
  EXPECT_GT(t.findClub("Nowhere"), 0);
}

}  // namespace
}  // namespace talvoren::cli
