#pragma once
// The rules of the "Define Winner-Group" dialog: the strength range and places of one group, edited in
// place (the dialog has no Cancel).
//
// Entry point: WinnerGroupForm.

#include <array>
#include <cstdint>
#include <string>

#include "model/tournament.h"

namespace talvoren {

inline constexpr int MaxWinnerGroupPlaces = 20;

class WinnerGroupForm {
 public:
  explicit WinnerGroupForm(WinnerGroup& g) : m_g(g) {}

  /// "From:" — strongest, range −6 (7 dan) … current weakest; stored at once.
  int from() const { return m_g.strongest; }
  int fromMin() const { return StrongestStrength; }
  int fromMax() const { return m_g.weakest; }
  void setFrom(int v);
  std::string fromDisplay() const { return strengthLongText(m_g.strongest); }

  /// "To:" — weakest, range current strongest … 35 (35 kyu); stored at once.
  int to() const { return m_g.weakest; }
  int toMin() const { return m_g.strongest; }
  int toMax() const { return WeakestStrength; }
  void setTo(int v);
  std::string toDisplay() const { return strengthLongText(m_g.weakest); }

  /// "Places:" — 1 … 20; stored at once.
  int places() const { return m_g.places; }
  void setPlaces(int v);

  /// The group's criteria, for "Change Sort-Criteria" (the placement criteria dialog edits them in place).
  std::array<int16_t, MaxCriteria>& criteria() { return m_g.criteria; }
  const WinnerGroup& group() const { return m_g; }

 private:
  WinnerGroup& m_g;
};

}  // namespace talvoren
