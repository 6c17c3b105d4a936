#include "pairing/pairing_run.h"

#include <algorithm>
#include <utility>

#include "model/edits.h"
#include "model/scores.h"
#include "pairing/certificate.h"
#include "pairing/cost_model.h"
#include "pairing/handicap.h"

namespace talvoren {

std::vector<int16_t> pairingVertices(const Tournament& t) {
  std::vector<int16_t> vertices(t.freePlayers.begin(), t.freePlayers.end());
  if (vertices.size() % 2 == 1) vertices.push_back(Bye);
  return vertices;
}

std::vector<int16_t> randomVertexOrder(const std::vector<int16_t>& vertices, RandomSource& random) {
  const int n = static_cast<int>(vertices.size());
  std::vector<int16_t> order(vertices.size());
  std::vector<bool> taken(vertices.size(), false);
  for (int i = n; i >= 1; --i) {
    int r = random.next() & 0x7FFF;
    int k = (r * i) / 32768 + 1;  // 1 … i among the entries not taken yet
    int j = 0;
    for (;; ++j) {
      if (taken[static_cast<std::size_t>(j)]) continue;
      if (--k == 0) break;
    }
    taken[static_cast<std::size_t>(j)] = true;
    order[static_cast<std::size_t>(i - 1)] = vertices[static_cast<std::size_t>(j)];
  }
  return order;
}

WeightMatrix buildWeightMatrix(const CostModel& costs, const std::vector<int16_t>& order) {
  const int n = static_cast<int>(order.size());
  WeightMatrix w(n);
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      w.set(i, j, EdgeWeight(costs.GameCost(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)])));
    }
  }
  return w;
}

RunOutcome solveRound(const Tournament& t, int topGroupThreshold, RandomSource& random, MessageSink& messages,
                      ProgressSink* progress) {
  RunOutcome out;
  if (t.freePlayers.empty()) return out;
  out.status = RunStatus::Paired;
  {
    CostModel costs(t, topGroupThreshold, &messages);
    out.order = randomVertexOrder(pairingVertices(t), random);
    out.weights = buildWeightMatrix(costs, out.order);
  }
  const int n = static_cast<int>(out.order.size());
  MatchingSolver solver;
  solver.setMessageSink(&messages);
  // n is even and at least 2 here, so the solver accepts it; a refusal would leave everybody free.
  solver.solve(n, out.weights, t.showProgressWindow != 0 && progress != nullptr, progress);
  out.mates.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.mates[static_cast<std::size_t>(i)] = solver.mate(i);
  out.duals = solver.duals();
  return out;
}

void storeSolvedRound(Tournament& t, RunOutcome& out, int topGroupThreshold) {
  if (out.status != RunStatus::Paired) return;
  const int n = static_cast<int>(out.order.size());
  out.breach = certificateBreach(n, out.weights, out.mates, out.duals);
  if (!out.breach.empty()) {
    out.status = RunStatus::NotProven;
    return;
  }
  if (t.currentRound >= 1 && t.currentRound <= MaxRounds)
    t.runThresholds[static_cast<std::size_t>(t.currentRound - 1)] =
        static_cast<int16_t>(std::clamp(topGroupThreshold, INT16_MIN + 1, int{INT16_MAX}));
  for (int i = 0; i < n; ++i) {
    int m = out.mates[static_cast<std::size_t>(i)];
    if (m < 0 || m >= n) {
      ++out.unmatched;
      if (out.order[static_cast<std::size_t>(i)] >= 0) out.leftFree.push_back(out.order[static_cast<std::size_t>(i)]);
      continue;
    }
    if (m < i) continue;
    int16_t a = out.order[static_cast<std::size_t>(i)];
    int16_t b = out.order[static_cast<std::size_t>(m)];
    if (static_cast<int>(t.pairings.size()) >= MaxPairings) {
      out.unmatched += 2;  // the list is full: the two stay free rather than overwrite anything
      for (int16_t p : {a, b})
        if (p >= 0) out.leftFree.push_back(p);
      continue;
    }
    Handicap h = ComputeHandicap(t, a, b);
    if (a >= 0 && b >= 0) {
      if (h.halfStones > 0) {
        if (h.aStronger) std::swap(a, b);  // the weaker player takes Black
      } else {
        BalanceChoice bal =
            BalanceOfColours(t.player(a).colourCounts(t.currentRound), t.player(b).colourCounts(t.currentRound));
        if (bal.bBlack < bal.aBlack) std::swap(a, b);
      }
    }
    uint16_t flags = GameFlags::NoResult;
    if (h.halfStones > 0) flags |= GameFlags::HandicapGame | GameFlags::HandicapAuto;
    storePairing(t, a, b, flags, h.halfStones > 0 ? h.halfStones : int16_t{0}, 0);
    ++out.pairsStored;
  }
  pairingsStored(t);
}

RunOutcome runPairing(Tournament& t, int topGroupThreshold, RandomSource& random, MessageSink& messages,
                      ProgressSink* progress) {
  RunOutcome out = solveRound(t, topGroupThreshold, random, messages, progress);
  storeSolvedRound(t, out, topGroupThreshold);
  return out;
}

std::string notProvenText(const RunOutcome& out) {
  return "Internal error: the pairing the matching found could not be proven the best there is (" + out.breach +
         ").\nThe pairing was not applied; the round is as it was before the run.";
}

std::string leftFreeText(const Tournament& t, const std::vector<int16_t>& players) {
  if (players.empty()) return {};
  std::string text = players.size() == 1 ? "This player was left unpaired:" : "These players were left unpaired:";
  for (int16_t p : players)
    if (p >= 0 && p < t.playerCount()) text += "\n  " + t.player(p).nameWithShortStrength();
  text +=
      "\n\nEvery game still open to them is a repeat of an earlier game or a second BYE, which the pairing does "
      "not make. They stay free. To let them meet again, check \"Matching players again is better than matching "
      "players\" in Pairing > Algorithm Options... > More Algorithm Options, or pair them with Pairing > Forced "
      "Pairing...";
  return text;
}

void dropPairing(Tournament& t) {
  t.dropComputerPairings();
  recompute(t);
}

void fixBoardNumbers(Tournament& t) {
  fixBoards(t);
  recompute(t);
}

void unfixBoardNumbers(Tournament& t) {
  unfixBoards(t);
  recompute(t);
}

}  // namespace talvoren
