#include "support/consistency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "files/tournament_file.h"
#include "model/placement.h"
#include "model/scores.h"
#include "platform/messages.h"

namespace talvoren::test {

namespace {

/// Stops collecting after this many differences: the first ones say what went wrong.
constexpr std::size_t MaxLines = 6;

const char* const scoreNames[] = {"smms", "mms", "wins", "sos", "sodos", "cuss", "sos2w", "sosos", "bar flags"};

std::vector<int32_t> fields(const PlayerScores& s) {
  return {s.smms, s.mms, s.wins, s.sos, s.sodos, s.cuss, s.sos2w, s.sosos, s.barFlags};
}

std::string label(const Tournament& t, int i) {
  const TPlayer& p = t.player(i);
  return p.surname + " " + p.firstName + " #" + std::to_string(p.number) + " (index " + std::to_string(i) + ")";
}

std::string hex(unsigned v) {
  std::ostringstream s;
  s << "0x" << std::hex << v;
  return s.str();
}

std::string listText(const std::vector<int16_t>& list) {
  std::string s = "[";
  for (std::size_t k = 0; k < list.size(); ++k) s += (k ? " " : "") + std::to_string(list[k]);
  return s + "]";
}

std::string pairingText(const Pairing& p) {
  return std::to_string(p.black) + "-" + std::to_string(p.white) + " flags " + hex(p.flags) + " handicap " +
         std::to_string(p.handicap) + " board " + std::to_string(p.board);
}

class Report {
 public:
  bool full() const { return m_lines.size() >= MaxLines; }
  void add(const std::string& line) {
    if (!full()) m_lines.push_back(line);
  }
  std::string text() const {
    std::string s;
    for (const std::string& l : m_lines) s += l + "\n";
    return s;
  }

