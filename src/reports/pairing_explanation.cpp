#include "reports/pairing_explanation.h"

#include <algorithm>
#include <cstdlib>

#include "files/tournament_file.h"
#include "model/edits.h"
#include "model/placement.h"
#include "model/scores.h"
#include "pairing/cost_model.h"
#include "pairing/handicap.h"
#include "platform/messages.h"

namespace talvoren {

namespace {

std::string num(int64_t v) { return std::to_string(v); }
std::string signedNum(int64_t v) { return (v > 0 ? "+" : "") + std::to_string(v); }

std::string who(const Tournament& t, int p) {
  if (p < 0 || p >= t.playerCount()) return "BYE";
  const TPlayer& pl = t.player(p);
  return "#" + std::to_string(pl.number) + " " + pl.nameWithLongStrength();
}

std::string shortWho(const Tournament& t, int p) {
  if (p < 0 || p >= t.playerCount()) return "BYE";
  return "#" + std::to_string(t.player(p).number) + " " + t.player(p).displayName();
}

// The value the seeding reads in mode 0 or 1, by its name.
std::string seedingName(const Tournament& t, int mode) {
  if (mode == 1) return "rating";
  // The first tie-break of the criteria list, named as the dialogs name it.
  for (int16_t code : t.placementCriteria) {
    if (code == EndOfCriteria) break;
    if (code >= CritSos && code <= CritSos2w) return criterionName(code);
  }
  return "no seeding criterion";
}

std::string seedValueText(const Tournament& t, int p, int mode) {
  const int32_t v = SeedingValue(t, p, mode);
  return mode == 1 ? std::to_string(v) : scoreText(v);
}

std::string roundsText(const std::vector<int>& rounds) {
  std::string s;
  for (int r : rounds) s += (s.empty() ? "" : ", ") + std::to_string(r);
  return s;
}

std::string coloursText(const ColourCounts& c) {
  return "B " + std::to_string(c.black) + " W " + std::to_string(c.white);
}

// The values behind one term of the game a–b (a real; b a player or the BYE).
std::string termValues(const RoundPricing& pr, CostTerm term, int a, int b) {
  const Tournament& t = pr.tournament();
  const CostModel& costs = pr.costs();
  const AlgorithmOptions& o = t.algorithmOptions;
  const CostModel::PlayerInfo& pa = costs.values(a);
  const bool bye = b < 0;
  const std::string na = t.player(a).displayName();
  const std::string nb = bye ? std::string("BYE") : t.player(b).displayName();
  switch (term) {
    case CostTerm::Repeat: {
      std::vector<int> rounds;
      for (int r = 1; r < t.currentRound; ++r)
        if (t.player(a).games[static_cast<std::size_t>(r - 1)].opponent == (bye ? Bye : b)) rounds.push_back(r);
      std::string s = (bye ? "had the BYE in round " : "met in round ") + roundsText(rounds);
      if (o.repeatMmsDiff != -1 && rounds.size() == 1)
        s += "; a first repeat costs as an MMS difference just below " + scoreText(o.repeatMmsDiff);
      return s;
    }
    case CostTerm::Forbidden:
      return "a forbidden pair (Unwanted Pairings), priced as a repeat";
    case CostTerm::Unwanted:
      return "an unwanted pair (Unwanted Pairings), priced as one point of MMS difference";
    case CostTerm::MmsDifference: {
      const int d = bye ? pa.mms : std::abs(pa.mms - costs.values(b).mms);
      std::string s = bye ? "MMS " + scoreText(pa.mms) + " against the BYE"
                          : "MMS " + scoreText(pa.mms) + " and " + scoreText(costs.values(b).mms);
      return s + ": " + std::to_string(d >> 1) + " half points; weight " + num(o.groupWeight);
    }
    case CostTerm::SameCountry: {
      const CostModel::PlayerInfo& pb = costs.values(b);
      return pa.country == pb.country ? "both " + t.countryName(pa.country)
                                      : t.countryName(pa.country) + " and " + t.countryName(pb.country);
    }
    case CostTerm::SameClub: {
      const CostModel::PlayerInfo& pb = costs.values(b);
      return pa.club == pb.club ? "both " + t.clubName(pa.club) : t.clubName(pa.club) + " and " + t.clubName(pb.club);
    }
    case CostTerm::StrengthDifference: {
      const CostModel::PlayerInfo& pb = costs.values(b);
      return strengthLongText(pa.strength) + " and " + strengthLongText(pb.strength) + ": " +
             std::to_string(std::abs(pa.strength - pb.strength)) + " grades (counted from " +
             std::to_string(o.strengthDiffFrom) + ")";
    }
    case CostTerm::Colour: {
      const CostModel::PlayerInfo& pb = costs.values(b);
      return "even games so far " + na + " " + coloursText(pa.colours) + ", " + nb + " " + coloursText(pb.colours) +
             "; weight " + num(o.colourWeight);
    }
    case CostTerm::Seeding: {
      const CostModel::PlayerInfo& pb = costs.values(b);
      if ((costs.norms() & PairingNorms::SwissFirstRoundBySlide) && pa.slideRank >= 0 && pb.slideRank >= 0)
        return "round 1 of a Swiss event, top half against bottom half: by strength " + na + " is " +
               num(pa.slideRank + 1) + ", " + nb + " " + num(pb.slideRank + 1) + " of " + num(costs.slidePlayers()) +
               " (cheapest " + num(std::max(1, costs.slidePlayers() / 2)) + " places apart)";
      std::string s = seedingName(t, 0) + " " + seedValueText(t, a, 0) + " and " + seedValueText(t, b, 0) +
                      ": positions " + num(pa.pos0) + " and " + num(pb.pos0) + " in the group of MMS " +
                      scoreText(pa.mms) + " (first against last is 0)";
      if (o.drawStrategy == 1)
        s += "; again by " + seedingName(t, costs.ratingRound()) + ": positions " + num(pa.posR) + " and " +
             num(pb.posR);
      return s;
    }
    case CostTerm::OddMan:
    case CostTerm::WeakOddMan: {
      if (bye && (costs.norms() & PairingNorms::ByeToLowestPlaced))
        return na + " is placed at " + num(pa.byePos) + " of 100 among the players of MMS " + scoreText(pa.mms) +
               " (the BYE norm: the lowest placed, 0, is cheapest)";
      if (bye) {
        if (pa.mms <= 0) return na + " has MMS " + scoreText(pa.mms) + ": nobody is drawn";
        return na + " is drawn down from position " + num(pa.posT) + " of the group of MMS " + scoreText(pa.mms) +
               " (the top of a group is cheapest)";
      }
      const CostModel::PlayerInfo& pb = costs.values(b);
      if (pa.mms == pb.mms) return "the same group: nobody is drawn up or down";
      const bool aHigh = pa.mms > pb.mms;
      const CostModel::PlayerInfo& h = aHigh ? pa : pb;
      const CostModel::PlayerInfo& l = aHigh ? pb : pa;
      return (aHigh ? na : nb) + " drawn down from position " + num(h.posT) + " of MMS " + scoreText(h.mms) + ", " +
             (aHigh ? nb : na) + " drawn up from position " + num(l.posT) + " of MMS " + scoreText(l.mms) +
             (term == CostTerm::WeakOddMan ? "; weak odd-man weight " + num(o.weakOddManWeight)
                                           : "; weight " + num(o.oddManWeight));
    }
    case CostTerm::Floor:
      return "a quarter-point MMS put the sum below the lowest cost";
  }
  return "";
}

std::string handicapLine(const Tournament& t, int a, int b) {
  if (a < 0 || b < 0) return "Handicap: none against the BYE";
  const Handicap h = ComputeHandicap(t, a, b);
  if (h.halfStones <= 0) return "Handicap: even game (Handicap-Strategies)";
  return "Handicap: " + handicapText(h.halfStones) + " for " + t.player(h.aStronger ? b : a).displayName() +
         " (Handicap-Strategies)";
}

std::string alignRows(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& r : rows)
    for (std::size_t c = 0; c < r.size(); ++c) {
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], r[c].size());
    }
  std::string out;
  for (const auto& r : rows) {
    std::string line = "  ";
    for (std::size_t c = 0; c < r.size(); ++c) {
      line += r[c];
      if (c + 1 < r.size()) line += std::string(widths[c] - r[c].size() + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string termChangeText(const TermTotals& change) {
  std::vector<std::pair<int64_t, std::string>> parts;
  for (std::size_t k = 0; k < change.byTerm.size(); ++k)
    if (change.byTerm[k] != 0) parts.emplace_back(change.byTerm[k], costTermName(static_cast<CostTerm>(k)));
  if (change.unmatched != 0) parts.emplace_back(change.unmatched, "players left unpaired");
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& l, const auto& r) { return std::llabs(l.first) > std::llabs(r.first); });
  std::string s;
  for (const auto& [v, name] : parts) s += (s.empty() ? "" : ", ") + name + " " + signedNum(v);
  return s.empty() ? "no term changes" : s;
}

std::string proofLine(const RoundPricing& pr) {
  std::string s = "The round's pairing costs " + num(pr.cost()) + " in all; ";
  if (pr.breach().empty()) return s + "the matching's optimality certificate proves it the best pairing of the round.";
  return s + "the best pairing of the round costs " + num(pr.optimum()) +
         ". The pairing is NOT proven optimal on the data as they are now (" + pr.breach() +
         "): games, players or settings changed after the run.";
}

}  // namespace

