#include "dialogs/registration_form.h"

#include <algorithm>
#include <cstddef>

#include "model/edits.h"
#include "model/placement.h"
#include "model/scores.h"

namespace talvoren {

namespace {

constexpr const char* YourError = "Your Error";

bool isPreliminary(const TPlayer& p) { return p.hasFlag(PlayerFlags::Preliminary); }

}  // namespace

RegistrationForm::RegistrationForm(Tournament& t, MessageSink& messages, PlayerDialogs& dialogs)
    : m_t(t), m_messages(messages), m_dialogs(dialogs) {
  refill();
}

void RegistrationForm::refill() {
  m_preRows.clear();
  m_finalRows.clear();
  m_prePlayers.clear();
  m_finalPlayers.clear();
  m_selPre = m_selFinal = -1;
  for (int i = 0; i < m_t.playerCount(); ++i) {
    const TPlayer& p = m_t.player(i);
    // Only the Preliminary bit decides: a player with neither bit (an old file) counts as final.
    auto& rows = isPreliminary(p) ? m_preRows : m_finalRows;
    auto& players = isPreliminary(p) ? m_prePlayers : m_finalPlayers;
    rows.push_back(p.nameWithLongStrength());
    players.push_back(static_cast<int16_t>(i));
  }
}

void RegistrationForm::reselect() {
  const int sel = m_t.selectedPlayer;
  if (sel < 0) return;
  auto rowOf = [sel](const std::vector<int16_t>& players) {
    for (std::size_t k = 0; k < players.size(); ++k)
      if (players[k] == sel) return static_cast<int>(k);
    return -1;
  };
  if (int row = rowOf(m_finalPlayers); row >= 0) {
    m_focus = RegistrationList::Final;
    m_selFinal = row;
    m_selPre = -1;
  } else if (int prow = rowOf(m_prePlayers); prow >= 0) {
    m_focus = RegistrationList::Preliminary;
    m_selPre = prow;
    m_selFinal = -1;
  }
}

void RegistrationForm::insertOrdered(std::vector<std::string>& rows, std::vector<int16_t>& players, int i) const {
  std::size_t at = players.size();
  for (std::size_t k = 0; k < players.size(); ++k) {
    if (placementCompare(m_t, i, players[k], true) < 0) {
      at = k;
      break;
    }
  }
  rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), m_t.player(i).nameWithLongStrength());
  players.insert(players.begin() + static_cast<std::ptrdiff_t>(at), static_cast<int16_t>(i));
}

void RegistrationForm::selectPreliminary(int row) {
  m_selPre = (row >= 0 && row < static_cast<int>(m_preRows.size())) ? row : -1;
  m_selFinal = -1;
}

void RegistrationForm::selectFinal(int row) {
  m_selFinal = (row >= 0 && row < static_cast<int>(m_finalRows.size())) ? row : -1;
  m_selPre = -1;
}

int RegistrationForm::selectionPlayer() const {
  if (m_selPre >= 0) return m_prePlayers[static_cast<std::size_t>(m_selPre)];
  if (m_selFinal >= 0) return m_finalPlayers[static_cast<std::size_t>(m_selFinal)];
  return -2;
}

bool RegistrationForm::doubleClickPreliminary(int row) {
  if (row < 0 || row >= static_cast<int>(m_preRows.size())) return false;
  m_selFinal = -1;
  const int i = m_prePlayers[static_cast<std::size_t>(row)];
  m_t.selectedPlayer = static_cast<int16_t>(i);
  // Rounds before the current one stay not played: he registered too late for them.
  registerFinal(m_t.player(i), m_t.currentRound);
  m_preRows.erase(m_preRows.begin() + row);
  m_prePlayers.erase(m_prePlayers.begin() + row);
  m_selPre = -1;
  insertOrdered(m_finalRows, m_finalPlayers, i);
  reselect();
  return true;
}

bool RegistrationForm::doubleClickFinal(int row) {
  if (row < 0 || row >= static_cast<int>(m_finalRows.size())) return false;
  m_selPre = -1;
  const int i = m_finalPlayers[static_cast<std::size_t>(row)];
  m_t.selectedPlayer = static_cast<int16_t>(i);
  if (!m_t.canDeletePlayer(i)) {  // the same condition: an opponent (or a bye) in some round
    m_messages.show(
        "This player has at least one opponent in one round. I cannot change back to preliminary registration.",
        YourError, Buttons::Ok);
    return false;
  }
  registerPreliminary(m_t.player(i));
  m_finalRows.erase(m_finalRows.begin() + row);
  m_finalPlayers.erase(m_finalPlayers.begin() + row);
  m_selFinal = -1;
  insertOrdered(m_preRows, m_prePlayers, i);
  reselect();
  return true;
}

void RegistrationForm::afterDialog() {
  recompute(m_t);
  refill();
  reselect();
}

void RegistrationForm::pressNewPlayer() {
  m_t.selectedPlayer = static_cast<int16_t>(selectionPlayer());
  m_dialogs.enterNewPlayer(m_t);
  afterDialog();
}

void RegistrationForm::pressViewPlayer() {
  const int i = selectionPlayer();
  m_t.selectedPlayer = static_cast<int16_t>(i);
  if (i < 0) return;
  m_dialogs.viewChangePlayer(m_t, i);
  afterDialog();
}

void RegistrationForm::pressSearchPlayer() {
  m_t.selectedPlayer = static_cast<int16_t>(selectionPlayer());
  m_dialogs.searchPlayer(m_t);
  afterDialog();
}

bool RegistrationForm::pressDeletePlayer() {
  const int i = selectionPlayer();
  m_t.selectedPlayer = static_cast<int16_t>(i);
  if (i < 0) return false;
  if (!m_t.canDeletePlayer(i)) {
    m_messages.show("Sorry, I cannot delete this Player.\nHe has at least one opponent in one round.", YourError,
                    Buttons::Ok);
    return false;
  }
  m_t.deletePlayer(i);  // also its unwanted pairings; selectedPlayer becomes −2
  refill();
  return true;
}

int RegistrationForm::pressDeleteAllPreliminary() {
  if (m_messages.ask(Question::DeletePreliminary, "This function deletes all preliminary registrated players!",
                     "Attention", Buttons::OkCancel) != Answer::Ok)
    return 0;
  // Indices move with every re-sort of a deletion, so the players are held by address until their turn.
  std::vector<const TPlayer*> doomed;
  std::string kept;
  for (int16_t i : m_prePlayers) {
    if (m_t.canDeletePlayer(i))
      doomed.push_back(&m_t.player(i));
    else
      kept += "\n" + m_t.player(i).nameWithLongStrength();
  }
  int deleted = 0;
  for (const TPlayer* p : doomed) {
    if (m_t.deletePlayer(m_t.indexOf(p))) ++deleted;
  }
  refill();
  m_t.selectedPlayer = -2;
  if (!kept.empty()) {
    m_messages.show("Sorry, I cannot delete these players.\nThey have at least one opponent in one round:" + kept,
                    YourError, Buttons::Ok);
  }
  return deleted;
}

}  // namespace talvoren
