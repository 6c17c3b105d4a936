#pragma once
// The proof that no edit forgets a mark: a tournament that the program recomputed step by step must be what a
// computation from scratch gives. The random recompute test runs it after every change, the command-line tests
// after every command (inside the driver, before the save: a file read back is computed from scratch and would
// prove nothing), the shell tests after every change signal of the main frame.

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren::test {

/// The first things in which `t` differs from a computation from scratch, one line each (at most a few), or ""
/// when it does not. Compared: the marks left for the recompute, every stored score of every player, the order
/// of the player table and its ties, the opponents of every round, the current round's pairings, free and
/// not-playing lists against the players' records, and a copy of `t` written and read back (which is recomputed
/// from nothing) in all of these. `before` is the table order before the last recompute, when the caller knows
/// it: equal players must keep it.
std::string inconsistency(const Tournament& t, const std::vector<const TPlayer*>* before = nullptr);

/// Fails the running test (without ending it) when `t` is inconsistent, naming `where` and the differences.
/// Answers whether it was consistent.
bool expectConsistent(const Tournament& t, const std::string& where = {});

}  // namespace talvoren::test
