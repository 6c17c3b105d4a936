#pragma once

#include <string>

#include "model/tournament.h"

namespace talvoren {

/// −1 when player p ranks ahead of q, +1 when q ranks ahead, 0 when equal on the criteria list (and, with
/// `withExtra`, on the extra tie-breaks). A player marked Deleted ranks after every other player; indices
/// outside the table compare equal to everything.
int placementCompare(const Tournament& t, int p, int q, bool withExtra);

/// Sorts the player table into placement order (stable: equal players keep their relative order),
/// renumbers every stored index and sets tiedWithPrevious (ties on the criteria list alone).
void sortPlayers(Tournament& t);

/// Place of player i (1-based): the place of the first player of its run of ties; 0 outside the table.
int placeOf(const Tournament& t, int i);

/// Whether player i starts its run of ties, i.e. is the one of its place that lists show the number on.
bool showsPlace(const Tournament& t, int i);

/// Name of a criterion code as the dialogs show it ("No more" for 0, "" for an unknown code).
std::string criterionName(int code);

}  // namespace talvoren
