/*
 * Prices a round again, measures a given pairing against the best one, and works out what other
 * opponents would cost. The constructor builds vertices and weights once, records the given
 * pairing as mates, solves the round, and keeps the optimum with its duals. costOf and termsOf
 * then measure any full list of mates on that same scale, so the results of forced can be
 * subtracted from the round's own. alternatives uses the kept duals to decide which opponents are
 * worth a call to forced, since each call solves nearly the whole round again.
 */
#include "pairing/round_pricing.h"

#include <algorithm>

#include "pairing/certificate.h"
#include "pairing/pairing_run.h"

namespace talvoren {

namespace {

// The price of two vertices left without a game, in costOf as well as in termsOf, so that the two
// agree.
constexpr RoundCost Cap = MaxGameCost;

struct Solved {
  std::vector<int> mates;
  MatchingDuals duals;
  std::string breach;
};

// Solves a matrix and checks the answer against its own duals. Below two vertices there is nothing
// to solve: mates stay -1 and the breach stays empty, which counts as proven. That happens in
// forced when the pair is the whole round.
Solved solveAll(const WeightMatrix& w) {
  Solved s;
  const int n = w.size();
  s.mates.assign(static_cast<std::size_t>(n), -1);
  if (n < 2) return s;
  MatchingSolver solver;
  solver.solve(n, w);
  for (int i = 0; i < n; ++i) s.mates[static_cast<std::size_t>(i)] = solver.mate(i);
  s.duals = solver.duals();
  s.breach = certificateBreach(n, w, s.mates, s.duals);
  return s;
}

}  // namespace

// Vertices stay in free-list order here, unlike the random order of a run, so among equally cheap
// pairings this solve may find another one than the run did. That is why the given pairing is
// tested against the duals and not compared mate by mate.
RoundPricing::RoundPricing(const Tournament& t, int topGroupThreshold,
                           const std::vector<std::pair<int16_t, int16_t>>& pairs)
    : m_t(t),
      m_threshold(topGroupThreshold),
      m_costs(std::make_unique<CostModel>(t, topGroupThreshold, nullptr)),
      m_vertices(pairingVertices(t)) {
  const int n = static_cast<int>(m_vertices.size());
  m_vertexOfPlayer.assign(static_cast<std::size_t>(t.playerCount()), -1);
  for (int v = 0; v < n; ++v) {
    const int16_t p = m_vertices[static_cast<std::size_t>(v)];
    if (p == Bye)
      m_byeVertex = v;
    else if (p >= 0 && p < t.playerCount())
      m_vertexOfPlayer[static_cast<std::size_t>(p)] = v;
  }
  m_weights = buildWeightMatrix(*m_costs, m_vertices);
  m_mates.assign(static_cast<std::size_t>(n), -1);
  for (const auto& [a, b] : pairs) {
    const int va = vertexOf(a), vb = vertexOf(b);
    // Pairs with somebody who is not a vertex are skipped, as is a pair that names a vertex
    // already matched: the first pair wins, which keeps the mates mutual.
    if (va < 0 || vb < 0 || va == vb) continue;
    if (m_mates[static_cast<std::size_t>(va)] != -1 || m_mates[static_cast<std::size_t>(vb)] != -1) continue;
    m_mates[static_cast<std::size_t>(va)] = vb;
    m_mates[static_cast<std::size_t>(vb)] = va;
  }
  Solved best = solveAll(m_weights);
  m_optimalMates = std::move(best.mates);
  m_duals = std::move(best.duals);
  m_solveBreach = best.breach;
  // costOf and termsOf read the weights, vertices and cost model, so those must be in place by
  // now.
  m_cost = costOf(m_mates);
  m_optimum = costOf(m_optimalMates);
  m_terms = termsOf(m_mates);
  if (n >= 2) {
    // Duals that fail for their own matching prove nothing about another one, so that breach is
    // reported instead of testing the given pairing.
    m_breach = m_solveBreach.empty() ? certificateBreach(n, m_weights, m_mates, m_duals)
                                     : "the solve itself is not proven: " + m_solveBreach;
  }
}

int RoundPricing::vertexOf(int p) const {
  if (p == Bye) return m_byeVertex;
  if (p < 0 || p >= static_cast<int>(m_vertexOfPlayer.size())) return -1;
  return m_vertexOfPlayer[static_cast<std::size_t>(p)];
}

int RoundPricing::opponentOf(int p) const {
  const int v = vertexOf(p);
  if (v < 0) return NoOpponent;
  const int m = m_mates[static_cast<std::size_t>(v)];
  // Bye is a real answer here; NoOpponent covers both a player who is not a vertex and one without
  // a mate.
  return m < 0 ? NoOpponent : m_vertices[static_cast<std::size_t>(m)];
}

// Turns weights back into costs, counting each game at its lower vertex. Games costing 10 and 25
// weigh 4 × (Cap - 10) and 4 × (Cap - 25); with two more vertices unmatched, the sum is 35 + Cap.
RoundCost RoundPricing::costOf(const std::vector<int>& mates) const {
  RoundCost c = 0;
  int unmatched = 0;
  for (std::size_t i = 0; i < mates.size(); ++i) {
    const int m = mates[i];
    if (m < 0) {
      ++unmatched;
    } else if (static_cast<std::size_t>(m) > i) {
      c += Cap - m_weights(static_cast<int>(i), m) / 4;
    }
  }
  return c + (unmatched / 2) * Cap;
}

TermTotals RoundPricing::termsOf(const std::vector<int>& mates) const {
  TermTotals totals;
  int unmatched = 0;
  for (std::size_t i = 0; i < mates.size(); ++i) {
    const int m = mates[i];
    if (m < 0) {
      ++unmatched;
      continue;
    }
    if (static_cast<std::size_t>(m) < i) continue;
    // Weights hold only a game's total, so the terms come from asking the cost model again for
    // each game.
    const CostBreakdown b = m_costs->breakdown(m_vertices[i], m_vertices[static_cast<std::size_t>(m)]);
    for (const CostPart& part : b.parts) totals[part.term] += part.added;
  }
  totals.unmatched = (unmatched / 2) * Cap;
  return totals;
}

bool RoundPricing::forced(int p, int other, Alternative& out) const {
  const int a = vertexOf(p), b = vertexOf(other);
  // On this early return out is left untouched.
  if (a < 0 || b < 0 || a == b) return false;
  const int n = static_cast<int>(m_vertices.size());
  // The rest of the round without the two, solved on its own: the best pairing with the pair forced is that
  // optimum plus the forced game.
  std::vector<int> rest;
  rest.reserve(static_cast<std::size_t>(n));
  for (int v = 0; v < n; ++v)
    if (v != a && v != b) rest.push_back(v);
  const int r = static_cast<int>(rest.size());
  WeightMatrix w(r);
  for (int i = 0; i < r; ++i) {
    const int32_t* row = m_weights.row(rest[static_cast<std::size_t>(i)]);
    // rest is ascending, so only entries above the diagonal are read, the half that
    // buildWeightMatrix sets.
    for (int j = i + 1; j < r; ++j) w.set(i, j, row[rest[static_cast<std::size_t>(j)]]);
  }
  Solved s = solveAll(w);
  out = Alternative{};
  out.opponent = static_cast<int16_t>(other);
  out.breach = s.breach;
  // Translates positions in the small solve back to vertices of the round. With 6 vertices and the
  // pair 1 and 4 forced, rest is 0, 2, 3, 5, so a small match of 0 with 2 means vertices 0 and 3.
  out.mates.assign(static_cast<std::size_t>(n), -1);
  for (int i = 0; i < r; ++i) {
    const int m = s.mates[static_cast<std::size_t>(i)];
    if (m >= 0)
      out.mates[static_cast<std::size_t>(rest[static_cast<std::size_t>(i)])] = rest[static_cast<std::size_t>(m)];
  }
  out.mates[static_cast<std::size_t>(a)] = b;
  out.mates[static_cast<std::size_t>(b)] = a;
  out.cost = costOf(out.mates);
  // Can be negative when the pairing being explained is not itself the best one.
  out.difference = out.cost - m_cost;
  out.game = m_costs->breakdown(p, other);
  const TermTotals terms = termsOf(out.mates);
  for (std::size_t k = 0; k < terms.byTerm.size(); ++k) out.termChange.byTerm[k] = terms.byTerm[k] - m_terms.byTerm[k];
  out.termChange.unmatched = terms.unmatched - m_terms.unmatched;
  return true;
}

std::vector<Alternative> RoundPricing::alternatives(int p, int k, int* resolves) const {
  std::vector<Alternative> found;
  if (resolves) *resolves = 0;
  const int a = vertexOf(p);
  if (a < 0 || k <= 0) return found;
  const int n = static_cast<int>(m_vertices.size());
  // With the optimal duals, any pairing that holds the game (a, x) costs at least the optimum plus that game's
  // reduced cost over 4 × scale: the order to try the candidates in, and the proof that the rest cannot win.
  std::vector<int64_t> z(static_cast<std::size_t>(n), 0);
  // z[v] sums the duals of the blossoms that hold both a and v, the ones that enter the reduced
  // cost of the game (a, v). The binary search relies on members being sorted.
  for (const MatchingDuals::Blossom& bl : m_duals.blossoms) {
    if (!std::binary_search(bl.members.begin(), bl.members.end(), a)) continue;
    for (int v : bl.members) z[static_cast<std::size_t>(v)] += bl.dual;
  }
  const int64_t scale = std::max(1, m_duals.scale);
  // Without proven duals every candidate keeps the plain optimum as its bound, which is weaker but
  // needs no certificate.
  const bool haveDuals = m_duals.vertex.size() == static_cast<std::size_t>(n) && m_solveBreach.empty();
  struct Candidate {
    RoundCost bound;
    int vertex;
  };
  std::vector<Candidate> candidates;
  const int own = m_mates[static_cast<std::size_t>(a)];
  for (int x = 0; x < n; ++x) {
    // When the player is unmatched, own is -1 and equals no vertex, so every other vertex becomes
    // a candidate.
    if (x == a || x == own) continue;
    RoundCost bound = m_optimum;
    if (haveDuals) {
      const int64_t pi = m_duals.vertex[static_cast<std::size_t>(a)] + m_duals.vertex[static_cast<std::size_t>(x)] -
                         scale * static_cast<int64_t>(m_weights(a, x)) + z[static_cast<std::size_t>(x)];
      // Costs are whole numbers, so the bound may be rounded up: with scale 2 and a reduced cost
      // of 9, (9 + 7) / 8 adds 2. A negative value counts as 0, which keeps the bound from falling
      // below the optimum.
      bound += (std::max<int64_t>(pi, 0) + 4 * scale - 1) / (4 * scale);
    }
    candidates.push_back({bound, x});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& l, const Candidate& r) { return l.bound < r.bound; });
  for (const Candidate& c : candidates) {
    // Bounds ascend, so the first one that cannot beat the k-th cost ends the search for all that
    // follow. With k = 2 and costs 105 and 110 found, a bound of 109 is still solved and one of
    // 110 stops.
    if (static_cast<int>(found.size()) >= k && c.bound >= found[static_cast<std::size_t>(k - 1)].cost) break;
    Alternative alt;
    // The result needs no check: p and the candidate are two different vertices of the round.
    forced(p, m_vertices[static_cast<std::size_t>(c.vertex)], alt);
    if (resolves) ++*resolves;
    // Inserting after equal costs lets the alternative found earlier stay ahead, and the list
    // remains sorted for the k-th cost test above.
    auto at = std::upper_bound(found.begin(), found.end(), alt.cost,
                               [](RoundCost cost, const Alternative& e) { return cost < e.cost; });
    found.insert(at, std::move(alt));
    if (static_cast<int>(found.size()) > k) found.pop_back();
  }
  return found;
}

}  // namespace talvoren
