#include "dialogs/winners_form.h"

#include <algorithm>
#include <iterator>

#include "dialogs/winner_group_form.h"
#include "model/scores.h"
#include "reports/winners.h"

namespace talvoren {

PrintWinnersForm::PrintWinnersForm(Tournament& t) : m_t(t) {
  m_automatic = t.winnersPlaces == -1;
  setPlaces(m_automatic ? automaticWinnersPlaces(t) : t.winnersPlaces);
  setMinWins(t.winnersMinWins == -1 ? automaticWinnersMinWins(t.currentRound) : t.winnersMinWins);
}

void PrintWinnersForm::setPlaces(int v) { m_places = std::clamp(v, placesMin(), std::max(placesMin(), placesMax())); }

void PrintWinnersForm::setMinWins(int v) { m_minWins = std::clamp(v, 0, std::max(0, minWinsMax())); }

std::string PrintWinnersForm::minWinsDisplay() const { return scoreText(m_minWins * 2); }

void PrintWinnersForm::clickNoNamesTwice() { m_t.winnersNoNamesTwice = m_t.winnersNoNamesTwice == 1 ? 0 : 1; }

std::vector<std::string> PrintWinnersForm::groupLines() const {
  std::vector<std::string> lines;
  for (const WinnerGroup& g : m_t.winnerGroups) lines.push_back(g.text());
  return lines;
}

WinnerGroup* PrintWinnersForm::group(int k) {
  if (k < 0 || k >= static_cast<int>(m_t.winnerGroups.size())) return nullptr;
  return &*std::next(m_t.winnerGroups.begin(), k);
}

void PrintWinnersForm::add() { m_t.addWinnerGroup(WinnerGroup{}); }

void PrintWinnersForm::remove(MessageSink& messages) {
  if (m_selected < 0) return;
  if (!group(m_selected)) {
    messages.show(WinnerGroupsInconsistentMessage, "My Error!", Buttons::Ok);
    return;
  }
  m_t.winnerGroups.erase(std::next(m_t.winnerGroups.begin(), m_selected));
  m_selected = -1;
}

void PrintWinnersForm::edit(MessageSink& messages, const std::function<void(WinnerGroupForm&)>& define) {
  if (m_selected < 0) return;
  WinnerGroup* g = group(m_selected);
  if (!g) {
    messages.show(WinnerGroupsInconsistentMessage, "My Error!", Buttons::Ok);
    return;
  }
  WinnerGroupForm form(*g);
  define(form);
}

void PrintWinnersForm::close() {
  m_t.winnersPlaces = static_cast<int16_t>(m_automatic ? -1 : m_places);
  m_t.winnersMinWins = static_cast<int16_t>(m_automatic ? -1 : m_minWins);
}

PrintResult PrintWinnersForm::ok(const std::function<PrintResult(int, int)>& print) {
  close();
  return print(m_places, m_minWins);
}

}  // namespace talvoren
