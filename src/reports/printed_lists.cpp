#include "reports/printed_lists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "model/placement.h"
#include "reports/detail/list_pager.h"
#include "reports/walllist.h"

namespace talvoren {

namespace {

std::string roundTitle(const Tournament& t) { return t.title + " - Round " + std::to_string(t.currentRound); }

std::string sideText(const Tournament& t, int index) {
  if (index < 0) return "BYE";
  const TPlayer& p = t.player(index);
  return pairingName(p) + " (" + strengthShortText(p.strength) + ")";
}

// The black and white fields of a printed pairing line hold 27 characters (their column less the gap before
// the next): a longer side loses the end of the name and keeps its strength ("Guent. Schnoor-Hoedtk (15k)").
constexpr std::size_t PrintedSideWidth = 27;

std::string withSidesCut(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  for (std::size_t k : {std::size_t{1}, std::size_t{3}}) {
    if (k >= fields.size() || fields[k].size() <= PrintedSideWidth) continue;
    std::string& side = fields[k];
    const std::size_t open = side.rfind(" (");
    if (open == std::string::npos || side.back() != ')' || side.size() - open >= PrintedSideWidth) continue;
    const std::string strength = side.substr(open);
    side = side.substr(0, PrintedSideWidth - strength.size()) + strength;
  }
  std::string out;
  for (std::size_t k = 0; k < fields.size(); ++k) out += (k ? "\t" : "") + fields[k];
  return out;
}

std::string registrationName(const TPlayer& p) {
  std::string s = p.surname;
  if (!p.firstName.empty()) s += (p.hasFlag(PlayerFlags::AsianName) ? " " : ", ") + p.firstName;
  return s;
}

// Sorts the table by names for the control list and puts criteria and order back when it goes.
class NameOrder {
 public:
  explicit NameOrder(Tournament& t) : m_t(t), m_criteria(t.placementCriteria), m_extra(t.extraCriteria) {
    t.placementCriteria.fill(0);
    t.extraCriteria = {ExtraNames, ExtraStrength, 0};
    sortPlayers(t);
  }
  ~NameOrder() {
    m_t.placementCriteria = m_criteria;
    m_t.extraCriteria = m_extra;
    sortPlayers(m_t);
  }
  NameOrder(const NameOrder&) = delete;
  NameOrder& operator=(const NameOrder&) = delete;

