#include "pairing/checks.h"

#include <algorithm>
#include <cstdlib>

#include "model/edits.h"
#include "model/scores.h"

namespace talvoren {

namespace {

std::string nameOrBye(const Tournament& t, int i) { return i < 0 ? std::string("BYE") : t.player(i).displayName(); }

}  // namespace

std::vector<std::string> checkPairingLines(const Tournament& t, bool ignoreBelow, int limit) {
  std::vector<std::string> lines;
  if (pairedOnOldScores(t)) lines.push_back(staleRoundText(t.currentRound));
  const int before = t.currentRound - 1;
  for (const Pairing& p : t.pairings) {
    int black = p.black, white = p.white;
    if (black < 0 && white < 0) continue;
    // The real player's own records are read (with the BYE on Black they tell of earlier byes).
    int real = black >= 0 ? black : white;
    int other = black >= 0 ? white : black;
    std::string names = nameOrBye(t, black) + " and " + nameOrBye(t, white);
    if (t.gamesBetween(other, real) > 0) lines.push_back(names + " allready played!");
    int d = mmsAfter(t, real, before);
    if (other >= 0) d = std::abs(d - mmsAfter(t, other, before));
    if (d > 0 && (!ignoreBelow || d >= limit)) lines.push_back(names + " have a MMS-Diff. of " + scoreText(d) + "!");
  }
  return lines;
}

CheckPairingForm::CheckPairingForm(Tournament& t) : m_t(t) {
  m_limit = std::abs(static_cast<int>(t.checkPairingLimit));
  m_checked = t.checkPairingLimit > 0;
  m_position = m_limit / 2;
  rebuild();
}

std::string CheckPairingForm::limitText() const { return scoreText(m_limit); }

void CheckPairingForm::setScrollPosition(int position) {
  m_position = std::clamp(position, MinPosition, MaxPosition);
  m_limit = 2 * m_position;
  m_t.checkPairingLimit = static_cast<int16_t>(m_limit);
  m_checked = true;
  rebuild();
}

void CheckPairingForm::toggleIgnore() {
  m_checked = !m_checked;
  m_t.checkPairingLimit = static_cast<int16_t>(-m_t.checkPairingLimit);
  rebuild();
}

void CheckPairingForm::rebuild() { m_lines = checkPairingLines(m_t, m_checked, m_limit); }

std::string staleRoundText(int round) {
  const std::string r = std::to_string(round);
  return "The pairing of round " + r + " was made on the old scores: a result of an earlier round was changed " +
         "afterwards (pair round " + r + " again)";
}

std::string correctionWarningText(int correctedRound, int pairedRound) {
  const std::string p = std::to_string(pairedRound);
  return "Round " + p + " is already paired: its pairing was made on the scores before this change of a result of " +
         "round " + std::to_string(correctedRound) + ". Check Pairing in round " + p +
         " says so until the round is paired again.";
}

std::vector<std::string> checkResultsLines(Tournament& t) {
  std::vector<std::string> lines;
  const int16_t round = t.currentRound;
  for (int16_t k = 1; k <= round; ++k) {
    t.currentRound = k;
    scoresChanged(t);
    recompute(t);
    for (const Pairing& p : t.pairings) {
      if (!(p.flags & GameFlags::NoResult) || p.black < 0 || p.white < 0) continue;
      std::string line = "R" + std::to_string(k) + ": Result missing of ";
      if (p.board != 0) line += std::to_string(p.board) + " ";
      line += t.player(p.black).surname + "-" + t.player(p.white).surname;
      lines.push_back(std::move(line));
    }
    // A round gone by that shows "?" for a player: he was neither paired nor marked as not playing.
    if (k < round)
      for (int i = 0; i < t.playerCount(); ++i) {
        const GameRecord& g = t.player(i).games[static_cast<std::size_t>(k - 1)];
        if (g.opponent == NoOpponent && !(g.flags & GameFlags::NotPlaying))
          lines.push_back("R" + std::to_string(k) +
                          ": no game and not marked as not playing (shown as \"?\"): " + t.player(i).displayName());
      }
  }
  // A counted round without pairings scores every player as not playing: the standings are not real ones.
  if (t.takeCurrentRound != 0 && t.pairings.empty() && t.playerCount() > 0)
    lines.push_back("R" + std::to_string(round) + ": counted in the scores (Take current round in account) " +
                    "but has no pairing");
  t.currentRound = round;
  return lines;
}

}  // namespace talvoren
