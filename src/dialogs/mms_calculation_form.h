#pragma once

#include "model/edits.h"
#include "model/tournament.h"

namespace talvoren {

/// "Calculation of MMS": one box, "Round down the MMS of players (for not playing rounds)", that changes
/// roundDownNotPlaying at the moment it is clicked; and the tournament's option "A round not played scores 0"
/// (absences, late arrivals and withdrawals score nothing instead of half a point), changed the same way.
class MmsCalculationForm {
 public:
  explicit MmsCalculationForm(Tournament& t) : m_t(t) {}

  static constexpr const char* Caption = "Calculation of MMS";
  static constexpr const char* BoxText = "Round down the MMS of players (for not playing rounds)";

  bool roundDown() const { return m_t.roundDownNotPlaying != 0; }
  void toggle() { m_t.roundDownNotPlaying = m_t.roundDownNotPlaying ? 0 : 1; }

  static constexpr const char* ZeroBoxText = "A round not played scores 0 (absent, registered late, withdrawn)";
  bool notPlayedScoresZero() const { return m_t.notPlayedScoresZero != 0; }
  void toggleZero() { setNotPlayedScoresZero(m_t, m_t.notPlayedScoresZero == 0); }

 private:
  Tournament& m_t;
};

}  // namespace talvoren
