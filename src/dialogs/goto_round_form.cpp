#include "dialogs/goto_round_form.h"

#include "model/edits.h"

namespace talvoren {

GotoRoundForm::GotoRoundForm(const Tournament& t) {
  for (int r = 1; r <= t.numberOfRounds; ++r) m_rows.push_back(std::to_string(r));
  select(t.currentRound - 1);
}

void GotoRoundForm::select(int row) {
  if (row >= 0 && row < static_cast<int>(m_rows.size())) m_selected = row;
}

bool GotoRoundForm::accept(Tournament& t) const {
  if (m_rows.empty()) return false;
  const int round = m_selected + 1;
  if (round == t.currentRound) return false;
  return goToRound(t, round).moved;
}

}  // namespace talvoren
