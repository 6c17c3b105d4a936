#include "pairing/cost_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace talvoren {

namespace {

constexpr int64_t Cap = MaxGameCost;
constexpr int64_t Huge = int64_t{1} << 62;  // saturation bound of the intermediate sums

int64_t cap(int64_t c) { return std::min(c, Cap); }

// Products are taken in 64 bits and saturate: a large weight typed by the user (up to 0x0FFFFFFF) times
// a large MMS difference must end at the cap, not wrap around into a cheap game.
int64_t mul(int64_t a, int64_t b) {
  int64_t r = 0;
  if (__builtin_mul_overflow(a, b, &r) || r > Huge || r < -Huge) return ((a < 0) != (b < 0)) ? -Huge : Huge;
  return r;
}

int64_t truncated(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(Huge)) return Huge;
  if (x <= -static_cast<double>(Huge)) return -Huge;
  return static_cast<int64_t>(x);
}

int ratingRoundOf(const Tournament& t) {
  int r = t.currentRound;
  if (r < 1 || r > MaxRounds) return 0;
  return t.algorithmOptions.ratingRounds[static_cast<std::size_t>(r - 1)] != 0 ? 1 : 0;
}

}  // namespace

int64_t RoundHalfUp(double x) {
  int64_t whole = truncated(x);
  if (whole == Huge || whole == -Huge) return whole;
  if (x - static_cast<double>(whole) >= 0.5) ++whole;
  return whole;
}

int32_t EdgeWeight(int32_t cost) {
  int64_t w = (int64_t{0x3FFFFFFF} - 4 * int64_t{cost}) & ~int64_t{3};
  w = std::clamp<int64_t>(w, 0, std::numeric_limits<int32_t>::max() & ~int32_t{3});
  return static_cast<int32_t>(w);
}

double BalanceValue(double ba, double na, double bb, double nb) {
  if (na == 0.0 || nb == 0.0) return -1.0;
  double x = 0.5 - ba / na;
  double y = 0.5 - bb / nb;
  return 2.0 * (x * x + y * y);
}

BalanceChoice BalanceOfColours(const ColourCounts& a, const ColourCounts& b) {
  double ba = a.black, wa = a.white, bb = b.black, wb = b.white;
  return {BalanceValue(ba + 1, ba + wa + 1, bb, bb + wb + 1), BalanceValue(ba, ba + wa + 1, bb + 1, bb + wb + 1)};
}

const SeedGroup* SeedGroupTable::group(int g) const {
  int k = g - firstGroup;
  if (k < 0 || k >= static_cast<int>(groups.size())) return nullptr;
  return &groups[static_cast<std::size_t>(k)];
}

int32_t SeedingValue(const Tournament& t, int p, int mode) {
  const TPlayer& pl = t.player(p);
  if (mode == 1) return pl.rating;
  for (int16_t code : t.placementCriteria) {
    switch (code) {
      case EndOfCriteria:
        return 0;
      case CritSos:
        return pl.sos;
      case CritSosos:
        return pl.sosos;
      case CritSodos:
        return pl.sodos;
      case CritCuss:
        return pl.cuss;
      case CritSos2w:
        return pl.sos2w;
      default:
        break;  // McMahon score and number of wins do not seed
    }
  }
  return 0;
}

