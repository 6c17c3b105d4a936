#include "reports/printed_lists.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

std::string registrationName(const TPlayer& p) {
  std::string s = p.surname;
  if (!p.firstName.empty()) s += (p.hasFlag(PlayerFlags::AsianName) ? " " : ", ") + p.firstName;
  return s;
}

PrintResult finished(detail::ListPager& pager) { return pager.finish() ? PrintResult::Printed : PrintResult::Failed; }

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
  Pairing& pr = t.pairings[static_cast<std::size_t>(k)];
  if (pr.board == 0) pr.board = static_cast<int16_t>(counter);
  // Before the first round (round 0) there is no record to take the board.
  if (t.currentRound >= 1 && t.currentRound <= MaxRounds) {
    if (pr.black >= 0) t.currentGame(pr.black).board = pr.board;
    if (pr.white >= 0) t.currentGame(pr.white).board = pr.board;
  }
  // Boards are 16-bit: after the largest board number the following pairings share it rather than turn
  // negative (as the tournament's own numbering does).
  counter = std::clamp(pr.board + 1, 1, int{INT16_MAX});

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

PrintResult beginCheckedPrintJob(PrintJob& job, const PrintTarget& target, const std::string& documentName) {
  if (!BeginPrintJob(job, target.device, target.printer, target.font, documentName)) return PrintResult::Failed;
  if (linesPerPage(job.metrics) < MinLinesPerPage) {
    target.messages.show("Paper to small!", "Your Error", Buttons::Ok);
    abortPrintJob(job);
    return PrintResult::PaperTooSmall;
  }
  return PrintResult::Printed;
}

PrintResult printWalllist(Tournament& t, const PrintTarget& target, int copies) {
  PrintJob job;
  if (PrintResult r = beginCheckedPrintJob(job, target, walllistDocumentName(t)); r != PrintResult::Printed) return r;
  detail::ListPager pager(job, roundTitle(t), walllistRow(t, WalllistHeader, LayoutScreen), walllistTabStops(t), true);
  for (int c = 0; c < std::max(copies, 1); ++c) {
    if (!pager.startCopy()) return PrintResult::Failed;
    for (int i = 0; i < t.playerCount(); ++i)
      if (!pager.line(walllistRow(t, i, LayoutScreen))) return PrintResult::Failed;
  }
  return finished(pager);
}

PrintResult printPairingList(Tournament& t, const PrintTarget& target, int copies) {
  PrintJob job;
  if (PrintResult r = beginCheckedPrintJob(job, target, "Talvoren: " + t.title); r != PrintResult::Printed) return r;
  int counter = 1;
  detail::ListPager pager(job, roundTitle(t), pairingLine(t, -1, counter), {6, 34, 37, 65, 74}, true);
  for (int c = 0; c < std::max(copies, 1); ++c) {
    if (!pager.startCopy()) return PrintResult::Failed;
    counter = 1;
    for (int k = 0; k < static_cast<int>(t.pairings.size()); ++k)
      if (!pager.line(pairingLine(t, k, counter))) return PrintResult::Failed;
    if (t.pairingPrintOption != 0 && !t.notPlayingPlayers.empty()) {
      if (!pager.line("") || !pager.line("Not playing in this round:", false)) return PrintResult::Failed;
      for (int16_t i : t.notPlayingPlayers)
        if (!pager.line(t.player(i).displayName(), false)) return PrintResult::Failed;
    }
  }
  return finished(pager);
}

PrintResult printControlList(Tournament& t, const PrintTarget& target) {
  PrintJob job;
  if (PrintResult r = beginCheckedPrintJob(job, target, "Talvoren: " + t.title); r != PrintResult::Printed) return r;
  const bool info = t.printInfoInControlList != 0;
  std::string header = "Nr.\tName\tCountry\tClub\tStrength\tRegistration";
  if (info) header += "\tInfo-Field";
  NameOrder byName(t);
  detail::ListPager pager(job, t.title + " - Registration", header, {7, 31, 48, 70, 82, 96}, true);
  if (!pager.startCopy()) return PrintResult::Failed;
  for (int i = 0; i < t.playerCount(); ++i) {
    const TPlayer& p = t.player(i);
    std::string line = std::to_string(p.number) + "\t" + registrationName(p) + "\t" + t.countryName(p.country) + "\t" +
                       t.clubName(p.club) + "\t" + strengthLongText(p.strength) + "\t" +
                       (p.hasFlag(PlayerFlags::Final) ? "final" : "preliminary");
    if (info) line += "\t" + p.info;
    if (!pager.line(line)) return PrintResult::Failed;
  }
  return finished(pager);
}

PrintResult printCheckcard(const Tournament& t, int player, const PrintTarget& target) {
  const TPlayer& p = t.player(player);
  PrintJob job;
  if (PrintResult r = beginCheckedPrintJob(job, target, "Talvoren: CC for " + p.displayName());
      r != PrintResult::Printed)
    return r;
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
  detail::ListPager pager(job, "Checkcard for " + p.displayName(), "", {15}, false);
  if (!pager.startCopy()) return PrintResult::Failed;
  const std::string lines[] = {
      "Number\t: " + std::to_string(p.number),
      "Surname\t: " + p.surname,
      "First name\t: " + p.firstName,
      "Country\t: " + t.countryName(p.country),
      "Club\t: " + t.clubName(p.club),
      "Strength\t: " + strengthLongText(p.strength),
      "Info\t: " + p.info,
      "Registration\t: " + registration,
  };
  for (const std::string& l : lines)
    if (!pager.line(l)) return PrintResult::Failed;
  return finished(pager);
}

}  // namespace talvoren
