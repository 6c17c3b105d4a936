#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// The dialog "Algorithm Options" without its widgets. Every control writes into the tournament's
/// algorithm options at once; there is no Cancel.
class AlgorithmOptionsForm {
 public:
  /// Opening: sets `lastHighestMms` to the highest MMS of the table and places the scroll bars.
  explicit AlgorithmOptionsForm(Tournament& t);

  /// The weights under "Weight Factors:" that "Change Value" edits (the power's button does nothing).
  enum class Weight { Repeat, Group, Power, OddMan, Seeding };
  /// The five scroll bars with their ranges 0 … 100 (strength difference 0 … 41).
  enum class Slider { Colour, Country, Club, StrengthWeight, StrengthDiffFrom };

  static constexpr const char* WeightPrompt = "New weight:";
  static constexpr std::size_t WeightTextSize = 20;

  /// The weight as shown: decimal, the power with four decimals.
  std::string weightText(Weight w) const;
  /// The text typed for "Change Value" (the old text when the input was cancelled): read as a signed
  /// decimal number up to the first other character (nothing gives 0); a result below 0 or above
  /// 0x0FFFFFFF gives the weight's default. The power is not changed.
  void typeWeight(Weight w, std::string_view text);

  bool seedTopGroupOnly() const { return m_o.seedTopGroupOnly != 0; }
  void toggleSeedTopGroupOnly();
  /// The rounds shown beside "Use rating to seed players in rounds:", e.g. "2, 4".
  std::string ratingRoundsText() const;

  int sliderMax(Slider s) const { return s == Slider::StrengthDiffFrom ? 41 : 100; }
  int sliderValue(Slider s) const;
  void setSlider(Slider s, int position);

  /// "Auto" and the box beside it.
  bool topGroupAuto() const { return m_o.topGroupAuto != 0; }
  void setTopGroupAuto(bool on) { m_o.topGroupAuto = on ? 1 : 0; }

  /// "Top-Group starts with MMS:": 0 … maxTopGroupPosition() in half points; beyond the highest MMS the
  /// threshold is −1, shown "No top-group".
  int maxTopGroupPosition() const { return m_o.lastHighestMms / 2 + 1; }
  int topGroupPosition() const { return m_topGroupPosition; }
  void setTopGroupPosition(int position);
  std::string topGroupText() const;

  /// "Use weak odd-man value:" (checked when `weakOddManOff` is 0) and its scroll bar 0 … 100.
  bool weakOddManChecked() const { return m_o.weakOddManOff == 0; }
  void toggleWeakOddMan();
  void setWeakOddManPosition(int position);

 private:
  AlgorithmOptions& m_o;
  int16_t m_rounds;
  int m_topGroupPosition = 0;
};

/// The dialog "More Algorithm Options" without its widgets; writes at once.
class MoreAlgorithmOptionsForm {
 public:
  /// Opening: places the repeat scroll bar and, unless the number of players is fixed, sets
  /// `topGroupMinPlayers` to the number of players in the top-bar group.
  explicit MoreAlgorithmOptionsForm(Tournament& t);

  /// "Matching players again is better than matching players" / "with a MMS-difference of:".
  bool repeatChecked() const { return m_o.repeatMmsDiff != -1; }
  int repeatMaxPosition() const { return m_repeatMax; }
  int repeatPosition() const { return m_repeatPosition; }
  std::string repeatText() const;
  void toggleRepeat();
  void setRepeatPosition(int position);

  /// "All players of the Top-Bar-Group are in the Top-Group." and "As small as possible but at least
  /// this number of players:" (exclusive), "The number of players is fixed (no auto calculation)".
  bool allTopBarChecked() const { return m_o.topGroupAutoMode & 0x01; }
  bool atLeastChecked() const { return m_o.topGroupAutoMode & 0x02; }
  bool fixedNumberChecked() const { return m_o.topGroupAutoMode & 0x04; }
  void chooseAllTopBar();
  void chooseAtLeast();
  void toggleFixedNumber();

  /// The number-of-players scroll bar: 1 … number of players (0 … 0 without players); moving it fixes
  /// the number.
  int playersMin() const { return m_players > 0 ? 1 : 0; }
  int playersMax() const { return m_players; }
  int playersPosition() const { return m_o.topGroupMinPlayers; }
  std::string playersText() const { return std::to_string(m_o.topGroupMinPlayers); }
  void setPlayersPosition(int position);

  /// The group "Pairing norms (off: the classic costs):" with one box per norm (the PairingNorms bits), each
  /// written at once, and the button "Swiss norms" that turns all three on.
  static constexpr const char* NormsGroup = "Pairing norms (off: the classic costs):";
  static constexpr const char* ColourInTopGroupBox = "B/W-Balance in the Top-Group too";
  static constexpr const char* ByeToLowestPlacedBox = "BYE to the lowest placed player among equal scores";
  static constexpr const char* SwissFirstRoundBox = "Round 1 of a Swiss tournament: top half against bottom half";
  static constexpr const char* SwissNormsButton = "Swiss norms";
  bool normChecked(uint16_t bit) const { return (m_t.pairingNorms & bit) != 0; }
  void toggleNorm(uint16_t bit);
  void swissNorms();

 private:
  Tournament& m_t;
  AlgorithmOptions& m_o;
  int m_players;
  int m_repeatMax = 0;
  int m_repeatPosition = 0;
};

/// The dialog "Choose rounds where to use the rating to seed players": two lists of round numbers,
/// each sorted as text ("10" before "2"). ok() writes the choice; dropping the form cancels.
class RatingRoundsForm {
 public:
  explicit RatingRoundsForm(const Tournament& t);

  /// "Rounds where to use rating" and "Rounds where not to use rating".
  const std::vector<std::string>& used() const { return m_used; }
  const std::vector<std::string>& unused() const { return m_unused; }
  /// Double-click: moves the round of that row to the other list.
  void moveToUnused(int row);
  void moveToUsed(int row);
  /// "OK": exactly the rounds of the first list seed by rating.
  void ok(Tournament& t) const;

 private:
  static void insertSorted(std::vector<std::string>& list, std::string round);
  std::vector<std::string> m_used;
  std::vector<std::string> m_unused;
};

}  // namespace talvoren
