#pragma once

// "Why this pairing?": the current round's pairing explained from the same cost model and matching as the run
// that made it. The round is rebuilt as the run saw it (its computer pairings undone, the current round left out
// of the scores, the run's top-group threshold), every game is priced again, the stored pairing is proven
// optimal against the certificate of a fresh solve, and the alternatives are re-solves with one pair forced.
// Texts are in the document's character set (Windows-1252).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/tournament.h"
#include "pairing/round_pricing.h"

namespace talvoren {

/// The current round of a document as its pairing run saw it.
class RoundBeforeRun {
 public:
  /// Rebuilds the round of `t` (which is not changed). Empty (valid() false) when the round has no computer
  /// pairing and no free player.
  explicit RoundBeforeRun(const Tournament& t);
  ~RoundBeforeRun();

  bool valid() const { return m_pricing != nullptr; }
  const RoundPricing& pricing() const { return *m_pricing; }
  /// The rebuilt copy (its indices are those of the pricing).
  const Tournament& copy() const { return *m_copy; }
  /// Whether the threshold is the one the run noted (else the one the rule gives now).
  bool thresholdFromRun() const { return m_thresholdFromRun; }
  /// Player index of the copy for an index of the document, and back (−1 stays the BYE; −2 when unknown).
  int toCopy(int documentIndex) const;
  int toDocument(int copyIndex) const;

 private:
  const Tournament& m_original;
  std::unique_ptr<Tournament> m_copy;
  std::unique_ptr<RoundPricing> m_pricing;
  bool m_thresholdFromRun = false;
};

/// How many other opponents an explanation lists by default.
inline constexpr int DefaultAlternatives = 5;

/// The explanation of player p's pairing (a document index): the game's cost term by term with the values behind
/// each term, the handicap, the round's cost and its proof, and the best `alternatives` other opponents.
std::string explainPlayerText(const RoundBeforeRun& round, int p, int alternatives = DefaultAlternatives);
/// One comparison in full: the best pairing of the round with p playing `other` (a document index, −1 the
/// BYE), the games that change and the terms that make the difference.
std::string explainPairText(const RoundBeforeRun& round, int p, int other);

/// The lines of one game's cost: a header row and one row per term (name, cost, values), then the total.
std::vector<std::vector<std::string>> costRows(const RoundPricing& pricing, int a, int b);

}  // namespace talvoren
