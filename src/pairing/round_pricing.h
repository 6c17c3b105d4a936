#pragma once

// A round as its pairing run priced it, for explaining the pairing afterwards: the run's vertices and weights
// from the same cost model, the stored matching proven against the certificate of an optimal solve, and the
// best whole pairings of the round with one pair forced (alternatives).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/tournament.h"
#include "pairing/cost_model.h"
#include "pairing/matching.h"

namespace talvoren {

/// Costs of a matching are sums of game costs; a pair the solver left unmatched counts MaxGameCost, as its
/// game weighs 0 (the matching's weight is then exactly 4 × (pairs × MaxGameCost − cost)).
using RoundCost = int64_t;

/// The sum of every term over the games of a pairing, term by term (indexed by CostTerm).
struct TermTotals {
  std::vector<int64_t> byTerm = std::vector<int64_t>(static_cast<std::size_t>(CostTerm::Floor) + 1, 0);
  int64_t unmatched = 0;  // MaxGameCost for each pair of vertices left without a game
  int64_t& operator[](CostTerm t) { return byTerm[static_cast<std::size_t>(t)]; }
  int64_t operator[](CostTerm t) const { return byTerm[static_cast<std::size_t>(t)]; }
};

/// One other opponent for a player: the best whole pairing of the round that pairs the two.
struct Alternative {
  int16_t opponent = Bye;    // player index (of the pricing's tournament), or −1 for the BYE
  RoundCost cost = 0;        // the cost of that whole pairing
  RoundCost difference = 0;  // cost − the cost of the round's pairing
  CostBreakdown game;        // the forced game's own cost term by term
  std::vector<int> mates;    // that pairing, as mates of the vertices (−1 unmatched)
  TermTotals termChange;     // per term: that pairing's sum minus the round's pairing's sum
  std::string breach;        // "" when the re-solve is proven optimal by its certificate
};

class RoundPricing {
 public:
  /// `t` is the round as the run saw it: its free players are the run's players (the BYE joins when their
  /// number is odd) and its scores leave the current round out. `pairs` is the pairing to explain, in indices of
  /// `t` (−1 the BYE); players of `t` without a pair stay unmatched. Prices every pair with the cost model
  /// (threshold `topGroupThreshold`), solves the round and checks the pairing against that solve's certificate.
  /// `t` must outlive the pricing and stay unchanged.
  RoundPricing(const Tournament& t, int topGroupThreshold, const std::vector<std::pair<int16_t, int16_t>>& pairs);

  const Tournament& tournament() const { return m_t; }
  const CostModel& costs() const { return *m_costs; }
  int topGroupThreshold() const { return m_threshold; }
  /// The vertices: the free players, then −1 for the BYE when their number is odd.
  const std::vector<int16_t>& vertices() const { return m_vertices; }
  const WeightMatrix& weights() const { return m_weights; }
  /// The pairing explained, as mates of the vertices.
  const std::vector<int>& mates() const { return m_mates; }
  /// The vertex of player p (−1: the BYE vertex), −1 when p is not one of them.
  int vertexOf(int p) const;
  /// The opponent of player p (−1: of the BYE) in the pairing explained (−1 the BYE), NoOpponent when none.
  int opponentOf(int p) const;

  /// The cost of the pairing explained, and of the best pairing of the round.
  RoundCost cost() const { return m_cost; }
  RoundCost optimum() const { return m_optimum; }
  /// "" when the certificate of the optimal solve proves the pairing explained optimal, else the breach.
  const std::string& breach() const { return m_breach; }
  /// The first breach of the solve's certificate for its own matching ("" for a sound solve).
  const std::string& solveBreach() const { return m_solveBreach; }

  /// The cost of a matching (mates of the vertices) and its sum per term.
  RoundCost costOf(const std::vector<int>& mates) const;
  TermTotals termsOf(const std::vector<int>& mates) const;

  /// The best whole pairing of the round with player `p` paired to `other` (player index or −1 the BYE, not p).
  /// Answers false when either is not a vertex of the round.
  bool forced(int p, int other, Alternative& out) const;
  /// The best `k` other opponents of player p (its own opponent left out), cheapest first, each from a re-solve
  /// with the pair forced. Candidates are tried in the order of the lower bound their reduced cost gives, and the
  /// search stops once no untried one can beat the k-th found. `resolves` (may be nullptr) counts the re-solves.
  std::vector<Alternative> alternatives(int p, int k, int* resolves = nullptr) const;

 private:
  const Tournament& m_t;
  int m_threshold;
  std::unique_ptr<CostModel> m_costs;
  std::vector<int16_t> m_vertices;
  std::vector<int> m_vertexOfPlayer;  // per player index, −1 when not a vertex
  int m_byeVertex = -1;
  WeightMatrix m_weights;
  std::vector<int> m_mates;
  std::vector<int> m_optimalMates;
  MatchingDuals m_duals;
  RoundCost m_cost = 0;
  RoundCost m_optimum = 0;
  std::string m_breach;
  std::string m_solveBreach;
  TermTotals m_terms;
};

}  // namespace talvoren
