#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// The first line of "Check pairing" in a round paired before a result of an earlier round changed.
std::string staleRoundText(int round);
/// The warning when a result of `correctedRound` changed while `pairedRound` was already paired.
std::string correctionWarningText(int correctedRound, int pairedRound);

/// Lines of "Check pairing" for the current round (after the line of staleRoundText when the round was paired
/// on old scores): pairings that repeat an earlier game (" allready
/// played!") and pairings whose MMS before the round differ; with `ignoreBelow` a difference under
/// `limit` quarter points is not listed.
std::vector<std::string> checkPairingLines(const Tournament& t, bool ignoreBelow, int limit);

/// The "Check pairing of round..." dialog without its widgets: the check box "Ignore MMS-Difference
/// below:", the limit with its scroll bar (1 … 20 half points) and the message list. Every change is
/// written into the tournament's `checkPairingLimit` at once (its sign is the box).
class CheckPairingForm {
 public:
  explicit CheckPairingForm(Tournament& t);

  static constexpr const char* Heading = "Check pairing results in the following messages:";
  static constexpr int MinPosition = 1;
  static constexpr int MaxPosition = 20;

  bool ignoreChecked() const { return m_checked; }
  /// The limit in quarter points and its MMS text.
  int limit() const { return m_limit; }
  std::string limitText() const;
  int scrollPosition() const { return m_position; }
  const std::vector<std::string>& lines() const { return m_lines; }

  /// The scroll bar moved: limit = 2 × position (clamped to 1 … 20); checks the box.
  void setScrollPosition(int position);
  /// Clicking the box: its state flips and the stored limit changes its sign.
  void toggleIgnore();

 private:
  void rebuild();
  Tournament& m_t;
  bool m_checked;
  int m_limit;
  int m_position;
  std::vector<std::string> m_lines;
};

/// "Check Results": every game of rounds 1 … current round that still has no result, as
/// "R<k>: Result missing of [<board> ]<Black>-<White>". Recomputes the tournament once per round
/// (which clears its saved flag) and ends in the current round again. A current round that is counted
/// ("Take current round in account") but has no pairing gives the line "R<k>: counted in the scores … but has
/// no pairing".
std::vector<std::string> checkResultsLines(Tournament& t);

/// Heading of the "Check Results" dialog.
inline constexpr const char* CheckResultsHeading = "Check Results returns the following messages:";

}  // namespace talvoren
