#include "dialogs/number_of_rounds_form.h"

namespace talvoren {

NumberOfRoundsForm::NumberOfRoundsForm(const Tournament& t) { rounds = ScrollValue{1, MaxRounds, t.numberOfRounds}; }

bool NumberOfRoundsForm::accept(Tournament& t, MessageSink& messages) const {
  const int m = rounds.pos;
  const int n = t.numberOfRounds;
  if (m == n) return false;
  if (m < n && messages.ask(Question::FewerRounds, "Reducing the number of rounds could lose data. Proceeding?",
                            "My question", Buttons::YesNo) != Answer::Yes)
    return false;
  // Clears or prepares the records of the rounds that go or come, and pulls currentRound down when needed.
  t.setNumberOfRounds(m);
  return true;
}

}  // namespace talvoren
