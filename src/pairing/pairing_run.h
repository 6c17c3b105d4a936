#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "pairing/matching.h"
#include "platform/messages.h"
#include "platform/random.h"

namespace talvoren {

class CostModel;

/// The run's vertices: the free players in `freePlayers` order, then −1 (the BYE) when their number is
/// odd.
std::vector<int16_t> pairingVertices(const Tournament& t);

/// The random vertex order of a run: for i = n … 1 a number r in 0 … 32767 picks the
/// ((r × i) / 32768 + 1)-th vertex of `vertices` not taken yet as entry i − 1.
std::vector<int16_t> randomVertexOrder(const std::vector<int16_t>& vertices, RandomSource& random);

/// Weights of every pair of `order` (positions i < j), EdgeWeight(GameCost) of the two vertices.
WeightMatrix buildWeightMatrix(const CostModel& costs, const std::vector<int16_t>& order);

/// How a run ended.
enum class RunStatus {
  NoFreePlayers,  // nothing to pair
  Declined,       // the odd-number question was answered No
  Paired,
};

/// What a run did, for callers that report or verify it.
struct RunOutcome {
  RunStatus status = RunStatus::NoFreePlayers;
  std::vector<int16_t> order;  // the vertex order P (−1 is the BYE)
  WeightMatrix weights{0};     // the matrix handed to the solver
  std::vector<int> mates;      // solver's mate of each position, −1 when unmatched
  int pairsStored = 0;         // pairings inserted (a BYE pairing counts)
  int unmatched = 0;           // vertices the solver left without mate; they stay free
  std::vector<int16_t> leftFree;  // the players among them (the BYE is not one), in vertex order
};

/// The message that names the players a run left free: every game still open to them weighed nothing
/// (repeats, a second BYE, capped costs). Empty when nobody was left free.
std::string leftFreeText(const Tournament& t, const std::vector<int16_t>& players);

/// The pairing run on the current round's free players: asks "The number of free players is odd.\n
/// Match anyway (using a BYE)?" when needed, prices every pair, solves, says "Matching finished" (and then,
/// when players stay free, names them with leftFreeText, captioned "Players left unpaired"), and
/// inserts each matched pair with its handicap and colours into the pairing list (forced pairings stay
/// untouched). Marks both players for re-derivation and requests a full recompute, but does not run it.
/// `progress` (may be nullptr) receives the solver's progress when the tournament's `showProgressWindow`
/// is set.
RunOutcome runPairing(Tournament& t, int topGroupThreshold, RandomSource& random, MessageSink& messages,
                      ProgressSink* progress = nullptr);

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

  /// "Make Pairing!": the run; unless it did nothing, the form closes afterwards.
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

/// "Drop pairing": removes the round's computer pairings (forced ones stay), returns their players to
/// the free list and recomputes.
void dropPairing(Tournament& t);
/// "Fix board numbers": numbers the pairings without board after the fixed ones, then recomputes.
void fixBoardNumbers(Tournament& t);
/// "Unfix board numbers": every board of the round becomes 0, then recomputes.
void unfixBoardNumbers(Tournament& t);

}  // namespace talvoren
