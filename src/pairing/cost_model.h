#pragma once

#include <cstdint>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// Highest cost of a game: a repeat, a forbidden pair, or any sum that reached it. Every step of the
/// cost caps its running total here.
inline constexpr int32_t MaxGameCost = 0x0FFFFFFF;

/// Truncates toward zero, then adds 1 when the dropped fraction is at least 0.5 (negative values are
/// therefore only truncated). Saturates far outside the 64-bit range; NaN gives 0.
int64_t RoundHalfUp(double x);

/// Weight handed to the matching solver for a game of cost `cost`: 0x3FFFFFFC − 4 × cost with the two
/// low bits cleared, so that the solver's duals stay integral. A cost of MaxGameCost weighs 0.
int32_t EdgeWeight(int32_t cost);

/// The Black/White balance of two players after a game: 2 × ((0.5 − ba/na)² + (0.5 − bb/nb)²), −1 when
/// a count is 0. Smaller is better balanced.
double BalanceValue(double ba, double na, double bb, double nb);

/// Balance values of pairing a with b when a takes Black (`aBlack`) and when b takes Black (`bBlack`),
/// from their even games with each colour (`ColourCounts` of rounds 1 … current round).
struct BalanceChoice {
  double aBlack;
  double bBlack;
};
BalanceChoice BalanceOfColours(const ColourCounts& a, const ColourCounts& b);

/// One half-point score group of the seeding: every player whose MMS is exactly 2g quarter points.
struct SeedGroup {
  int32_t minValue = 0;  // smallest seeding value of the members (0 while empty)
  int32_t maxValue = 0;  // largest
  int32_t average = -1;  // RoundHalfUp of the mean; −1 marks an empty group
  int16_t count = 0;
  int16_t mode = 0;              // 1: seeded by rating, 0: by the first SOS-like criterion
  std::vector<int16_t> members;  // player indices in table order
};

/// The seeding groups of a run, for g = lowestMms >> 1 … highestMms >> 1.
struct SeedGroupTable {
  int firstGroup = 0;  // g of groups[0]
  std::vector<SeedGroup> groups;
  /// The group for g, or nullptr outside the table.
  const SeedGroup* group(int g) const;
};

/// Seeding value of player p: its rating in mode 1; in mode 0 its value of the first criterion of the
/// criteria list that is SOS, SOSOS, SODOS, CUSS or SOS plus wins twice (0 when there is none).
int32_t SeedingValue(const Tournament& t, int p, int mode);

/// Builds the seeding groups; a group is seeded by rating when 2g ≥ `topGroupThreshold` and the current
/// round is one of the rating rounds.
SeedGroupTable BuildSeedGroups(const Tournament& t, int topGroupThreshold);

/// Seeding position of player p in group g, seeding value taken in `mode`: 100 is the top of the
/// group, 0 its bottom; 50 when the group is empty or all its members have the same value. A player
/// whose value lies outside the group's range gets a position outside 0 … 100.
int SeedingPosition(const Tournament& t, const SeedGroupTable& groups, int p, int g, int mode);

/// The top-group threshold (quarter points) by the automatic or manual rule of the algorithm options:
/// the players whose MMS is at or above it form the top group. Above every player means no top group.
int TopGroupThreshold(const Tournament& t);

/// The additive terms of a game's cost, each under the name the Algorithm Options dialogs give its weight.
enum class CostTerm : uint8_t {
  Repeat,              // "Repeated matching": an earlier game of the two, or an earlier BYE
  Forbidden,           // a forbidden pair, at the price of a repeat
  Unwanted,            // an unwanted pair, at the price of one point of MMS difference
  MmsDifference,       // "Opponent in same group": the MMS difference
  SameCountry,         // "Same Country"
  SameClub,            // "Same Club"
  StrengthDifference,  // "Avoid Strength-Diff."
  Colour,              // "B/W-Balance"
  Seeding,             // "Seeding of players": first against last inside a score group
  OddMan,              // "Odd-man": drawing up and down, and the BYE
  WeakOddMan,          // "Use weak odd-man value": the same below the top group
  Floor,               // the floor at −MaxGameCost (only a quarter-point MMS gets there)
};

/// The term's name as the dialogs show it ("Opponent in same group", "B/W-Balance", …).
const char* costTermName(CostTerm term);

/// One term of a game's cost: what it added to the running total, after the cap of its step (so the parts
/// of a game always add up to its cost).
struct CostPart {
  CostTerm term;
  int64_t added = 0;
};