SeedGroupTable BuildSeedGroups(const Tournament& t, int topGroupThreshold) {
  SeedGroupTable table;
  int low = t.lowestMms() >> 1;
  int high = t.highestMms() >> 1;
  table.firstGroup = low;
  table.groups.resize(static_cast<std::size_t>(std::max(0, high - low + 1)));
  int rating = ratingRoundOf(t);
  for (int g = low; g <= high; ++g) {
    table.groups[static_cast<std::size_t>(g - low)].mode = (2 * g >= topGroupThreshold && rating) ? 1 : 0;
  }
  std::vector<double> sums(table.groups.size(), 0.0);
  for (int i = 0; i < t.playerCount(); ++i) {
    int mms = t.player(i).mms;
    if (mms & 1) continue;  // a quarter-point score belongs to no group
    int k = (mms >> 1) - low;
    if (k < 0 || k >= static_cast<int>(table.groups.size())) continue;
    SeedGroup& grp = table.groups[static_cast<std::size_t>(k)];
    int32_t v = SeedingValue(t, i, grp.mode);
    if (grp.members.empty() || v < grp.minValue) grp.minValue = v;
    if (grp.members.empty() || v > grp.maxValue) grp.maxValue = v;
    grp.members.push_back(static_cast<int16_t>(i));
    sums[static_cast<std::size_t>(k)] += v;
  }
  for (std::size_t k = 0; k < table.groups.size(); ++k) {
    SeedGroup& grp = table.groups[k];
    grp.count = static_cast<int16_t>(grp.members.size());
    grp.average = grp.count == 0 ? -1 : static_cast<int32_t>(RoundHalfUp(sums[k] / grp.count));
  }
  return table;
}

int SeedingPosition(const Tournament& t, const SeedGroupTable& groups, int p, int g, int mode) {
  const SeedGroup* grp = groups.group(g);
  if (grp == nullptr || grp->average < 0 || grp->maxValue == grp->minValue) return 50;
  double above = static_cast<double>(int64_t{SeedingValue(t, p, mode)} - grp->minValue);
  double range = static_cast<double>(int64_t{grp->maxValue} - grp->minValue);
  return static_cast<int>(RoundHalfUp(above / range * 100.0));
}

int TopGroupThreshold(const Tournament& t) {
  const AlgorithmOptions& o = t.algorithmOptions;
  int h = t.highestMms();
  int topBar = (t.lowerBar - t.upperBar) * 4;
  // Auto without either rule only comes from a file: the manual threshold is used then.
  if (o.topGroupAuto == 0 || (o.topGroupAutoMode & 0x03) == 0) return o.topGroupStart != -1 ? o.topGroupStart : h + 2;
  if (o.topGroupAutoMode & 0x01) {
    bool found = false;
    int lowest = 0;
    for (int i = 0; i < t.playerCount(); ++i) {
      const TPlayer& p = t.player(i);
      if (!p.hasFlag(PlayerFlags::TopBarGroup)) continue;
      if (!found || p.mms < lowest) lowest = p.mms;
      found = true;
    }
    return found ? lowest : topBar;
  }
  int k = 0;
  if (o.topGroupAutoMode & 0x04) {
    k = o.topGroupMinPlayers;
  } else {
    for (int i = 0; i < t.playerCount(); ++i) k += t.player(i).hasFlag(PlayerFlags::TopBarGroup) ? 1 : 0;
  }
  int threshold = std::max(h, topBar);
  for (int i = 0; i < std::min(k, t.playerCount()); ++i) threshold = std::min<int>(threshold, t.player(i).mms);
  return threshold;
}

