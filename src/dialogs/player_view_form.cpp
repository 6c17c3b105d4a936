#include "dialogs/player_view_form.h"

#include <algorithm>

#include "dialogs/text_input_form.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/text.h"
#include "reports/printed_lists.h"

namespace talvoren {

namespace {

std::size_t slot(int round) { return static_cast<std::size_t>(round - 1); }

/// First name, a blank when there is one, and the surname: the order these dialogs always use.
std::string firstThenSurname(const TPlayer& p) {
  std::string out = p.firstName;
  if (!out.empty()) out += ' ';
  return out + p.surname;
}

std::vector<std::string> numberRows(const std::vector<int>& rounds) {
  std::vector<std::string> rows;
  rows.reserve(rounds.size());
  for (int r : rounds) rows.push_back(std::to_string(r));
  return rows;
}

/// Inserts `round` before the first greater number, or at the end.
void insertAscending(std::vector<int>& list, int round) {
  list.insert(std::upper_bound(list.begin(), list.end(), round), round);
}

std::string resultFor(uint16_t flags) {
  const bool black = (flags & GameFlags::Black) != 0;
  const bool white = !black && (flags & GameFlags::White) != 0;
  if (flags & GameFlags::NoResult) return "no result yet";
  if ((black && (flags & GameFlags::BlackWins)) || (white && (flags & GameFlags::WhiteWins))) return "+";
  if ((black && (flags & GameFlags::WhiteWins)) || (white && (flags & GameFlags::BlackWins))) return "-";
  if ((black && (flags & GameFlags::BlackWinsByDefault)) || (white && (flags & GameFlags::WhiteWinsByDefault)))
    return "+ (per def)";
  if ((white && (flags & GameFlags::BlackWinsByDefault)) || (black && (flags & GameFlags::WhiteWinsByDefault)))
    return "- (per def)";
  if (flags & GameFlags::Jigo) return "jigo";
  return "? (error)";
}

}  // namespace

// ---------------------------------------------------------------- check cards

bool TargetCheckcardPrinter::printerSelected() const { return m_printer && !m_printer->deviceName.empty(); }

bool TargetCheckcardPrinter::printCheckcard(const Tournament& t, int index) {
  if (!printerSelected() || index < 0 || index >= t.playerCount()) return false;
  const PrintResult r = talvoren::printCheckcard(t, index, PrintTarget{m_device, *m_printer, m_font, m_messages});
  // "Paper to small!" has been shown by the printing itself.
  if (r == PrintResult::Failed)
    m_messages.show("Sorry, I could not load the driver of your printer", "My Error", Buttons::Ok);
  return r == PrintResult::Printed;
}

bool newPlayerPrintsCheckcard(const Tournament& t, const CheckcardPrinter& printer) {
  return t.checkcardForNewPlayers != 0 && printer.printerSelected();
}

bool clickPrintCheckcard(bool checked, const CheckcardPrinter& printer) {
  if (checked) return false;
  return printer.printerSelected();
}

int addNewPlayer(NewPlayerForm& form, Tournament& t, MessageSink& messages, bool printCheckcard,
                 CheckcardPrinter& printer) {
  const int index = form.addPlayer(t, messages);
  if (index >= 0 && printCheckcard && printer.printerSelected()) printer.printCheckcard(t, index);
  return index;
}

void applyParticipation(NewPlayerForm& form, const RoundParticipation& codes) {
  for (int r = 1; r <= MaxRounds; ++r) {
    const int8_t c = codes[slot(r)];
    if (c == 0 || c == 1) form.setPlaying(r, c == 1);
  }
}

// ---------------------------------------------------------------- Playing in rounds

PlayingInRoundsForm::PlayingInRoundsForm(std::string label, const RoundParticipation& codes)
    : m_label(std::move(label)), m_codes(codes) {
  for (int r = 1; r <= MaxRounds; ++r) {
    if (m_codes[slot(r)] == 1) m_playing.push_back(r);
    if (m_codes[slot(r)] == 0) m_notPlaying.push_back(r);
  }
}

std::vector<std::string> PlayingInRoundsForm::playingRows() const { return numberRows(m_playing); }
std::vector<std::string> PlayingInRoundsForm::notPlayingRows() const { return numberRows(m_notPlaying); }

void PlayingInRoundsForm::selectPlaying(int row) {
  m_selPlaying = row >= 0 && row < static_cast<int>(m_playing.size()) ? row : -1;
  m_selNotPlaying = -1;
}

void PlayingInRoundsForm::selectNotPlaying(int row) {
  m_selNotPlaying = row >= 0 && row < static_cast<int>(m_notPlaying.size()) ? row : -1;
  m_selPlaying = -1;
}

bool PlayingInRoundsForm::doubleClickPlaying(int row) {
  m_selPlaying = m_selNotPlaying = -1;
  if (row < 0 || row >= static_cast<int>(m_playing.size())) return false;
  const int round = m_playing[static_cast<std::size_t>(row)];
  m_playing.erase(m_playing.begin() + row);
  insertAscending(m_notPlaying, round);
  m_codes[slot(round)] = 0;
  return true;
}

bool PlayingInRoundsForm::doubleClickNotPlaying(int row) {
  m_selPlaying = m_selNotPlaying = -1;
  if (row < 0 || row >= static_cast<int>(m_notPlaying.size())) return false;
  const int round = m_notPlaying[static_cast<std::size_t>(row)];
  m_notPlaying.erase(m_notPlaying.begin() + row);
  insertAscending(m_playing, round);
  m_codes[slot(round)] = 1;
  return true;
}

// ---------------------------------------------------------------- Flags and Rounds of...

FlagsAndRoundsForm::FlagsAndRoundsForm(const Tournament& t, TPlayer& player, int tableIndex)
    : m_t(t),
      m_player(player),
      m_ownIndex(tableIndex >= 0 && tableIndex < t.playerCount() ? tableIndex : t.findDuplicate(player, 0x7)),
      m_superBar((player.flags & PlayerFlags::SuperBar) != 0),
      m_smmsFixed((player.flags & PlayerFlags::SmmsFixed) != 0) {
  m_round = std::clamp<int>(t.currentRound, 1, std::max<int>(1, t.numberOfRounds));
}

std::string FlagsAndRoundsForm::caption() const { return "Flags and rounds of " + m_player.surname; }

void FlagsAndRoundsForm::clickSuperBar() {
  if (topBar()) m_superBar = !m_superBar;
}

std::vector<std::string> FlagsAndRoundsForm::roundRows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= m_t.numberOfRounds; ++r) rows.push_back(std::to_string(r));
  return rows;
}

