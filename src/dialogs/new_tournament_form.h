#pragma once

#include <memory>
#include <string>

#include "dialogs/scroll_value.h"
#include "model/tournament.h"

namespace talvoren {

/// The "New Tournament" dialog: tournament system (0 McMahon, 1 "Swiss System"), title (pre-filled
/// "Give me a name"), description, and the number of rounds on a scroll bar 1 … 18 standing at 5.
class NewTournamentForm {
 public:
  NewTournamentForm();

  /// The two entries of the "Tournamentsystem:" list.
  static const char* systemName(int entry);

  int system = 0;
  std::string title;        // Windows-1252; capped to 49 on OK
  std::string description;  // capped to 254 on OK
  ScrollValue rounds;

  /// The label beside the scroll bar: its position.
  std::string roundsLabel() const { return std::to_string(rounds.pos); }

  /// OK: resets `given` (or creates a tournament when there is none) and fills it as a new tournament;
  /// answers the tournament the caller now holds.
  std::unique_ptr<Tournament> accept(std::unique_ptr<Tournament> given) const;
};

}  // namespace talvoren
