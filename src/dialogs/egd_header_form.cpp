#include "dialogs/egd_header_form.h"

#include "model/text.h"

namespace talvoren {

namespace {

std::string trimmed(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

void splitEgdPlace(std::string_view text, std::string& country, std::string& city) {
  std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    country.clear();
    city = trimmed(text);
    return;
  }
  country = trimmed(text.substr(0, comma));
  city = trimmed(text.substr(comma + 1));
}

void splitEgdDates(std::string_view text, std::string& first, std::string& last) {
  std::size_t comma = text.find(',');
  first = trimmed(text.substr(0, comma));
  last = comma == std::string_view::npos ? std::string() : trimmed(text.substr(comma + 1));
}

EgdHeaderForm::EgdHeaderForm(Tournament& t) : header(t.egd), m_t(t) {
  if (header.event.empty()) header.event = capped(t.title, FieldSize);
}

std::string EgdHeaderForm::ok() {
  EgdHeader h = header;
  for (std::string* s : {&h.tournamentClass, &h.event, &h.placeCountry, &h.placeCity, &h.firstDate, &h.lastDate,
                         &h.handicapRule, &h.komi, &h.timeSystem, &h.comment})
    *s = capped(trimmed(*s), FieldSize);
  h.tournamentClass = upper(h.tournamentClass);
  h.placeCountry = upper(h.placeCountry);
  std::string problem = egdHeaderProblem(h);
  if (!problem.empty()) return problem;
  header = h;
  m_t.egd = h;
  return {};
}

}  // namespace talvoren