void FlagsAndRoundsForm::selectRound(int round) {
  if (round >= 1 && round <= m_t.numberOfRounds) m_round = round;
}

RoundDataView FlagsAndRoundsForm::roundData(int round) const {
  RoundDataView v;
  if (round < 1 || round > MaxRounds) return v;
  const GameRecord& g = m_player.games[slot(round)];
  if (g.flags & GameFlags::NotPlaying) {
    v.opponent = "the player is not playing in this round";
    return v;
  }
  if (g.opponent == NoOpponent) {
    v.opponent = "no oppenent yet";
    return v;
  }
  v.colour = (g.flags & GameFlags::Black) ? "Black" : (g.flags & GameFlags::White) ? "White" : "?";
  if (g.opponent == Bye) {
    v.opponent = "a BYE";
  } else if (g.opponent >= 0 && g.opponent < m_t.playerCount()) {
    v.opponent = firstThenSurname(m_t.player(g.opponent));
  } else {
    v.opponent = "? (error)";  // a record naming a player who is not in the table
  }
  if (g.flags & GameFlags::HandicapGame) {
    v.handicap = handicapText(g.handicap) + " stones";
    if (g.flags & GameFlags::HandicapUser) v.handicap += " (user)";
    if (g.flags & GameFlags::HandicapAuto) v.handicap += " (auto)";
  } else {
    v.handicap = "-";
  }
  v.result = resultFor(g.flags);
  v.forced = (g.flags & GameFlags::Forced) ? "yes" : "no";
  v.board = g.board == 0 ? "?" : std::to_string(g.board);
  return v;
}

