#include "dialogs/name_list_form.h"

#include <cstdlib>

#include "dialogs/player_entry_form.h"
#include "dialogs/text_input_form.h"

namespace talvoren {

NameListForm::NameListForm(Tournament& t, NameListKind kind, MessageSink& messages, TextInput& input)
    : m_t(t), m_kind(kind), m_messages(messages), m_input(input) {
  fill();
}

std::string NameListForm::caption() const {
  return m_kind == NameListKind::Countries ? "View/edit countries" : "View/edit clubs";
}
std::string NameListForm::listLabel() const {
  return m_kind == NameListKind::Countries ? "Known countries:" : "Known clubs:";
}
std::string NameListForm::renameLabel() const {
  return m_kind == NameListKind::Countries ? "Rename country" : "Rename club";
}
std::string NameListForm::deleteLabel() const {
  return m_kind == NameListKind::Countries ? "Delete country" : "Delete club";
}
std::string NameListForm::addLabel() const {
  return m_kind == NameListKind::Countries ? "Add new country" : "Add new club";
}

void NameListForm::fill() {
  m_rows = m_kind == NameListKind::Countries ? m_t.countries : m_t.clubs;
  if (m_selected >= static_cast<int>(m_rows.size())) m_selected = -1;
}

std::size_t NameListForm::capacity() const {
  return m_kind == NameListKind::Countries ? CountryNameSize : ClubNameSize;
}

void NameListForm::select(int row) { m_selected = (row >= 0 && row < static_cast<int>(m_rows.size())) ? row : -1; }

bool NameListForm::anyPlayerHas(int position) const {
  for (int i = 0; i < m_t.playerCount(); ++i) {
    const TPlayer& p = m_t.player(i);
    if ((m_kind == NameListKind::Countries ? p.country : p.club) == position) return true;
  }
  return false;
}

void NameListForm::renameSelected() {
  if (m_selected < 0) return;
  const int position = m_selected + 1;
  const std::string old = m_rows[static_cast<std::size_t>(m_selected)];
  std::string text = old;
  inputText(m_input, "New name:", text, capacity());
  if (text == old) return;  // unchanged or cancelled; case counts, so "GERMANY" for "Germany" is a rename
  if (refuseListEnd(text, m_messages)) return;
  const int answer =
      m_kind == NameListKind::Countries ? m_t.renameCountry(position, text) : m_t.renameClub(position, text);
  fill();
  select(std::abs(answer) - 1);
}

void NameListForm::doubleClick(int row) {
  select(row);
  renameSelected();
}

void NameListForm::deleteSelected() {
  if (m_selected < 0) return;
  const bool countries = m_kind == NameListKind::Countries;
  if (m_selected == 0) {
    // The two captions differ in case on purpose: these are the program's own texts.
    if (countries)
      m_messages.show("Sorry, you can't delete the dummy-country.", "Your error", Buttons::Ok);
    else
      m_messages.show("Sorry, you can't delete the dummy-club.", "Your Error", Buttons::Ok);
    return;
  }
  const int position = m_selected + 1;
  if (anyPlayerHas(position)) {
    const Answer a = countries ? m_messages.ask(Question::DeleteCountryInUse,
                                                "You have player(s) of this country in your data. Delete anyway?",
                                                "Your error", Buttons::OkCancel)
                               : m_messages.ask(Question::DeleteClubInUse,
                                                "You have player(s) of this club in your data. Delete anyway?",
                                                "Your Error", Buttons::OkCancel);
    if (a != Answer::Ok) return;
  }
  if (countries)
    m_t.deleteCountry(position);
  else
    m_t.deleteClub(position);
  fill();
  select(0);
}

void NameListForm::addNew() {
  std::string text;
  inputText(m_input, m_kind == NameListKind::Countries ? "New Country:" : "New Club:", text, capacity());
  if (text.empty() || refuseListEnd(text, m_messages)) return;
  const int answer = m_kind == NameListKind::Countries ? m_t.addCountry(text) : m_t.addClub(text);
  fill();
  select(std::abs(answer) - 1);
}

}  // namespace talvoren
