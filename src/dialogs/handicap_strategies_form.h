#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/tournament.h"

namespace talvoren {

/// The handicap settings of a tournament, as the "Handicap-Strategies" dialog edits them.
struct HandicapSettings {
  std::array<int16_t, 5> groupStrategy{1, 1, 1, 1, 1};
  int16_t flags = 138;
  Strength strengthLimit = 0;
  int16_t rounding = 4;
  int16_t inTieBreaks = 1;
  int16_t limitOn = 0;
  int16_t max = 18;
  bool operator==(const HandicapSettings&) const = default;

  /// The tournament's settings (all but the hidden switch, which no control changes).
  static HandicapSettings of(const Tournament& t);
  /// Writes every field back into the tournament.
  void storeInto(Tournament& t) const;
};

/// The dialog "Handicap-Strategies" without its widgets. It works on a copy of the settings: ok()
/// writes them back, dropping the form cancels.
class HandicapStrategiesForm {
 public:
  explicit HandicapStrategiesForm(const Tournament& t) : m_s(HandicapSettings::of(t)) {}

  /// The three choices of "Handicap:".
  enum class Mode { EvenOnly, BelowLimit, ByCategory };
  /// The entries of a category row's list: "Only even games", "Rel. to MMS", "Rel. to Strength".
  enum class Rule { EvenOnly = 0, ByMms = 1, ByStrength = 2 };

  static constexpr int MinStrengthLimit = -7;  // "all"
  static constexpr int MaxStrengthLimit = 35;
  static constexpr int MaxReduction = 10;  // half stones
  static constexpr int MaxLimit = 60;      // half stones

  /// The edited copy of the settings.
  const HandicapSettings& settings() const { return m_s; }

  /// Which box of "Handicap:" is checked (false for all three only with a file's odd flags).
  bool modeChecked(Mode m) const;
  /// Checks box `m` and clears the other two; clicking the checked box changes nothing.
  void chooseMode(Mode m);

  /// The "Use handicap below:" scroll bar (−7 … 35) and its text ("all", "1 Dan", "5 Kyu").
  void setStrengthLimit(int code);
  std::string strengthLimitText() const;

  /// "Relative to the MMS-Difference of the two players" / "... reported strength ...": exclusive.
  bool relativeToMms() const { return m_s.flags & 0x02; }
  bool relativeToStrength() const { return m_s.flags & 0x04; }
  void chooseRelativeToMms();
  void chooseRelativeToStrength();

  /// "Reduce Handicap by ... stones": 0 … 10 half stones, "Reduce handicap by 2½ stones".
  int reduction() const { return m_s.flags >> 5; }
  void setReduction(int halfStones);
  std::string reductionText() const;

  /// A category row (0 … 4): its chosen list entry, its reduction (0 … 10) and the reduction's text.
  Rule categoryRule(int category) const;
  void chooseCategoryRule(int category, Rule r);
  int categoryReduction(int category) const;
  void setCategoryReduction(int category, int halfStones);
  std::string categoryReductionText(int category) const;

  /// "Force natural numbers for handicap:", "Round Up", "Round Down".
  bool forceNatural() const { return m_s.rounding & 0x01; }
  bool roundUp() const { return m_s.rounding & 0x02; }
  bool roundDown() const { return m_s.rounding & 0x04; }
  void toggleForceNatural();
  void chooseRoundUp();
  void chooseRoundDown();

  /// "Include handicap in the calculation of SOS, SOSOS, ..."
  bool includeInTieBreaks() const { return m_s.inTieBreaks != 0; }
  void toggleIncludeInTieBreaks();

  /// "Limit handicap to a maximum of": the box, the scroll bar (0 … 60 half stones, turns the limit
  /// on) and its text ("4½ stones").
  bool limitOn() const { return m_s.limitOn != 0; }
  void toggleLimit();
  void setLimit(int halfStones);
  std::string limitText() const;

  /// "OK": writes the settings back. A changed "Include handicap ..." requests a full recompute and
  /// clears `saved`. Answers whether anything changed.
  bool ok(Tournament& t) const;

 private:
  HandicapSettings m_s;
};

/// "2 stones", "2½ stones" for a number of half stones.
std::string stonesText(int halfStones);

}  // namespace talvoren
