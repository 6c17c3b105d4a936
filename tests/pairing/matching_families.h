#pragma once

// The named families of weight matrices shared by the matching benchmark and the tests.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "matching_egc.h"
#include "matching_instances.h"

namespace talvoren::test {

/// The families of weights the solver is timed and proven on.
enum class Family { Tournament, Random, OneGroup, AllEqual, SumOfIndices, TwoValues, Plateau, Egc };
constexpr Family kFamilies[] = {Family::Tournament, Family::Random,    Family::OneGroup, Family::AllEqual,
                                Family::SumOfIndices, Family::TwoValues, Family::Plateau,  Family::Egc};

inline const char* nameOf(Family f) {
  switch (f) {
    case Family::Tournament:
      return "tournament";
    case Family::Random:
      return "random";
    case Family::OneGroup:
      return "one-group";
    case Family::AllEqual:
      return "all-equal";
    case Family::SumOfIndices:
      return "4(i+j)";
    case Family::TwoValues:
      return "two-values";
    case Family::Plateau:
      return "plateau";
    case Family::Egc:
      return "egc2013";
  }
  return "?";
}

inline std::optional<Family> familyNamed(const std::string& name) {
  for (Family f : kFamilies)
    if (name == nameOf(f)) return f;
  return std::nullopt;
}

/// The instances of a family: a round of a tournament after 0 … 9 rounds; full-range random weights;
/// the first round (one score group, the small terms decide); every weight equal; w = 4 (i + j); 0 or
/// one weight on a graph with 90 % of the edges; a first round with a 300-player group of one grade
/// (a plateau of equal weights); the ten real rounds of a 594-player championship (their own size).
inline std::vector<WeightMatrix> makeInstances(Family f, int n, int count, std::mt19937& rng) {
  std::vector<WeightMatrix> out;
  if (f == Family::Egc) return egcRoundWeights(egcResultsPath(), static_cast<uint32_t>(rng()));
  // The two deterministic families need one instance only.
  if (f == Family::AllEqual || f == Family::SumOfIndices) count = 1;
  for (int k = 0; k < count; ++k) switch (f) {
      case Family::Tournament:
        out.push_back(tournamentWeights(n, rng));
        break;
      case Family::Random:
        out.push_back(randomWeights(n, rng));
        break;
      case Family::OneGroup:
        out.push_back(tournamentWeights(n, 0, rng));
        break;
      case Family::AllEqual:
        out.push_back(equalWeights(n));
        break;
      case Family::SumOfIndices:
        out.push_back(sumWeights(n));
        break;
      case Family::TwoValues:
        out.push_back(twoValueWeights(n, 0.9, kMaxWeight, rng));
        break;
      case Family::Plateau:
        out.push_back(plateauWeights(n, 300 * n / 1000, rng));
        break;
      case Family::Egc:
        break;
    }
  return out;
}

}  // namespace talvoren::test
