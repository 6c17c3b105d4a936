#pragma once

#include <cstdint>
#include <string>

#include "model/tournament.h"

namespace talvoren {

/// Number of rounds the scores count: currentRound − 1 + takeCurrentRound.
int countedRounds(const Tournament& t);

/// MMS of player i after rounds 1 … n, computed afresh from its records (0 for an index outside the table).
int16_t mmsAfter(const Tournament& t, int i, int n);

/// Number of wins of player i over the counted rounds, computed afresh (quarter points).
int16_t winsAfter(const Tournament& t, int i, int n);

/// Brings every marked score up to date, sorts, rebuilds the round lists and clears `saved`.
void recompute(Tournament& t);

/// Computes every score of every player from scratch into a copy-free result (used to verify the
/// incremental path). Does not touch the document.
struct PlayerScores {
  int16_t smms = 0, mms = 0, wins = 0, sos = 0, sodos = 0, cuss = 0, sos2w = 0;
  int32_t sosos = 0;
  uint16_t barFlags = 0;  // TopBarGroup | BottomBarGroup
  bool operator==(const PlayerScores&) const = default;
};
std::vector<PlayerScores> computeAllScores(const Tournament& t);

/// "8½", "-1¼", "0" (¼ ½ ¾ are the Windows-1252 bytes 0xBC 0xBD 0xBE).
std::string scoreText(int32_t quarterPoints);

}  // namespace talvoren
