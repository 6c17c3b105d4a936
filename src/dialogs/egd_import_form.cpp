#include "dialogs/egd_import_form.h"

#include <algorithm>

namespace talvoren {

void EgdImportForm::setQuery(std::string_view query) {
  m_query = std::string(query);
  m_matches = searchEgdList(m_list, query);
  m_selected = -1;
}

std::vector<std::string> EgdImportForm::rows() const {
  std::vector<std::string> out;
  const std::size_t n = std::min(m_matches.size(), MaxShown);
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const EgdListEntry& e = m_list.entries[static_cast<std::size_t>(m_matches[k])];
    std::string name = e.surname;
    if (!e.firstName.empty()) name += (name.empty() ? "" : " ") + e.firstName;
    out.push_back(name + "\t" + e.grade + "\t" + (e.country.empty() ? "-" : e.country) + "\t" +
                  (e.club.empty() ? "-" : e.club) + "\t" + e.pin + "\t" + std::to_string(e.rating));
  }
  return out;
}

std::string EgdImportForm::status() const {
  const std::size_t n = m_matches.size();
  if (m_query.find_first_not_of(" \t") == std::string::npos) {
    std::string s = std::to_string(m_list.entries.size()) + " players in the list";
    if (!m_list.date.empty()) s += " of " + m_list.date;
    return s + ": type part of a surname, given name, PIN, club or country.";
  }
  if (n == 0) return "No player matches.";
  if (n > MaxShown) return std::to_string(MaxShown) + " of " + std::to_string(n) + " players shown: type more.";
  return n == 1 ? "1 player matches." : std::to_string(n) + " players match.";
}

bool EgdImportForm::addSelected(MessageSink& messages) {
  if (!canAdd()) return false;
  const EgdListEntry& e = m_list.entries[static_cast<std::size_t>(m_matches[static_cast<std::size_t>(m_selected)])];
  if (addEgdPlayer(m_t, e, messages) < 0) return false;
  ++m_added;
  return true;
}

int EgdImportForm::addAllMatching(MessageSink& messages) {
  int n = 0;
  for (int k : m_matches) {
    if (m_t.playerCount() >= MaxPlayers) {
      messages.show("Sorry, no free space in the player-array.", "My Error", Buttons::Ok);
      break;
    }
    if (addEgdPlayer(m_t, m_list.entries[static_cast<std::size_t>(k)], messages) >= 0) ++n;
  }
  m_added += n;
  return n;
}

}  // namespace talvoren
