#include "dialogs/unwanted_pairings_form.h"

#include <cstddef>

namespace talvoren {

UnwantedPairingsForm::UnwantedPairingsForm(Tournament& t, MessageSink& messages) : m_t(t), m_messages(messages) {
  for (int i = 0; i < t.playerCount(); ++i) m_playerRows.push_back(t.player(i).nameWithShortStrength());
  for (const UnwantedPairing& u : t.unwanted) m_unwantedRows.push_back(t.unwantedText(u));
  show(-1);
}

std::string UnwantedPairingsForm::labelOf(int p) const {
  return (p >= 0 && p < m_t.playerCount()) ? m_t.player(p).nameWithLongStrength() : std::string();
}

std::string UnwantedPairingsForm::validUpToLabel() const {
  if (m_shown < 0 || m_t.unwanted[static_cast<std::size_t>(m_shown)].validUpToRound == 0) return "all rounds";
  return "not implemented yet";
}

void UnwantedPairingsForm::show(int k) {
  if (k < 0 || k >= static_cast<int>(m_t.unwanted.size())) k = -1;
  m_shown = k;
  if (k < 0) {
    m_player1 = m_player2 = NoOpponent;
    m_forbiddenChecked = false;
  } else {
    const UnwantedPairing& u = m_t.unwanted[static_cast<std::size_t>(k)];
    m_player1 = u.player1;
    m_player2 = u.player2;
    m_forbiddenChecked = u.forbidden != 0;  // what the pairing engine reads as forbidden
  }
  m_deleteEnabled = k >= 0;
}

void UnwantedPairingsForm::setPlayer1(int p) {
  m_player1 = p;
  m_deleteEnabled = p >= 0;
}

void UnwantedPairingsForm::selectPlayer(int row) {
  m_selPlayer = (row >= 0 && row < static_cast<int>(m_playerRows.size())) ? row : -1;
}

void UnwantedPairingsForm::doubleClickPlayer(int row) {
  selectPlayer(row);
  if (m_selPlayer < 0) return;
  const int p = m_selPlayer;
  if (m_player1 != NoOpponent && m_player2 != NoOpponent) show(-1);  // a shown pair: start a new one
  if (m_player1 == NoOpponent) {
    setPlayer1(p);
    return;
  }
  if (p == m_player1) return;
  if (m_t.isUnwantedAny(m_player1, p)) {
    m_messages.show("There allready exists an unwanted pairing with these two players.", "Cannot add unwanted pairing",
                    Buttons::Ok);
    return;
  }
  // A new pair is always merely unwanted: the check box was cleared with the display above and is disabled.
  UnwantedPairing u;
  u.player1 = static_cast<int16_t>(m_player1);
  u.player2 = static_cast<int16_t>(p);
  u.forbidden = m_forbiddenChecked ? 1 : 0;
  u.validUpToRound = 0;
  const int k = m_t.addUnwanted(u);
  if (k < 0) {
    m_messages.show("Sorry, the maximum number of unwanted pairings is reached, cannot define any more.", "Sorry ...",
                    Buttons::Ok);
    show(-1);
    return;
  }
  m_unwantedRows.push_back(m_t.unwantedText(u));
  show(k);
}

void UnwantedPairingsForm::selectUnwanted(int row) { show(row); }

bool UnwantedPairingsForm::toggleForbidden() {
  if (m_shown < 0) return false;
  UnwantedPairing& u = m_t.unwanted[static_cast<std::size_t>(m_shown)];
  u.forbidden = u.forbidden != 0 ? 0 : 1;
  m_unwantedRows[static_cast<std::size_t>(m_shown)] = m_t.unwantedText(u);
  show(m_shown);
  return true;
}

void UnwantedPairingsForm::pressDelete() {
  if (m_shown >= 0) {
    m_unwantedRows.erase(m_unwantedRows.begin() + m_shown);
    show(m_t.removeUnwanted(m_shown));  // the same position, or the new last; none for an emptied list
  } else if (m_player1 != NoOpponent) {
    setPlayer1(NoOpponent);
  }
}

}  // namespace talvoren