RoundBeforeRun::RoundBeforeRun(const Tournament& t) : m_original(t) {
  QuietMessages quiet;
  FontPair fonts;
  m_copy = readTournamentBytes(writeTournamentBytes(t, fonts), fonts, quiet);
  if (!m_copy) return;
  Tournament& c = *m_copy;
  // The pairs of the computer pairings by player number, which the re-sort below does not change.
  std::vector<std::pair<int32_t, int32_t>> byNumber;
  for (const Pairing& p : c.pairings) {
    if (p.flags & GameFlags::Forced) continue;
    byNumber.emplace_back(p.black >= 0 ? c.player(p.black).number : -1, p.white >= 0 ? c.player(p.white).number : -1);
  }
  if (byNumber.empty() && c.freePlayers.empty()) {
    m_copy.reset();
    return;
  }
  c.dropComputerPairings();
  setTakeCurrentRound(c, false);
  scoresChanged(c);
  recompute(c);
  auto indexOfNumber = [&](int32_t number) -> int16_t {
    if (number < 0) return Bye;
    for (int i = 0; i < c.playerCount(); ++i)
      if (c.player(i).number == number) return static_cast<int16_t>(i);
    return NoOpponent;
  };
  std::vector<std::pair<int16_t, int16_t>> pairs;
  for (const auto& [b, w] : byNumber) pairs.emplace_back(indexOfNumber(b), indexOfNumber(w));
  int threshold = TopGroupThreshold(c);
  if (c.currentRound >= 1 && c.currentRound <= MaxRounds) {
    const int16_t noted = t.runThresholds[static_cast<std::size_t>(c.currentRound - 1)];
    if (noted != Tournament::NoRunThreshold) {
      threshold = noted;
      m_thresholdFromRun = true;
    }
  }
  m_pricing = std::make_unique<RoundPricing>(c, threshold, pairs);
}

