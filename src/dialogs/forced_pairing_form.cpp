#include "dialogs/forced_pairing_form.h"

namespace talvoren {

ForcedPairingsDialogForm::ForcedPairingsDialogForm(Tournament& t, MessageSink& messages, int shown)
    : m_t(t), m_core(t, messages, shown) {
  keepShownSelected();
}

std::string ForcedPairingsDialogForm::caption() const {
  return "Forced Pairings in Round " + std::to_string(m_t.currentRound);
}

void ForcedPairingsDialogForm::selectFree(int row) {
  const int n = static_cast<int>(freeRows().size());
  m_selFree = row >= 0 && row < n ? row : -1;
}

void ForcedPairingsDialogForm::selectPairing(int row) {
  m_selFree = -1;
  m_selPairing = row >= 0 && row < static_cast<int>(m_t.pairings.size()) ? row : -1;
}

bool ForcedPairingsDialogForm::doubleClickFree(int row) {
  selectFree(row);
  if (m_selFree < 0) return false;
  const bool wasComplete = pairComplete();
  if (wasComplete) m_selPairing = -1;  // "Clear Fields" runs first
  if (!m_core.chooseFree(m_selFree)) {
    // Refused (the question answered No, or no room left): the first player stays; the row stays selected
    // when it is still there.
    selectFree(m_selFree);
    return false;
  }
  // The chosen row left the list, and with it the selection.
  m_selFree = -1;
  m_selPairing = -1;
  keepShownSelected();
  return true;
}

void ForcedPairingsDialogForm::doubleClickPairing(int row) {
  m_selFree = -1;
  if (row < 0 || row >= static_cast<int>(m_t.pairings.size())) return;
  m_core.chooseForced(row);
  m_selPairing = row;
}

void ForcedPairingsDialogForm::changeColours() {
  m_core.changeColours();
  keepShownSelected();
}

void ForcedPairingsDialogForm::deletePair() {
  m_core.deletePair();
  m_selFree = -1;
  m_selPairing = -1;
}

void ForcedPairingsDialogForm::clearFields() {
  m_core.clearFields();
  m_selFree = -1;
  m_selPairing = -1;
}

void ForcedPairingsDialogForm::evenGame() {
  m_core.evenGame();
  keepShownSelected();
}

void ForcedPairingsDialogForm::handicapAuto() {
  m_core.handicapAuto();
  keepShownSelected();
}

void ForcedPairingsDialogForm::handicapUser() {
  m_core.handicapUser();
  keepShownSelected();
}

void ForcedPairingsDialogForm::setScrollPosition(int halfStones) {
  m_core.setScrollPosition(halfStones);
  keepShownSelected();
}

void ForcedPairingsDialogForm::toggleAutoColour() {
  m_core.toggleAutoColour();
  keepShownSelected();
}

void ForcedPairingsDialogForm::ok() {
  m_core.ok();
  m_selFree = -1;
  m_selPairing = -1;
}

void ForcedPairingsDialogForm::keepShownSelected() {
  if (shownEntry() != NewEntry) m_selPairing = shownEntry();
}

}  // namespace talvoren
