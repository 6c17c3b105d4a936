#pragma once

#include <string>

#include "dialogs/scroll_value.h"
#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// "Change Number of Rounds": a scroll bar 1 … 18 standing at the tournament's number of rounds.
class NumberOfRoundsForm {
 public:
  explicit NumberOfRoundsForm(const Tournament& t);

  ScrollValue rounds;
  std::string roundsLabel() const { return std::to_string(rounds.pos); }

  /// OK: lowering asks "Reducing the number of rounds could lose data. Proceeding?" (No keeps everything);
  /// then the tournament gets the new number. Answers whether the tournament was changed.
  bool accept(Tournament& t, MessageSink& messages) const;
};

}  // namespace talvoren
