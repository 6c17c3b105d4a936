#pragma once

#include "model/tournament.h"

namespace talvoren {

/// "Calculation of MMS": one box, "Round down the MMS of players (for not playing rounds)", that changes
/// roundDownNotPlaying at the moment it is clicked.
class MmsCalculationForm {
 public:
  explicit MmsCalculationForm(Tournament& t) : m_t(t) {}

  static constexpr const char* Caption = "Calculation of MMS";
  static constexpr const char* BoxText = "Round down the MMS of players (for not playing rounds)";

  bool roundDown() const { return m_t.roundDownNotPlaying != 0; }
  void toggle() { m_t.roundDownNotPlaying = m_t.roundDownNotPlaying ? 0 : 1; }

 private:
  Tournament& m_t;
};

}  // namespace talvoren
