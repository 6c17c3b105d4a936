#include "reports/import.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "files/tournament_file.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/text.h"
#include "model/text_conversion.h"
#include "platform/file_system.h"
#include "reports/egd_rating_list.h"

namespace talvoren {

namespace {

// White space of the line format; bytes 0x80 and above never are.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// What reading one line's fields noticed.
struct LineNotes {
  bool changed = false;   // a character became its nearest Windows-1252 letters (or was left out)
  bool controls = false;  // a control character was left out
};

// One field as the program keeps it: trimmed, read as UTF-8 or Windows-1252, without control
// characters, and only then cut to its capacity, so a cut never falls inside a character.
std::string fieldText(std::string_view raw, std::size_t capacity, bool utf8, LineNotes& notes) {
  std::string text;
  if (utf8) {
    ConvertedText c = utf8ToNearestCp1252(trimmed(raw));
    notes.changed = notes.changed || !c.changed.empty() || !c.refused.empty() || c.malformed;
    notes.controls = notes.controls || !c.controls.empty();
    text = std::move(c.text);
  } else {
    for (char ch : trimmed(raw)) {
      if (hasControlCharacter(std::string_view(&ch, 1))) {
        notes.controls = true;
      } else {
        text += ch;
      }
    }
  }
  return capped(trimmed(text), capacity);
}

ImportFields parseLine(std::string_view line, bool utf8, LineNotes& notes) {
  static constexpr std::size_t Kept[7] = {SurnameSize, FirstNameSize, 9, ClubNameSize, CountryNameSize, 9, 1};
  std::string fields[7];
  std::size_t start = 0;
  for (int k = 0; k < 7 && start <= line.size(); ++k) {
    std::size_t bar = line.find('|', start);
    std::string_view raw = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    fields[k] = fieldText(raw, Kept[k], utf8, notes);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

int positionIn(Tournament& t, const std::string& name, bool club) {
  if (name.empty()) return 1;
  int found = club ? t.findClub(name) : t.findCountry(name);
  if (found > 0) return found;
  int added = club ? t.addClub(name) : t.addCountry(name);
  return added < 0 ? -added : added;
}

// The rounds an imported player does not play, as "Enter new player" marks them: every round for a
// preliminary registration, the rounds before the current one for a final registration.
void markRoundsNotPlayed(const Tournament& t, TPlayer& p) {
  const int rounds = std::clamp<int>(t.numberOfRounds, 0, MaxRounds);
  const int last = p.hasFlag(PlayerFlags::Preliminary) ? rounds : std::clamp<int>(t.currentRound - 1, 0, rounds);
  for (int r = 0; r < last; ++r) p.games[static_cast<std::size_t>(r)].flags |= GameFlags::NotPlaying;
}

bool addNewPlayer(Tournament& t, std::unique_ptr<TPlayer>& p, ImportReport& report) {
  p->number = t.nextPlayerNumber();
  markNewPlayer(t, *p);
  if (t.addPlayer(p) < 0) {
    ++report.tableFull;
    return false;
  }
  ++report.added;
  return true;
}

void importLine(Tournament& t, std::string_view line, bool utf8, int lineNumber, ImportReport& report) {
  LineNotes notes;
  ImportFields f = parseLine(line, utf8, notes);
  const std::string where = " (line " + std::to_string(lineNumber) + ")";
  if (notes.changed) report.changedNames.push_back((f.firstName.empty() ? "" : f.firstName + " ") + f.surname + where);
  if (notes.controls) report.controlLines.push_back(lineNumber);
  int club = positionIn(t, f.club, true);
  int country = positionIn(t, f.country, false);
  auto p = std::make_unique<TPlayer>(f.surname, f.firstName, parseStrength(f.strength), static_cast<int16_t>(club),
                                     static_cast<int16_t>(country));
  p->rating = parseImportRating(f.rating);
  uint16_t registration = t.defaultRegistration;
  if (f.registration == "p") registration = PlayerFlags::Preliminary;
  if (f.registration == "f") registration = PlayerFlags::Final;
  p->flags = registration;
  markRoundsNotPlayed(t, *p);
  addNewPlayer(t, p, report);
}

void reportDrops(const ImportReport& report, MessageSink& messages) {
  std::string text = notImportedMessage(report);
  if (!text.empty()) messages.show(text, "My Error", Buttons::Ok);
  std::string changes = importChangesMessage(report);
  if (!changes.empty()) messages.show(changes, "Import", Buttons::Ok);
}

// The list of a message: the first ten, then "...".
template <class T, class Text>
std::string listed(const std::vector<T>& items, Text text) {
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (k == 10) return out + ", ...";
    out += (k == 0 ? "" : ", ") + text(items[k]);
  }
  return out;
}

// "Unable to open file" for what cannot be read; a file larger than any list of players is refused unread.
bool readImportFile(const std::string& path, std::string& bytes, MessageSink& messages) {
  FileRead read = readWholeFile(path);
  if (read.ok()) {
    bytes = std::move(read.bytes);
    return true;
  }
  if (read.problem == ReadProblem::TooLarge) {
    messages.show("The file is larger than 16 MB, more than any list of players can be. Nothing is imported.",
                  "File Error", Buttons::Ok);
  } else {
    messages.show("Unable to open file", "File Error", Buttons::Ok);
  }
  return false;
}

ImportReport notOpened() {
  ImportReport report;
  report.opened = false;
  return report;
}

// Every line is a player, so a web page (the EGD rating list saved from the browser is the one directors meet)
// would add one junk player a line. A file of more than one line of which none has the field separator and
// which is markup (a line begins with "<") or holds rating-list rows is taken for such a page: the message why,
// empty when the bytes may well be a list. A list of names alone, one a line, is a list.
std::string notAPlayerListProblem(std::string_view bytes) {
  int lines = 0;
  bool markup = false;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    line = line.substr(0, line.find(';'));
    if (line.find('|') != std::string_view::npos) return {};
    // Blanks and control characters alone (an end-of-file mark) do not count as a line.
    const auto shown = std::find_if(line.begin(), line.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
    if (shown != line.end()) {
      ++lines;
      markup = markup || *shown == '<';
    }
    start = end + 1;
  }
  if (lines < 2) return {};
  std::string problem;
  const std::optional<EgdRatingList> egd = parseEgdRatingList(bytes, problem);
  const bool ratingList = egd && !egd->entries.empty();
  if (!markup && !ratingList) return {};
  std::string text = "The file does not look like a list of players: none of its " + std::to_string(lines) +
                     " lines has the \"|\" between the fields (surname|first name|grade|club|country|rating|p or "
                     "f). Nothing was imported.";
  if (ratingList) {
    text += " It looks like the EGD rating list: add its players with Tournament > Import > EGD Rating List... "
            "(on the command line: import-egd).";
  }
  return text;
}

}  // namespace

ImportFields parseImportLine(std::string_view line) {
  LineNotes notes;
  return parseLine(line, false, notes);
}

int16_t parseImportRating(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && isBlank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  long value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > 32767) value = 32768;  // anything larger is the same answer; keeps the sum bounded
  }
  if (negative) return 0;
  return static_cast<int16_t>(value > 32767 ? 32767 : value);
}