RoundBeforeRun::~RoundBeforeRun() = default;

int RoundBeforeRun::toCopy(int documentIndex) const {
  if (documentIndex == Bye) return Bye;
  if (!m_copy || documentIndex < 0 || documentIndex >= m_original.playerCount()) return NoOpponent;
  const int32_t number = m_original.player(documentIndex).number;
  for (int i = 0; i < m_copy->playerCount(); ++i)
    if (m_copy->player(i).number == number) return i;
  return NoOpponent;
}

int RoundBeforeRun::toDocument(int copyIndex) const {
  if (copyIndex == Bye) return Bye;
  if (!m_copy || copyIndex < 0 || copyIndex >= m_copy->playerCount()) return NoOpponent;
  const int32_t number = m_copy->player(copyIndex).number;
  for (int i = 0; i < m_original.playerCount(); ++i)
    if (m_original.player(i).number == number) return i;
  return NoOpponent;
}

std::vector<std::vector<std::string>> costRows(const RoundPricing& pricing, int a, int b) {
  if (a < 0) std::swap(a, b);
  std::vector<std::vector<std::string>> rows{{"Term", "Cost", "Values"}};
  if (a < 0) return rows;
  const CostBreakdown bd = pricing.costs().breakdown(a, b);
  for (const CostPart& part : bd.parts)
    rows.push_back({costTermName(part.term), num(part.added), termValues(pricing, part.term, a, b)});
  rows.push_back({"Total", num(bd.total), "the matching weighed this game " + num(EdgeWeight(bd.total))});
  return rows;
}

