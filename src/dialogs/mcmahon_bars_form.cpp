#include "dialogs/mcmahon_bars_form.h"

#include <algorithm>

#include "model/edits.h"

namespace talvoren {

McMahonBarsForm::McMahonBarsForm(const Tournament& t) {
  // A file may hold bars outside the scroll range or crossed; clamp them so the two ranges stay valid.
  const int up = std::clamp<int>(t.upperBar, StrongestStrength, WeakestStrength);
  const int lo = std::clamp<int>(t.lowerBar, up, WeakestStrength);
  m_upper = ScrollValue{StrongestStrength, lo, up};
  m_lower = ScrollValue{up, WeakestStrength, lo};
}

void McMahonBarsForm::redoRanges() {
  m_upper.setRange(StrongestStrength, m_lower.pos);
  m_lower.setRange(m_upper.pos, WeakestStrength);
}

void McMahonBarsForm::setUpper(int v) {
  m_upper.set(v);
  redoRanges();
}

void McMahonBarsForm::setLower(int v) {
  m_lower.set(v);
  redoRanges();
}

std::string McMahonBarsForm::upperText() const { return strengthLongText(static_cast<Strength>(m_upper.pos)); }
std::string McMahonBarsForm::lowerText() const { return strengthLongText(static_cast<Strength>(m_lower.pos)); }

bool McMahonBarsForm::accept(Tournament& t) const {
  return setBars(t, static_cast<Strength>(m_upper.pos), static_cast<Strength>(m_lower.pos));
}

}  // namespace talvoren