ImportReport importPlayersFromTextBytes(Tournament& t, std::string_view bytes, MessageSink& messages) {
  // A tournament file chosen by mistake gives its players, not lines cut out of its binary record.
  if (hasTournamentSignature(bytes)) {
    FontPair fonts;  // the fonts of the other file are not taken over
    std::unique_ptr<Tournament> source = readTournamentBytes(bytes, fonts, messages);
    if (!source) return notOpened();
    ImportReport report = importPlayersFrom(t, *source);
    report.readAsTournament = true;
    everythingChanged(t);
    recompute(t);
    reportDrops(report, messages);
    return report;
  }
  // Text has no NUL bytes; a file that has them (a program, a picture, a list saved as UTF-16) gives no names.
  if (bytes.find('\0') != std::string_view::npos) {
    messages.show("The file holds binary data and is not a list of players. Save the list as plain text "
                  "(UTF-8 or Windows-1252).",
                  "File Error", Buttons::Ok);
    return notOpened();
  }
  const bool utf8 = looksLikeUtf8(bytes);
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (std::string problem = notAPlayerListProblem(bytes); !problem.empty()) {
    messages.show(problem, "File Error", Buttons::Ok);
    return notOpened();
  }
  ImportReport report;
  std::size_t start = 0;
  int lineNumber = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    // CR LF is one line end for the line numbers of the report; for the lines themselves it does not
    // matter, since the empty line between them is skipped.
    if (!(c == '\n' && i > 0 && bytes[i - 1] == '\r')) ++lineNumber;
    std::string_view line = bytes.substr(start, i - start);
    start = i + 1;
    std::size_t semicolon = line.find(';');
    if (semicolon != std::string_view::npos) line = line.substr(0, semicolon);
    if (line.empty()) continue;
    if (line.size() > MaxImportLine) {
      report.tooLongLines.push_back(lineNumber);
      continue;
    }
    importLine(t, line, utf8, lineNumber, report);
  }
  // What follows the last line end is not a complete line and is not used; the director is told, since an
  // editor that ends the file without a line end would otherwise lose the last player without a word.
  std::string_view rest = bytes.substr(std::min(start, bytes.size()));
  rest = rest.substr(0, rest.find(';'));
  // Blanks and control characters alone (an old editor's end-of-file mark, Ctrl-Z) are no player.
  if (std::any_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; }))
    report.unendedLine = lineNumber + 1;
  recompute(t);
  reportDrops(report, messages);
  return report;
}

