#include "model/placement.h"

#include <algorithm>
#include <numeric>

#include "model/scores.h"
#include "model/text.h"

namespace talvoren {

namespace {

bool isPlayerIndex(const Tournament& t, int i) { return i >= 0 && i < t.playerCount(); }

int sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

/// The higher score ranks ahead.
int higherFirst(int32_t a, int32_t b) { return a > b ? -1 : (a < b ? 1 : 0); }

int compareCriterion(const Tournament& t, int p, int q, int code) {
  const TPlayer& a = t.player(p);
  const TPlayer& b = t.player(q);
  switch (code) {
    case CritMms:
      return higherFirst(a.mms, b.mms);
    case CritSos:
      return higherFirst(a.sos, b.sos);
    case CritSosos:
      return higherFirst(a.sosos, b.sosos);
    case CritSodos:
      return higherFirst(a.sodos, b.sodos);
    case CritCuss:
      return higherFirst(a.cuss, b.cuss);
    case CritSos2w:
      return higherFirst(a.sos2w, b.sos2w);
    case CritWins:
      if (int c = higherFirst(a.wins, b.wins); c != 0) return c;
      // Equal stored wins are checked afresh over the counted rounds; both agree when the scores are
      // current, so this only guards against a stale value.
      return higherFirst(winsAfter(t, p, countedRounds(t)), winsAfter(t, q, countedRounds(t)));
    default:  // an unknown code (a damaged file) decides nothing
      return 0;
  }
}

}  // namespace

int placementCompare(const Tournament& t, int p, int q, bool withExtra) {
  if (!isPlayerIndex(t, p) || !isPlayerIndex(t, q)) return 0;
  const TPlayer& a = t.player(p);
  const TPlayer& b = t.player(q);
  // Only one of the two being deleted decides; two deleted players go on to the scores, which keeps the
  // comparison an order (otherwise each of them would rank behind the other).
  const bool deletedA = a.hasFlag(PlayerFlags::Deleted), deletedB = b.hasFlag(PlayerFlags::Deleted);
  if (deletedA != deletedB) return deletedA ? 1 : -1;

  for (int16_t code : t.placementCriteria) {
    if (code == EndOfCriteria) break;
    if (int c = compareCriterion(t, p, q, code); c != 0) return c;
  }
  if (!withExtra) return 0;

  for (int16_t code : t.extraCriteria) {
    if (code == 0) break;
    if (code == ExtraStrength) {
      if (a.strength != b.strength) return a.strength < b.strength ? -1 : 1;
    } else if (code == ExtraNames) {
      // Names always end the comparison, equal or not.
      if (int c = compareBytes(a.surname, b.surname); c != 0) return sign(c);
      return sign(compareBytes(a.firstName, b.firstName));
    }
  }
  return 0;
}

void sortPlayers(Tournament& t) {
  const int count = t.playerCount();
  // The selection of the order (take the first player that no unplaced player beats) is a stable sort
  // under this comparison, which is an order; any stable sort gives the same table, and a table already in
  // order is left alone without renumbering anything.
  auto before = [&](int16_t a, int16_t b) { return placementCompare(t, a, b, true) < 0; };
  std::vector<int16_t> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), int16_t{0});
  // After one change only a few players move: a stable insertion sort does that in little more than one
  // comparison per player. When it has to move too much (a table out of order), a merge sort of the
  // original order takes over; both are stable, so both give the same order.
  const std::size_t budget = 16 * order.size() + 64;
  std::size_t moves = 0;
  bool moved = false;
  for (std::size_t i = 1; i < order.size() && moves <= budget; ++i) {
    const int16_t item = order[i];
    std::size_t j = i;
    while (j > 0 && before(item, order[j - 1])) {
      order[j] = order[j - 1];
      --j;
    }
    order[j] = item;
    moves += i - j;
    moved = moved || j != i;
  }
  if (moves > budget) {
    std::iota(order.begin(), order.end(), int16_t{0});
    std::stable_sort(order.begin(), order.end(), before);
  }
  if (moved) t.reorderPlayers(order);

  t.tiedWithPrevious.fill(0);
  for (int i = 1; i < count && i < PlayerSlots; ++i)
    t.tiedWithPrevious[static_cast<std::size_t>(i)] = placementCompare(t, i, i - 1, false) == 0 ? 1 : 0;
}

int placeOf(const Tournament& t, int i) {
  if (!isPlayerIndex(t, i)) return 0;
  int first = i;
  while (first > 0 && t.tiedWithPrevious[static_cast<std::size_t>(first)] != 0) --first;
  return first + 1;
}

bool showsPlace(const Tournament& t, int i) {
  return isPlayerIndex(t, i) && (i == 0 || t.tiedWithPrevious[static_cast<std::size_t>(i)] == 0);
}

std::string criterionName(int code) {
  // The dialogs' table of 20-character names, indexed by the code.
  static constexpr const char* names[] = {
      "No more", "McMahon score", "SOS", "SOSOS", "SODOS", "CUSS", "SOS plus wins twice", "Number of wins",
  };
  if (code < 0 || code > CritWins) return {};
  return names[code];
}

}  // namespace talvoren
