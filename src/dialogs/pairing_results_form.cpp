#include "dialogs/pairing_results_form.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "dialogs/text_input_form.h"
#include "dialogs/typed_number.h"
#include "model/edits.h"
#include "model/scores.h"

namespace talvoren {

namespace {

std::string nameOrBye(const Tournament& t, int p) {
  return p >= 0 && p < t.playerCount() ? t.player(p).nameWithLongStrength() : std::string("BYE");
}

}  // namespace

uint16_t withResult(uint16_t flags, uint16_t result) {
  return static_cast<uint16_t>((flags & ~GameFlags::ResultMask) | (result & GameFlags::ResultMask));
}

int32_t parseBoardText(const std::string& text) {
  const int64_t value = readTypedInteger(text);  // a scripted answer may be longer than the field
  if (value <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
}

// ---------------------------------------------------------------- "Pairing:"

PairingForm::PairingForm(Tournament& t, int k, TextInput& input, MessageSink& messages, PlayerDialogs* players)
    : m_t(t), m_input(input), m_messages(messages), m_players(players) {
  if (k < 0 || k >= static_cast<int>(t.pairings.size())) return;
  m_k = k;
  const Pairing& p = t.pairings[static_cast<std::size_t>(k)];
  m_blackPlayer = p.black >= 0 ? &t.player(p.black) : nullptr;
  m_whitePlayer = p.white >= 0 ? &t.player(p.white) : nullptr;
  m_flagsAtOpen = p.flags;
}

Pairing* PairingForm::current() { return m_k >= 0 ? &m_t.pairings[static_cast<std::size_t>(m_k)] : nullptr; }

const Pairing* PairingForm::current() const {
  return m_k >= 0 ? &m_t.pairings[static_cast<std::size_t>(m_k)] : nullptr;
}

int PairingForm::sideIndex(Side side) const {
  const Pairing* p = current();
  if (!p) return Bye;
  return side == Side::Black ? p->black : p->white;
}

std::string PairingForm::sideText(Side side) const {
  if (!current()) return {};
  return nameOrBye(m_t, sideIndex(side));
}

bool PairingForm::forcedChecked() const {
  const Pairing* p = current();
  return p && (p->flags & GameFlags::Forced);
}

std::string PairingForm::handicapText() const {
  const Pairing* p = current();
  if (!p || !(p->flags & GameFlags::HandicapGame)) return {};
  return talvoren::handicapText(p->handicap);
}

std::string PairingForm::boardText() const {
  const Pairing* p = current();
  if (!p) return {};
  return p->board > 0 ? std::to_string(p->board) : std::string("?");
}

int PairingForm::selectedResult() const {
  const Pairing* p = current();
  if (!p) return -1;
  const uint16_t result = p->flags & GameFlags::ResultMask;
  // "?-?" is in the list but never shown selected.
  for (std::size_t e = 1; e < ResultEntries.size(); ++e)
    if (result == ResultEntries[e].flag) return static_cast<int>(e);
  return -1;
}

void PairingForm::markPlayers() {
  // The list is the truth for the current round only until the next recompute: the players' records must follow
  // every change made here, or a recompute that rebuilds the lists (a player edited through "View", a board
  // change) would bring the old game back.
  if (current()) markPairingChanged(m_t, m_k);
}

void PairingForm::pickResult(int entry) {
  Pairing* p = current();
  if (!p) return;
  const uint16_t result = entry >= 0 && entry < static_cast<int>(ResultEntries.size())
                              ? ResultEntries[static_cast<std::size_t>(entry)].flag
                              : GameFlags::NoResult;
  const uint16_t flags = withResult(p->flags, result);
  if (flags == p->flags) return;
  p->flags = flags;
  markPlayers();
}

void PairingForm::changeBoard() {
  Pairing* p = current();
  if (!p) return;
  std::string text = p->board > 0 ? std::to_string(p->board) : std::string("?");
  // Cancel leaves the pre-filled text, which reads back as the board it was (or none for "?").
  inputText(m_input, BoardPrompt, text, BoardTextSize);
  const int32_t board = parseBoardText(text);
  if (board > MaxBoard) {
    m_messages.show(BoardTooLarge, "Your Error", Buttons::Ok);
    return;
  }
  setPairingBoard(m_t, m_k, static_cast<int16_t>(board));
}

void PairingForm::changeColours() {
  if (!current()) return;
  m_t.swapColours(m_k);
  std::swap(m_blackPlayer, m_whitePlayer);
}

bool PairingForm::canView(Side side) const { return m_players != nullptr && sideIndex(side) >= 0; }

void PairingForm::view(Side side) {
  if (!canView(side)) return;
  // The player dialog shows (and writes back) the player's records: let them hold this pairing as it is now.
  m_t.applyPairing(m_k);
  m_players->viewChangePlayer(m_t, sideIndex(side));
  recompute(m_t);
  m_recomputed = true;
  relocate();
}

void PairingForm::relocate() {
  auto indexOf = [this](const TPlayer* p) { return p ? m_t.indexOf(p) : static_cast<int>(Bye); };
  const int black = indexOf(m_blackPlayer);
  const int white = indexOf(m_whitePlayer);
  m_k = -1;
  if ((m_blackPlayer && black < 0) || (m_whitePlayer && white < 0)) return;  // a player left the table
  for (std::size_t k = 0; k < m_t.pairings.size(); ++k) {
    const Pairing& p = m_t.pairings[k];
    if (p.black == black && p.white == white) {
      m_k = static_cast<int>(k);
      return;
    }
  }
}

// ---------------------------------------------------------------- result keys

ResultKey resultKeyFor(char32_t character, bool keypad) {
  switch (character) {
    case U'1':
    case U'+':
      return ResultKey::BlackWins;
    case U'0':
    case U'-':
      return ResultKey::WhiteWins;
    case U'=':
      return ResultKey::Jigo;
    case U'!':
      return ResultKey::ToggleByDefault;
    case U'?':
      return ResultKey::NoResult;
    case U'*':
      return keypad ? ResultKey::BothWin : ResultKey::None;
    case U'/':
      return keypad ? ResultKey::BothLose : ResultKey::None;
    default:
      return ResultKey::None;
  }
}

uint16_t applyResultKey(uint16_t flags, ResultKey key) {
  switch (key) {
    case ResultKey::BlackWins:
      return withResult(flags, GameFlags::BlackWins);
    case ResultKey::WhiteWins:
      return withResult(flags, GameFlags::WhiteWins);
    case ResultKey::Jigo:
      return withResult(flags, GameFlags::Jigo);
    case ResultKey::NoResult:
      return withResult(flags, GameFlags::NoResult);
    case ResultKey::BothWin:
      return withResult(flags, GameFlags::BothWinByDefault);
    case ResultKey::BothLose:
      return withResult(flags, GameFlags::BothLoseByDefault);
    case ResultKey::ToggleByDefault:
      switch (flags & GameFlags::ResultMask) {
        case GameFlags::BlackWins:
          return withResult(flags, GameFlags::BlackWinsByDefault);
        case GameFlags::WhiteWins:
          return withResult(flags, GameFlags::WhiteWinsByDefault);
        case GameFlags::BlackWinsByDefault:
          return withResult(flags, GameFlags::BlackWins);
        case GameFlags::WhiteWinsByDefault:
          return withResult(flags, GameFlags::WhiteWins);
        default:
          return flags;
      }
    case ResultKey::None:
      break;
  }
  return flags;
}

// ---------------------------------------------------------------- "Pairing/Results of round ..."

PairingResultsForm::PairingResultsForm(Tournament& t) : m_t(t) { relabelAll(); }

std::string PairingResultsForm::caption() const {
  return "Pairing/Results of round " + std::to_string(m_t.currentRound);
}

void PairingResultsForm::relabelAll() {
  const std::size_t n = m_t.pairings.size();
  std::vector<int> stored;
  for (const Pairing& p : m_t.pairings) stored.push_back(p.board);
  m_labels = shownBoards(stored, BoardCounter::Running);
  m_rows.clear();
  for (std::size_t k = 0; k < n; ++k) m_rows.push_back(rowOf(static_cast<int>(k)));
  if (m_selected >= static_cast<int>(n)) m_selected = -1;
}

std::string PairingResultsForm::rowOf(int k) const {
  const Pairing& p = m_t.pairings[static_cast<std::size_t>(k)];
  return " " + std::to_string(m_labels[static_cast<std::size_t>(k)]) + "\t" + nameOrBye(m_t, p.black) + "\t-\t" +
         nameOrBye(m_t, p.white) + "\t" + resultText(p.flags);
}

void PairingResultsForm::select(int row) { m_selected = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1; }

void PairingResultsForm::markPlayers(int k) { markPairingChanged(m_t, k); }

void PairingResultsForm::changeColours() {
  if (m_selected < 0) return;
  m_t.swapColours(m_selected);
  m_rows[static_cast<std::size_t>(m_selected)] = rowOf(m_selected);
}

void PairingResultsForm::viewPairing(const PairingOpener& open) {
  if (m_selected < 0 || !open) return;
  const ViewOutcome outcome = open(m_selected);
  if (outcome.recomputed) {
    // A player was edited: the recompute re-sorted the table and rebuilt the round's lists, so every row may
    // stand elsewhere now. Labels and rows are made afresh and the pairing stays selected where it went.
    m_selected = outcome.position;
    relabelAll();
    if (m_selected >= 0) markPlayers(m_selected);
    return;
  }
  markPlayers(m_selected);
  const int board = m_t.pairings[static_cast<std::size_t>(m_selected)].board;
  if (board > 0) m_labels[static_cast<std::size_t>(m_selected)] = board;
  m_rows[static_cast<std::size_t>(m_selected)] = rowOf(m_selected);
}

bool PairingResultsForm::pressKey(ResultKey key) {
  if (m_selected < 0) return false;
  Pairing& p = m_t.pairings[static_cast<std::size_t>(m_selected)];
  const uint16_t flags = applyResultKey(p.flags, key);
  if (flags == p.flags) return false;
  p.flags = flags;
  markPlayers(m_selected);
  m_rows[static_cast<std::size_t>(m_selected)] = rowOf(m_selected);
  return true;
}

}  // namespace talvoren