ImportReport importPlayersFromText(Tournament& t, const std::string& path, MessageSink& messages) {
  std::string bytes;
  if (!readImportFile(path, bytes, messages)) return notOpened();
  return importPlayersFromTextBytes(t, bytes, messages);
}

namespace {

// A text of another tournament file without its control characters (a CR LF in a name would forge rows in the
// exports); `removed` tells whether there were any.
std::string withoutControls(const std::string& text, bool& removed) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      removed = true;
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace

ImportReport importPlayersFrom(Tournament& t, const Tournament& source) {
  ImportReport report;
  for (int i = 0; i < source.playerCount(); ++i) {
    const TPlayer& s = source.player(i);
    auto p = std::make_unique<TPlayer>();
    bool controls = false;
    p->setSurname(withoutControls(s.surname, controls));
    p->setFirstName(withoutControls(s.firstName, controls));
    p->setInfo(withoutControls(s.info, controls));
    if (controls) report.controlNames.push_back(p->displayName());
    p->strength = s.strength;
    p->rating = s.rating;
    p->egdPin = s.egdPin;  // the player's identity in the EGD travels with him
    p->egdProGrade = s.egdProGrade;
    p->flags = static_cast<uint16_t>((s.flags & (PlayerFlags::Joker | PlayerFlags::AsianName)) | t.defaultRegistration);
    markRoundsNotPlayed(t, *p);
    p->country = s.country <= 0 ? s.country : static_cast<int16_t>(positionIn(t, source.countryName(s.country), false));
    p->club = s.club <= 0 ? s.club : static_cast<int16_t>(positionIn(t, source.clubName(s.club), true));
    addNewPlayer(t, p, report);
  }
  return report;
}

ImportReport importPlayersFromTournament(Tournament& t, const std::string& path, MessageSink& messages) {
  ImportReport report;
  std::string bytes;
  if (!readImportFile(path, bytes, messages)) return notOpened();
  FontPair fonts;  // the fonts of the other file are not taken over
  if (std::unique_ptr<Tournament> source = readTournamentBytes(bytes, fonts, messages))
    report = importPlayersFrom(t, *source);
  everythingChanged(t);
  recompute(t);
  reportDrops(report, messages);
  return report;
}

std::string notImportedMessage(const ImportReport& report) {
  int n = report.notImported();
  if (n == 0) return {};
  std::string text = std::to_string(n) + (n == 1 ? " player was not imported: " : " players were not imported: ");
  if (report.tableFull > 0)
    text += std::to_string(report.tableFull) + " because the player table is full (" + std::to_string(MaxPlayers) +
            " players)";
  if (!report.tooLongLines.empty()) {
    if (report.tableFull > 0) text += "; ";
    text += std::to_string(report.tooLongLines.size()) + " because the line is longer than " +
            std::to_string(MaxImportLine) + " characters (line";
    if (report.tooLongLines.size() > 1) text += 's';
    for (std::size_t k = 0; k < report.tooLongLines.size(); ++k) {
      if (k == 10) {
        text += ", ...";
        break;
      }
      text += (k == 0 ? " " : ", ") + std::to_string(report.tooLongLines[k]);
    }
    text += ')';
  }
  if (report.unendedLine > 0) {
    if (report.tableFull > 0 || !report.tooLongLines.empty()) text += "; ";
    text += "1 because the last line has no line end (line " + std::to_string(report.unendedLine) + ")";
  }
  return text + ".";
}

std::string importChangesMessage(const ImportReport& report) {
  std::string text;
  if (!report.changedNames.empty()) {
    text += "Characters the tournament file cannot hold were replaced by the nearest letters it can in " +
            std::to_string(report.changedNames.size()) + (report.changedNames.size() == 1 ? " name: " : " names: ") +
            listed(report.changedNames, [](const std::string& s) { return s; }) + ".";
  }
  if (!report.controlLines.empty()) {
    if (!text.empty()) text += " ";
    text += "Control characters (line breaks, tabs, escape codes) were left out of line";
    text += report.controlLines.size() == 1 ? " " : "s ";
    text += listed(report.controlLines, [](int n) { return std::to_string(n); }) + ".";
  }
  if (!report.controlNames.empty()) {
    if (!text.empty()) text += " ";
    text += "Control characters (line breaks, tabs, escape codes) were left out of the names of " +
            listed(report.controlNames, [](const std::string& n) { return n; }) + ".";
  }
  return text;
}

}  // namespace talvoren
