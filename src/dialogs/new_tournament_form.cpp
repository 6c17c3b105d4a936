#include "dialogs/new_tournament_form.h"

namespace talvoren {

NewTournamentForm::NewTournamentForm() : title("Give me a name") { rounds = ScrollValue{1, MaxRounds, 5}; }

const char* NewTournamentForm::systemName(int entry) { return entry == 1 ? "Swiss System" : "McMahon System"; }

std::unique_ptr<Tournament> NewTournamentForm::accept(std::unique_ptr<Tournament> given) const {
  if (!given) given = std::make_unique<Tournament>();
  // startNew resets the document first, then sets system, texts, criteria (McMahon: MMS, SOS, SOSOS; Swiss:
  // wins, SOS, SOSOS with both bars at the lower bar) and the number of rounds.
  given->startNew(static_cast<int16_t>(system == 1 ? 1 : 0), title, description, static_cast<int16_t>(rounds.pos));
  return given;
}

}  // namespace talvoren
