#include "dialogs/forced_pairing_form.h"

#include <algorithm>
#include <utility>

#include "model/edits.h"
#include "model/scores.h"
#include "pairing/handicap.h"

namespace talvoren {

namespace {

constexpr uint16_t HandicapBits = GameFlags::HandicapGame | GameFlags::HandicapAuto | GameFlags::HandicapUser;

}  // namespace

ForcedPairingForm::ForcedPairingForm(Tournament& t, MessageSink& messages, int shown) : m_t(t), m_messages(messages) {
  if (shown < 0 || shown >= static_cast<int>(t.pairings.size())) shown = NewEntry;
  show(shown);
}

std::vector<std::string> ForcedPairingForm::freeRows() const {
  std::vector<std::string> rows;
  for (int16_t p : m_t.freePlayers) {
    const TPlayer& pl = m_t.player(p);
    rows.push_back(pl.displayName() + " (" + strengthLongText(pl.strength) + ", " +
                   scoreText(mmsAfter(m_t, p, m_t.currentRound - 1)) + ")");
  }
  if (m_byeRow) rows.emplace_back("BYE");
  return rows;
}

int ForcedPairingForm::freeRowPlayer(int row) const {
  int n = static_cast<int>(m_t.freePlayers.size());
  if (row >= 0 && row < n) return m_t.freePlayers[static_cast<std::size_t>(row)];
  if (row == n && m_byeRow) return Bye;
  return None;
}

int ForcedPairingForm::freeRowOf(int p) const {
  int n = static_cast<int>(m_t.freePlayers.size());
  if (p == Bye) return m_byeRow ? n : -1;
  auto it = std::find(m_t.freePlayers.begin(), m_t.freePlayers.end(), static_cast<int16_t>(p));
  return it == m_t.freePlayers.end() ? -1 : static_cast<int>(it - m_t.freePlayers.begin());
}

std::vector<std::string> ForcedPairingForm::pairingRows() const {
  std::vector<std::string> rows;
  for (const Pairing& p : m_t.pairings) {
    std::string row = (p.black >= 0 ? m_t.player(p.black).surname : std::string("BYE")) + " - " +
                      (p.white >= 0 ? m_t.player(p.white).surname : std::string("BYE")) + " ";
    if (p.flags & GameFlags::Forced) row += "F";
    if (p.flags & GameFlags::HandicapGame) row += "H";
    if (p.flags & GameFlags::NoResult) row += "NR";
    rows.push_back(std::move(row));
  }
  return rows;
}

bool ForcedPairingForm::handicapAutoChecked() const {
  return (m_flags & GameFlags::HandicapGame) && (m_flags & GameFlags::HandicapAuto);
}

bool ForcedPairingForm::handicapUserChecked() const {
  return (m_flags & GameFlags::HandicapGame) && !(m_flags & GameFlags::HandicapAuto);
}

std::string ForcedPairingForm::scoreCaption() const { return m_t.system == 1 ? "Wins:" : "MMS:"; }

std::string ForcedPairingForm::sideLabel(int side) const {
  if (side == Bye) return "BYE";
  if (side < 0) return {};
  const TPlayer& p = m_t.player(side);
  return p.firstName + " " + p.surname + " (" + strengthLongText(p.strength) + ")";
}

std::string ForcedPairingForm::sideScore(int side) const {
  if (side == Bye) return "?";
  if (side < 0) return {};
  return scoreText(mmsAfter(m_t, side, m_t.currentRound - 1));
}

std::string ForcedPairingForm::autoHandicapLabel() const {
  return handicapText(ComputeHandicap(m_t, m_black, m_white).halfStones) + " Stones";
}

std::string ForcedPairingForm::userHandicapLabel() const { return handicapText(m_handicap) + " Stones"; }

void ForcedPairingForm::show(int entry) {
  m_shown = entry;
  if (entry == NewEntry) {
    m_black = m_white = None;
    m_flags = m_t.forcedPairingFlags;
    if (!(m_t.handicapFlags & 0x01)) m_flags |= GameFlags::HandicapGame | GameFlags::HandicapAuto;
    m_handicap = 0;
  } else {
    const Pairing& p = m_t.pairings[static_cast<std::size_t>(entry)];
    m_black = p.black;
    m_white = p.white;
    m_flags = p.flags;
    m_handicap = p.handicap;
    // The scroll bar starts at the shown pairing's own handicap, so that merely looking at a pairing
    // with a user handicap does not give it the previous pairing's value.
    m_scroll = p.handicap;
  }
  updateHandicap();
}

void ForcedPairingForm::updateHandicap() {
  if (m_flags & GameFlags::HandicapGame) {
    if (m_flags & GameFlags::HandicapAuto) {
      m_handicap = ComputeHandicap(m_t, m_black, m_white).halfStones;
    } else {
      m_handicap = static_cast<int16_t>(m_scroll);
    }
  } else {
    m_handicap = 0;
  }
  m_scroll = std::clamp<int>(m_handicap, 0, MaxHandicap);
}

void ForcedPairingForm::markRederive(int p, uint16_t more) { markPlayerRederive(m_t, p, more); }

void ForcedPairingForm::store() {
  if (m_shown == NewEntry || m_shown >= static_cast<int>(m_t.pairings.size())) return;
  Pairing& p = m_t.pairings[static_cast<std::size_t>(m_shown)];
  p.black = static_cast<int16_t>(m_black);
  p.white = static_cast<int16_t>(m_white);
  p.flags = m_flags;
  p.handicap = m_handicap;
  markRederive(m_black);
  markRederive(m_white);
}

bool ForcedPairingForm::chooseFree(int row) {
  int p = freeRowPlayer(row);
  if (p == None) return false;
  if (m_black != None && m_white != None) clearFields();
  if (freeRowOf(p) < 0) return false;  // cannot happen: clearing only returns players to the list
  if (m_black != None && m_t.gamesBetween(m_black, p) != 0 &&
      m_messages.ask(Question::RepeatPairing, "These players already played each other.\nMatch anyway?", "My Question",
                     Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  if (p == Bye) {
    m_byeRow = false;
  } else {
    auto& free = m_t.freePlayers;
    free.erase(std::find(free.begin(), free.end(), static_cast<int16_t>(p)));
  }
  if (m_black == None) {
    m_black = p;
    return true;
  }
  m_white = p;

  // The pair is complete. A user handicap is the one the scroll bar shows, whether it was chosen before
  // or after the players.
  const bool userHandicap = (m_flags & GameFlags::HandicapGame) && !(m_flags & GameFlags::HandicapAuto);
  if (userHandicap) m_handicap = static_cast<int16_t>(m_scroll);
  if (m_t.autoColor) {
    const ForcedPair pair = autoColourPair(m_t, {m_black, m_white, m_flags, m_handicap});
    m_black = pair.black;
    m_white = pair.white;
    m_flags = pair.flags;
    m_handicap = pair.handicap;
  }
  if (static_cast<int>(m_t.pairings.size()) >= MaxPairings) {
    // No room for another pairing: give both back rather than lose them.
    m_messages.show("Sorry, the pairing list of this round is full.", "My Error", Buttons::Ok);
    deletePair();
    return false;
  }
  int k = storePairing(m_t, static_cast<int16_t>(m_black), static_cast<int16_t>(m_white), m_flags, m_handicap, 0);
  show(k);
  return true;
}

void ForcedPairingForm::chooseForced(int row) {
  if (row < 0 || row >= static_cast<int>(m_t.pairings.size())) return;
  clearFields();
  show(row);
}

void ForcedPairingForm::changeColours() {
  // A complete pair is always an entry of the list: it is inserted the moment its second side is chosen.
  if (m_black == None || m_white == None || m_shown == NewEntry) return;
  if (m_shown >= static_cast<int>(m_t.pairings.size())) return;
  store();
  // The list's own exchange mirrors the result bits and marks both players for re-derivation.
  m_t.swapColours(m_shown);
  const Pairing& p = m_t.pairings[static_cast<std::size_t>(m_shown)];
  m_black = p.black;
  m_white = p.white;
  m_flags = p.flags;
}

void ForcedPairingForm::deletePair() {
  if (m_shown != NewEntry && m_shown < static_cast<int>(m_t.pairings.size())) {
    // The shown entry is stored at every change, so its players are the ones shown.
    deletePairing(m_t, m_shown);
  } else {
    // A half-built pair: its side goes back to the free list.
    for (int p : {m_black, m_white}) {
      markRederive(p, RecalcFlags::Mms);
      if (p >= 0) m_t.refilePlayer(p);
    }
  }
  m_byeRow = true;
  show(NewEntry);
}

void ForcedPairingForm::clearFields() {
  if (m_shown == NewEntry) {
    deletePair();
  } else {
    store();
  }
  show(NewEntry);
  m_byeRow = true;
}

void ForcedPairingForm::evenGame() {
  m_flags &= static_cast<uint16_t>(~HandicapBits);
  updateHandicap();
  store();
}

void ForcedPairingForm::handicapAuto() {
  m_flags =
      static_cast<uint16_t>((m_flags | GameFlags::HandicapGame | GameFlags::HandicapAuto) & ~GameFlags::HandicapUser);
  updateHandicap();
  store();
}

void ForcedPairingForm::handicapUser() {
  m_flags =
      static_cast<uint16_t>((m_flags | GameFlags::HandicapGame | GameFlags::HandicapUser) & ~GameFlags::HandicapAuto);
  updateHandicap();
  store();
}

void ForcedPairingForm::setScrollPosition(int halfStones) {
  m_scroll = std::clamp(halfStones, 0, MaxHandicap);
  handicapUser();
}

void ForcedPairingForm::toggleAutoColour() {
  m_t.autoColor = m_t.autoColor ? 0 : 1;
  store();
}

int forcePairing(Tournament& t, int a, int b, MessageSink& messages) {
  if (a == b) return -1;
  ForcedPairingForm form(t, messages);
  int rowA = form.freeRowOf(a);
  if (rowA < 0 || form.freeRowOf(b) < 0) return -1;
  form.chooseFree(rowA);
  if (!form.chooseFree(form.freeRowOf(b))) {
    form.ok();  // the first player goes back to the free list
    return -1;
  }
  int k = form.shownEntry();
  form.ok();
  // ok() stores the entry; storing does not move it.
  return k;
}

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