std::string FlagsAndRoundsForm::drawingsUpDown() const {
  std::string out;
  const int last = std::clamp<int>(m_t.currentRound, 0, MaxRounds);
  for (int r = 1; r <= last; ++r) {
    if (r > 1) out += ", ";
    const GameRecord& g = m_player.games[slot(r)];
    if (g.opponent < 0 || g.opponent >= m_t.playerCount()) {
      out += "0";
      continue;
    }
    const int own = m_ownIndex >= 0 ? mmsAfter(m_t, m_ownIndex, r - 1) : 0;
    int32_t diff = mmsAfter(m_t, g.opponent, r - 1) - own;
    if (g.flags & GameFlags::HandicapGame) {
      // Half stones times 2 quarter points: one stone of handicap counts as one point.
      if (g.flags & GameFlags::Black)
        diff -= 2 * g.handicap;
      else if (g.flags & GameFlags::White)
        diff += 2 * g.handicap;
    }
    out += scoreText(diff);
  }
  return out;
}

void FlagsAndRoundsForm::accept() { setStartScoreFlags(m_player, m_superBar, m_smmsFixed); }

// ---------------------------------------------------------------- View and change player-data

std::optional<int16_t> parseSmmsText(std::string_view text) {
  std::size_t k = 0;
  while (k < text.size() && text[k] == ' ') ++k;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
  long value = 0;
  std::size_t digits = 0;
  for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k, ++digits) {
    value = value * 10 + (text[k] - '0');
    if (value > 100000) return std::nullopt;
  }
  while (k < text.size() && text[k] == ' ') ++k;
  if (digits == 0 || k != text.size()) return std::nullopt;
  if (negative) value = -value;
  // The score is held in quarter points in 16 bits: the doubled points must fit.
  if (value < -16384 || value > 16383) return std::nullopt;
  return static_cast<int16_t>(value);
}

namespace {

std::optional<int> parseRoundText(const std::string& text, int rounds) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int r = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    r = r * 10 + (c - '0');
  }
  if (r < 1 || r > rounds) return std::nullopt;
  return r;
}

}  // namespace

ViewPlayerForm::ViewPlayerForm(Tournament& t, int k, MessageSink& messages, TextInput& input, CheckcardPrinter& printer)
    : m_t(t), m_messages(messages), m_input(input), m_printer(printer) {
  if (t.playerCount() == 0) {
    m_closed = true;
    return;
  }
  show(std::clamp(k, 0, t.playerCount() - 1));
}

void ViewPlayerForm::show(int k) {
  m_k = k;
  m_copy = m_t.player(k);
  surname = m_copy.surname;
  firstName = m_copy.firstName;
  country = m_t.countryName(m_copy.country);
  club = m_t.clubName(m_copy.club);
  strength = strengthLongText(m_copy.strength);
  rating = std::to_string(m_copy.rating);
  info = m_copy.info;
  joker = m_copy.hasFlag(PlayerFlags::Joker);
  asianName = m_copy.hasFlag(PlayerFlags::AsianName);
  m_preliminary = m_copy.hasFlag(PlayerFlags::Preliminary);
  loadParticipation();
}

void ViewPlayerForm::loadParticipation() {
  if (m_preliminary) {
    m_participation.fill(-2);
    return;
  }
  for (int r = 1; r <= MaxRounds; ++r) {
    const GameRecord& g = m_copy.games[slot(r)];
    int8_t code;
    if (r > m_t.numberOfRounds)
      code = -1;
    else if (g.flags & GameFlags::NotPlaying)
      code = 0;
    else if (g.opponent == NoOpponent)
      code = 1;
    else
      code = -1;  // the round already has an opponent or a bye
    m_participation[slot(r)] = code;
  }
}

std::string ViewPlayerForm::smmsText() const { return scoreText(m_copy.smms); }

