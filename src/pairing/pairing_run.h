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
  Declined,       // the odd-number question, asked before the run, was answered No
  Paired,
  NotProven,  // the solver's answer failed its optimality certificate: an internal error, nothing was stored
};

/// What a run did: the caller tells the user (the form shows "Matching finished" and names the players left
/// free) and may verify it.
struct RunOutcome {
  RunStatus status = RunStatus::NoFreePlayers;
  std::vector<int16_t> order;     // the vertex order P (−1 is the BYE)
  WeightMatrix weights{0};        // the matrix handed to the solver
  std::vector<int> mates;         // solver's mate of each position, −1 when unmatched
  int pairsStored = 0;            // pairings inserted (a BYE pairing counts)
  int unmatched = 0;              // vertices the solver left without mate; they stay free
  std::vector<int16_t> leftFree;  // the players among them (the BYE is not one), in vertex order
  MatchingDuals duals;            // the solver's certificate of the matching
  std::string breach;             // with NotProven: the first breach of the certificate
};

/// Caption and text of the internal error of a run whose matching failed its certificate.
inline constexpr const char* NotProvenCaption = "My Error";
std::string notProvenText(const RunOutcome& out);

/// The first half of a run: prices every pair of the free players (and the BYE) in a random order and solves;
/// nothing is stored. Status Paired (or NoFreePlayers), with the order, weights, mates and duals.
RunOutcome solveRound(const Tournament& t, int topGroupThreshold, RandomSource& random, MessageSink& messages,
                      ProgressSink* progress = nullptr);

/// The second half: checks the matching of `out` against its certificate and, when it holds, stores each matched
/// pair with its handicap and colours and notes the run's top-group threshold for the round. When it does not
/// hold, `out` becomes NotProven with the breach, and nothing is stored.
void storeSolvedRound(Tournament& t, RunOutcome& out, int topGroupThreshold);

/// The message that names the players a run left free: every game still open to them weighed nothing
/// (repeats, a second BYE, capped costs). Empty when nobody was left free.
std::string leftFreeText(const Tournament& t, const std::vector<int16_t>& players);

/// The pairing run on the current round's free players, the BYE among them when their number is odd
/// (whoever starts the run asks first whether a BYE may be used): prices every pair, solves, checks the
/// matching's optimality certificate (a breach stores nothing: status NotProven), and inserts each
/// matched pair with its handicap and colours into the pairing list (forced pairings stay untouched). Marks both
/// players for re-derivation and requests a full recompute, but does not run it. It asks nothing and reports
/// its end only in the outcome; `messages` receives the alarms of the pricing and the solver. `progress` (may be
/// nullptr) receives the solver's progress when the tournament's `showProgressWindow` is set.
RunOutcome runPairing(Tournament& t, int topGroupThreshold, RandomSource& random, MessageSink& messages,
                      ProgressSink* progress = nullptr);

/// "Drop pairing": removes the round's computer pairings (forced ones stay), returns their players to
/// the free list and recomputes.
void dropPairing(Tournament& t);
/// "Fix board numbers": numbers the pairings without board after the fixed ones, then recomputes.
void fixBoardNumbers(Tournament& t);
/// "Unfix board numbers": every board of the round becomes 0, then recomputes.
void unfixBoardNumbers(Tournament& t);

}  // namespace talvoren
