#pragma once

#include <string>

#include "dialogs/scroll_value.h"
#include "model/tournament.h"

namespace talvoren {

/// The dialog for the McMahon bars: two scroll bars over strength codes (−6 = 7 dan … 35 = 35 kyu). The upper
/// bar's range ends at the lower bar and the lower bar's starts at the upper one, so upper can never be weaker.
class McMahonBarsForm {
 public:
  explicit McMahonBarsForm(const Tournament& t);

  static constexpr const char* Caption = "McMahon Bars";

  /// Scroll bar under "Upper Bar:" (−6 … lower) and under "Lower Bar:" (upper … 35).
  const ScrollValue& upper() const { return m_upper; }
  const ScrollValue& lower() const { return m_lower; }
  void setUpper(int v);
  void setLower(int v);
  /// Long strength texts shown after the two labels ("7 Dan", "35 Kyu").
  std::string upperText() const;
  std::string lowerText() const;

  /// OK: a changed bar marks every player for a new start score, then both bars are stored.
  /// Answers whether anything changed.
  bool accept(Tournament& t) const;

 private:
  ScrollValue m_upper;
  ScrollValue m_lower;
  void redoRanges();
};

}  // namespace talvoren