bool ViewPlayerForm::hasOpponent() const {
  const int rounds = std::clamp<int>(m_t.numberOfRounds, 0, MaxRounds);
  for (int r = 1; r <= rounds; ++r)
    if (m_copy.games[slot(r)].opponent != NoOpponent) return true;
  return false;
}

ListCheck ViewPlayerForm::pressCheckCountry() {
  if (m_closed) return ListCheck::Declined;
  return checkCountry(m_t, country, PlayerDialog::ViewChange, m_messages);
}

ListCheck ViewPlayerForm::pressCheckClub() {
  if (m_closed) return ListCheck::Declined;
  return checkClub(m_t, club, m_messages);
}

bool ViewPlayerForm::save() {
  refusedField = PlayerField::None;
  if (m_closed) return false;
  m_copy.setSurname(surname);
  m_copy.setFirstName(firstName);
  if (pressCheckCountry() != ListCheck::Accepted) {
    refusedField = PlayerField::Country;
    return false;
  }
  if (pressCheckClub() != ListCheck::Accepted) {
    refusedField = PlayerField::Club;
    return false;
  }
  m_copy.country = static_cast<int16_t>(countryIndexFor(m_t, country));
  m_copy.club = static_cast<int16_t>(clubIndexFor(m_t, club));
  const Strength s = parseStrength(capped(strength, StrengthFieldSize));
  if (s == InvalidStrength) {
    m_messages.show("Strength is not valid. Please check.", "Your Error", Buttons::Ok);
    refusedField = PlayerField::StrengthField;
    return false;
  }
  m_copy.strength = s;
  m_copy.rating = parseRatingText(capped(rating, RatingFieldSize));
  m_copy.setInfo(info);
  constexpr uint16_t formFlags =
      PlayerFlags::Preliminary | PlayerFlags::Final | PlayerFlags::Joker | PlayerFlags::AsianName;
  uint16_t flags = static_cast<uint16_t>(m_copy.flags & ~formFlags);
  flags |= m_preliminary ? PlayerFlags::Preliminary : PlayerFlags::Final;
  if (joker) flags |= PlayerFlags::Joker;
  if (asianName) flags |= PlayerFlags::AsianName;
  m_copy.flags = static_cast<uint16_t>(flags);
  updatePlayer(m_t, m_k, m_copy);
  // The working copy goes on from what now stands in the table (its marks included), so that a further save
  // marks only what changed since.
  m_copy = m_t.player(m_k);
  m_t.selectedPlayer = static_cast<int16_t>(m_k);
  return true;
}

bool ViewPlayerForm::pressNext() {
  if (!save()) return false;
  show(std::min(m_k + 1, m_t.playerCount() - 1));
  return true;
}

bool ViewPlayerForm::pressPrevious() {
  if (!save()) return false;
  show(std::max(m_k - 1, 0));
  return true;
}

bool ViewPlayerForm::pressPrintCheckcard() {
  if (m_closed || !m_printer.printerSelected()) return false;
  if (!save()) return false;
  return m_printer.printCheckcard(m_t, m_k);
}

bool ViewPlayerForm::pressDelete() {
  if (m_closed) return false;
  if (hasOpponent() || !m_t.deletePlayer(m_k)) {
    m_messages.show("Sorry, I cannot delete this Player.\nHe has at least one opponent in one round.", "Your Error",
                    Buttons::Ok);
    return false;
  }
  m_messages.show("Remaining players: " + std::to_string(m_t.playerCount()), "Player deleted", Buttons::Ok);
  if (m_t.playerCount() == 0) {
    m_closed = true;
    return true;
  }
  show(std::min(m_k > 0 ? m_k - 1 : 0, m_t.playerCount() - 1));
  return true;
}

void ViewPlayerForm::pressChangeSmms() {
  if (m_closed) return;
  // Quarter points divided by 2, rounding towards minus infinity: the start score doubled in points.
  const int half = m_copy.smms >= 0 ? m_copy.smms / 2 : -((-m_copy.smms + 1) / 2);
  std::string text = std::to_string(half);
  inputText(m_input, SmmsPrompt, text, SmmsFieldSize);
  // Cancel leaves the pre-filled text, so the score is taken again (an odd quarter is lost) and marked fixed.
  const std::optional<int16_t> value = parseSmmsText(text);
  if (!value) {
    m_messages.show("The SMMS * 2 must be a whole number from -16384 to 16383.", "Your Error", Buttons::Ok);
    return;
  }
  setFixedStartScore(m_copy, static_cast<int16_t>(2 * *value));
}