 private:
  Tournament& m_t;
  std::array<int16_t, MaxCriteria> m_criteria;
  std::array<int16_t, MaxExtraCriteria> m_extra;
};

}  // namespace

std::string pairingName(const TPlayer& p) {
  constexpr std::size_t Aim = 22;
  if (p.hasFlag(PlayerFlags::AsianName)) {
    std::string s = p.surname + " " + p.firstName;
    if (s.size() > Aim) s.resize(Aim);
    return s;
  }
  if (p.surname.size() < 20 && !p.firstName.empty()) {
    std::size_t room = 21 - p.surname.size();
    std::string first = p.firstName;
    if (first.size() > room) {
      first.resize(room - 1);  // the cut shortened it: one more goes, and the abbreviation mark follows
      first += ". ";
    } else {
      first += ' ';
    }
    return first + p.surname;
  }
  return p.surname;
}

std::string pairingLine(Tournament& t, int k, int& counter) {
  if (k < 0) return "Board\tBlack\t-\tWhite\tResult\tHandicap";
  // The tournament's own numbering, entry by entry as the lines are written.
  counter = t.numberBoard(k, counter);
  const Pairing& pr = t.pairings[static_cast<std::size_t>(k)];

  std::string board = std::to_string(pr.board);
  if (board.size() < 4) board.insert(0, 4 - board.size(), ' ');
  std::string line = board + "\t" + sideText(t, pr.black) + "\t-\t" + sideText(t, pr.white) + "\t";
  line += (pr.flags & GameFlags::NoResult) ? std::string("  -  ") : resultText(pr.flags);
  line += "\t";
  if (pr.handicap > 0) line += "    " + handicapText(pr.handicap);
  return line;
}

std::string walllistDocumentName(const Tournament& t) {
  return "Talvoren: " + t.title + ", Round " + std::to_string(t.currentRound);
}

PrintResult beginCheckedPrintJob(PrintJob& job, const PrintTarget& target, const std::string& documentName,
                                 const WidthNeed& need) {
  if (!BeginPrintJob(job, target.device, target.printer, target.font, documentName, need)) return PrintResult::Failed;
  if (!job.fits || linesPerPage(job.metrics) < MinLinesPerPage) {
    target.messages.show("Paper to small!", "Your Error", Buttons::Ok);
    abortPrintJob(job);
    return PrintResult::PaperTooSmall;
  }
  return PrintResult::Printed;
}

std::vector<int> walllistPrintTabStops(const Tournament& t) {
  std::vector<int> stops{5, 29, 34, 40, 46};
  // One stop per round column of the rows: every round of the tournament, also those still to come.
  const int rounds = std::max<int>(t.currentRound, t.numberOfRounds);
  for (int r = 1; r <= rounds; ++r) stops.push_back(stops.back() + 6);
  stops.push_back(stops.back() + 5);
  for (int k = 0; k < std::max(5, MaxCriteria); ++k) stops.push_back(stops.back() + 9);
  return stops;
}

namespace {

// A list printed page by page: the lines are made once, after the printer opened (the pairing list
// numbers its boards as it makes them), measured for the page, then drawn for every copy.
PrintResult printList(const PrintTarget& target, const std::string& documentName, const std::string& title,
                      const std::string& header, const std::vector<int>& stops, bool titleOnEveryPage, int copies,
                      const std::function<std::vector<detail::PrintedLine>()>& makeLines) {
  std::vector<detail::PrintedLine> body;
  bool made = false;
  const WidthNeed lines = detail::listWidthNeed(title, header, stops, body);
  const WidthNeed need = [&](PrintDevice& d, int c) {
    if (!made) body = makeLines();
    made = true;
    return lines(d, c);
  };
  PrintJob job;
  if (PrintResult r = beginCheckedPrintJob(job, target, documentName, need); r != PrintResult::Printed) return r;
  if (!made) body = makeLines();
  detail::ListPager pager(job, title, header, stops, titleOnEveryPage);
  for (int c = 0; c < std::max(copies, 1); ++c) {
    if (!pager.startCopy()) return PrintResult::Failed;
    for (const detail::PrintedLine& l : body)
      if (!pager.line(l)) return PrintResult::Failed;
  }
  return pager.finish() ? PrintResult::Printed : PrintResult::Failed;
}

}  // namespace

PrintResult printWalllist(Tournament& t, const PrintTarget& target, int copies) {
  return printList(target, walllistDocumentName(t), roundTitle(t), walllistRow(t, WalllistHeader, LayoutScreen),
                   walllistPrintTabStops(t), true, copies, [&t] {
                     std::vector<detail::PrintedLine> rows;
                     for (int i = 0; i < t.playerCount(); ++i) rows.push_back({walllistRow(t, i, LayoutScreen)});
                     return rows;
                   });
}

PrintResult printPairingList(Tournament& t, const PrintTarget& target, int copies) {
  int counter = 1;
  const std::string header = pairingLine(t, -1, counter);
  return printList(target, "Talvoren: " + t.title, roundTitle(t), header, {6, 34, 37, 65, 74}, true, copies, [&t] {
    std::vector<detail::PrintedLine> lines;
    int board = 1;
    for (int k = 0; k < static_cast<int>(t.pairings.size()); ++k)
      lines.push_back({withSidesCut(pairingLine(t, k, board))});
    if (t.pairingPrintOption != 0 && !t.notPlayingPlayers.empty()) {
      lines.push_back({""});
      lines.push_back({"Not playing in this round:", false});
      for (int16_t i : t.notPlayingPlayers) lines.push_back({t.player(i).displayName(), false});
    }
    return lines;
  });
}

PrintResult printControlList(Tournament& t, const PrintTarget& target) {
  const bool info = t.printInfoInControlList != 0;
  std::string header = "Nr.\tName\tCountry\tClub\tStrength\tRegistration";
  if (info) header += "\tInfo-Field";
  NameOrder byName(t);
  return printList(target, "Talvoren: " + t.title, t.title + " - Registration", header, {7, 31, 48, 70, 82, 96}, true,
                   1, [&t, info] {
                     std::vector<detail::PrintedLine> lines;
                     for (int i = 0; i < t.playerCount(); ++i) {
                       const TPlayer& p = t.player(i);
                       std::string line = std::to_string(p.number) + "\t" + registrationName(p) + "\t" +
                                          t.countryName(p.country) + "\t" + t.clubName(p.club) + "\t" +
                                          strengthLongText(p.strength) + "\t" +
                                          (p.hasFlag(PlayerFlags::Final) ? "final" : "preliminary");
                       if (info) line += "\t" + p.info;
                       lines.push_back({line});
                     }
                     return lines;
                   });
}

PrintResult printCheckcard(const Tournament& t, int player, const PrintTarget& target) {
  const TPlayer& p = t.player(player);
  std::string registration;
  if (p.hasFlag(PlayerFlags::Preliminary)) {
    registration = "preliminary";
  } else {
    std::string rounds;
    bool all = true;
    for (int r = 1; r <= t.numberOfRounds; ++r) {
      if (p.games[static_cast<std::size_t>(r - 1)].flags & GameFlags::NotPlaying) {
        all = false;
        continue;
      }
      if (!rounds.empty()) rounds += ", ";
      rounds += std::to_string(r);
    }
    registration = "final, playing in rounds: " + (all ? std::string("all") : rounds);
  }
  std::vector<detail::PrintedLine> lines = {
      {"Number\t: " + std::to_string(p.number)},
      {"Surname\t: " + p.surname},
      {"First name\t: " + p.firstName},
      {"Country\t: " + t.countryName(p.country)},
      {"Club\t: " + t.clubName(p.club)},
      {"Strength\t: " + strengthLongText(p.strength)},
      {"Info\t: " + p.info},
      {"Registration\t: " + registration},
  };
  return printList(target, "Talvoren: CC for " + p.displayName(), "Checkcard for " + p.displayName(), "", {15}, false,
                   1, [&lines] { return lines; });
}

}  // namespace talvoren
