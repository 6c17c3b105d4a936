#include "reports/egd_export.h"

#include <algorithm>
#include <cstdio>

#include "model/scores.h"
#include "model/text_conversion.h"
#include "model/version.h"
#include "reports/detail/counting.h"
#include "reports/exports.h"

namespace talvoren {

namespace {

const GameRecord& game(const Tournament& t, int i, int r) { return t.player(i).games[static_cast<std::size_t>(r - 1)]; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperAscii(std::string_view s) {
  std::string out;
  for (char c : s) out += upper(c);
  return out;
}

// A header text: ASCII, and no bracket that would end the item early.
std::string headerText(std::string_view cp1252) {
  std::string s = nearestAscii(cp1252);
  std::replace(s.begin(), s.end(), '[', '(');
  std::replace(s.begin(), s.end(), ']', ')');
  return s;
}

// Whole points, then "?" for a half; a quarter left over (only SODOS can have one) goes to the half below.
std::string egdScore(int32_t quarterPoints) {
  bool negative = quarterPoints < 0;
  int32_t halves = (negative ? -quarterPoints : quarterPoints) / 2;
  std::string s = negative ? "-" : "";
  s += std::to_string(halves / 2);
  if (halves % 2) s += '?';
  return s;
}

// Whether player i has a game or a bye in rounds 1 … n: only such players are in the file.
bool tookPart(const Tournament& t, int i, int n) {
  for (int r = 1; r <= n; ++r) {
    const GameRecord& g = game(t, i, r);
    if (g.flags & GameFlags::NotPlaying) continue;
    if (g.opponent == Bye || g.opponent >= 0) return true;
  }
  return false;
}

std::string padded(std::string s, std::size_t width, bool right = false) {
  if (s.size() >= width) return s;
  std::string pad(width - s.size(), ' ');
  return right ? pad + s : s + pad;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isKomi(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++digits;
  if (digits == 0) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    std::size_t decimals = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++decimals;
    if (decimals == 0) return false;
  }
  return i == s.size();
}

}  // namespace

bool isIsoDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!isDigit(d[i])) return false;
  int year = (d[0] - '0') * 1000 + (d[1] - '0') * 100 + (d[2] - '0') * 10 + (d[3] - '0');
  int month = (d[5] - '0') * 10 + (d[6] - '0');
  int day = (d[8] - '0') * 10 + (d[9] - '0');
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string egdHeaderProblem(const EgdHeader& h) {
  const std::string& c = h.tournamentClass;
  if (c.size() != 1 || c[0] < 'A' || c[0] > 'D') return "The tournament class must be A, B, C or D.";
  if (!isIsoDate(h.firstDate)) return "The first date must be a date written YYYY-MM-DD, for example 2013-07-27.";
  // The fixed-width form orders like the dates themselves.
  if (!h.lastDate.empty() && (!isIsoDate(h.lastDate) || h.lastDate < h.firstDate))
    return "The last date must be a date written YYYY-MM-DD, not before the first date.";
  const std::string& pc = h.placeCountry;
  if (!pc.empty() && (pc.size() != 2 || pc[0] < 'A' || pc[0] > 'Z' || pc[1] < 'A' || pc[1] > 'Z'))
    return "The country of the place must be a two-letter code, for example PL.";
  if (!h.komi.empty() && !isKomi(h.komi)) return "Komi must be a number, for example 6.5 or 0.5.";
  return {};
}

std::string egdGrade(Strength s) {
  if (s <= 0) return std::to_string(1 - std::max<int>(s, StrongestStrength)) + "d";
  return std::to_string(std::min<int>(s, 30)) + "k";
}

std::optional<std::string> egdCountryCode(std::string_view countryName) {
  std::string name = upperAscii(nearestAscii(countryName));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.size() == 2 && name[0] >= 'A' && name[0] <= 'Z' && name[1] >= 'A' && name[1] <= 'Z')
    return name == "GB" ? std::string("UK") : name;
  static constexpr struct {
    const char* name;
    const char* code;
  } known[] = {
      {"ALBANIA", "AL"},         {"ARGENTINA", "AR"},  {"ARMENIA", "AM"},        {"AUSTRALIA", "AU"},
      {"AUSTRIA", "AT"},         {"OSTERREICH", "AT"}, {"AZERBAIJAN", "AZ"},     {"BELARUS", "BY"},
      {"BELGIUM", "BE"},         {"BELGIE", "BE"},     {"BELGIQUE", "BE"},       {"BOSNIA", "BA"},
      {"BRAZIL", "BR"},          {"BULGARIA", "BG"},   {"CANADA", "CA"},         {"CHINA", "CN"},
      {"CROATIA", "HR"},         {"HRVATSKA", "HR"},   {"CYPRUS", "CY"},         {"CZECHIA", "CZ"},
      {"CZECH REPUBLIC", "CZ"},  {"CESKO", "CZ"},      {"DENMARK", "DK"},        {"DANMARK", "DK"},
      {"ENGLAND", "UK"},         {"ESTONIA", "EE"},    {"FINLAND", "FI"},        {"SUOMI", "FI"},
      {"FRANCE", "FR"},          {"GEORGIA", "GE"},    {"GERMANY", "DE"},        {"DEUTSCHLAND", "DE"},
      {"GREAT BRITAIN", "UK"},   {"BRITAIN", "UK"},    {"UNITED KINGDOM", "UK"}, {"SCOTLAND", "UK"},
      {"WALES", "UK"},           {"GREECE", "GR"},     {"HONG KONG", "HK"},      {"HUNGARY", "HU"},
      {"MAGYARORSZAG", "HU"},    {"ICELAND", "IS"},    {"INDIA", "IN"},          {"IRELAND", "IE"},
      {"ISRAEL", "IL"},          {"ITALY", "IT"},      {"ITALIA", "IT"},         {"JAPAN", "JP"},
      {"KAZAKHSTAN", "KZ"},      {"KOREA", "KR"},      {"SOUTH KOREA", "KR"},    {"LATVIA", "LV"},
      {"LITHUANIA", "LT"},       {"LUXEMBOURG", "LU"}, {"MALTA", "MT"},          {"MEXICO", "MX"},
      {"MOLDOVA", "MD"},         {"MONGOLIA", "MN"},   {"MONTENEGRO", "ME"},     {"NETHERLANDS", "NL"},
      {"THE NETHERLANDS", "NL"}, {"HOLLAND", "NL"},    {"NEDERLAND", "NL"},      {"NEW ZEALAND", "NZ"},
      {"NORTH MACEDONIA", "MK"}, {"NORWAY", "NO"},     {"NORGE", "NO"},          {"POLAND", "PL"},
      {"POLSKA", "PL"},          {"PORTUGAL", "PT"},   {"ROMANIA", "RO"},        {"RUSSIA", "RU"},
      {"SERBIA", "RS"},          {"SINGAPORE", "SG"},  {"SLOVAKIA", "SK"},       {"SLOVENSKO", "SK"},
      {"SLOVENIA", "SI"},        {"SLOVENIJA", "SI"},  {"SPAIN", "ES"},          {"ESPANA", "ES"},
      {"SWEDEN", "SE"},          {"SVERIGE", "SE"},    {"SWITZERLAND", "CH"},    {"SCHWEIZ", "CH"},
      {"SUISSE", "CH"},          {"TAIWAN", "TW"},     {"THAILAND", "TH"},       {"TURKEY", "TR"},
      {"UKRAINE", "UA"},         {"USA", "US"},        {"UNITED STATES", "US"},  {"VIETNAM", "VN"},
  };
  for (const auto& k : known)
    if (name == k.name) return std::string(k.code);
  return std::nullopt;
}

