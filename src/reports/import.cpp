#include "reports/import.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "files/tournament_file.h"
#include "model/scores.h"
#include "model/text.h"

namespace talvoren {

namespace {

// White space of the line format; bytes 0x80 and above never are.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmedCut(std::string_view s, std::size_t capacity) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return capped(s.substr(b, e - b), capacity);
}

int positionIn(Tournament& t, const std::string& name, bool club) {
  if (name.empty()) return 1;
  int found = club ? t.findClub(name) : t.findCountry(name);
  if (found > 0) return found;
  int added = club ? t.addClub(name) : t.addCountry(name);
  return added < 0 ? -added : added;
}

void markNotPlayingIfPreliminary(const Tournament& t, TPlayer& p) {
  if (!p.hasFlag(PlayerFlags::Preliminary)) return;
  for (int r = 0; r < t.numberOfRounds && r < MaxRounds; ++r)
    p.games[static_cast<std::size_t>(r)].flags |= GameFlags::NotPlaying;
}

bool addNewPlayer(Tournament& t, std::unique_ptr<TPlayer>& p, ImportReport& report) {
  p->number = t.highestNumber() + 1;
  p->recalc = static_cast<uint16_t>(t.criteriaMask + 0x0003);
  if (t.addPlayer(p) < 0) {
    ++report.tableFull;
    return false;
  }
  ++report.added;
  return true;
}

void importLine(Tournament& t, std::string_view line, ImportReport& report) {
  ImportFields f = parseImportLine(line);
  int club = positionIn(t, f.club, true);
  int country = positionIn(t, f.country, false);
  auto p = std::make_unique<TPlayer>(f.surname, f.firstName, parseStrength(f.strength), static_cast<int16_t>(club),
                                     static_cast<int16_t>(country));
  p->rating = parseImportRating(f.rating);
  uint16_t registration = t.defaultRegistration;
  if (f.registration == "p") registration = PlayerFlags::Preliminary;
  if (f.registration == "f") registration = PlayerFlags::Final;
  p->flags = registration;
  markNotPlayingIfPreliminary(t, *p);
  addNewPlayer(t, p, report);
}

void reportDrops(const ImportReport& report, MessageSink& messages) {
  std::string text = notImportedMessage(report);
  if (!text.empty()) messages.show(text, "My Error", Buttons::Ok);
}

// Opens `path` for reading when it is a regular file (a link to one included). A folder opens on some
// systems, and reading it then fails with an exception or an error instead of giving "Unable to open file".
std::FILE* openRegularFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return std::fopen(path.c_str(), "rb");
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* f = openRegularFile(path);
  if (!f) return false;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

ImportFields parseImportLine(std::string_view line) {
  static constexpr std::size_t Kept[7] = {SurnameSize, FirstNameSize, 9, ClubNameSize, CountryNameSize, 9, 1};
  std::string fields[7];
  std::size_t start = 0;
  for (int k = 0; k < 7 && start <= line.size(); ++k) {
    std::size_t bar = line.find('|', start);
    std::string_view raw = line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    fields[k] = trimmedCut(raw, Kept[k]);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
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
    importLine(t, line, report);
  }
  // What follows the last line end is not a complete line and is not used.
  recompute(t);
  reportDrops(report, messages);
  return report;
}

ImportReport importPlayersFromText(Tournament& t, const std::string& path, MessageSink& messages) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) {
    messages.show("Unable to open file", "File Error", Buttons::Ok);
    ImportReport report;
    report.opened = false;
    return report;
  }
  return importPlayersFromTextBytes(t, bytes, messages);
}

ImportReport importPlayersFrom(Tournament& t, const Tournament& source) {
  ImportReport report;
  for (int i = 0; i < source.playerCount(); ++i) {
    const TPlayer& s = source.player(i);
    auto p = std::make_unique<TPlayer>();
    p->setSurname(s.surname);
    p->setFirstName(s.firstName);
    p->setInfo(s.info);
    p->strength = s.strength;
    p->rating = s.rating;
    p->egdPin = s.egdPin;  // the player's identity in the EGD travels with him
    p->flags = static_cast<uint16_t>((s.flags & (PlayerFlags::Joker | PlayerFlags::AsianName)) | t.defaultRegistration);
    markNotPlayingIfPreliminary(t, *p);
    p->country = s.country <= 0 ? s.country : static_cast<int16_t>(positionIn(t, source.countryName(s.country), false));
    p->club = s.club <= 0 ? s.club : static_cast<int16_t>(positionIn(t, source.clubName(s.club), true));
    addNewPlayer(t, p, report);
  }
  return report;
}

ImportReport importPlayersFromTournament(Tournament& t, const std::string& path, MessageSink& messages) {
  ImportReport report;
  if (std::FILE* f = openRegularFile(path)) {
    std::fclose(f);
  } else {
    messages.show("Unable to open file", "File Error", Buttons::Ok);
    report.opened = false;
    return report;
  }
  FontPair fonts;  // the fonts of the other file are not taken over
  if (std::unique_ptr<Tournament> source = loadTournamentFile(path, fonts, messages))
    report = importPlayersFrom(t, *source);
  t.pendingRecompute |= PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(t);
  reportDrops(report, messages);
  return report;
}

std::string notImportedMessage(const ImportReport& report) {
  int n = report.notImported();
  if (n == 0) return {};
  std::string text = std::to_string(n) + " players were not imported: ";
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
  return text + ".";
}

}  // namespace talvoren
