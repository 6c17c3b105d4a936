#include "reports/standings_csv.h"

#include <algorithm>
#include <cstdlib>

#include "model/scores.h"
#include "model/text.h"
#include "reports/detail/counting.h"
#include "reports/exports.h"

namespace talvoren {

namespace {

// One CSV field from UTF-8 text.
std::string field(const std::string& utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
  std::string s = "\"";
  for (char c : utf8) {
    if (c == '"') s += '"';
    s += c;
  }
  return s + '"';
}

// A text of the tournament (Windows-1252) as a field.
std::string textField(const std::string& cp1252) { return field(cp1252ToUtf8(cp1252)); }

const char* criterionHeader(int code) {
  switch (code) {
    case CritSos:
      return "SOS";
    case CritSosos:
      return "SOSOS";
    case CritSodos:
      return "SODOS";
    case CritCuss:
      return "CUSS";
    case CritSos2w:
      return "SOS+2W";
    default:
      return nullptr;
  }
}

}  // namespace

std::string decimalScore(int32_t quarterPoints) {
  const int32_t whole = std::abs(quarterPoints) / 4;
  static const char* const fractions[] = {"", ".25", ".5", ".75"};
  std::string s = quarterPoints < 0 ? "-" : "";
  return s + std::to_string(whole) + fractions[std::abs(quarterPoints) % 4];
}

std::vector<std::string> standingsCsvLines(const Tournament& t) {
  const int rounds = std::clamp(static_cast<int>(t.currentRound), 0, static_cast<int>(MaxRounds));
  std::vector<int> criteria;
  for (int16_t code : t.placementCriteria) {
    if (code == EndOfCriteria) break;
    if (criterionHeader(code)) criteria.push_back(code);
  }

  std::vector<std::string> lines;
  std::string header = "Pos,Place,No.,Surname,First name,Strength,Country,Club,MMS";
  for (int r = 1; r <= rounds; ++r) header += ",R" + std::to_string(r);
  header += ",Points";
  for (int code : criteria) header += std::string(",") + criterionHeader(code);
  lines.push_back(std::move(header));

  int place = 1;
  for (int i = 0; i < t.playerCount(); ++i) {
    const TPlayer& p = t.player(i);
    if (t.tiedWithPrevious[static_cast<std::size_t>(i)] == 0) place = i + 1;
    std::string line = std::to_string(i + 1) + ',' + std::to_string(place) + ',' + std::to_string(p.number);
    line += ',' + textField(p.surname) + ',' + textField(p.firstName);
    line += ',' + textField(strengthShortText(p.strength));
    line += ',' + (p.country == 1 ? std::string() : textField(t.countryName(p.country)));
    line += ',' + (p.club == 1 ? std::string() : textField(t.clubName(p.club)));
    line += ',' + decimalScore(p.mms);
    for (int r = 1; r <= rounds; ++r) line += ',' + textField(ratingRoundField(t, i, r));
    line += ',' + decimalScore(p.wins);
    for (int code : criteria) line += ',' + decimalScore(detail::criteriaScore(p, code).value_or(0));
    lines.push_back(std::move(line));
  }
  return lines;
}

bool exportStandingsCsv(const Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
  return writeTextLines(path, standingsCsvLines(t), messages, realFileSystem(), reason);
}

}  // namespace talvoren
