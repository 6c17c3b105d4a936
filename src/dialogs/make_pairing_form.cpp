#include "dialogs/make_pairing_form.h"

#include <algorithm>

#include "model/edits.h"
#include "model/scores.h"
#include "pairing/cost_model.h"

namespace talvoren {

MakePairingForm::MakePairingForm(Tournament& t, MessageSink& messages) : m_t(t), m_messages(messages) {
  if (t.takeCurrentRound) {
    // While the dialog is open every score, and so the seeding, leaves the current round out.
    m_restoreTakeCurrentRound = true;
    setTakeCurrentRound(t, false);
    recompute(t);
  }
  for (int16_t p : t.freePlayers) insertShown(t, m_playing, p);
  for (int16_t p : t.notPlayingPlayers) insertShown(t, m_notPlaying, p);
  m_highest = t.highestMms();
  m_maxPosition = m_highest / 2 + 1;
  setThresholdPosition(TopGroupThreshold(t) / 2);
}

MakePairingForm::~MakePairingForm() { close(); }

void MakePairingForm::insertShown(const Tournament& t, std::vector<int16_t>& list, int16_t player) {
  if (!t.player(player).hasFlag(PlayerFlags::Joker)) {
    list.push_back(player);
    return;
  }
  auto afterJokers =
      std::find_if(list.begin(), list.end(), [&](int16_t q) { return !t.player(q).hasFlag(PlayerFlags::Joker); });
  list.insert(afterJokers, player);
}

std::vector<std::string> MakePairingForm::rows(const std::vector<int16_t>& list, bool withPreliminary) const {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (int16_t i : list) {
    const TPlayer& p = m_t.player(i);
    std::string prefix;
    if (p.hasFlag(PlayerFlags::Joker)) {
      prefix = "Joker: ";
    } else if (withPreliminary && p.hasFlag(PlayerFlags::Preliminary)) {
      prefix = "Preliminary: ";
    }
    out.push_back(prefix + p.nameWithLongStrength());
  }
  return out;
}

std::vector<std::string> MakePairingForm::playingRows() const { return rows(m_playing, false); }
std::vector<std::string> MakePairingForm::notPlayingRows() const { return rows(m_notPlaying, true); }

bool MakePairingForm::oddNumber() const { return m_t.freePlayers.size() % 2 == 1; }

std::string MakePairingForm::thresholdText() const {
  int threshold = topGroupThreshold();
  return threshold > m_highest ? std::string("No top-group") : scoreText(threshold);
}

void MakePairingForm::setThresholdPosition(int position) { m_position = std::clamp(position, 0, m_maxPosition); }

bool MakePairingForm::moveToNotPlaying(int row) {
  if (m_closed || row < 0 || row >= static_cast<int>(m_playing.size())) return false;
  int16_t p = m_playing[static_cast<std::size_t>(row)];
  setPlayingInCurrentRound(m_t, p, false);
  m_playing.erase(m_playing.begin() + row);
  insertShown(m_t, m_notPlaying, p);
  return true;
}

bool MakePairingForm::moveToPlaying(int row) {
  if (m_closed || row < 0 || row >= static_cast<int>(m_notPlaying.size())) return false;
  int16_t p = m_notPlaying[static_cast<std::size_t>(row)];
  if (m_t.player(p).hasFlag(PlayerFlags::Preliminary)) return false;
  setPlayingInCurrentRound(m_t, p, true);
  m_notPlaying.erase(m_notPlaying.begin() + row);
  insertShown(m_t, m_playing, p);
  return true;
}

RunOutcome MakePairingForm::makePairing(RandomSource& random, ProgressSink* progress) {
  RunOutcome out;
  if (m_closed || m_t.freePlayers.empty()) return out;
  if (oddNumber() &&
      m_messages.ask(Question::OddUseBye, "The number of free players is odd.\nMatch anyway (using a BYE)?",
                     "My Question", Buttons::YesNo) != Answer::Yes) {
    out.status = RunStatus::Declined;
    return out;
  }
  out = runPairing(m_t, topGroupThreshold(), random, m_messages, progress);
  if (out.status == RunStatus::NotProven) {
    // Nothing was stored; the dialog stays open on the round as it was.
    m_messages.show(notProvenText(out), NotProvenCaption, Buttons::Ok);
    return out;
  }
  m_messages.show("Matching finished", "Success", Buttons::Ok);
  if (!out.leftFree.empty()) m_messages.show(leftFreeText(m_t, out.leftFree), "Players left unpaired", Buttons::Ok);
  // Closing recomputes, and the new open games can re-sort the table (with the current round counted, a paired
  // player moves up past the ones left free): the players left free are followed to their new places.
  std::vector<const TPlayer*> leftFree;
  for (int16_t p : out.leftFree) leftFree.push_back(&m_t.player(p));
  close();
  for (std::size_t k = 0; k < leftFree.size(); ++k) out.leftFree[k] = static_cast<int16_t>(m_t.indexOf(leftFree[k]));
  return out;
}

void MakePairingForm::close() {
  if (m_closed) return;
  m_closed = true;
  if (m_restoreTakeCurrentRound) setTakeCurrentRound(m_t, true);
  recompute(m_t);
}

}  // namespace talvoren