CostModel::CostModel(const Tournament& t, int topGroupThreshold, MessageSink* messages)
    : m_o(t.algorithmOptions),
      m_messages(messages),
      m_threshold(topGroupThreshold),
      m_ratingRound(ratingRoundOf(t)),
      m_groups(BuildSeedGroups(t, topGroupThreshold)) {
  const int n = t.playerCount();
  const int earlier = std::clamp(t.currentRound - 1, 0, MaxRounds);
  m_info.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const TPlayer& p = t.player(i);
    PlayerInfo& info = m_info[static_cast<std::size_t>(i)];
    info.mms = p.mms;
    info.strength = p.strength;
    info.country = p.country;
    info.club = p.club;
    info.colours = p.colourCounts(t.currentRound);
    int g = p.mms >> 1;
    info.pos0 = SeedingPosition(t, m_groups, i, g, 0);
    info.posR = SeedingPosition(t, m_groups, i, g, m_ratingRound);
    int tp = (m_ratingRound == 1 && p.mms >= topGroupThreshold) ? 1 : 0;
    info.posT = SeedingPosition(t, m_groups, i, g, tp);
    if (const SeedGroup* grp = m_groups.group(g)) {
      info.groupSize = grp->count;
      auto it = std::find(grp->members.begin(), grp->members.end(), static_cast<int16_t>(i));
      if (it != grp->members.end()) info.memberPos = static_cast<int16_t>(it - grp->members.begin() + 1);
    }
    for (int r = 0; r < earlier; ++r) {
      int16_t o = p.games[static_cast<std::size_t>(r)].opponent;
      if (o >= 0) info.opponents.push_back(o);
      if (o == Bye) ++info.byes;
    }
  }
  m_norms = t.pairingNorms & PairingNorms::All;
  if (t.system != 1 || t.currentRound != 1) m_norms &= static_cast<uint16_t>(~PairingNorms::SwissFirstRoundBySlide);
  if (m_norms & PairingNorms::ByeToLowestPlaced) {
    // The table is in placement order: among the players of one score, the later the lower placed.
    std::vector<int> below(static_cast<std::size_t>(n), 0), same(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        if (m_info[static_cast<std::size_t>(j)].mms == m_info[static_cast<std::size_t>(i)].mms) {
          ++same[static_cast<std::size_t>(i)];
          if (j > i) ++below[static_cast<std::size_t>(i)];
        }
    for (int i = 0; i < n; ++i) {
      const int k = same[static_cast<std::size_t>(i)];
      m_info[static_cast<std::size_t>(i)].byePos =
          k <= 1 ? 0 : static_cast<int32_t>(RoundHalfUp(100.0 * below[static_cast<std::size_t>(i)] / (k - 1)));
    }
  }
  if (m_norms & PairingNorms::SwissFirstRoundBySlide) {
    // The round's players by strength (then rating, then place): rank 0 is the strongest.
    std::vector<int16_t> playing(t.freePlayers.begin(), t.freePlayers.end());
    std::stable_sort(playing.begin(), playing.end(), [&](int16_t a, int16_t b) {
      const TPlayer& pa = t.player(a);
      const TPlayer& pb = t.player(b);
      if (pa.strength != pb.strength) return pa.strength < pb.strength;
      if (pa.rating != pb.rating) return pa.rating > pb.rating;
      return a < b;
    });
    m_slidePlayers = static_cast<int>(playing.size());
    for (std::size_t k = 0; k < playing.size(); ++k)
      m_info[static_cast<std::size_t>(playing[k])].slideRank = static_cast<int32_t>(k);
  }
  for (const UnwantedPairing& u : t.unwanted) {
    if (u.player1 < 0 || u.player2 < 0 || u.player1 >= n || u.player2 >= n) continue;
    m_info[static_cast<std::size_t>(u.player1)].unwanted.emplace_back(u.player2, u.forbidden != 0);
    if (u.player1 != u.player2)
      m_info[static_cast<std::size_t>(u.player2)].unwanted.emplace_back(u.player1, u.forbidden != 0);
  }
  const double power = m_o.groupPower;
  m_diffCost.resize(1024);
  for (std::size_t d = 0; d < m_diffCost.size(); ++d) {
    m_diffCost[d] = mul(RoundHalfUp(std::pow(static_cast<double>(d), power)), m_o.groupWeight);
  }
  m_unwantedCost = mul(RoundHalfUp(std::pow(2.0, power)), m_o.groupWeight);
}

int64_t CostModel::mmsDifferenceCost(int64_t d) const {
  if (d >= 0 && d < static_cast<int64_t>(m_diffCost.size())) return m_diffCost[static_cast<std::size_t>(d)];
  return mul(RoundHalfUp(std::pow(static_cast<double>(d), m_o.groupPower)), m_o.groupWeight);
}

bool CostModel::belowTopGroup(const PlayerInfo& a, const PlayerInfo& b) const {
  return m_threshold < 0 || (a.mms < m_threshold && b.mms < m_threshold);
}

