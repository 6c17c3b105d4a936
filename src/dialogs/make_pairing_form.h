#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "pairing/pairing_run.h"
#include "platform/messages.h"
#include "platform/random.h"

namespace talvoren {

/// The dialog "Make pairing for round..." without its widgets. Opening leaves the current round out of
/// the scores (switching "Take current round in account" off until close), fills both lists with the
/// jokers first, and computes the top-group threshold. The caller must call close() (a run closes).
class MakePairingForm {
 public:
  MakePairingForm(Tournament& t, MessageSink& messages);
  ~MakePairingForm();
  MakePairingForm(const MakePairingForm&) = delete;
  MakePairingForm& operator=(const MakePairingForm&) = delete;

  static constexpr const char* OddCaption = "The number of players in this round is odd (a bye will be used)!";

  /// The two lists as shown: player indices and their rows ("Joker: ", "Preliminary: " prefixes).
  const std::vector<int16_t>& playing() const { return m_playing; }
  const std::vector<int16_t>& notPlaying() const { return m_notPlaying; }
  std::vector<std::string> playingRows() const;
  std::vector<std::string> notPlayingRows() const;

  /// The odd-number check box: checked while the number of free players is odd.
  bool oddNumber() const;

  /// The top-group scroll bar: 0 … maxPosition() in half points; the threshold is 2 × position.
  int maxPosition() const { return m_maxPosition; }
  int thresholdPosition() const { return m_position; }
  int topGroupThreshold() const { return 2 * m_position; }
  /// The threshold as MMS text, or "No top-group" when it is above every player.
  std::string thresholdText() const;
  void setThresholdPosition(int position);

  /// Double-click on row `row` of "Playing in this round:": the player does not play this round.
  /// Answers false when the row does not exist.
  bool moveToNotPlaying(int row);
  /// Double-click on row `row` of "Not playing in this round:"; refused (false) for a player with
  /// preliminary registration.
  bool moveToPlaying(int row);

  /// "Make Pairing!": asks "The number of free players is odd.\nMatch anyway (using a BYE)?" when needed, runs
  /// the pairing, says "Matching finished" and then, when players stay free, names them (leftFreeText,
  /// captioned "Players left unpaired"). A matching that fails its optimality certificate is an internal error
  /// ("My Error"): nothing is stored and the form stays open. Otherwise, unless it did nothing, the form closes
  /// afterwards; the outcome's
  /// `leftFree` then gives those players' indices in the table as the closing recompute sorted it.
  RunOutcome makePairing(RandomSource& random, ProgressSink* progress = nullptr);

  /// "Close": restores "Take current round in account" and recomputes the tournament. Idempotent.
  void close();
  bool closed() const { return m_closed; }

 private:
  static void insertShown(const Tournament& t, std::vector<int16_t>& list, int16_t player);
  std::vector<std::string> rows(const std::vector<int16_t>& list, bool withPreliminary) const;

  Tournament& m_t;
  MessageSink& m_messages;
  bool m_restoreTakeCurrentRound = false;
  bool m_closed = false;
  int m_highest = -1;
  int m_maxPosition = 0;
  int m_position = 0;
  std::vector<int16_t> m_playing;
  std::vector<int16_t> m_notPlaying;
};

}  // namespace talvoren
