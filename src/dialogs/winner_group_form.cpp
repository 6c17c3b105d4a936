#include "dialogs/winner_group_form.h"

#include <algorithm>

namespace talvoren {

void WinnerGroupForm::setFrom(int v) { m_g.strongest = static_cast<Strength>(std::clamp(v, fromMin(), fromMax())); }

void WinnerGroupForm::setTo(int v) { m_g.weakest = static_cast<Strength>(std::clamp(v, toMin(), toMax())); }

void WinnerGroupForm::setPlaces(int v) { m_g.places = static_cast<int16_t>(std::clamp(v, 1, MaxWinnerGroupPlaces)); }

}  // namespace talvoren