std::string explainPlayerText(const RoundBeforeRun& round, int p, int alternatives) {
  if (!round.valid()) return "There is no pairing run to explain in this round.\n";
  const RoundPricing& pr = round.pricing();
  const Tournament& t = round.copy();
  const int a = round.toCopy(p);
  std::string out = "Why this pairing? Round " + std::to_string(t.currentRound) + "\n";
  if (a < 0 || pr.vertexOf(a) < 0) {
    return out + who(t, a) + " was not paired by the run of this round (a forced pairing, or not playing).\n";
  }
  const int b = pr.opponentOf(a);
  const CostModel::PlayerInfo& pa = pr.costs().values(a);
  out += who(t, a) + ": MMS " + scoreText(pa.mms) + " before the round, " + seedingName(t, 0) + " " +
         seedValueText(t, a, 0) + ", " + t.countryName(pa.country) + ", " + t.clubName(pa.club) + ", colours " +
         coloursText(pa.colours) + "\n";
  if (b == NoOpponent) {
    out += "The run left this player unpaired: every game still open to him weighed nothing.\n";
  } else {
    if (b >= 0) {
      const CostModel::PlayerInfo& pb = pr.costs().values(b);
      out += "plays " + who(t, b) + ": MMS " + scoreText(pb.mms) + ", " + seedingName(t, 0) + " " +
             seedValueText(t, b, 0) + ", " + t.countryName(pb.country) + ", " + t.clubName(pb.club) + ", colours " +
             coloursText(pb.colours) + "\n";
    } else {
      out += "has the BYE\n";
    }
    const int threshold = pr.topGroupThreshold();
    const CostBreakdown bd = pr.costs().breakdown(a, b);
    const bool noTop = threshold < 0 || threshold > t.highestMms();
    out += std::string(noTop ? "Top group: none" : "Top group: from MMS " + scoreText(threshold)) +
           (round.thresholdFromRun() ? " (as the run set it)" : "") + "; " +
           (b < 0              ? "a game against the BYE: country, club, strength and colours do not count"
            : bd.belowTopGroup ? "both below it, so country, club, strength and colours count"
                               : "in the top group (or against it): country, club, strength and colours do not count") +
           "\n";
    out += "Cost of this game, term by term:\n" + alignRows(costRows(pr, a, b));
    out += handicapLine(t, a, b) + "\n";
  }
  out += proofLine(pr) + "\n";
  if (alternatives > 0) {
    const std::vector<Alternative> alts = pr.alternatives(a, alternatives);
    out += "\nThe best other opponents (each the best whole pairing of the round with that game, solved again):\n";
    std::vector<std::vector<std::string>> rows{{"Opponent", "Game", "Round", "Difference", "Made by"}};
    for (const Alternative& alt : alts)
      rows.push_back({who(t, alt.opponent), num(alt.game.total), num(alt.cost), signedNum(alt.difference),
                      termChangeText(alt.termChange)});
    out += alts.empty() ? "  none: nobody else plays in this round\n" : alignRows(rows);
  }
  return out;
}

std::string explainPairText(const RoundBeforeRun& round, int p, int other) {
  if (!round.valid()) return "There is no pairing run to explain in this round.\n";
  const RoundPricing& pr = round.pricing();
  const Tournament& t = round.copy();
  const int a = round.toCopy(p);
  const int x = round.toCopy(other);
  std::string out = "Why not " + who(t, x) + " for " + who(t, a) + "? Round " + std::to_string(t.currentRound) + "\n";
  Alternative alt;
  if (a < 0 || x == NoOpponent || !pr.forced(a, x, alt)) {
    return out + "Both must be players of the run of this round (the BYE only when the round has one).\n";
  }
  const int own = pr.opponentOf(a);
  out += "The round's pairing: " + who(t, a) + " plays " + (own == NoOpponent ? "nobody" : who(t, own)) +
         "; it costs " + num(pr.cost()) + ".\n";
  out += "The best pairing of the round with " + shortWho(t, a) + " against " + shortWho(t, x) + " costs " +
         num(alt.cost) + " (" + signedNum(alt.difference) + ")" +
         (alt.breach.empty() ? ", proven optimal by its certificate" : ", NOT proven (" + alt.breach + ")") + ".\n";
  out += "That game, term by term:\n" + alignRows(costRows(pr, a, x));
  out += "Terms of the whole round that change: " + termChangeText(alt.termChange) + "\n";
  // The games of that pairing that the round's pairing does not have.
  std::vector<std::vector<std::string>> rows{{"Game instead", "Cost", "Was", "Cost"}};
  const std::vector<int16_t>& v = pr.vertices();
  const std::vector<int>& mates = pr.mates();
  for (std::size_t i = 0; i < alt.mates.size(); ++i) {
    const int m = alt.mates[i];
    if (m < static_cast<int>(i) || mates[i] == m) continue;
    const int old = mates[i];
    const int vi = v[i], vm = v[static_cast<std::size_t>(m)];
    rows.push_back(
        {shortWho(t, vi) + " - " + shortWho(t, vm), num(pr.costs().GameCost(vi, vm)),
         shortWho(t, vi) + " - " + (old < 0 ? std::string("nobody") : shortWho(t, v[static_cast<std::size_t>(old)])),
         old < 0 ? std::string("-") : num(pr.costs().GameCost(vi, v[static_cast<std::size_t>(old)]))});
  }
  out += "Games that change (" + std::to_string(rows.size() - 1) + "):\n" + alignRows(rows);
  return out;
}

}  // namespace talvoren
