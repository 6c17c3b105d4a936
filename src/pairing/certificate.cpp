/*
 * Tests a matching against dual values and returns a text for the first condition that fails, or
 * an empty string when all hold. Sizes, mates and blossom lists are checked first, because the
 * later steps index by them without further tests. The rows of reduced costs come last and use the
 * blossoms gathered on the way. The overload for a solver only collects its mates and duals and
 * hands them to the same test.
 */
#include "pairing/certificate.h"

#include <algorithm>
#include <cstdint>

namespace talvoren {

std::string certificateBreach(int n, const WeightMatrix& w, const std::vector<int>& mates, const MatchingDuals& d) {
  auto str = [](auto v) { return std::to_string(v); };
  if (n < 0 || n > w.size()) return "the weights are for " + str(w.size()) + " vertices, not " + str(n);
  if (mates.size() != static_cast<std::size_t>(n)) return "the matching has " + str(mates.size()) + " vertices";
  auto mate = [&](int v) { return mates[static_cast<std::size_t>(v)]; };
  const auto N = static_cast<std::size_t>(n);
  if (d.scale != 1 && d.scale != 2) return "dual scale " + str(d.scale);
  if (d.vertex.size() != N) return "the duals are for " + str(d.vertex.size()) + " vertices";
  for (int i = 0; i < n; ++i) {
    const int m = mate(i);
    // The range tests stand before mate(m), so a mate outside 0 … n − 1 is reported and not used
    // as an index.
    if (m < -1 || m >= n || m == i || (m >= 0 && mate(m) != i)) return "vertex " + str(i) + " has mate " + str(m);
  }
  // The blossoms each vertex lies in, so that the blossom part of a row of reduced costs is added blossom by
  // blossom: the work is the sum of the blossoms' squared sizes, the memory one row.
  std::vector<std::vector<std::size_t>> inside(N);
  for (std::size_t k = 0; k < d.blossoms.size(); ++k) {
    const MatchingDuals::Blossom& b = d.blossoms[k];
    const std::string which = "blossom " + str(k);
    if (b.members.size() < 3 || b.members.size() % 2 == 0) return which + " has " + str(b.members.size()) + " vertices";
    if (b.dual < 0) return which + " has dual " + str(b.dual);
    for (std::size_t a = 0; a < b.members.size(); ++a) {
      const int v = b.members[a];
      // Strictly ascending members rule out duplicates and are what the binary search below relies
      // on.
      if (v < 0 || v >= n || (a > 0 && v <= b.members[a - 1])) return which + " lists vertex " + str(v);
    }
    int insidePairs = 0;
    for (int v : b.members) {
      const int m = mate(v);
      // Counting only from the lower vertex takes each pair once and passes over −1.
      if (m > v && std::binary_search(b.members.begin(), b.members.end(), m)) ++insidePairs;
    }
    // Five members need two inner pairs: 2 · 2 + 1 = 5.
    if (b.dual > 0 && 2 * insidePairs + 1 != static_cast<int>(b.members.size()))
      return which + " has a positive dual but " + str(insidePairs) + " matched pairs among " + str(b.members.size()) +
             " vertices";
    if (b.dual == 0) continue;
    for (int v : b.members) inside[static_cast<std::size_t>(v)].push_back(k);
  }
  bool anyUnmatched = false;
  for (int i = 0; i < n; ++i) {
    if (mate(i) != -1) continue;
    anyUnmatched = true;
    if (d.vertex[static_cast<std::size_t>(i)] != 0)
      return "unmatched vertex " + str(i) + " has dual " + str(d.vertex[static_cast<std::size_t>(i)]);
  }
  std::vector<int64_t> z(N, 0);
  for (int i = 0; i < n; ++i) {
    const int64_t ui = d.vertex[static_cast<std::size_t>(i)];
    // With everyone matched a negative vertex dual is accepted: for perfect matchings the vertex
    // constraints are equalities, so their duals have no fixed sign.
    if (anyUnmatched && ui < 0) return "vertex " + str(i) + " has dual " + str(ui) + " beside an unmatched vertex";
    std::fill(z.begin(), z.end(), 0);
    // Afterwards z[v] is the sum of the duals of the blossoms holding both i and v.
    for (std::size_t k : inside[static_cast<std::size_t>(i)])
      for (int v : d.blossoms[k].members) z[static_cast<std::size_t>(v)] += d.blossoms[k].dual;
    const int32_t* row = w.row(i);
    for (int j = i + 1; j < n; ++j) {
      // With scale 2, duals 5 and 7, weight 6 and no shared blossom this is 5 + 7 − 12 = 0, as a
      // matched edge needs. The weight is widened first, since doubling it could overflow 32 bits.
      const int64_t pi = ui + d.vertex[static_cast<std::size_t>(j)] - d.scale * static_cast<int64_t>(row[j]) +
                         z[static_cast<std::size_t>(j)];
      if (pi < 0) return "edge (" + str(i) + ", " + str(j) + ") has reduced cost " + str(pi);
      if (mate(i) == j && pi != 0) return "matched edge (" + str(i) + ", " + str(j) + ") has reduced cost " + str(pi);
    }
  }
  return "";
}

std::string certificateBreach(int n, const WeightMatrix& w, const MatchingSolver& s) {
  std::vector<int> mates;
  // A negative n would turn into a huge size here; it is left for the called overload to report.
  mates.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) mates.push_back(s.mate(i));
  return certificateBreach(n, w, mates, s.duals());
}

}  // namespace talvoren
