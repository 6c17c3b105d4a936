#include "reports/egd_rating_list.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "model/edits.h"
#include "model/text.h"
#include "model/text_conversion.h"
#include "platform/file_system.h"

namespace talvoren {

namespace {

// ISO-8859-15 differs from Windows-1252's upper half in eight places, all of which Windows-1252 holds elsewhere;
// its C1 controls (0x80 … 0x9F) never occur in a list and become blanks.
char fromLatin9(unsigned char b) {
  switch (b) {
    case 0xA4:
      return '\x80';  // €
    case 0xA6:
      return '\x8A';  // Š
    case 0xA8:
      return '\x9A';  // š
    case 0xB4:
      return '\x8E';  // Ž
    case 0xB8:
      return '\x9E';  // ž
    case 0xBC:
      return '\x8C';  // Œ
    case 0xBD:
      return '\x9C';  // œ
    case 0xBE:
      return '\x9F';  // Ÿ
    default:
      return b >= 0x80 && b < 0xA0 ? ' ' : static_cast<char>(b);
  }
}

// The conversion of UTF-8 leaves control characters out, so it is given one line at a time.
std::string toCp1252(std::string_view bytes) {
  if (looksLikeUtf8(bytes)) {
    std::string out;
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string_view::npos) end = bytes.size();
      out += utf8ToNearestCp1252(bytes.substr(start, end - start)).text;
      out += '\n';
      start = end + 1;
    }
    return out;
  }
  std::string out(bytes.size(), ' ');
  for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = fromLatin9(static_cast<unsigned char>(bytes[i]));
  return out;
}

// Folding of every byte, built once from the search key the player lists' filters use.
const std::array<std::string, 256>& foldTable() {
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      std::string s = searchKey(cp1252ToUtf8(std::string(1, static_cast<char>(b))));
      if (b < 0x20 || s == "?" || s.empty()) s = " ";
      t[static_cast<std::size_t>(b)] = s;
    }
    return t;
  }();
  return table;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isUpper1252(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C || c == 0x8E ||
         c == 0x9F;
}
bool isLower1252(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7) || c == 0x9A || c == 0x9C || c == 0x9E;
}

char toLower1252(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char>(c + 32);
  if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<char>(c + 0x10);
  if (c == 0x9F) return '\xFF';
  return static_cast<char>(c);
}

// A name part of the list: "_" between words, "(undefined)" and a lone "_" for nothing; capitals only
// ("ABDULA", "VAN DER BERG") become "Abdula", "Van Der Berg".
std::string namePart(std::string_view raw) {
  std::string s;
  for (char c : raw) s += c == '_' ? ' ' : c;
  std::string_view v = trimmed(s);
  if (v.empty() || v == "(undefined)") return {};
  std::string out(v);
  bool anyLower = false;
  int upperCount = 0;
  for (char c : out) {
    anyLower = anyLower || isLower1252(static_cast<unsigned char>(c));
    if (isUpper1252(static_cast<unsigned char>(c))) ++upperCount;
  }
  if (!anyLower && upperCount >= 2) {
    bool start = true;
    for (char& c : out) {
      if (!start) c = toLower1252(static_cast<unsigned char>(c));
      start = c == ' ' || c == '-' || c == '\'';
    }
  }
  return out;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "20k", "1d", "9p": the grade code; nullopt for anything else.
std::optional<Strength> gradeStrength(std::string_view g) {
  if (g.size() < 2 || g.size() > 3 || !allDigits(g.substr(0, g.size() - 1))) return std::nullopt;
  int n = std::stoi(std::string(g.substr(0, g.size() - 1)));
  char kind = g.back();
  if (n < 1) return std::nullopt;
  if (kind == 'k' || kind == 'K') return static_cast<Strength>(std::min(n, static_cast<int>(WeakestStrength)));
  if (kind == 'd' || kind == 'D') return static_cast<Strength>(std::max(1 - n, static_cast<int>(StrongestStrength)));
  if (kind == 'p' || kind == 'P') return StrongestStrength;  // above every dan grade the program holds
  return std::nullopt;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    if (i > start) w.push_back(s.substr(start, i - start));
  }
  return w;
}