/// A game's cost term by term: every term that applies to the pair, also those that added 0, in the order
/// the cost adds them.
struct CostBreakdown {
  int32_t total = 0;
  bool belowTopGroup = false;  // both real and under the top-group threshold: country, club, strength, colour count
  std::vector<CostPart> parts;
  /// The part of `term`, nullptr when it does not apply.
  const CostPart* part(CostTerm term) const;
};

/// Prices games of the current round. Built once per run (it precomputes what each player brings:
/// earlier opponents, colours, seeding positions, unwanted pairings), then asked for every pair.
/// It keeps a reference to the options of `t`, which must not change while the model is used.
class CostModel {
 public:
  /// `messages` receives the alarms about a `drawStrategy` other than 1 (each shown once per model);
  /// it may be nullptr.
  CostModel(const Tournament& t, int topGroupThreshold, MessageSink* messages = nullptr);

  /// Cost of pairing a with b in the current round (player indices, −1 for the BYE): at most MaxGameCost;
  /// below 0 only when a quarter-point MMS puts a seeding position outside 0 … 100 (never below −MaxGameCost).
  int32_t GameCost(int a, int b) const;
  /// The same cost term by term (the sum of the parts is GameCost(a, b)).
  CostBreakdown breakdown(int a, int b) const;

  /// The threshold the model was built with, and the seeding groups built from it.
  int topGroupThreshold() const { return m_threshold; }
  const SeedGroupTable& seedGroups() const { return m_groups; }

  /// What a player brings to the prices, as the model read it.
  struct PlayerInfo {
    int16_t mms = 0;
    Strength strength = 0;
    int16_t country = 0;
    int16_t club = 0;
    ColourCounts colours;
    // Positions in the own group; 32 bits, as a quarter-point MMS can lie far outside 0 … 100.
    int32_t pos0 = 50;               // seeded by the criterion
    int32_t posR = 50;               // seeded in the round's mode R
    int32_t posT = 50;               // in mode t(p) (drawing up and down)
    int16_t memberPos = 0;           // 1-based place in the own group's member list, 0 if not a member
    int16_t groupSize = 0;           // members of the own group
    int16_t byes = 0;                // earlier rounds with the BYE
    int32_t byePos = 50;             // with the BYE norm: 0 for the lowest placed of its score, 100 the highest
    int32_t slideRank = -1;          // with the Swiss round-1 norm: 0 the strongest of the round, -1 not playing
    std::vector<int16_t> opponents;  // earlier rounds' opponents (>= 0)
    std::vector<std::pair<int16_t, bool>> unwanted;  // other player, forbidden
  };
  /// The values of player p (an index of the tournament the model was built on).
  const PlayerInfo& values(int p) const { return m_info[static_cast<std::size_t>(p)]; }
  /// Whether the current round seeds by rating (R of the seeding terms).
  int ratingRound() const { return m_ratingRound; }
  /// The pairing norms in force for this round (PairingNorms bits; the Swiss round-1 bit only in round 1 of a
  /// Swiss event), and the number of players the round-1 ranks count.
  uint16_t norms() const { return m_norms; }
  int slidePlayers() const { return m_slidePlayers; }

 private:
  template <class Record>
  int32_t price(int a, int b, Record&& record) const;

  int64_t mmsDifferenceCost(int64_t halfPoints) const;
  int64_t seedingTerm(const PlayerInfo& a, const PlayerInfo& b) const;
  bool belowTopGroup(const PlayerInfo& a, const PlayerInfo& b) const;

  const AlgorithmOptions& m_o;
  MessageSink* m_messages;
  int m_threshold;
  int m_ratingRound;  // R: 1 when the current round seeds by rating
  uint16_t m_norms = 0;
  int m_slidePlayers = 0;
  SeedGroupTable m_groups;
  std::vector<PlayerInfo> m_info;
  std::vector<int64_t> m_diffCost;  // RoundHalfUp(pow(d, P)) × G for small d
  int64_t m_unwantedCost;           // the price of one point of MMS difference
  mutable bool m_warnedStrategy2 = false;
  mutable bool m_warnedStrategyOther = false;
};

/// The two alarms of a `drawStrategy` value that only a damaged or foreign file can bring.
inline constexpr const char* DrawStrategyIncompleteText =
    "Achtung: Programmierfehler, Routine noch nicht vollst\xE4ndig implementiert!";
inline constexpr const char* DrawStrategyInvalidText =
    "Attention: Implementation error. The Seeding-Strategy is not set properly!";

}  // namespace talvoren
