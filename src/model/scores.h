#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// The RecalcFlags bits of the eight scores after SMMS: MMS, SOS, SOSOS, SODOS, CUSS, SOS plus wins twice,
/// number of wins. The recompute keeps every one of them current, whatever the criteria list holds.
inline constexpr uint16_t AllScoreMarks = RecalcFlags::Mms | RecalcFlags::Sos | RecalcFlags::Sosos |
                                          RecalcFlags::Sodos | RecalcFlags::Cuss | RecalcFlags::Sos2w |
                                          RecalcFlags::Wins;

/// Number of rounds the scores count: currentRound − 1, plus 1 with "Take current round in account";
/// clamped to 0 … MaxRounds.
int countedRounds(const Tournament& t);

/// MMS of player i after rounds 1 … n, computed afresh from its smms and records (0 for an index outside
/// the table; n is clamped to 0 … MaxRounds).
int16_t mmsAfter(const Tournament& t, int i, int n);

/// Number of wins of player i over rounds 1 … n, computed afresh (quarter points; 0 outside the table).
int16_t winsAfter(const Tournament& t, int i, int n);

/// A player's start score and bar-group bits (TopBarGroup | BottomBarGroup) under the tournament's bars.
struct StartScore {
  int16_t smms = 0;
  uint16_t barFlags = 0;
};

/// The start score of `p`: from its strength between the bars (or its own smms when SmmsFixed), one point
/// above the top group for a super-bar member whose TopBarGroup flag is set (as the flag stands before
/// this computation).
StartScore computeStartScore(const Tournament& t, const TPlayer& p);

/// The RecalcFlags bits that a criteria list needs (MMS for codes 1 … 6, plus the code's own score),
/// read up to the first 0.
int16_t criteriaMaskOf(const std::array<int16_t, MaxCriteria>& criteria);

/// Brings every marked score up to date (spreading a changed MMS or SOS to the players whose scores read
/// it), sorts the player table, rebuilds the round lists when asked, sets pendingRecompute and saved to 0.
void recompute(Tournament& t);

/// Every score of one player, as computeAllScores gives it.
struct PlayerScores {
  int16_t smms = 0, mms = 0, wins = 0, sos = 0, sodos = 0, cuss = 0, sos2w = 0;
  int32_t sosos = 0;
  uint16_t barFlags = 0;  // TopBarGroup | BottomBarGroup
  bool operator==(const PlayerScores&) const = default;
};

/// Every score of every player computed from scratch (from strengths, bars, flags and records only; no
/// stored score but a fixed smms is read; a super-bar member's bonus follows his stored TopBarGroup flag).
/// Indexed like the player table; the document is not touched.
std::vector<PlayerScores> computeAllScores(const Tournament& t);

/// The scores currently stored in player i, in the same form.
PlayerScores storedScores(const Tournament& t, int i);

/// "8½", "-1¼", "0" (¼ ½ ¾ are the Windows-1252 bytes 0xBC 0xBD 0xBE).
std::string scoreText(int32_t quarterPoints);

}  // namespace talvoren
