#pragma once

#include <cstdint>

#include "model/tournament.h"

namespace talvoren {

/// A pair of a forced pairing: black and white (a player, −1 the BYE), its flags and its handicap in half
/// stones.
struct ForcedPair {
  int black = NoOpponent;
  int white = NoOpponent;
  uint16_t flags = 0;
  int16_t handicap = 0;
};

/// Who takes Black in a handicap game of a and b (−1: the BYE): the weaker by reported strength, at equal
/// strength the one with the lower McMahon score before the current round; a when they are equal or
/// either is the BYE.
int handicapBlack(const Tournament& t, int a, int b);

/// The colours and handicap of a complete pair under "Auto-Color": with the automatic handicap the rule's
/// handicap and the weaker player on Black (no handicap: an even game); with a user handicap above 0 the
/// weaker player on Black (handicapBlack); otherwise no handicap. An even game of two players gives Black to
/// the one whose colours it balances. `pair.handicap` is the user's handicap when that is chosen.
ForcedPair autoColourPair(const Tournament& t, ForcedPair pair);

/// Deletes pairing k of the current round and returns its players to the free list, as "Delete Pair"
/// does. Answers false for a position outside the list. The caller recomputes.
bool deletePairing(Tournament& t, int k);

}  // namespace talvoren
