#include "support/egd_checker.h"

#include <map>
#include <regex>
#include <sstream>

namespace talvoren::test {

std::string EgdCheck::headerValue(const std::string& key) const {
  for (const auto& [k, v] : header)
    if (k == key) return v;
  return {};
}

namespace {

const std::regex NameRe(R"([A-Za-z][A-Za-z0-9_'.\-]*)");
const std::regex GradeRe(R"(([1-9]|[12][0-9]|30)[kK]|[1-9][dD]|[1-9][pP])");
const std::regex CountryRe(R"([A-Z]{2})");
const std::regex ClubRe(R"([!-~]{1,4})");
const std::regex PinRe(R"([0-9]{8})");
const std::regex ScoreRe(R"(-?[0-9]+\??)");
const std::regex FreeRoundRe(R"(0[+=\-])");
const std::regex GameRe(R"(([1-9][0-9]*)([+=\-])([/!])([bw])([0-9]))");
const std::regex DateRe(R"([12][0-9]{3}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01]))");
const std::regex KomiRe(R"(-?[0-9]+(\.[0-9]+)?)");

bool matches(const std::string& s, const std::regex& re) { return std::regex_match(s, re); }

void checkHeaderItem(const std::string& key, const std::string& value, std::vector<std::string>& problems) {
  auto bad = [&](const std::string& why) { problems.push_back(key + "[" + value + "]: " + why); };
  if (key == "CL" && !(value.size() == 1 && value[0] >= 'A' && value[0] <= 'D')) bad("class is not A, B, C or D");
  if (key == "EV" && value.empty()) bad("no event name");
  if (key == "DT") {
    std::size_t comma = value.find(',');
    std::string first = value.substr(0, comma);
    std::string last = comma == std::string::npos ? first : value.substr(comma + 1);
    if (!matches(first, DateRe) || !matches(last, DateRe) || last < first) bad("not YYYY-MM-DD[,YYYY-MM-DD]");
  }
  if (key == "PC") {
    std::size_t comma = value.find(',');
    if (comma == std::string::npos) {
      bad("no comma between country and town");
    } else if (comma != 0 && !matches(value.substr(0, comma), CountryRe)) {
      bad("the country is not a two-letter code");
    }
  }
  if (key == "KM" && !value.empty() && !matches(value, KomiRe)) bad("komi is not a number");
}

}  // namespace

EgdCheck checkEgdResults(std::string_view text, bool crlf) {
  EgdCheck c;
  auto& problems = c.problems;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80 || (b < 0x20 && b != '\r' && b != '\n')) {
      problems.push_back("byte " + std::to_string(i) + " is not printable ASCII");
      return c;
    }
  }
  if (!text.empty() && text.back() != '\n') problems.push_back("the last line has no line end");

  std::map<std::string, int> seen;
  int lineNo = 0;
  std::size_t rounds = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    ++lineNo;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    } else if (crlf && end < text.size()) {
      problems.push_back(where + "ends without CR LF");
    }
    if (line.find('\r') != std::string::npos) problems.push_back(where + "a CR inside the line");

    static const std::regex HeaderRe(R"(; ([A-Z]{2})\[([^\[\]]*)\])");
    std::smatch m;
    if (std::regex_match(line, m, HeaderRe)) {
      std::string key = m[1];
      if (key == "CL" || key == "EV" || key == "PC" || key == "DT" || key == "HA" || key == "KM" || key == "TM" ||
          key == "CM") {
        if (seen[key]++) problems.push_back(where + key + " given twice");
        c.header.emplace_back(key, m[2]);
        checkHeaderItem(key, m[2], problems);
      }
      continue;
    }
    std::size_t semicolon = line.find(';');
    if (semicolon != std::string::npos) line.erase(semicolon);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;

    EgdRow row;
    std::size_t k = 0;
    if (!matches(w[k], std::regex("[1-9][0-9]*")) || std::stoi(w[k]) != static_cast<int>(c.rows.size()) + 1) {
      problems.push_back(where + "the place \"" + w[k] + "\" is not " + std::to_string(c.rows.size() + 1));
      continue;
    }
    row.place = std::stoi(w[k++]);
    std::vector<std::string> names;
    while (k < w.size() && !matches(w[k], GradeRe)) names.push_back(w[k++]);
    if (names.empty() || names.size() > 2) {
      problems.push_back(where + "expected surname and given name, found " + std::to_string(names.size()) +
                         " name fields before the grade");
      continue;
    }
    bool namesOk = true;
    for (const auto& n : names) namesOk = namesOk && matches(n, NameRe);
    if (!namesOk) problems.push_back(where + "a name field with characters a name does not have");
    row.surname = names[0];
    if (names.size() == 2) row.givenName = names[1];
    if (k + 3 > w.size()) {
      problems.push_back(where + "grade, country and club missing");
      continue;
    }
    row.grade = w[k++];
    row.country = w[k++];
    row.club = w[k++];
    if (!matches(row.country, CountryRe)) problems.push_back(where + "country \"" + row.country + "\"");
    if (!matches(row.club, ClubRe)) problems.push_back(where + "club \"" + row.club + "\"");
    if (k < w.size() && matches(w[k], PinRe)) row.pin = w[k++];
    while (k < w.size() && matches(w[k], ScoreRe)) row.scores.push_back(w[k++]);
    if (row.scores.empty()) problems.push_back(where + "no McMahon score");
    for (; k < w.size(); ++k) {
      EgdRound r;
      std::smatch g;
      if (matches(w[k], FreeRoundRe)) {
        r.result = w[k][1];
      } else if (std::regex_match(w[k], g, GameRe)) {
        r.opponent = std::stoi(g[1]);
        r.result = g[2].str()[0];
        r.separator = g[3].str()[0];
        r.colour = g[4].str()[0];
        r.handicap = std::stoi(g[5]);
      } else {
        problems.push_back(where + "\"" + w[k] + "\" is not a round entry");
        continue;
      }
      row.rounds.push_back(r);
    }
    if (c.rows.empty()) rounds = row.rounds.size();
    if (row.rounds.empty()) problems.push_back(where + "no rounds");
    if (row.rounds.size() != rounds)
      problems.push_back(where + std::to_string(row.rounds.size()) + " rounds, the first line has " +
                         std::to_string(rounds));
    c.rows.push_back(std::move(row));
  }

  for (const char* key : {"CL", "EV", "PC", "DT", "HA", "KM", "TM", "CM"})
    if (!seen.count(key)) problems.push_back(std::string("header item ") + key + " missing");
  if (c.rows.empty()) problems.push_back("no player");

  // Every game from both sides.
  const int n = static_cast<int>(c.rows.size());
  for (int i = 0; i < n; ++i) {
    const EgdRow& a = c.rows[static_cast<std::size_t>(i)];
    for (std::size_t r = 0; r < a.rounds.size(); ++r) {
      const EgdRound& x = a.rounds[r];
      if (x.opponent == 0) continue;
      const std::string where = "row " + std::to_string(i + 1) + " round " + std::to_string(r + 1) + ": ";
      if (x.opponent > n || x.opponent == i + 1) {
        problems.push_back(where + "opponent " + std::to_string(x.opponent) + " is not another row");
        continue;
      }
      const EgdRow& b = c.rows[static_cast<std::size_t>(x.opponent - 1)];
      if (r >= b.rounds.size() || b.rounds[r].opponent != i + 1) {
        problems.push_back(where + "row " + std::to_string(x.opponent) + " does not name this row back");
        continue;
      }
      const EgdRound& y = b.rounds[r];
      bool opposite = (x.result == '+' && y.result == '-') || (x.result == '-' && y.result == '+') ||
                      (x.result == '=' && y.result == '=');
      // Without a game both may win or both lose.
      bool sameAllowed = x.separator == '!' && x.result != '=' && x.result == y.result;
      if (!opposite && !sameAllowed) problems.push_back(where + "results " + x.result + " and " + y.result);
      if (x.separator != y.separator) problems.push_back(where + "a game on one side only");
      if (x.colour == y.colour) problems.push_back(where + "both sides have the same colour");
      if (x.handicap != y.handicap) problems.push_back(where + "different handicaps");
    }
  }
  return c;
}

}  // namespace talvoren::test