bool ViewPlayerForm::pressPreliminary() {
  if (m_closed) return false;
  if (hasOpponent()) {
    m_messages.show(
        "This player has at least one opponent in one round. I cannot change back to preliminary registration.",
        "Your Error", Buttons::Ok);
    return false;
  }
  m_preliminary = true;
  m_participation.fill(-1);
  for (GameRecord& g : m_copy.games) g.flags |= GameFlags::NotPlaying;
  recordsChanged(m_copy, true);
  return true;
}

void ViewPlayerForm::pressFinal() {
  if (m_closed) return;
  if (m_preliminary) {
    for (int r = 1; r <= MaxRounds; ++r) {
      GameRecord& g = m_copy.games[slot(r)];
      if (r < m_t.currentRound) {
        m_participation[slot(r)] = 0;
        g.flags |= GameFlags::NotPlaying;
      } else if (r > m_t.numberOfRounds) {
        m_participation[slot(r)] = -1;
      } else {
        m_participation[slot(r)] = 1;
        g.flags = static_cast<uint16_t>(g.flags & ~GameFlags::NotPlaying);
      }
    }
    recordsChanged(m_copy, true);
  }
  m_preliminary = false;
}

std::string ViewPlayerForm::playingInRoundsLabel() const { return firstThenSurname(m_copy); }

std::string ViewPlayerForm::withdrawLabel() const {
  if (m_copy.withdrawnFrom != 0) return "Undo withdrawal (from round " + std::to_string(m_copy.withdrawnFrom) + ")";
  return "Withdraw from round ...";
}

bool ViewPlayerForm::pressWithdraw() {
  if (m_closed) return false;
  if (m_preliminary) {
    m_messages.show("A preliminarily registered player plays in no round: there is nothing to withdraw from.",
                    "Your Error", Buttons::Ok);
    return false;
  }
  if (m_copy.withdrawnFrom != 0) {
    returnFromWithdrawal(m_copy, m_t.numberOfRounds, m_t.currentRound);
    loadParticipation();
    return true;
  }
  std::string text = std::to_string(m_t.currentRound);
  if (!inputText(m_input, WithdrawPrompt, text, 3)) return false;
  const std::optional<int> round = parseRoundText(text, m_t.numberOfRounds);
  if (!round) {
    m_messages.show("The round must be a number from 1 to " + std::to_string(m_t.numberOfRounds) + ".", "Your Error",
                    Buttons::Ok);
    return false;
  }
  const std::vector<int> paired = pairedRoundsFrom(m_copy, *round, m_t.numberOfRounds);
  if (!paired.empty()) {
    std::string list;
    for (int r : paired) list += (list.empty() ? "" : ", ") + std::to_string(r);
    m_messages.show("This player is already paired in round" + std::string(paired.size() > 1 ? "s " : " ") + list +
                        ". Remove that pairing first, or withdraw him from a later round.",
                    "Your Error", Buttons::Ok);
    return false;
  }
  withdrawPlayer(m_copy, *round, m_t.numberOfRounds, m_t.currentRound);
  loadParticipation();
  return true;
}

void ViewPlayerForm::afterPlayingInRounds(const RoundParticipation& codes) {
  if (m_closed) return;
  m_participation = codes;
  const int rounds = std::clamp<int>(m_t.numberOfRounds, 0, MaxRounds);
  for (int r = 1; r <= rounds; ++r) {
    const int8_t c = m_participation[slot(r)];
    if (c != 0 && c != 1) continue;
    setPlaysInRound(m_copy, r, c == 1, m_t.currentRound);
  }
  recordsChanged(m_copy, false);
}

}  // namespace talvoren