bool isNone(std::string_view club) { return club == "xxx" || club == "XXX" || club == "xxxx" || club == "XXXX"; }

std::optional<EgdListEntry> parseRow(std::string_view line) {
  if (line.size() < 49 || !allDigits(line.substr(1, 8))) return std::nullopt;
  EgdListEntry e;
  e.pin = std::string(line.substr(1, 8));
  std::string_view name = trimmed(line.substr(11, 37));
  std::size_t blank = name.find(' ');
  e.surname = capped(namePart(name.substr(0, blank)), SurnameSize);
  if (blank != std::string_view::npos) e.firstName = capped(namePart(name.substr(blank + 1)), FirstNameSize);
  std::vector<std::string_view> rest = words(line.substr(48));
  if (rest.size() < 5) return std::nullopt;  // country, club, grade, promotion, GoR at least
  auto strength = gradeStrength(rest[2]);
  if (!strength || !allDigits(rest[4]) || rest[4].size() > 4) return std::nullopt;
  e.country = rest[0] == "XX" || rest[0] == "xx" ? "" : capped(rest[0], CountryNameSize);
  e.club = isNone(rest[1]) ? "" : capped(rest[1], ClubNameSize);
  e.grade = std::string(rest[2]);
  e.strength = *strength;
  e.rating = static_cast<int16_t>(std::stoi(std::string(rest[4])));
  return e;
}

void appendFolded(std::string& key, std::string_view text) {
  const auto& fold = foldTable();
  key += ' ';
  for (char c : text) key += fold[static_cast<unsigned char>(c)];
}

}  // namespace

std::string egdSearchFolded(std::string_view cp1252) {
  std::string out;
  const auto& fold = foldTable();
  for (char c : cp1252) out += fold[static_cast<unsigned char>(c)];
  return out;
}

std::optional<EgdRatingList> parseEgdRatingList(std::string_view bytes, std::string& problem) {
  const std::string text = toCp1252(bytes);
  EgdRatingList list;
  list.entries.reserve(text.size() / 90 + 1);
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (list.date.empty() && line.size() >= 10 && line.front() == '(' && line.back() == ')')
      list.date = std::string(line.substr(1, line.size() - 2));
    if (line.size() < 9 || !allDigits(line.substr(1, 8))) continue;
    std::optional<EgdListEntry> e = parseRow(line);
    if (!e || (e->surname.empty() && e->firstName.empty())) {
      ++list.skippedRows;
      continue;
    }
    e->searchKey.reserve(64);
    appendFolded(e->searchKey, e->surname);
    appendFolded(e->searchKey, e->firstName);
    appendFolded(e->searchKey, e->pin);
    appendFolded(e->searchKey, e->club);
    appendFolded(e->searchKey, e->country);
    list.entries.push_back(std::move(*e));
  }
  if (list.entries.empty()) {
    problem = "no player rows (a PIN of 8 digits in the columns 2 to 9) in the file";
    return std::nullopt;
  }
  return list;
}

std::optional<EgdRatingList> loadEgdRatingList(const std::string& path, std::string& problem) {
  // The whole world's list is a few megabytes; the limit only keeps a wrong file from filling the memory.
  constexpr std::size_t Limit = std::size_t{256} << 20;
  const FileRead read = readWholeFile(path, Limit);
  switch (read.problem) {
    case ReadProblem::None:
      return parseEgdRatingList(read.bytes, problem);
    case ReadProblem::CannotOpen:
    case ReadProblem::NotAFile:
      problem = "the file cannot be opened";
      break;
    case ReadProblem::TooLarge:
      problem = "the file is " + read.reason;
      break;
    case ReadProblem::ReadError:
      problem = "the file cannot be read";
      break;
  }
  return std::nullopt;
}

