#include "dialogs/search_form.h"

#include "model/text.h"

namespace talvoren {

namespace {

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool beginsWithIgnoringAsciiCase(std::string_view name, std::string_view prefix) {
  if (prefix.size() > name.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k)
    if (upperAscii(prefix[k]) != upperAscii(name[k])) return false;
  return true;
}

bool SearchForm::matches(const TPlayer& p) const {
  return beginsWithIgnoringAsciiCase(p.surname, m_critSurname) &&
         beginsWithIgnoringAsciiCase(p.firstName, m_critFirstName) &&
         (m_critStrength == InvalidStrength || m_critStrength == p.strength);
}

int SearchForm::searchAgain() {
  const std::string sur = capped(surname, SurnameFieldSize);
  const std::string first = capped(firstName, FirstNameFieldSize);
  // Any text the strength parser cannot read, the empty one included, means "any strength".
  const Strength str = parseStrength(capped(strength, StrengthFieldSize));
  if (sur != m_critSurname || first != m_critFirstName || str != m_critStrength) {
    m_found = -1;
    m_critSurname = sur;
    m_critFirstName = first;
    m_critStrength = str;
  }

  int start = m_found < 0 ? 0 : m_found + 1;
  m_found = -1;
  for (int i = start; i < m_t.playerCount(); ++i) {
    if (matches(m_t.player(i))) {
      m_found = i;
      break;
    }
  }

  if (m_found < 0) {
    m_labels = SearchResultLabels{};
    m_labels.surname = NotFound;
  } else {
    const TPlayer& p = m_t.player(m_found);
    m_labels = {p.surname, p.firstName, strengthLongText(p.strength), m_t.countryName(p.country), m_t.clubName(p.club)};
  }
  return m_found;
}

bool SearchForm::viewPlayer() {
  // The table cannot change while this modal dialog is open; the bound only guards a caller that changed it.
  if (m_found < 0 || m_found >= m_t.playerCount()) return false;
  m_dialogs.viewChangePlayer(m_t, m_found);
  return true;
}

}  // namespace talvoren
