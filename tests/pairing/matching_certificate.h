#pragma once

// Checks the solver's answer against its own dual values, without any other solver: the duals are a
// feasible solution of the dual program (no reduced cost below 0, no blossom dual below 0, blossoms of odd
// size) and satisfy complementary slackness with the matching (matched edges have reduced cost 0, a
// blossom with a positive dual holds all but one of its vertices matched inside it). Together they prove
// the matching's weight the maximum.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pairing/matching.h"

namespace talvoren::test {

/// The first breach of the certificate, or "" when the duals `d` prove the matching `mates` (−1 for an
/// unmatched vertex) of the first n vertices optimal.
inline std::string certificateBreach(int n, const WeightMatrix& w, const std::vector<int>& mates, const MatchingDuals& d) {
  if (mates.size() != static_cast<std::size_t>(n)) return "the matching has " + std::to_string(mates.size()) + " vertices";
  auto mate = [&](int v) { return mates[static_cast<std::size_t>(v)]; };
  const auto N = static_cast<std::size_t>(n);
  auto str = [](auto v) { return std::to_string(v); };
  if (d.scale != 1 && d.scale != 2) return "dual scale " + str(d.scale);
  if (d.vertex.size() != N) return "the duals are for " + str(d.vertex.size()) + " vertices";
  // The blossom part of every reduced cost, added pair by pair.
  std::vector<int64_t> z(N * N, 0);
  std::vector<int> owner(N);
  for (std::size_t k = 0; k < d.blossoms.size(); ++k) {
    const MatchingDuals::Blossom& b = d.blossoms[k];
    const std::string which = "blossom " + str(k);
    if (b.members.size() < 3 || b.members.size() % 2 == 0) return which + " has " + str(b.members.size()) + " vertices";
    if (b.dual < 0) return which + " has dual " + str(b.dual);
    for (std::size_t a = 0; a < b.members.size(); ++a) {
      const int v = b.members[a];
      if (v < 0 || v >= n || (a > 0 && v <= b.members[a - 1])) return which + " lists vertex " + str(v);
    }
    int insidePairs = 0;
    for (int v : b.members) {
      const int m = mate(v);
      if (m > v && std::binary_search(b.members.begin(), b.members.end(), m)) ++insidePairs;
    }
    if (b.dual > 0 && 2 * insidePairs + 1 != static_cast<int>(b.members.size()))
      return which + " has a positive dual but " + str(insidePairs) + " matched pairs among " +
             str(b.members.size()) + " vertices";
    if (b.dual == 0) continue;
    for (int u : b.members)
      for (int v : b.members)
        if (u < v) z[static_cast<std::size_t>(u) * N + static_cast<std::size_t>(v)] += b.dual;
  }
  bool anyUnmatched = false;
  for (int i = 0; i < n; ++i) {
    const int m = mate(i);
    if (m < -1 || m >= n || m == i || (m >= 0 && mate(m) != i)) return "vertex " + str(i) + " has mate " + str(m);
    if (m == -1) {
      anyUnmatched = true;
      if (d.vertex[static_cast<std::size_t>(i)] != 0)
        return "unmatched vertex " + str(i) + " has dual " + str(d.vertex[static_cast<std::size_t>(i)]);
    }
  }
  for (int i = 0; i < n; ++i) {
    if (anyUnmatched && d.vertex[static_cast<std::size_t>(i)] < 0)
      return "vertex " + str(i) + " has dual " + str(d.vertex[static_cast<std::size_t>(i)]) + " beside an unmatched vertex";
    for (int j = i + 1; j < n; ++j) {
      const int64_t pi = d.vertex[static_cast<std::size_t>(i)] + d.vertex[static_cast<std::size_t>(j)] -
                         d.scale * static_cast<int64_t>(w(i, j)) +
                         z[static_cast<std::size_t>(i) * N + static_cast<std::size_t>(j)];
      if (pi < 0) return "edge (" + str(i) + ", " + str(j) + ") has reduced cost " + str(pi);
      if (mate(i) == j && pi != 0) return "matched edge (" + str(i) + ", " + str(j) + ") has reduced cost " + str(pi);
    }
  }
  return "";
}

/// The same for the solver's last answer.
inline std::string certificateBreach(int n, const WeightMatrix& w, const MatchingSolver& s) {
  std::vector<int> mates;
  for (int i = 0; i < n; ++i) mates.push_back(s.mate(i));
  return certificateBreach(n, w, mates, s.duals());
}

}  // namespace talvoren::test