std::vector<int> searchEgdList(const EgdRatingList& list, std::string_view query) {
  std::vector<std::string> terms;
  const std::string folded = egdSearchFolded(query);
  for (std::string_view w : words(folded)) terms.push_back(" " + std::string(w));
  std::vector<int> found;
  if (terms.empty()) return found;
  for (std::size_t k = 0; k < list.entries.size(); ++k) {
    const std::string& key = list.entries[k].searchKey;
    bool all = true;
    for (const std::string& term : terms)
      if (key.find(term) == std::string::npos) {
        all = false;
        break;
      }
    if (all) found.push_back(static_cast<int>(k));
  }
  return found;
}

namespace {
// Folded words joined by single blanks.
std::string normalisedName(std::string_view cp1252) {
  const std::string folded = egdSearchFolded(cp1252);
  std::string out;
  for (std::string_view w : words(folded)) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}
}  // namespace

std::vector<int> findEgdName(const EgdRatingList& list, std::string_view name) {
  const std::string wanted = normalisedName(name);
  std::vector<int> found;
  for (std::size_t k = 0; k < list.entries.size(); ++k) {
    const EgdListEntry& e = list.entries[k];
    if (normalisedName(e.surname + " " + e.firstName) == wanted) found.push_back(static_cast<int>(k));
  }
  return found;
}

int addEgdPlayer(Tournament& t, const EgdListEntry& e, MessageSink& messages) {
  auto p = std::make_unique<TPlayer>();
  p->setSurname(e.surname);
  p->setFirstName(e.firstName);
  p->strength = e.strength;
  p->rating = e.rating;
  p->egdPin = e.pin;
  std::string grade = e.grade;
  if (grade.size() == 2 && grade[1] == 'P') grade[1] = 'p';
  if (isEgdProGrade(grade)) p->egdProGrade = grade;  // the grade code stops at 7 dan
  bool samePin = false;
  for (int i = 0; i < t.playerCount() && !samePin; ++i) samePin = t.player(i).egdPin == e.pin;
  if (samePin) {
    if (messages.ask(Question::DuplicatePlayer,
                     "A player with the EGD PIN " + e.pin + " is already in your player-data. Insert anyway?",
                     "My Question", Buttons::YesNo) != Answer::Yes)
      return -1;
  } else if (t.findDuplicate(*p, 0x7) >= 0) {
    if (messages.ask(
            Question::DuplicatePlayer,
            "A player with this surname, first name and strength is allready in your player-data. Insert anyway?",
            "My Question", Buttons::YesNo) != Answer::Yes)
      return -1;
  }
  if (t.playerCount() >= MaxPlayers) {
    messages.show("Sorry, no free space in the player-array.", "My Error", Buttons::Ok);
    return -1;
  }
  // Exact spelling first; a new name is filed alphabetically (one that differs only in case finds its entry).
  auto listPosition = [&t](const std::string& name, bool club) {
    if (name.empty()) return int16_t{1};
    int found = club ? t.findClub(name) : t.findCountry(name);
    if (found <= 0) found = std::abs(club ? t.addClub(name) : t.addCountry(name));
    return static_cast<int16_t>(found);
  };
  p->country = listPosition(e.country, false);
  p->club = listPosition(e.club, true);
  p->flags = t.defaultRegistration;
  // As "Enter new player" marks them: every round for a preliminary registration, the rounds before the current
  // one for a final registration.
  const int rounds = std::clamp<int>(t.numberOfRounds, 0, MaxRounds);
  const int last = p->hasFlag(PlayerFlags::Preliminary) ? rounds : std::clamp<int>(t.currentRound - 1, 0, rounds);
  for (int r = 0; r < last; ++r) p->games[static_cast<std::size_t>(r)].flags |= GameFlags::NotPlaying;
  p->number = t.nextPlayerNumber();
  markNewPlayer(t, *p);
  if (t.addPlayer(p) < 0) return -1;
  return t.playerCount() - 1;
}

}  // namespace talvoren