 private:
  std::vector<std::string> m_lines;
};

bool hasCurrentRound(const Tournament& t) { return t.currentRound >= 1 && t.currentRound <= MaxRounds; }

void checkMarks(const Tournament& t, Report& r) {
  if (t.pendingRecompute != 0) r.add("pendingRecompute left: " + hex(static_cast<uint16_t>(t.pendingRecompute)));
  for (int i = 0; i < t.playerCount() && !r.full(); ++i)
    if (t.player(i).recalc != 0) r.add("recalc left on " + label(t, i) + ": " + hex(t.player(i).recalc));
}

void checkScores(const Tournament& t, Report& r) {
  const auto fresh = computeAllScores(t);
  for (int i = 0; i < t.playerCount() && !r.full(); ++i) {
    const auto stored = fields(storedScores(t, i));
    const auto scratch = fields(fresh[static_cast<std::size_t>(i)]);
    for (std::size_t k = 0; k < stored.size(); ++k)
      if (stored[k] != scratch[k])
        r.add(label(t, i) + ": " + scoreNames[k] + " is " + std::to_string(stored[k]) + ", from scratch " +
              std::to_string(scratch[k]));
  }
}

void checkOrder(const Tournament& t, const std::vector<const TPlayer*>* before, Report& r) {
  std::map<const TPlayer*, int> oldPosition;
  if (before)
    for (std::size_t k = 0; k < before->size(); ++k) oldPosition[(*before)[k]] = static_cast<int>(k);
  if (t.playerCount() > 0 && t.tiedWithPrevious[0] != 0) r.add("tiedWithPrevious[0] is set");
  for (int i = 1; i < t.playerCount() && !r.full(); ++i) {
    const int c = placementCompare(t, i - 1, i, true);
    if (c > 0) r.add(label(t, i) + " ranks ahead of " + label(t, i - 1) + " but stands after it");
    auto a = oldPosition.find(&t.player(i - 1)), b = oldPosition.find(&t.player(i));
    if (c == 0 && a != oldPosition.end() && b != oldPosition.end() && a->second > b->second)
      r.add("equal players " + label(t, i - 1) + " and " + label(t, i) + " changed their order");
    const int tied = placementCompare(t, i, i - 1, false) == 0 ? 1 : 0;
    if (t.tiedWithPrevious[static_cast<std::size_t>(i)] != tied)
      r.add("tiedWithPrevious[" + std::to_string(i) + "] is " +
            std::to_string(t.tiedWithPrevious[static_cast<std::size_t>(i)]) + ", should be " + std::to_string(tied));
  }
}

void checkOpponents(const Tournament& t, Report& r) {
  const int count = t.playerCount();
  for (int i = 0; i < count && !r.full(); ++i)
    for (int round = 0; round < t.numberOfRounds && round < MaxRounds; ++round) {
      const int o = t.player(i).games[static_cast<std::size_t>(round)].opponent;
      if (o >= 0 && (o >= count || t.player(o).games[static_cast<std::size_t>(round)].opponent != i))
        r.add("round " + std::to_string(round + 1) + ": " + label(t, i) + " meets index " + std::to_string(o) +
              " but not the other way round");
    }
}

/// Every player of the current round is where its record says; the lists keep placement order; the pairings
/// with a board come first, by board; every pairing is in the records of its players.
void checkRoundLists(const Tournament& t, Report& r) {
  if (!hasCurrentRound(t)) return;
  const auto count = static_cast<std::size_t>(t.playerCount());
  // How often each player appears in the free list, the not-playing list and the pairings.
  std::vector<int> inFree(count), inNotPlaying(count), inPairings(count);
  auto tally = [count](std::vector<int>& seen, int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < count) ++seen[static_cast<std::size_t>(i)];
  };
  for (int16_t i : t.freePlayers) tally(inFree, i);
  for (int16_t i : t.notPlayingPlayers) tally(inNotPlaying, i);
  for (const Pairing& p : t.pairings) {
    tally(inPairings, p.black);
    tally(inPairings, p.white);
  }
  for (std::size_t i = 0; i < count && !r.full(); ++i) {
    const int index = static_cast<int>(i);
    const GameRecord& g = t.currentGame(index);
    const bool notPlaying = (g.flags & GameFlags::NotPlaying) != 0;
    const bool free = !notPlaying && g.opponent == NoOpponent;
    const bool paired = !notPlaying && g.opponent != NoOpponent;
    if (inFree[i] != (free ? 1 : 0))
      r.add(label(t, index) + (free ? " is free" : " is not free") + " and " + std::to_string(inFree[i]) +
            " times in the free list");
    if (inNotPlaying[i] != (notPlaying ? 1 : 0))
      r.add(label(t, index) + (notPlaying ? " does not play" : " plays") + " and is " +
            std::to_string(inNotPlaying[i]) + " times in the not-playing list");
    if (inPairings[i] != (paired ? 1 : 0))
      r.add(label(t, index) + (paired ? " is paired" : " is not paired") + " in its record and " +
            std::to_string(inPairings[i]) + " times in the pairings");
  }
  for (const auto* list : {&t.freePlayers, &t.notPlayingPlayers})
    for (std::size_t k = 1; k < list->size() && !r.full(); ++k)
      if (placementCompare(t, (*list)[k - 1], (*list)[k], true) > 0)
        r.add(std::string(list == &t.freePlayers ? "free" : "not-playing") + " list out of placement order at entry " +
              std::to_string(k) + ": " + listText(*list));
  for (std::size_t k = 1; k < t.pairings.size() && !r.full(); ++k) {
    const int a = t.pairings[k - 1].board, b = t.pairings[k].board;
    if (b > 0 && (a == 0 || a > b))
      r.add("pairing list out of board order at entry " + std::to_string(k) + ": board " + std::to_string(a) +
            " before board " + std::to_string(b));
  }
  for (const Pairing& p : t.pairings) {
    if (r.full()) break;
    auto side = [&t](int i) { return i == Bye || (i >= 0 && i < t.playerCount()); };
    if (p.black == p.white || !side(p.black) || !side(p.white)) {
      r.add("pairing " + pairingText(p) + " does not name two sides");
      continue;
    }
    for (const auto& [self, other, colour] : {std::tuple{p.black, p.white, GameFlags::Black},
                                              std::tuple{p.white, p.black, GameFlags::White}}) {
      if (self < 0) continue;
      const GameRecord& g = t.currentGame(self);
      if (g.opponent != other || !(g.flags & colour) ||
          (g.flags & GameFlags::ResultMask) != (p.flags & GameFlags::ResultMask))
        r.add("pairing " + pairingText(p) + " is not in the record of " + label(t, self));
    }
  }
}

/// A copy written and read back is recomputed from nothing: scores, order and lists must come out the same.
void checkAgainstCopy(const Tournament& t, Report& r) {
  QuietMessages quiet;
  FontPair fonts;
  const std::unique_ptr<Tournament> copy = readTournamentBytes(writeTournamentBytes(t, fonts), fonts, quiet);
  if (!copy) {
    r.add("the tournament cannot be read back from its own bytes");
    return;
  }
  if (copy->playerCount() != t.playerCount()) {
    r.add("read back with " + std::to_string(copy->playerCount()) + " players instead of " +
          std::to_string(t.playerCount()));
    return;
  }
  for (int i = 0; i < t.playerCount() && !r.full(); ++i) {
    if (copy->player(i).number != t.player(i).number) {
      r.add("table position " + std::to_string(i) + " holds " + label(t, i) + ", from scratch " + label(*copy, i));
      return;  // what follows would differ only because of it
    }
    const auto stored = fields(storedScores(t, i));
    const auto scratch = fields(storedScores(*copy, i));
    for (std::size_t k = 0; k < stored.size(); ++k)
      if (stored[k] != scratch[k])
        r.add(label(t, i) + ": " + scoreNames[k] + " is " + std::to_string(stored[k]) + ", read back " +
              std::to_string(scratch[k]));
    if (t.tiedWithPrevious[static_cast<std::size_t>(i)] != copy->tiedWithPrevious[static_cast<std::size_t>(i)])
      r.add("tiedWithPrevious[" + std::to_string(i) + "] differs from the copy read back");
  }
  // Before the first round there are no lists to compare (nothing is filed while there is no current round).
  if (r.full() || !hasCurrentRound(t)) return;
  // The pairing list and the two player lists are compared as sets. Their order is the order of insertion:
  // a pairing or a player goes after those that rank equal with it, and a pairing stays where it was put when
  // a later change (a strength, a result before the round) moves its players' rank, until the lists are
  // rebuilt (a board changed, the round entered again). A copy read back rebuilds them in table order. The
  // orders that must hold at any time are checked above.
  auto sortedPairings = [](std::vector<Pairing> list) {
    std::sort(list.begin(), list.end(), [](const Pairing& a, const Pairing& b) {
      return std::tie(a.black, a.white, a.flags, a.handicap, a.board) <
             std::tie(b.black, b.white, b.flags, b.handicap, b.board);
    });
    return list;
  };
  const auto pairings = sortedPairings(t.pairings), fresh = sortedPairings(copy->pairings);
  if (pairings != fresh) {
    const std::size_t n = std::min(pairings.size(), fresh.size());
    std::size_t k = 0;
    while (k < n && pairings[k] == fresh[k]) ++k;
    r.add("the pairings differ from scratch (" + std::to_string(pairings.size()) + " and " +
          std::to_string(fresh.size()) + " of them): " + (k < pairings.size() ? pairingText(pairings[k]) : "none") +
          ", from scratch " + (k < fresh.size() ? pairingText(fresh[k]) : "none"));
  }
  auto sorted = [](std::vector<int16_t> list) {
    std::sort(list.begin(), list.end());
    return list;
  };
  if (sorted(t.freePlayers) != sorted(copy->freePlayers))
    r.add("free list " + listText(t.freePlayers) + ", from scratch " + listText(copy->freePlayers));
  if (sorted(t.notPlayingPlayers) != sorted(copy->notPlayingPlayers))
    r.add("not-playing list " + listText(t.notPlayingPlayers) + ", from scratch " + listText(copy->notPlayingPlayers));
}

}  // namespace

std::string inconsistency(const Tournament& t, const std::vector<const TPlayer*>* before) {
  Report r;
  checkMarks(t, r);
  checkScores(t, r);
  checkOrder(t, before, r);
  checkOpponents(t, r);
  checkRoundLists(t, r);
  // The copy is compared only when the tournament is sound in itself: its messages would only repeat the above.
  if (r.text().empty()) checkAgainstCopy(t, r);
  return r.text();
}

bool expectConsistent(const Tournament& t, const std::string& where) {
  const std::string problems = inconsistency(t);
  if (problems.empty()) return true;
  ADD_FAILURE() << (where.empty() ? std::string("not what a recompute from scratch gives") : where) << ":\n"
                << problems;
  return false;
}

}  // namespace talvoren::test
