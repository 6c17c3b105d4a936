#include "reports/pairing_report.h"

#include <algorithm>
#include <cstdlib>

#include "model/scores.h"
#include "reports/pairing_explanation.h"

namespace talvoren {

namespace {

std::string who(const Tournament& t, int p) {
  if (p < 0 || p >= t.playerCount()) return "BYE";
  return "#" + std::to_string(t.player(p).number) + " " + t.player(p).nameWithShortStrength();
}

std::string count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

PairingReport makePairingReport(const Tournament& t, const RoundBeforeRun* round, int byeAlternatives) {
  PairingReport r;
  r.round = t.currentRound;
  const int before = t.currentRound - 1;
  for (const Pairing& p : t.pairings) {
    if (p.black < 0 && p.white < 0) continue;
    if (p.black < 0 || p.white < 0) {
      const int real = p.black < 0 ? p.white : p.black;
      r.bye = real;
      if (t.gamesBetween(Bye, real) > 0) r.repeats.emplace_back(real, Bye);
      continue;
    }
    ++r.games;
    const int mb = mmsAfter(t, p.black, before), mw = mmsAfter(t, p.white, before);
    if (mb != mw) r.floats.push_back({mb > mw ? p.black : p.white, mb > mw ? p.white : p.black, std::abs(mb - mw)});
    if (t.sameCountry(p.black, p.white)) r.sameCountry.emplace_back(p.black, p.white);
    if (t.sameClub(p.black, p.white)) r.sameClub.emplace_back(p.black, p.white);
    if (t.gamesBetween(p.black, p.white) > 0) r.repeats.emplace_back(p.black, p.white);
  }
  for (int i = 0; i < t.playerCount(); ++i) {
    if (t.currentGame(i).opponent < 0) continue;  // not playing, free, or the BYE: no colour this round
    const ColourCounts c = t.player(i).colourCounts(t.currentRound);
    if (std::abs(c.black - c.white) >= 2) r.imbalances.push_back({i, c.black, c.white});
  }
  r.unpaired.assign(t.freePlayers.begin(), t.freePlayers.end());
  if (round != nullptr && round->valid()) {
    const RoundPricing& pr = round->pricing();
    r.proof = pr.breach().empty() ? "proven optimal" : "NOT proven optimal (" + pr.breach() + ")";
    const int bye = pr.opponentOf(Bye);
    if (bye >= 0) {
      const Tournament& c = round->copy();
      for (const auto& row : costRows(pr, Bye, bye)) {
        if (row[0] == "Term") continue;
        r.byeLines.push_back(row[0] + " " + row[1] + ": " + row[2]);
      }
      for (const Alternative& alt : pr.alternatives(Bye, byeAlternatives))
        r.byeLines.push_back("instead to " + who(c, alt.opponent) + ": the round would cost " +
                             std::string(alt.difference >= 0 ? "+" : "") + std::to_string(alt.difference));
    }
  }
  return r;
}

std::string pairingSummaryLine(const Tournament& t, const PairingReport& r) {
  int largest = 0;
  for (const PairingReport::Float& f : r.floats) largest = std::max(largest, f.difference);
  std::string s = "Round " + std::to_string(r.round) + ": " +
                  count(static_cast<std::size_t>(r.games), "game", "games") + "; " + std::to_string(r.floats.size()) +
                  " across MMS groups";
  if (!r.floats.empty()) s += " (largest " + scoreText(largest) + ")";
  s += "; " + std::to_string(r.sameCountry.size()) + " same country; " + std::to_string(r.sameClub.size()) +
       " same club; " + count(r.imbalances.size(), "player", "players") + " two colours off; " +
       count(r.repeats.size(), "repeat", "repeats") + "; BYE " +
       (r.bye >= 0 ? t.player(r.bye).displayName() : std::string("none")) + "; " + std::to_string(r.unpaired.size()) +
       " unpaired";
  if (!r.proof.empty()) s += "; " + r.proof.substr(0, r.proof.find(" ("));
  return s + ".";
}

std::vector<std::string> pairingReportLines(const Tournament& t, const PairingReport& r) {
  std::vector<std::string> lines{"Pairing report of round " + std::to_string(r.round), pairingSummaryLine(t, r)};
  auto section = [&](const std::string& title, std::size_t n) {
    lines.push_back("");
    lines.push_back(title + " (" + std::to_string(n) + "):");
  };
  const int before = r.round - 1;
  section("Paired across MMS groups", r.floats.size());
  for (const PairingReport::Float& f : r.floats)
    lines.push_back("  " + who(t, f.high) + " (MMS " + scoreText(mmsAfter(t, f.high, before)) + ") down to " +
                    who(t, f.low) + " (MMS " + scoreText(mmsAfter(t, f.low, before)) + "): difference " +
                    scoreText(f.difference));
  section("Same country", r.sameCountry.size());
  for (const auto& [a, b] : r.sameCountry)
    lines.push_back("  " + who(t, a) + " - " + who(t, b) + ": " + t.countryName(t.player(a).country));
  section("Same club", r.sameClub.size());
  for (const auto& [a, b] : r.sameClub)
    lines.push_back("  " + who(t, a) + " - " + who(t, b) + ": " + t.clubName(t.player(a).club));
  section("Colours two or more off (even games, this round included)", r.imbalances.size());
  for (const PairingReport::Imbalance& m : r.imbalances)
    lines.push_back("  " + who(t, m.player) + ": Black " + std::to_string(m.black) + ", White " +
                    std::to_string(m.white));
  section("Repeated games", r.repeats.size());
  for (const auto& [a, b] : r.repeats)
    lines.push_back("  " + who(t, a) + " - " + who(t, b) + ": " + std::to_string(t.gamesBetween(a, b)) +
                    (t.gamesBetween(a, b) == 1 ? " earlier game" : " earlier games"));
  lines.push_back("");
  if (r.bye >= 0) {
    lines.push_back("BYE: " + who(t, r.bye) + " (MMS " + scoreText(mmsAfter(t, r.bye, before)) + ")");
    for (const std::string& l : r.byeLines) lines.push_back("  " + l);
  } else {
    lines.push_back("BYE: none");
  }
  section("Left unpaired", r.unpaired.size());
  for (int p : r.unpaired) lines.push_back("  " + who(t, p));
  if (!r.proof.empty()) {
    lines.push_back("");
    lines.push_back("Optimality: the matching's certificate: " + r.proof + ".");
  }
  return lines;
}

}  // namespace talvoren