int64_t CostModel::seedingTerm(const PlayerInfo& a, const PlayerInfo& b) const {
  int64_t c = mul(std::abs(int64_t{a.pos0} + b.pos0 - 100), m_o.seedingWeight);
  if (m_o.drawStrategy == 1) return c + mul(std::abs(int64_t{a.posR} + b.posR - 100), m_o.seedingWeight);
  if (m_o.drawStrategy == 2) {
    // The alarm would otherwise come once per pair of the run, hundreds of thousands of times.
    if (m_messages && !m_warnedStrategy2) m_messages->show(DrawStrategyIncompleteText, "My Error", Buttons::Ok);
    m_warnedStrategy2 = true;
    int n = a.groupSize;
    double h = n / 2.0 + ((n % 2) ? 0.5 : 0.0);
    if (h <= 0.0) return c;
    int xa = n - a.memberPos, xb = n - b.memberPos;
    double x = std::max(xa, xb), y = std::min(xa, xb);
    return c + mul(RoundHalfUp(std::fabs(x - (y + h)) * 100.0 / h), m_o.seedingWeight);
  }
  if (m_messages && !m_warnedStrategyOther) m_messages->show(DrawStrategyInvalidText, "My Error", Buttons::Ok);
  m_warnedStrategyOther = true;
  return c;
}

const char* costTermName(CostTerm term) {
  switch (term) {
    case CostTerm::Repeat:
      return "Repeated matching";
    case CostTerm::Forbidden:
      return "Forbidden pairing";
    case CostTerm::Unwanted:
      return "Unwanted pairing";
    case CostTerm::MmsDifference:
      return "Opponent in same group";
    case CostTerm::SameCountry:
      return "Same Country";
    case CostTerm::SameClub:
      return "Same Club";
    case CostTerm::StrengthDifference:
      return "Avoid Strength-Diff.";
    case CostTerm::Colour:
      return "B/W-Balance";
    case CostTerm::Seeding:
      return "Seeding of players";
    case CostTerm::OddMan:
      return "Odd-man";
    case CostTerm::WeakOddMan:
      return "Use weak odd-man value";
    case CostTerm::Floor:
      return "Lowest cost";
  }
  return "?";
}

const CostPart* CostBreakdown::part(CostTerm term) const {
  for (const CostPart& p : parts)
    if (p.term == term) return &p;
  return nullptr;
}

int32_t CostModel::GameCost(int a, int b) const {
  return price(a, b, [](CostTerm, int64_t, int64_t) {});
}

CostBreakdown CostModel::breakdown(int a, int b) const {
  CostBreakdown out;
  out.total = price(a, b, [&](CostTerm term, int64_t before, int64_t after) {
    out.parts.push_back({term, after - before});
  });
  if (a >= 0 && b >= 0) out.belowTopGroup = belowTopGroup(values(a), values(b));
  return out;
}

