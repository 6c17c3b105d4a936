#pragma once

// The independent solver the matching is checked against: LEMON's maximum-weight perfect matching on
// the complete graph. Only the tests and the benchmark use it; the program never links it.

#include <lemon/bits/default_map.h>
#include <lemon/bits/vector_map.h>
#include <lemon/full_graph.h>

#include <type_traits>

// LEMON keeps maps of graph items in an ArrayMap, which calls std::allocator::construct and destroy;
// C++20 has neither. The same maps held in a std::vector work under every standard.
namespace lemon {
template <typename G, typename I, typename V>
requires(!std::is_arithmetic_v<V> && !std::is_pointer_v<V>) struct DefaultMapSelector<G, I, V> {
  typedef VectorMap<G, I, V> Map;
};
}  // namespace lemon

#include <lemon/matching.h>

#include <cstdint>
#include <vector>

#include "pairing/matching.h"

namespace talvoren::test {

/// LEMON's answer for the same weights: its total weight and the mate of every vertex.
struct LemonMatching {
  int64_t weight = 0;
  std::vector<int> mates;
};

/// The weight map is filled before the clock of a benchmark starts; run() is what gets timed.
class LemonSolver {
 public:
  explicit LemonSolver(const WeightMatrix& w) : m_graph(w.size()), m_weights(m_graph) {
    for (lemon::FullGraph::EdgeIt e(m_graph); e != lemon::INVALID; ++e)
      m_weights[e] = w(m_graph.index(m_graph.u(e)), m_graph.index(m_graph.v(e)));
  }

  /// Solves; the answer is empty when LEMON finds no perfect matching (never on a complete graph).
  LemonMatching run() {
    lemon::MaxWeightedPerfectMatching<lemon::FullGraph, lemon::FullGraph::EdgeMap<long long>> solver(m_graph,
                                                                                                     m_weights);
    LemonMatching result;
    if (!solver.run()) return result;
    result.weight = solver.matchingWeight();
    result.mates.resize(static_cast<std::size_t>(m_graph.nodeNum()));
    for (lemon::FullGraph::NodeIt v(m_graph); v != lemon::INVALID; ++v)
      result.mates[static_cast<std::size_t>(m_graph.index(v))] = m_graph.index(solver.mate(v));
    return result;
  }

 private:
  lemon::FullGraph m_graph;
  lemon::FullGraph::EdgeMap<long long> m_weights;
};

}  // namespace talvoren::test