std::string egdNameField(std::string_view cp1252) {
  std::string folded = nearestAscii(cp1252);
  std::string out;
  bool gap = false;
  for (char c : folded) {
    if (c == ' ' || c == '_') {
      gap = !out.empty();
      continue;
    }
    if (gap) out += '_';
    gap = false;
    out += c;
  }
  return out;
}

EgdResults egdResultsLines(const Tournament& t) {
  EgdResults result;
  if (std::string problem = egdHeaderProblem(t.egd); !problem.empty()) {
    result.problem = "The EGD header is not complete: " + problem;
    return result;
  }
  const int n = std::clamp(countedRounds(t), 0, static_cast<int>(MaxRounds));
  if (n == 0) {
    result.problem = "No round is taken into account yet: the EGD results file would hold no game.";
    return result;
  }

  // Rows: the players who took part, in place order; `row[i]` is player i's row number (0 = left out).
  std::vector<int> row(static_cast<std::size_t>(t.playerCount()), 0);
  int rows = 0;
  for (int i = 0; i < t.playerCount(); ++i)
    if (tookPart(t, i, n)) row[static_cast<std::size_t>(i)] = ++rows;

  std::vector<std::string> countryCodes(t.countries.size());
  for (std::size_t k = 1; k < t.countries.size(); ++k) countryCodes[k] = egdCountryCode(t.countries[k]).value_or("");

  const EgdHeader& h = t.egd;
  std::vector<std::string>& lines = result.lines;
  lines.push_back("; CL[" + headerText(h.tournamentClass) + "]");
  lines.push_back("; EV[" + headerText(h.event.empty() ? t.title : h.event) + "]");
  lines.push_back("; PC[" + headerText(h.placeCountry) + "," + headerText(h.placeCity) + "]");
  lines.push_back("; DT[" + headerText(h.firstDate) + (h.lastDate.empty() ? "" : "," + headerText(h.lastDate)) + "]");
  lines.push_back("; HA[" + headerText(h.handicapRule) + "]");
  lines.push_back("; KM[" + headerText(h.komi) + "]");
  lines.push_back("; TM[" + headerText(h.timeSystem) + "]");
  lines.push_back("; CM[" + headerText(h.comment) + "]");
  lines.push_back("; Generated by " + std::string(ProgramNameAndVersion));
  std::string columns = ";  Pl Name                           Rk Co Club PIN      MMS";
  for (int16_t c : t.placementCriteria) {
    if (c == EndOfCriteria) break;
    static const char* const names[] = {"", "", "SOS", "SOSOS", "SODOS", "CUSS", "SOS2W", ""};
    if (c >= CritSos && c <= CritSos2w) columns += std::string(" ") + names[c];
  }
  lines.push_back(columns);

  for (int i = 0; i < t.playerCount(); ++i) {
    if (row[static_cast<std::size_t>(i)] == 0) continue;
    const TPlayer& p = t.player(i);

    std::string country = "XX";
    if (p.country > 1) {
      std::size_t k = static_cast<std::size_t>(p.country - 1);
      if (k >= countryCodes.size() || countryCodes[k].empty())
        return {{},
                "The country \"" + t.countryName(p.country) + "\" of " + p.displayName() +
                    " has no two-letter code: name it by its code (for example DE or PL) for the EGD."};
      country = countryCodes[k];
    }
    std::string club = "xxx";
    if (p.club > 1) {
      std::string folded;
      for (char c : nearestAscii(t.clubName(p.club)))
        if (c != ' ') folded += c;
      if (!folded.empty()) club = folded.substr(0, 4);
    }

    std::string surname = egdNameField(p.surname);
    std::string given = egdNameField(p.firstName);
    std::string name = surname.empty() ? "_" : surname;
    if (!given.empty()) name += " " + given;

    std::string line =
        padded(std::to_string(row[static_cast<std::size_t>(i)]), 5, true) + " " + padded(name, 30) + " " +
        padded(p.strength == StrongestStrength && isEgdProGrade(p.egdProGrade) ? p.egdProGrade : egdGrade(p.strength),
               3, true) +
        " " + country + " " + padded(club, 4) + " " + padded(isEgdPin(p.egdPin) ? p.egdPin : "", 8) + " " +
        padded(egdScore(p.mms), 4, true);
    for (int16_t c : t.placementCriteria) {
      if (c == EndOfCriteria) break;
      if (auto v = detail::criteriaScore(p, c)) line += " " + padded(egdScore(*v), 4, true);
    }

    int notPlayingSeen = 0;
    for (int r = 1; r <= n; ++r) {
      const GameRecord& g = game(t, i, r);
      // Each entry is made where it is returned: assigning the short texts to one string declared before the
      // branches lets GCC's optimiser (-O2/-O3) see a read of its unwritten buffer that cannot happen.
      const auto roundEntry = [&]() -> std::optional<std::string> {
        if (g.flags & GameFlags::NotPlaying) {
          // The points of a round not played, as the McMahon score counts them.
          int points = 2;
          if (t.roundDownNotPlaying != 0) points = notPlayingSeen % 2 == 0 ? 0 : 4;
          if (t.notPlayedScoresZero != 0) points = 0;
          ++notPlayingSeen;
          return std::string(points == 0 ? "0-" : points == 2 ? "0=" : "0+");
        }
        if (g.opponent == Bye) return std::string("0+");
        // A round gone by in which the player was neither paired nor marked as not playing: the walllist shows
        // "?" for it, and the file would give him a loss he never played.
        if ((g.opponent < 0 || g.opponent >= t.playerCount()) && r < t.currentRound) return std::string("?");
        if (g.opponent < 0 || g.opponent >= t.playerCount()) return std::string("0-");  // not paired: no game
        if (g.flags & GameFlags::NoResult) return std::nullopt;
        std::string e = std::to_string(row[static_cast<std::size_t>(g.opponent)]);
        e += isWin(g.flags) ? '+' : (g.flags & GameFlags::Jigo) ? '=' : '-';
        e += (g.flags & GameFlags::WithoutFightMask) ? '!' : '/';
        e += (g.flags & GameFlags::White) ? 'w' : 'b';
        e += std::to_string((g.flags & GameFlags::HandicapGame) ? std::max(g.handicap / 2, 0) : 0);
        return e;
      };
      const std::optional<std::string> entry = roundEntry();
      if (!entry)
        return {{},
                "The game of " + p.displayName() + " in round " + std::to_string(r) +
                    " has no result yet: the EGD results file needs every result of the rounds taken into "
                    "account."};
      if (*entry == "?")
        return {{},
                "Round " + std::to_string(r) + " still shows \"?\" for " + p.displayName() +
                    ": he has no game and is not marked as not playing. Mark the round as not played for him."};
      line += " " + padded(*entry, 7, true);
    }
    lines.push_back(std::move(line));
  }
  return result;
}

bool exportEgdResults(const Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
  EgdResults r = egdResultsLines(t);
  if (!r.problem.empty()) {
    messages.show(r.problem, "Your Error", Buttons::Ok);
    return false;
  }
  return writeTextLines(path, r.lines, messages, realFileSystem(), reason);
}

}  // namespace talvoren