// The one pricing of a game. `record(term, before, after)` hears every term that applies, with the running total
// before and after it (after its cap); GameCost ignores it, breakdown keeps it.
template <class Record>
int32_t CostModel::price(int a, int b, Record&& record) const {
  if (a < 0 && b < 0) return MaxGameCost;
  if (a < 0) std::swap(a, b);  // the pair is priced the same either way round
  const PlayerInfo& pa = m_info[static_cast<std::size_t>(a)];
  const bool bye = b < 0;
  const PlayerInfo* pb = bye ? nullptr : &m_info[static_cast<std::size_t>(b)];
  int64_t c = 0;
  auto add = [&](CostTerm term, int64_t next) {
    record(term, c, next);
    c = next;
  };

  // 1. Repeats of earlier rounds (a BYE pair counts the player's earlier byes).
  int met = bye ? pa.byes : static_cast<int>(std::count(pa.opponents.begin(), pa.opponents.end(), b));
  if (met > 0) {
    if (m_o.repeatMmsDiff == -1 || met > 1) {
      add(CostTerm::Repeat, cap(c + m_o.repeatWeight));
    } else {
      // A second meeting costs halfway between the MMS differences of x − 1 and x half points.
      int64_t x = m_o.repeatMmsDiff >> 1;
      double lower = static_cast<double>(mmsDifferenceCost(std::max<int64_t>(x - 1, 0)));
      double upper = static_cast<double>(mmsDifferenceCost(x));
      add(CostTerm::Repeat, cap(truncated((lower + upper) / 2.0 + static_cast<double>(c))));
    }
  }

  // 2. and 3. Forbidden and unwanted pairs.
  if (!bye && !pa.unwanted.empty()) {
    bool forbidden = false, unwantedOnly = false;
    for (const auto& [other, isForbidden] : pa.unwanted) {
      if (other != b) continue;
      (isForbidden ? forbidden : unwantedOnly) = true;
    }
    if (forbidden) add(CostTerm::Forbidden, cap(c + m_o.repeatWeight));
    if (unwantedOnly) add(CostTerm::Unwanted, cap(c + m_unwantedCost));
  }

  // 4. MMS difference, in half points; against the BYE the player's own MMS.
  int64_t diff = bye ? pa.mms : std::abs(pa.mms - pb->mms);
  add(CostTerm::MmsDifference, cap(c + mmsDifferenceCost(diff >> 1)));

  const bool below = !bye && belowTopGroup(pa, *pb);
  // 5. Below the top group: country, club, strength difference and the colour balance (with the norm, the colour
  // balance in the top group too).
  if (below) {
    add(CostTerm::SameCountry, (pa.country == pb->country && pa.country != 1) ? cap(c + m_o.countryWeight) : c);
    add(CostTerm::SameClub, (pa.club == pb->club && pa.club != 1) ? cap(c + m_o.clubWeight) : c);
    add(CostTerm::StrengthDifference,
        std::abs(pa.strength - pb->strength) >= m_o.strengthDiffFrom ? cap(c + m_o.strengthWeight) : c);
  }
  if (below || (!bye && (m_norms & PairingNorms::ColourInTopGroup))) {
    BalanceChoice bal = BalanceOfColours(pa.colours, pb->colours);
    double best = bal.aBlack < bal.bBlack ? bal.aBlack : bal.bBlack;
    add(CostTerm::Colour, cap(c + RoundHalfUp(best * m_o.colourWeight)));
  }

  // 6. Seeding inside one score group: first against last, second against second-to-last. With the Swiss round-1
  // norm instead the top half against the bottom half by strength: the cheapest game is between ranks half apart.
  if (!bye && (m_norms & PairingNorms::SwissFirstRoundBySlide) && pa.slideRank >= 0 && pb->slideRank >= 0) {
    const double half = std::max(1, m_slidePlayers / 2);
    const double off = std::fabs(std::abs(pa.slideRank - pb->slideRank) - half);
    add(CostTerm::Seeding, cap(c + mul(RoundHalfUp(off * 100.0 / half), m_o.seedingWeight)));
  } else if (!bye && pa.mms == pb->mms && (!below || m_o.seedTopGroupOnly == 0)) {
    add(CostTerm::Seeding, cap(c + seedingTerm(pa, *pb)));
  }

  // 7. Drawing up and down: the top of the higher group and the bottom of the lower one are cheapest;
  // the BYE goes to the top of its group.
  int64_t m = 0;
  if (bye && (m_norms & PairingNorms::ByeToLowestPlaced)) {
    m = pa.byePos;  // the lowest placed of the score is cheapest, whatever the score
  } else if (bye) {
    if (pa.mms > 0) m = 100 - pa.posT;
  } else if (pa.mms != pb->mms) {
    const PlayerInfo& high = pa.mms > pb->mms ? pa : *pb;
    const PlayerInfo& low = pa.mms > pb->mms ? *pb : pa;
    m = (100 - high.posT) + low.posT;
  }
  if (!below || m_o.weakOddManOff != 0) {
    add(CostTerm::OddMan, cap(c + mul(m, m_o.oddManWeight)));
  } else {
    add(CostTerm::WeakOddMan, cap(c + truncated(static_cast<double>(m) / 200.0 * m_o.weakOddManWeight)));
  }
  // Only a quarter-point MMS can push a seeding position out of 0 … 100 and the sum below 0; the floor
  // keeps the solver's weight inside 32 bits.
  if (c < -Cap) add(CostTerm::Floor, -Cap);
  return static_cast<int32_t>(c);
}

}  // namespace talvoren
