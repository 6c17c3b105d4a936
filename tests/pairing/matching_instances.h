#pragma once

// Weight matrices for checking the matching solver: random ones with and without ties, tournament-shaped
// ones and an exhaustive optimum for small graphs.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "pairing/matching.h"

namespace talvoren::test {

/// Largest weight the pairing hands over (4 × 0x0FFFFFFF).
inline constexpr int32_t kMaxWeight = 0x3FFFFFFC;

/// Every weight an independent multiple of 4 in 0 … kMaxWeight (ties are rare).
inline WeightMatrix randomWeights(int n, std::mt19937& rng) {
  WeightMatrix w(n);
  std::uniform_int_distribution<int32_t> d(0, kMaxWeight / 4);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) w.set(i, j, 4 * d(rng));
  return w;
}

/// Weights drawn from only `levels` values 0, 4, …, 4 × (levels − 1): many equal weights and zeros.
inline WeightMatrix tiedWeights(int n, int levels, std::mt19937& rng) {
  WeightMatrix w(n);
  std::uniform_int_distribution<int32_t> d(0, levels - 1);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) w.set(i, j, 4 * d(rng));
  return w;
}

/// Round `rounds` + 1 of a tournament: players sorted into score groups, cost = 10000 × (difference
/// in half points)² plus small terms (0 … 500) for country, club, colour and seeding, earlier
/// opponents at cost 0x0FFFFFFF; weight = kMaxWeight − 4 × cost. The first round (rounds = 0) has a
/// single score group, so the small terms alone decide and ties abound.
inline WeightMatrix tournamentWeights(int n, int rounds, std::mt19937& rng) {
  std::vector<int> score(static_cast<std::size_t>(n)), country(score), club(score), colour(score);
  std::binomial_distribution<int> scoreDist(2 * rounds, 0.5);
  std::uniform_int_distribution<int> countryDist(0, 7), clubDist(0, 29), colourDist(-2, 2);
  for (int i = 0; i < n; ++i) {
    score[static_cast<std::size_t>(i)] = scoreDist(rng);
    country[static_cast<std::size_t>(i)] = countryDist(rng);
    club[static_cast<std::size_t>(i)] = country[static_cast<std::size_t>(i)] * 30 + clubDist(rng);
    colour[static_cast<std::size_t>(i)] = colourDist(rng);
  }
  std::sort(score.begin(), score.end(), std::greater<>());
  std::vector<uint8_t> played(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  // Earlier opponents are mostly players of nearby scores.
  std::uniform_int_distribution<int> nearDist(-6, 6);
  for (int r = 0; r < rounds; ++r)
    for (int i = 0; i < n; ++i) {
      const int j = std::clamp(i + nearDist(rng), 0, n - 1);
      if (j == i) continue;
      played[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j)] = 1;
      played[static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)] = 1;
    }
  WeightMatrix w(n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
      int64_t cost;
      if (played[a * static_cast<std::size_t>(n) + b]) {
        cost = 0x0FFFFFFF;
      } else {
        const int64_t diff = score[a] - score[b];
        cost = 10000 * diff * diff;
        if (country[a] == country[b]) cost += 20;
        if (club[a] == club[b]) cost += 80;
        cost += 50 * std::abs(colour[a] + colour[b]);
        cost += 10 * ((i + j) % 8);  // seeding inside the group
        cost = std::min<int64_t>(cost, 0x0FFFFFFF);
      }
      w.set(i, j, static_cast<int32_t>(kMaxWeight - 4 * cost));
    }
  return w;
}

/// A round of a tournament after 0 … 9 earlier rounds.
inline WeightMatrix tournamentWeights(int n, std::mt19937& rng) {
  std::uniform_int_distribution<int> roundsDist(0, 9);
  const int rounds = roundsDist(rng);
  return tournamentWeights(n, rounds, rng);
}

/// Every weight the same: every perfect matching is optimal and the vertex order alone decides.
inline WeightMatrix equalWeights(int n, int32_t weight = kMaxWeight) {
  WeightMatrix w(n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) w.set(i, j, weight);
  return w;
}

/// w(i, j) = 4 (i + j): every perfect matching has the same weight, but no two edges at a vertex tie.
inline WeightMatrix sumWeights(int n) {
  WeightMatrix w(n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) w.set(i, j, 4 * (i + j));
  return w;
}

/// A dense graph with two values only: `weight` with probability `density`, else 0.
inline WeightMatrix twoValueWeights(int n, double density, int32_t weight, std::mt19937& rng) {
  WeightMatrix w(n);
  std::bernoulli_distribution edge(density);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) w.set(i, j, edge(rng) ? weight : 0);
  return w;
}

/// A first round whose field holds `group` players of one grade at random places of the vertex order:
/// between them every game costs the same (a plateau of equal weights); the others spread over the
/// grades around it, with small terms for country, club and colour as in tournamentWeights().
inline WeightMatrix plateauWeights(int n, int group, std::mt19937& rng) {
  std::vector<int> grade(static_cast<std::size_t>(n)), country(grade), club(grade);
  std::uniform_int_distribution<int> gradeDist(0, 24), countryDist(0, 7), clubDist(0, 29);
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  std::shuffle(order.begin(), order.end(), rng);
  for (int k = 0; k < n; ++k) {
    const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(k)]);
    const int g = gradeDist(rng);
    grade[i] = k < group ? 12 : g < 12 ? g : g + 1;
    country[i] = countryDist(rng);
    club[i] = country[i] * 30 + clubDist(rng);
  }
  WeightMatrix w(n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
      const bool inGroup = grade[a] == 12 && grade[b] == 12;
      const int64_t diff = grade[a] - grade[b];
      int64_t cost = 10000 * diff * diff;
      if (!inGroup) {
        if (country[a] == country[b]) cost += 20;
        if (club[a] == club[b]) cost += 80;
      }
      w.set(i, j, static_cast<int32_t>(kMaxWeight - 4 * std::min<int64_t>(cost, 0x0FFFFFFF)));
    }
  return w;
}

/// Sum of w(i, mate(i)) over the matched pairs, each pair once.
template <class Mates>
int64_t matchingWeight(int n, const WeightMatrix& w, const Mates& mate) {
  int64_t total = 0;
  for (int i = 0; i < n; ++i)
    if (mate(i) > i) total += w(i, mate(i));
  return total;
}

/// Maximum weight of a perfect matching, by dynamic programming over vertex subsets (n ≤ 20).
inline int64_t bruteForceMaximum(int n, const WeightMatrix& w) {
  const std::size_t full = (std::size_t{1} << n) - 1;
  constexpr int64_t none = std::numeric_limits<int64_t>::min();
  std::vector<int64_t> best(full + 1, none);
  best[0] = 0;
  for (std::size_t mask = 1; mask <= full; ++mask) {
    if (__builtin_popcountll(mask) % 2) continue;
    const int i = __builtin_ctzll(mask);
    for (int j = i + 1; j < n; ++j) {
      if (!(mask >> j & 1)) continue;
      const int64_t rest = best[mask & ~(std::size_t{1} << i) & ~(std::size_t{1} << j)];
      if (rest != none) best[mask] = std::max(best[mask], rest + w(i, j));
    }
  }
  return best[full];
}

}  // namespace talvoren::test
