#include "pairing/forced_pairing.h"

#include <utility>

#include "model/edits.h"
#include "model/scores.h"
#include "pairing/cost_model.h"
#include "pairing/handicap.h"

namespace talvoren {

int handicapBlack(const Tournament& t, int a, int b) {
  if (a < 0 || b < 0 || a >= t.playerCount() || b >= t.playerCount()) return a;
  const Strength sa = t.player(a).strength, sb = t.player(b).strength;
  if (sa != sb) return sa > sb ? a : b;  // the larger grade code is the weaker player
  const int ma = mmsAfter(t, a, t.currentRound - 1), mb = mmsAfter(t, b, t.currentRound - 1);
  return mb < ma ? b : a;
}

ForcedPair autoColourPair(const Tournament& t, ForcedPair pair) {
  const bool userHandicap = (pair.flags & GameFlags::HandicapGame) && !(pair.flags & GameFlags::HandicapAuto);
  if (pair.flags & GameFlags::HandicapAuto) {
    Handicap h = ComputeHandicap(t, pair.black, pair.white);
    if (h.halfStones == 0) {
      pair.flags &= static_cast<uint16_t>(~GameFlags::HandicapGame);
    } else if (h.aStronger) {
      std::swap(pair.black, pair.white);  // the weaker player takes Black
    }
    pair.handicap = h.halfStones;
  } else if (userHandicap && pair.handicap > 0) {
    if (handicapBlack(t, pair.black, pair.white) != pair.black) std::swap(pair.black, pair.white);
  } else {
    pair.handicap = 0;
  }
  if (pair.handicap == 0 && pair.black >= 0 && pair.white >= 0) {
    BalanceChoice bal = BalanceOfColours(t.player(pair.black).colourCounts(t.currentRound),
                                         t.player(pair.white).colourCounts(t.currentRound));
    if (bal.bBlack < bal.aBlack) std::swap(pair.black, pair.white);
  }
  return pair;
}

bool deletePairing(Tournament& t, int k) {
  if (k < 0 || k >= static_cast<int>(t.pairings.size())) return false;
  const Pairing p = t.pairings[static_cast<std::size_t>(k)];
  markPlayerRederive(t, p.black, RecalcFlags::Mms);
  markPlayerRederive(t, p.white, RecalcFlags::Mms);
  t.removePairing(k);
  for (int player : {static_cast<int>(p.black), static_cast<int>(p.white)}) {
    // The player's current record still holds the old game (or nothing), never NotPlaying: refiling puts it
    // back into the free list at its placement position.
    if (player >= 0) t.refilePlayer(player);
  }
  return true;
}

}  // namespace talvoren
