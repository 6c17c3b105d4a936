#pragma once

#include <string>

#include "model/tournament.h"

namespace talvoren {

/// −1 when player p ranks ahead of q, +1 when q ranks ahead, 0 when equal on the criteria list
/// (and, with `withExtra`, on the extra tie-breaks).
int placementCompare(const Tournament& t, int p, int q, bool withExtra);

/// Sorts the player table into placement order (stable), renumbers every stored index and sets
/// tiedWithPrevious.
void sortPlayers(Tournament& t);

/// Place of player i (1-based): the place of the first player of its run of ties.
int placeOf(const Tournament& t, int i);

/// Name of a criterion code as the dialogs show it ("No more" for 0).
std::string criterionName(int code);

}  // namespace talvoren
