#pragma once

// The proof that a matching is the best there is, read from the solver's own dual values without any other
// solver: the duals are a feasible solution of the dual program (no reduced cost below 0, no blossom dual below
// 0, blossoms of odd size) and satisfy complementary slackness with the matching (matched edges have reduced
// cost 0, a blossom with a positive dual holds all but one of its vertices matched inside it). Together they
// prove the matching's weight the maximum. Every pairing run checks it before it stores anything.

#include <string>
#include <vector>

#include "pairing/matching.h"

namespace talvoren {

/// The first breach of the certificate, or "" when the duals `d` prove the matching `mates` (−1 for an
/// unmatched vertex) of the n vertices of `w` optimal. Any optimal matching passes with the duals of any
/// optimal solve of the same weights, so a matching made otherwise (a stored pairing) can be proven too.
std::string certificateBreach(int n, const WeightMatrix& w, const std::vector<int>& mates, const MatchingDuals& d);

/// The same for the solver's last answer.
std::string certificateBreach(int n, const WeightMatrix& w, const MatchingSolver& s);

}  // namespace talvoren
