#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// "Goto Round": the rows "1" … number of rounds with the current round selected.
class GotoRoundForm {
 public:
  explicit GotoRoundForm(const Tournament& t);

  const std::vector<std::string>& rows() const { return m_rows; }
  int selected() const { return m_selected; }
  void select(int row);

  /// OK or a double-click: a different round becomes current and asks for a score recomputation.
  /// Answers whether the round changed.
  bool accept(Tournament& t) const;

 private:
  std::vector<std::string> m_rows;
  int m_selected = 0;
};

}  // namespace talvoren
