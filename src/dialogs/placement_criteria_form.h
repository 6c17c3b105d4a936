#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// "Change Placement Criteria": a working copy of a criteria list, shown as the left box ("Criteria
/// list:", the working list in order) and the right box ("Available criteria:", the codes not in it).
/// The same form edits the tournament's list and a winner group's list.
class PlacementCriteriaForm {
 public:
  static constexpr const char* Caption = "Change Placement Criteria";
  static constexpr const char* LeftLabel = "Criteria list:";
  static constexpr const char* RightLabel = "Available criteria:";
  static constexpr const char* ClearButton = "Clear Criteria list";
  static constexpr const char* AdditionalButton = "Additional Criteria";  // shown disabled

  /// Opens on `criteria`: the working list takes the codes up to the first 0, each known code once (a
  /// damaged list's repeats and unknown codes are left out); the right box lists the other codes 1 … 7.
  explicit PlacementCriteriaForm(const std::array<int16_t, MaxCriteria>& criteria);
  /// Opens on the tournament's placementCriteria.
  explicit PlacementCriteriaForm(const Tournament& t) : PlacementCriteriaForm(t.placementCriteria) {}

  /// The working list: codes in order, 0 after the last.
  const std::array<int16_t, MaxCriteria>& working() const { return m_working; }
  /// Names shown in the left and the right box, top to bottom.
  std::vector<std::string> leftEntries() const { return names(m_left); }
  std::vector<std::string> rightEntries() const { return names(m_right); }
  /// Codes behind the box entries, in the same order.
  const std::vector<int16_t>& leftCodes() const { return m_left; }
  const std::vector<int16_t>& rightCodes() const { return m_right; }

  /// Double click on left entry k: the code leaves the working list (the rest move up) and its name goes
  /// to the end of the right box. False (nothing changed) for k outside the box.
  bool doubleClickLeft(int k);
  /// Double click on right entry k: the code is appended to the working list and its name to the left box.
  /// False for k outside the box or a full working list.
  bool doubleClickRight(int k);
  /// "Clear Criteria list": every left entry moves to the right box in order; the working list empties.
  void clear();

  /// "OK": writes the working list into `criteria` (the entries that differ); answers whether any did.
  bool accept(std::array<int16_t, MaxCriteria>& criteria) const;
  /// "OK" on the tournament: writes the list back and requests the recompute of a changed criteria list.
  bool accept(Tournament& t) const;
  /// "Cancel" changes nothing; the form is simply dropped.

 private:
  std::array<int16_t, MaxCriteria> m_working{};
  std::vector<int16_t> m_left;
  std::vector<int16_t> m_right;

  static std::vector<std::string> names(const std::vector<int16_t>& codes);
};

}  // namespace talvoren
