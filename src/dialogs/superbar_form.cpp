#include "dialogs/superbar_form.h"

#include <cstddef>
#include <utility>

#include "model/edits.h"

namespace talvoren {

SuperBarForm::SuperBarForm(Tournament& t) : m_t(t) {
  for (int i = 0; i < t.playerCount(); ++i) {
    const TPlayer& p = t.player(i);
    const bool isSuper = p.hasFlag(PlayerFlags::SuperBar);
    // A member outside the top group (the bars changed after he was chosen) is listed, so that he can be taken
    // out; he does not come back into the top-group list.
    if (!p.hasFlag(PlayerFlags::TopBarGroup) && !isSuper) continue;
    (isSuper ? m_superRows : m_topRows).push_back(p.nameWithLongStrength());
    (isSuper ? m_superPlayers : m_topPlayers).push_back(static_cast<int16_t>(i));
  }
}

void SuperBarForm::selectTop(int row) {
  m_selTop = (row >= 0 && row < static_cast<int>(m_topRows.size())) ? row : -1;
  m_selSuper = -1;
}

void SuperBarForm::selectSuper(int row) {
  m_selSuper = (row >= 0 && row < static_cast<int>(m_superRows.size())) ? row : -1;
  m_selTop = -1;
}

bool SuperBarForm::move(std::vector<std::string>& fromRows, std::vector<int16_t>& fromPlayers,
                        std::vector<std::string>& toRows, std::vector<int16_t>& toPlayers, int row, bool superBar) {
  if (row < 0 || row >= static_cast<int>(fromRows.size())) return false;
  const int i = fromPlayers[static_cast<std::size_t>(row)];
  setSuperBarMember(m_t.player(i), superBar);
  if (superBar || m_t.player(i).hasFlag(PlayerFlags::TopBarGroup)) {
    toRows.push_back(std::move(fromRows[static_cast<std::size_t>(row)]));
    toPlayers.push_back(fromPlayers[static_cast<std::size_t>(row)]);
  }
  fromRows.erase(fromRows.begin() + row);
  fromPlayers.erase(fromPlayers.begin() + row);
  // The double-click's notification cleared the other list; the clicked row itself is gone.
  m_selTop = m_selSuper = -1;
  return true;
}

bool SuperBarForm::doubleClickTop(int row) {
  return move(m_topRows, m_topPlayers, m_superRows, m_superPlayers, row, true);
}

bool SuperBarForm::doubleClickSuper(int row) {
  return move(m_superRows, m_superPlayers, m_topRows, m_topPlayers, row, false);
}

}  // namespace talvoren
