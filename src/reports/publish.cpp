#include "reports/publish.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include "model/placement.h"
#include "model/scores.h"
#include "model/text.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "platform/safe_write.h"
#include "reports/detail/counting.h"
#include "reports/walllist.h"

namespace talvoren {

namespace {

namespace fs = std::filesystem;

// ---- text

// Document text (Windows-1252) as UTF-8 with the five HTML-special characters escaped.
std::string html(std::string_view cp1252) {
  std::string utf8 = cp1252ToUtf8(cp1252);
  std::string out;
  out.reserve(utf8.size() + 8);
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string num(long v) { return std::to_string(v); }

// The anchor of a player's games on games.html; the registration number stays the same when the table is
// re-sorted, so links from an earlier copy of a page still lead to the right player.
std::string anchorOf(const TPlayer& p) { return "p" + num(p.number); }

std::string gamesLink(const TPlayer& p, const std::string& text) {
  return "<a href=\"games.html#" + anchorOf(p) + "\">" + text + "</a>";
}

// "Surname, First (5k)" for the alphabetical list, where the eye looks for the surname first.
std::string listedName(const TPlayer& p) {
  std::string name = p.surname;
  if (!p.firstName.empty()) name += (p.hasFlag(PlayerFlags::AsianName) ? " " : ", ") + p.firstName;
  return name + " (" + strengthShortText(p.strength) + ")";
}

std::string playerCell(const Tournament& t, int i) {
  if (i < 0 || i >= t.playerCount()) return "BYE";
  const TPlayer& p = t.player(i);
  return gamesLink(p, html(p.nameWithShortStrength()));
}

std::vector<std::string> splitTabs(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = row.find('\t', start);
    cells.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return cells;
}

// ---- one page

struct Page {
  std::string out;

  Page(const Tournament& t, const std::string& heading, const std::string& subtitle) {
    out.reserve(4096);
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>" + heading + (t.title.empty() ? std::string() : " - " + html(t.title)) + "</title>\n";
    out += "<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
    out += "<nav><a href=\"index.html\">Overview</a> <a href=\"standings.html\">Standings</a> ";
    out += "<a href=\"players.html\">Who plays where</a>";
    const std::vector<int> rounds = pairedRounds(t);
    if (!rounds.empty()) {
      int last = rounds.back();
      out += " <a href=\"pairings-" + num(last) + ".html\">Pairings round " + num(last) + "</a>";
    }
    out += "</nav>\n<main>\n<h1>" + heading + "</h1>\n";
    if (!subtitle.empty()) out += "<p class=\"sub\">" + subtitle + "</p>\n";
  }

  void text(const std::string& s) { out += s; }

  std::string finish() {
    out += "</main>\n<footer>Published with Talvoren</footer>\n</body>\n</html>\n";
    return std::move(out);
  }
};

// A table row; `numeric` marks the cells aligned to the right.
void row(std::string& out, const char* cellTag, const std::vector<std::string>& cells,
         const std::vector<std::string>& classes = {}) {
  out += "<tr>";
  for (std::size_t c = 0; c < cells.size(); ++c) {
    out += '<';
    out += cellTag;
    if (c < classes.size() && !classes[c].empty()) out += " class=\"" + classes[c] + "\"";
    out += '>';
    out += cells[c];
    out += "</";
    out += cellTag;
    out += '>';
  }
  out += "</tr>\n";
}

std::string roundOfText(const Tournament& t) {
  return "Round " + num(t.currentRound) + " of " + num(t.numberOfRounds) + (t.system == 0 ? ", McMahon" : ", Swiss");
}

// ---- the games of a round

struct Game {
  int black = Bye;
  int white = Bye;
  uint16_t flags = 0;  // the result bits and handicap bits as both records hold them
  int handicap = 0;
  int board = 0;  // as printed: a stored board, or a number after the highest one
};

bool isPlayer(const Tournament& t, int i) { return i >= 0 && i < t.playerCount(); }

// Every game of round r (1-based) from the players' records, in board order; games without a board after the
// numbered ones in placement order, and the bye last. Unnumbered boards get the numbers after the highest
// board, as the pairing window shows them.
std::vector<Game> gamesOfRound(const Tournament& t, int r) {
  std::vector<Game> games;
  const std::size_t slot = static_cast<std::size_t>(r - 1);
  for (int i = 0; i < t.playerCount(); ++i) {
    const GameRecord& g = t.player(i).games[slot];
    if (g.opponent == Bye) {
      games.push_back({i, Bye, g.flags, g.handicap, g.board});
    } else if (isPlayer(t, g.opponent) && g.opponent > i) {
      const bool black = (g.flags & GameFlags::White) == 0;
      games.push_back({black ? i : g.opponent, black ? g.opponent : i, g.flags, g.handicap, g.board});
    }
  }
  auto leader = [&](const Game& gm) {
    if (!isPlayer(t, gm.white)) return gm.black;
    return std::min(gm.black, gm.white);
  };
  std::stable_sort(games.begin(), games.end(), [&](const Game& a, const Game& b) {
    const bool byeA = !isPlayer(t, a.white), byeB = !isPlayer(t, b.white);
    if (byeA != byeB) return byeB;
    const bool numberedA = a.board > 0, numberedB = b.board > 0;
    if (numberedA != numberedB) return numberedA;
    if (numberedA && a.board != b.board) return a.board < b.board;
    return leader(a) < leader(b);
  });
  std::vector<int> stored;
  for (const Game& g : games) stored.push_back(g.board);
  const std::vector<int> shown = shownBoards(stored, BoardCounter::AfterHighest);  // the bye last: it counts no board
  for (std::size_t k = 0; k < games.size(); ++k)
    if (games[k].board <= 0 && isPlayer(t, games[k].white)) games[k].board = shown[k];
  return games;
}

// ---- the pages

std::string indexPage(const Tournament& t) {
  Page page(t, t.title.empty() ? std::string("Tournament") : html(t.title), roundOfText(t));
  std::string& out = page.out;
  if (!t.description.empty()) out += "<p>" + html(t.description) + "</p>\n";
  out += "<ul class=\"links\">\n";
  out += "<li><a href=\"standings.html\">Standings</a></li>\n";
  out += "<li><a href=\"players.html\">Who plays where in round " + num(t.currentRound) + "</a></li>\n";
  for (int r : pairedRounds(t))
    out += "<li><a href=\"pairings-" + num(r) + ".html\">Pairings and results of round " + num(r) + "</a></li>\n";
  out += "<li><a href=\"games.html\">Games of every player</a></li>\n";
  out += "</ul>\n<p>" + num(t.playerCount()) + (t.playerCount() == 1 ? " player" : " players") + "</p>\n";
  return page.finish();
}

// The class of a round cell of the standings: a win, a loss or a jigo.
std::string roundCellClass(const std::string& cell) {
  if (cell.empty() || cell[0] < '0' || cell[0] > '9') return "n";
  if (cell.find('+') != std::string::npos) return "n win";
  if (cell.find('=') != std::string::npos) return "n jigo";
  if (cell.find('-') != std::string::npos) return "n loss";
  return "n";
}

std::string standingsPage(const Tournament& t) {
  Page page(t, "Standings", html(t.title) + (t.title.empty() ? "" : ", ") + roundOfText(t));
  std::string& out = page.out;
  out += "<div class=\"scroll\">\n<table class=\"standings\">\n<thead>\n";
  std::vector<std::string> header = splitTabs(walllistRow(t, WalllistHeader, LayoutTabs));
  for (std::string& h : header) h = html(h);
  const std::size_t firstRound = 5;
  const std::size_t afterRounds = firstRound + static_cast<std::size_t>(t.numberOfRounds);
  std::vector<std::string> classes(header.size());
  for (std::size_t c = 4; c < header.size(); ++c) classes[c] = "n";
  row(out, "th", header, classes);
  out += "</thead>\n<tbody>\n";
  for (int i = 0; i < t.playerCount(); ++i) {
    std::vector<std::string> cells = splitTabs(walllistRow(t, i, LayoutTabs));
    const bool tied = t.tiedWithPrevious[static_cast<std::size_t>(i)] != 0 ||
                      (i + 1 < t.playerCount() && t.tiedWithPrevious[static_cast<std::size_t>(i + 1)] != 0);
    std::vector<std::string> cls(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c == 0) {
        cells[c] = num(placeOf(t, i)) + (tied ? "=" : "");
        cls[c] = "n";
      } else if (c == 1) {
        cells[c] = gamesLink(t.player(i), html(cells[c]));
      } else {
        if (c >= firstRound && c < afterRounds)
          cls[c] = roundCellClass(cells[c]);
        else if (c >= 4)
          cls[c] = "n";
        cells[c] = html(cells[c]);
      }
    }
    row(out, "td", cells, cls);
  }
  out += "</tbody>\n</table>\n</div>\n";
  out +=
      "<p class=\"note\">A round column shows the opponent's place and the result: + won, - lost, = jigo, "
      "? not known yet; free: a bye; --: did not play; wd: withdrawn. Equal places are marked =.</p>\n";
  return page.finish();
}

std::string pairingsPage(const Tournament& t, int r) {
  Page page(t, "Pairings round " + num(r), html(t.title));
  std::string& out = page.out;
  std::vector<int> rounds = pairedRounds(t);
  if (rounds.size() > 1) {
    out += "<p class=\"rounds\">Round:";
    for (int k : rounds)
      out += k == r ? " <b>" + num(k) + "</b>" : " <a href=\"pairings-" + num(k) + ".html\">" + num(k) + "</a>";
    out += "</p>\n";
  }
  out += "<div class=\"scroll\">\n<table class=\"pairings\">\n<thead>\n";
  row(out, "th", {"Board", "Black", "White", "Result", "Handicap"}, {"n", "", "", "", "n"});
  out += "</thead>\n<tbody>\n";
  for (const Game& g : gamesOfRound(t, r)) {
    const bool bye = !isPlayer(t, g.white);
    row(out, "td",
        {bye ? std::string() : num(g.board), playerCell(t, g.black), playerCell(t, g.white),
         bye ? std::string("free") : html(resultText(g.flags)),
         (!bye && g.handicap > 0) ? html(handicapText(static_cast<int16_t>(g.handicap))) : std::string()},
        {"n", "", "", "", "n"});
  }
  out += "</tbody>\n</table>\n</div>\n";

  std::vector<std::string> notPlaying, unpaired;
  for (int i = 0; i < t.playerCount(); ++i) {
    const GameRecord& g = t.player(i).games[static_cast<std::size_t>(r - 1)];
    if (g.opponent >= 0 || g.opponent == Bye) continue;
    ((g.flags & GameFlags::NotPlaying) ? notPlaying : unpaired).push_back(playerCell(t, i));
  }
  auto list = [&](const char* title, const std::vector<std::string>& names) {
    if (names.empty()) return;
    out += "<h2>" + std::string(title) + "</h2>\n<ul class=\"names\">\n";
    for (const std::string& n : names) out += "<li>" + n + "</li>\n";
    out += "</ul>\n";
  };
  list("Not playing", notPlaying);
  list("Not paired yet", unpaired);
  return page.finish();
}

// Alphabetical order as a reader looks a name up: surname, then first name, ignoring case.
std::vector<int> alphabeticalOrder(const Tournament& t) {
  std::vector<int> order(static_cast<std::size_t>(t.playerCount()));
  for (int i = 0; i < t.playerCount(); ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const TPlayer& p = t.player(a);
    const TPlayer& q = t.player(b);
    if (int c = compareIgnoringAsciiCase(p.surname, q.surname)) return c < 0;
    return compareIgnoringAsciiCase(p.firstName, q.firstName) < 0;
  });
  return order;
}

std::string playersPage(const Tournament& t) {
  const int r = t.currentRound;
  Page page(t, "Who plays where in round " + num(r), html(t.title));
  std::string& out = page.out;
  // Board of each player in this round, from the same numbering as the pairings page.
  std::vector<const Game*> gameOf(static_cast<std::size_t>(t.playerCount()), nullptr);
  const std::vector<Game> games = gamesOfRound(t, r);
  for (const Game& g : games) {
    if (isPlayer(t, g.black)) gameOf[static_cast<std::size_t>(g.black)] = &g;
    if (isPlayer(t, g.white)) gameOf[static_cast<std::size_t>(g.white)] = &g;
  }
  out += "<div class=\"scroll\">\n<table class=\"players\">\n<thead>\n";
  row(out, "th", {"Name", "Board", "Colour", "Opponent", "Club", "Country"}, {"", "n"});
  out += "</thead>\n<tbody>\n";
  for (int i : alphabeticalOrder(t)) {
    const TPlayer& p = t.player(i);
    std::string board, colour, opponent;
    if (const Game* g = gameOf[static_cast<std::size_t>(i)]) {
      if (!isPlayer(t, g->white)) {
        opponent = "BYE (free)";
      } else {
        board = num(g->board);
        colour = g->black == i ? "Black" : "White";
        opponent = playerCell(t, g->black == i ? g->white : g->black);
      }
    } else if (p.games[static_cast<std::size_t>(r - 1)].flags & GameFlags::NotPlaying) {
      opponent = p.withdrawnFrom != 0 && r >= p.withdrawnFrom ? "withdrawn" : "not playing";
    } else {
      opponent = "not paired yet";
    }
    row(out, "td",
        {gamesLink(p, html(listedName(p))), board, colour, opponent,
         p.club > 1 ? html(t.clubName(p.club)) : std::string(),
         p.country > 1 ? html(t.countryName(p.country)) : std::string()},
        {"", "n"});
  }
  out += "</tbody>\n</table>\n</div>\n";
  return page.finish();
}

std::string gamesPage(const Tournament& t) {
  Page page(t, "Games of every player", html(t.title));
  std::string& out = page.out;
  out.reserve(static_cast<std::size_t>(t.playerCount()) * (400 + 120 * static_cast<std::size_t>(t.numberOfRounds)));
  for (int i = 0; i < t.playerCount(); ++i) {
    const TPlayer& p = t.player(i);
    out += "<section id=\"" + anchorOf(p) + "\">\n<h2>" + html(p.nameWithShortStrength()) + "</h2>\n";
    out += "<p>Place " + num(placeOf(t, i)) + ", MMS " + html(scoreText(p.mms)) + ", points " +
           html(scoreText(p.wins)) + "</p>\n";
    out += "<div class=\"scroll\">\n<table class=\"games\">\n<thead>\n";
    row(out, "th", {"Round", "Colour", "Opponent", "Handicap", "Result"}, {"n", "", "", "n"});
    out += "</thead>\n<tbody>\n";
    for (int r = 1; r <= t.numberOfRounds; ++r) {
      const GameRecord& g = p.games[static_cast<std::size_t>(r - 1)];
      std::string colour, opponent, handicap, result;
      if (g.opponent == Bye) {
        opponent = "BYE";
        result = "free";
      } else if (isPlayer(t, g.opponent)) {
        colour = (g.flags & GameFlags::White) ? "White" : "Black";
        opponent = playerCell(t, g.opponent);
        if (g.handicap > 0) handicap = html(handicapText(g.handicap));
        const std::string marks = detail::resultMarks(g.flags);
        result = marks == "+" ? "won" : marks == "-" ? "lost" : marks == "=" ? "jigo" : "not known yet";
        if (g.flags & GameFlags::WithoutFightMask) result += " (without game)";
      } else if (g.flags & GameFlags::NotPlaying) {
        result = p.withdrawnFrom != 0 && r >= p.withdrawnFrom ? "withdrawn" : "not playing";
      } else {
        result = r < t.currentRound ? "not paired" : "not paired yet";  // a round gone by is not to come
      }
      row(out, "td", {num(r), colour, opponent, handicap, result}, {"n", "", "", "n"});
    }
    out += "</tbody>\n</table>\n</div>\n</section>\n";
  }
  return page.finish();
}

const char* styleSheet() {
  return R"(/* Talvoren: standings and pairings for phones, screens and paper. */
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0 auto; max-width: 72rem; padding: 0 0.6rem 1rem; font-family: system-ui, -apple-system,
       "Segoe UI", Roboto, "DejaVu Sans", sans-serif; font-size: 1rem; line-height: 1.35; color: #111;
       background: #fff; }
nav { display: flex; flex-wrap: wrap; gap: 0.3rem 1rem; padding: 0.6rem 0; border-bottom: 2px solid #2a5d3c; }
nav a { color: #2a5d3c; font-weight: 600; text-decoration: none; padding: 0.2rem 0; }
h1 { font-size: 1.45rem; margin: 0.7rem 0 0.2rem; }
h2 { font-size: 1.15rem; margin: 1.2rem 0 0.3rem; }
.sub, .note, footer { color: #555; }
.note { font-size: 0.85rem; }
footer { font-size: 0.8rem; margin-top: 1.5rem; }
a { color: #1b4f9c; }
.scroll { overflow-x: auto; -webkit-overflow-scrolling: touch; }
table { border-collapse: collapse; font-size: 0.92rem; margin: 0.3rem 0; }
th, td { padding: 0.3rem 0.45rem; text-align: left; white-space: nowrap; border-bottom: 1px solid #ddd; }
th { background: #2a5d3c; color: #fff; font-weight: 600; }
tbody tr:nth-child(even) { background: #f3f6f4; }
/* The name stays in view while a phone scrolls the round columns sideways. */
.standings td:nth-child(2), .standings th:nth-child(2) { position: sticky; left: 0; box-shadow: 1px 0 0 #ddd; }
.standings td:nth-child(2) { background: #fff; }
.standings tbody tr:nth-child(even) td:nth-child(2) { background: #f3f6f4; }
.n { text-align: right; font-variant-numeric: tabular-nums; }
.win { color: #11632b; font-weight: 600; }
.loss { color: #9a1c1c; }
.jigo { color: #7a5a00; }
ul.links li { margin: 0.35rem 0; }
ul.names { columns: 16rem; padding-left: 1.2rem; }
.rounds a, .rounds b { display: inline-block; min-width: 1.6rem; text-align: center; }
@media (max-width: 480px) {
  body { padding: 0 0.3rem 1rem; }
  table { font-size: 0.82rem; }
  th, td { padding: 0.25rem 0.3rem; }
}
@media print {
  nav, footer, .rounds { display: none; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  .scroll { overflow: visible; }
  th { background: none; color: #000; border-bottom: 2px solid #000; }
  tbody tr:nth-child(even), .standings tbody tr td:nth-child(2) { background: none; }
  .standings td:nth-child(2), .standings th:nth-child(2) { position: static; box-shadow: none; }
  a { color: inherit; text-decoration: none; }
  table { break-after: page; page-break-after: always; }
  section:last-of-type table, main > .scroll:last-of-type table { break-after: auto; page-break-after: auto; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; page-break-inside: avoid; }
}
)";
}

// ---- writing the folder

// Where the new pages are made before they replace the published ones: beside the folder ("web.~publish…"),
// or inside it when the folder above takes no new one. An old folder steps aside as "web.~old…" where the
// system cannot swap two names in one step.
constexpr const char* StagingBeside = ".~publish";
constexpr const char* StagingOld = ".~old";
constexpr const char* StagingInside = ".talvoren-new";

// The given disk without the flush to the device: a published page is a copy that can be written again at any
// time from the tournament, so it is not synced, which (with the folder's sync after every file) would cost a
// third of a second for the largest tournament. A full disk still shows in the write, before anything is
// replaced.
class UnsyncedFileSystem : public FileSystem {
 public:
  explicit UnsyncedFileSystem(FileSystem& disk) : m_disk(disk) {}
  std::unique_ptr<WritableFile> createNew(const std::string& path, std::string& reason, bool& exists) override {
    auto file = m_disk.createNew(path, reason, exists);
    return file ? std::make_unique<Unsynced>(std::move(file)) : nullptr;
  }
  bool replace(const std::string& from, const std::string& to, std::string& reason) override {
    std::error_code ec;
    fs::rename(pathFromUtf8(from), pathFromUtf8(to), ec);
    if (ec) reason = ec.message();
    return !ec;
  }
  void remove(const std::string& path) override { m_disk.remove(path); }

 private:
  class Unsynced : public WritableFile {
   public:
    explicit Unsynced(std::unique_ptr<WritableFile> f) : m_f(std::move(f)) {}
    bool write(std::string_view data, std::string& reason) override { return m_f->write(data, reason); }
    bool flush(std::string&) override { return true; }
    bool close(std::string& reason) override { return m_f->close(reason); }

   private:
    std::unique_ptr<WritableFile> m_f;
  };
  FileSystem& m_disk;
};

// Writes a file that does not exist yet (in the new folder); false with the system's words.
bool writeNewFile(const std::string& path, std::string_view content, FileSystem& disk, std::string& reason) {
  bool exists = false;
  std::unique_ptr<WritableFile> f = disk.createNew(path, reason, exists);
  if (!f) return false;
  const bool written = f->write(content, reason) && f->flush(reason);
  std::string closeReason;
  const bool closed = f->close(closeReason);
  if (written && !closed) reason = closeReason;
  return written && closed;
}

// The file names of a published folder, and whose pages they are: the tournament's file (none for one never
// saved) and its title.
struct Manifest {
  std::set<std::string> names;
  std::string publisher;
  std::string title;
};

std::string publisherOf(const Tournament& t) {
  if (t.filePath.empty()) return std::string();  // a tournament never saved is nobody's in particular
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(pathFromUtf8(t.filePath), ec);
  return utf8FromPath(ec ? pathFromUtf8(t.filePath) : p);
}

std::string manifestText(const Manifest& m) {
  std::string s = "#tournament " + m.publisher + "\n#title " + m.title + "\n";
  for (const std::string& n : m.names) s += n + "\n";
  return s;
}

Manifest readManifest(const fs::path& folder) {
  Manifest m;
  const FileRead read = readWholeFile(utf8FromPath(folder / PublishManifestName), 1 << 20);
  std::istringstream in(read.bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#tournament ", 0) == 0) {
      m.publisher = line.substr(12);
      continue;
    }
    if (line.rfind("#title ", 0) == 0) {
      m.title = line.substr(7);
      continue;
    }
    // Only plain names: a manifest is never allowed to lead outside the folder.
    if (!line.empty() && line[0] != '#' && line.find('/') == std::string::npos && line != "." && line != "..")
      m.names.insert(line);
  }
  return m;
}

std::string freshSuffix() {
  static std::mt19937_64 generator{
      std::random_device{}() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  static constexpr char Digits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  std::string s;
  for (int k = 0; k < 12; ++k, value >>= 4) s += Digits[value & 15];
  return s;
}

// What a publish cut short (killed, a power cut) left beside the folder or inside it, when older than a minute
// (another publish may be running right now).
void removeStaleStaging(const fs::path& folder) {
  std::error_code ec;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::minutes(1);
  const std::string name = utf8FromPath(folder.filename());
  const auto stale = [&](const fs::directory_entry& e, const std::vector<std::string>& prefixes) {
    const std::string n = utf8FromPath(e.path().filename());
    const bool match =
        std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return n.rfind(p, 0) == 0; });
    std::error_code e2;
    return match && e.is_directory(e2) && !e.is_symlink(e2) && fs::last_write_time(e.path(), e2) < cutoff && !e2;
  };
  const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
    if (stale(*it, {name + StagingBeside, name + StagingOld})) fs::remove_all(it->path(), ec);
  ec.clear();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (stale(*it, {StagingInside})) fs::remove_all(it->path(), ec);
}

}  // namespace

std::vector<int> pairedRounds(const Tournament& t) {
  std::vector<int> rounds;
  for (int r = 1; r <= t.numberOfRounds && r <= MaxRounds; ++r) {
    for (int i = 0; i < t.playerCount(); ++i) {
      int16_t o = t.player(i).games[static_cast<std::size_t>(r - 1)].opponent;
      if (o == Bye || o >= 0) {
        rounds.push_back(r);
        break;
      }
    }
  }
  return rounds;
}

std::vector<PublishedFile> publishedPages(const Tournament& t) {
  std::vector<PublishedFile> files;
  files.push_back({"index.html", indexPage(t)});
  files.push_back({"standings.html", standingsPage(t)});
  for (int r : pairedRounds(t)) files.push_back({"pairings-" + num(r) + ".html", pairingsPage(t, r)});
  files.push_back({"players.html", playersPage(t)});
  files.push_back({"games.html", gamesPage(t)});
  files.push_back({"style.css", styleSheet()});
  return files;
}

PublishOutcome publishTournament(const Tournament& t, const std::string& folderText, bool force) {
  return publishTournament(t, folderText, force, realFileSystem());
}

PublishOutcome publishTournament(const Tournament& t, const std::string& folderText, bool force, FileSystem& disk) {
  PublishOutcome outcome;
  if (folderText.empty()) {
    outcome.problem = "no folder given";
    return outcome;
  }
  fs::path folder = pathFromUtf8(folderText);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(folder, ec);
  bool exists = true;
  if (fs::is_symlink(st)) {
    // A link to a folder is what a user may well make; follow it, but only to a real folder, which is then
    // the one replaced (the link stays).
    if (!fs::is_directory(folder, ec)) {
      outcome.problem = "not a folder";
      return outcome;
    }
    folder = fs::canonical(folder, ec);
    if (ec) {
      outcome.problem = "the folder cannot be found: " + ec.message();
      return outcome;
    }
  } else if (fs::exists(st)) {
    if (!fs::is_directory(st)) {
      outcome.problem = "not a folder";
      return outcome;
    }
  } else {
    exists = false;
  }
  if (!folder.has_filename()) folder = folder.parent_path();  // "web/" is the folder "web"

  const std::vector<PublishedFile> files = publishedPages(t);
  std::set<std::string> ours;
  for (const PublishedFile& f : files) ours.insert(f.name);
  Manifest earlier;
  std::vector<std::string> foreign;
  if (exists) {
    earlier = readManifest(folder);
    const bool hasManifest = fs::exists(fs::symlink_status(folder / PublishManifestName, ec));
    // What is in the folder already: links and anything but regular files are never written over, and files
    // of somebody else's are replaced only on request.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = utf8FromPath(it->path().filename());
      const fs::file_status s = it->symlink_status(ec);
      if (name == PublishManifestName) {
        if (!fs::is_regular_file(s)) {
          outcome.problem = name + " is not a regular file";
          return outcome;
        }
        continue;
      }
      if (ours.count(name) && !fs::is_regular_file(s)) {
        outcome.problem = name + " is a link or not a regular file; nothing was written";
        return outcome;
      }
      // What a crash left of writing one of the pages is ours too; the next write of that page removes it.
      const bool leftover =
          std::any_of(ours.begin(), ours.end(),
                      [&](const std::string& page) { return name.rfind(temporaryPrefix(page), 0) == 0; }) ||
          name.rfind(temporaryPrefix(PublishManifestName), 0) == 0 || name.rfind(StagingInside, 0) == 0;
      if (leftover) continue;
      if (!hasManifest || !earlier.names.count(name)) foreign.push_back(name);
    }
    if (ec) {
      outcome.problem = "the folder cannot be read: " + ec.message();
      return outcome;
    }
  }
  if (!foreign.empty() && !force) {
    outcome.foreignFiles = true;
    std::sort(foreign.begin(), foreign.end());
    outcome.foreign = foreign;
    outcome.problem = "the folder holds files that were not published by Talvoren (" + foreign.front() +
                      (foreign.size() > 1 ? " and " + num(static_cast<long>(foreign.size() - 1)) + " more" : "") +
                      "); choose an empty folder, or use --force to publish there anyway";
    return outcome;
  }
  const Manifest now{ours, publisherOf(t), cp1252ToUtf8(t.title)};
  if (!force && !earlier.publisher.empty() && !now.publisher.empty() && earlier.publisher != now.publisher) {
    outcome.otherTournament = true;
    outcome.otherTitle = earlier.title;
    outcome.problem = "the folder holds the pages of another tournament (\"" + earlier.title + "\", " +
                      earlier.publisher + "); choose another folder, or use --force to replace them";
    return outcome;
  }

  // Everything is written aside first, into a fresh folder: a full disk or any other failure on the way leaves
  // the published folder exactly as it was. A folder of the program's own (or a new one) is then replaced in
  // one step; one that holds somebody else's files too gets the new pages by one rename each.
  UnsyncedFileSystem unsynced(disk);
  removeStaleStaging(folder);
  std::error_code made;
  if (!exists && folder.has_parent_path()) fs::create_directories(folder.parent_path(), made);
  const std::string suffix = freshSuffix();
  fs::path stage = fs::path(folder).concat(std::string(StagingBeside) + suffix);
  bool beside = foreign.empty();
  if (beside) {
    // The new folder takes the old one's permissions.
    const bool created = exists ? fs::create_directory(stage, folder, made) : fs::create_directory(stage, made);
    beside = created && !made;
  }
  if (!beside) {
    // Somebody else's files stay where they are, or the folder above takes no new folder (a web server's
    // root): the pages are made inside the folder, in a hidden folder of their own.
    if (!exists && (!fs::create_directories(folder, made) || made)) {
      outcome.problem = "the folder cannot be created: " + made.message();
      return outcome;
    }
    stage = folder / (std::string(StagingInside) + suffix);
    if (!fs::create_directory(stage, made) || made) {
      outcome.problem = "the folder cannot be written: " + made.message();
      return outcome;
    }
  }
  const auto giveUp = [&](std::string problem) {
    fs::remove_all(stage, ec);
    outcome.written.clear();
    outcome.problem = std::move(problem);
    return outcome;
  };
  for (const PublishedFile& f : files) {
    if (std::string why; !writeNewFile(utf8FromPath(stage / pathFromUtf8(f.name)), f.content, unsynced, why))
      return giveUp(f.name + ": cannot be written: " + why + "; the published pages are as they were");
    outcome.written.push_back(f.name);
  }
  if (std::string why; !writeNewFile(utf8FromPath(stage / PublishManifestName), manifestText(now), unsynced, why))
    return giveUp(std::string(PublishManifestName) + ": cannot be written: " + why +
                  "; the published pages are as they were");

  if (beside) {
    std::string why;
    if (!exists) {
      fs::rename(stage, folder, made);
      if (made) return giveUp("the folder cannot be made: " + made.message());
    } else if (exchangeNames(utf8FromPath(stage), utf8FromPath(folder), why)) {
      fs::remove_all(stage, ec);  // the old pages, now under the new folder's name
    } else {
      // Two renames: the old folder steps aside, the new one takes its name, the old one goes.
      const fs::path old = fs::path(folder).concat(std::string(StagingOld) + suffix);
      fs::rename(folder, old, made);
      if (made) return giveUp("the folder cannot be replaced: " + made.message());
      fs::rename(stage, folder, made);
      if (made) {
        fs::rename(old, folder, ec);
        return giveUp("the folder cannot be replaced: " + made.message());
      }
      fs::remove_all(old, ec);
    }
    outcome.ok = true;
    return outcome;
  }

  // Inside the folder: the manifest first names every file about to be there, so a run cut short leaves a
  // folder the next run still knows as its own; then each page replaces its old one, and what an earlier run
  // wrote that this one no longer has (a round given up) goes.
  Manifest both = now;
  both.names.insert(earlier.names.begin(), earlier.names.end());
  if (WriteOutcome w = writeFileSafely(utf8FromPath(folder / PublishManifestName), manifestText(both), unsynced); !w)
    return giveUp(std::string(PublishManifestName) + ": cannot be written: " + w.reason);
  for (const PublishedFile& f : files) {
    std::string why;
    if (!disk.replace(utf8FromPath(stage / pathFromUtf8(f.name)), utf8FromPath(folder / pathFromUtf8(f.name)), why))
      return giveUp(f.name + ": cannot be replaced: " + why);
  }
  for (const std::string& name : earlier.names) {
    if (ours.count(name)) continue;
    const fs::path p = folder / pathFromUtf8(name);
    if (fs::is_regular_file(fs::symlink_status(p, ec))) fs::remove(p, ec);
  }
  std::string why;
  if (!disk.replace(utf8FromPath(stage / PublishManifestName), utf8FromPath(folder / PublishManifestName), why))
    return giveUp(std::string(PublishManifestName) + ": cannot be written: " + why);
  fs::remove_all(stage, ec);
  outcome.ok = true;
  return outcome;
}

}  // namespace talvoren
