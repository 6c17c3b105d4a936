#include "pairing/handicap.h"

#include <cstdlib>

#include "model/scores.h"

namespace talvoren {

namespace {

// One point of MMS difference (two half points) gives one stone, less the reduction.
Handicap byMms(const Tournament& t, int a, int b, int reduction) {
  int before = t.currentRound - 1;
  int ma = mmsAfter(t, a, before) >> 1;
  int mb = mmsAfter(t, b, before) >> 1;
  return {static_cast<int16_t>(std::abs(ma - mb) - reduction), ma > mb};
}

// One grade of strength difference gives one stone, less the reduction.
Handicap byStrength(const Tournament& t, int a, int b, int reduction) {
  int sa = t.player(a).strength, sb = t.player(b).strength;
  return {static_cast<int16_t>(std::abs(2 * sa - 2 * sb) - reduction), sb > sa};
}

}  // namespace

int HandicapCategory(const Tournament& t, int a, int b) {
  const TPlayer& pa = t.player(a);
  const TPlayer& pb = t.player(b);
  int top = (pa.hasFlag(PlayerFlags::TopBarGroup) ? 1 : 0) + (pb.hasFlag(PlayerFlags::TopBarGroup) ? 1 : 0);
  if (top == 2) return 0;
  if (top == 1) return 1;
  int bottom = (pa.hasFlag(PlayerFlags::BottomBarGroup) ? 1 : 0) + (pb.hasFlag(PlayerFlags::BottomBarGroup) ? 1 : 0);
  if (bottom == 2) return 2;
  if (bottom == 1) return 3;
  return 4;
}

Handicap ComputeHandicap(const Tournament& t, int a, int b) {
  Handicap h;
  if (a < 0 || b < 0 || a >= t.playerCount() || b >= t.playerCount()) return h;
  const int flags = t.handicapFlags;
  if (flags & HandicapMode::EvenOnly) return h;
  if (flags & HandicapMode::BelowLimit) {
    if (t.handicapSwitch == 0) return h;
    // Only when both players are weaker than the limit (a larger code); −7 and below mean "all".
    if (t.player(a).strength <= t.handicapStrengthLimit || t.player(b).strength <= t.handicapStrengthLimit) return h;
    int reduction = flags >> HandicapMode::ReductionShift;
    if (flags & HandicapMode::ByStrength) {
      h = byStrength(t, a, b, reduction);
    } else if (flags & HandicapMode::ByMms) {
      h = byMms(t, a, b, reduction);
    }
  }
  if (flags & HandicapMode::ByCategory) {
    int word = t.handicapGroupStrategy[static_cast<std::size_t>(HandicapCategory(t, a, b))];
    int reduction = word >> HandicapMode::ReductionShift;
    if (word & HandicapMode::ByStrength) {
      h = byStrength(t, a, b, reduction);
    } else if (word & HandicapMode::ByMms) {
      h = byMms(t, a, b, reduction);
    }
  }
  if (h.halfStones <= 0) return {};
  if (t.handicapLimitOn && t.handicapMax < h.halfStones) h.halfStones = t.handicapMax;
  // The limit comes first, so a limit with half a stone can be exceeded by rounding up.
  if ((t.handicapRounding & HandicapRounding::Natural) && (h.halfStones & 1)) {
    if (t.handicapRounding & HandicapRounding::Up) ++h.halfStones;
    if (t.handicapRounding & HandicapRounding::Down) --h.halfStones;
  }
  if (h.halfStones <= 0) return {};
  return h;
}

}  // namespace talvoren
