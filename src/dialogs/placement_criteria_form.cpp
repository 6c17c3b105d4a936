#include "dialogs/placement_criteria_form.h"

#include <algorithm>

#include "model/edits.h"
#include "model/placement.h"

namespace talvoren {

PlacementCriteriaForm::PlacementCriteriaForm(const std::array<int16_t, MaxCriteria>& criteria) {
  std::size_t used = 0;
  for (int16_t code : criteria) {
    if (code == EndOfCriteria) break;
    if (code < CritMms || code > CritWins) continue;
    if (std::find(m_working.begin(), m_working.begin() + static_cast<std::ptrdiff_t>(used), code) !=
        m_working.begin() + static_cast<std::ptrdiff_t>(used))
      continue;
    m_working[used++] = code;
    m_left.push_back(code);
  }
  for (int16_t code = CritMms; code <= CritWins; ++code)
    if (std::find(m_left.begin(), m_left.end(), code) == m_left.end()) m_right.push_back(code);
}

bool PlacementCriteriaForm::doubleClickLeft(int k) {
  if (k < 0 || k >= static_cast<int>(m_left.size())) return false;
  const int16_t code = m_left[static_cast<std::size_t>(k)];
  auto at = std::find(m_working.begin(), m_working.end(), code);
  if (at != m_working.end()) {
    std::copy(at + 1, m_working.end(), at);
    m_working.back() = EndOfCriteria;
  }
  m_left.erase(m_left.begin() + k);
  m_right.push_back(code);
  return true;
}

bool PlacementCriteriaForm::doubleClickRight(int k) {
  if (k < 0 || k >= static_cast<int>(m_right.size())) return false;
  auto slot = std::find(m_working.begin(), m_working.end(), EndOfCriteria);
  if (slot == m_working.end()) return false;
  const int16_t code = m_right[static_cast<std::size_t>(k)];
  *slot = code;
  m_right.erase(m_right.begin() + k);
  m_left.push_back(code);
  return true;
}

void PlacementCriteriaForm::clear() {
  m_right.insert(m_right.end(), m_left.begin(), m_left.end());
  m_left.clear();
  m_working.fill(EndOfCriteria);
}

bool PlacementCriteriaForm::accept(std::array<int16_t, MaxCriteria>& criteria) const {
  bool changed = false;
  for (std::size_t k = 0; k < criteria.size(); ++k) {
    if (criteria[k] != m_working[k]) {
      criteria[k] = m_working[k];
      changed = true;
    }
  }
  return changed;
}

bool PlacementCriteriaForm::accept(Tournament& t) const {
  const bool changed = accept(t.placementCriteria);
  orderChanged(t);  // also when unchanged: the order is checked again on every OK
  return changed;
}

std::vector<std::string> PlacementCriteriaForm::names(const std::vector<int16_t>& codes) {
  std::vector<std::string> out;
  out.reserve(codes.size());
  for (int16_t c : codes) out.push_back(criterionName(c));
  return out;
}

}  // namespace talvoren
