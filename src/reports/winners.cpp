#include "reports/winners.h"

#include <algorithm>
#include <array>

#include "model/edits.h"
#include "model/scores.h"
#include "reports/detail/columns.h"
#include "reports/detail/counting.h"
#include "reports/printed_lists.h"
#include "reports/walllist.h"

namespace talvoren {

namespace {

void recomputeForCriteria(Tournament& t) {
  orderChanged(t);
  recompute(t);
}

bool tiedWithPrevious(const Tournament& t, int i) { return t.tiedWithPrevious[static_cast<std::size_t>(i)] != 0; }

}  // namespace

int automaticWinnersPlaces(const Tournament& t) { return std::min(t.playerCount(), 3); }

int automaticWinnersMinWins(int currentRound) {
  static constexpr int Table[14] = {2, 3, 5, 6, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18};
  if (currentRound < 1) return Table[0];
  if (currentRound <= 14) return Table[currentRound - 1];
  return currentRound + 4;
}

std::string winsLineText(const Tournament& t, int i) {
  const TPlayer& p = t.player(i);
  std::string club = t.clubName(p.club), country = t.countryName(p.country);
  std::string place = club;
  if (!club.empty() && !country.empty()) place += '/';
  place += country;
  std::string line = p.nameWithLongStrength();
  if (!place.empty()) line += ", " + place;
  return line;
}

std::vector<WinnersItem> winnersItems(Tournament& t, int places, int minWins) {
  std::vector<WinnersItem> items;
  const bool once = t.winnersNoNamesTwice == 1;
  if (once)
    for (int i = 0; i < t.playerCount(); ++i) t.player(i).winnerMark = 0;

  // places, ties with the last place included
  for (int i = 0; i < t.playerCount() && (i < places || tiedWithPrevious(t, i)); ++i) {
    items.push_back({WinnersItem::PlaceRow, walllistRow(t, i, LayoutScreen, OwnPlace)});
    if (once) t.player(i).winnerMark = 1;
  }

  // groups, each in the order of its own criteria
  if (!t.winnerGroups.empty()) {
    const std::array<int16_t, MaxCriteria> remembered = t.placementCriteria;
    for (const WinnerGroup& g : t.winnerGroups) {
      t.placementCriteria = g.criteria;
      recomputeForCriteria(t);
      items.push_back({WinnersItem::BlankBeforeGroup, ""});
      items.push_back({WinnersItem::GroupHeading, "Group " + g.text() + ":"});
      int n = 0;
      bool tie = false;
      for (int i = 0; i < t.playerCount(); ++i) {
        if (n >= g.places && !tie) break;
        TPlayer& p = t.player(i);
        if (p.strength >= g.strongest && p.strength <= g.weakest) {
          ++n;
          // a player tied with the one printed before it shares its place: the place column stays empty
          items.push_back({WinnersItem::GroupRow, walllistRow(t, i, LayoutScreen, tie ? 0 : n)});
          if (once) p.winnerMark = 1;
          tie = true;
        }
        if (i + 1 < t.playerCount() && !tiedWithPrevious(t, i + 1)) tie = false;
      }
    }
    t.placementCriteria = remembered;
    recomputeForCriteria(t);
  }

  // players by their number of wins over every round played so far
  items.push_back({WinnersItem::BlankBeforeWins, ""});
  const int rounds = std::min<int>(t.currentRound, MaxRounds);
  for (int k = 2 * t.currentRound; k >= minWins && k >= 0; --k) {
    items.push_back({WinnersItem::WinsBlank, ""});
    bool headed = false;
    for (int i = 0; i < t.playerCount(); ++i) {
      if (once && t.player(i).winnerMark) continue;
      if (detail::winsOver(t, i, rounds) != 2 * k) continue;
      if (!headed) items.push_back({WinnersItem::WinsHeading, "Players with " + scoreText(2 * k) + " wins:"});
      headed = true;
      items.push_back({WinnersItem::WinsLine, winsLineText(t, i)});
    }
  }
  return items;
}

PrintResult printWinners(Tournament& t, const PrintTarget& target, int places, int minWins) {
  const std::vector<int> stopsInChars = walllistPrintTabStops(t);
  const std::string heading = "Winners of " + t.title + " after round " + std::to_string(t.currentRound);
  const std::string header = walllistRow(t, WalllistHeader, LayoutScreen);
  // The items are made once the printer is open, so that a printer that cannot open leaves the tournament
  // as it was.
  std::vector<WinnersItem> items;
  bool made = false;
  auto make = [&] {
    if (!made) items = winnersItems(t, places, minWins);
    made = true;
  };
  auto isRow = [](const WinnersItem& item) {
    return item.kind == WinnersItem::PlaceRow || item.kind == WinnersItem::GroupRow;
  };
  const WidthNeed need = [&](PrintDevice& dev, int c) {
    make();
    const std::vector<int> stops = detail::deviceStops(stopsInChars, c);
    int widest = std::max(detail::lineWidth(dev, {heading, false}, stops), detail::lineWidth(dev, {header}, stops));
    for (const WinnersItem& item : items)
      widest = std::max(widest, detail::lineWidth(dev, {item.text, isRow(item)}, stops));
    return widest;
  };
  PrintJob job;
  if (PrintResult r = beginCheckedPrintJob(job, target, "Talvoren: " + t.title + ", Winners ", need);
      r != PrintResult::Printed)
    return r;
  make();
  const int lines = linesPerPage(job.metrics);
  const std::vector<int> stops = detail::deviceStops(stopsInChars, job.metrics.charWidth);
  const int h = job.metrics.lineHeight;
  const int right = job.metrics.pageWidth;

  int count = 0;
  bool drawn = false;  // whether the page holds any text (blank lines alone make no page)
  PrintDevice& d = *job.device;
  auto drawRow = [&](int y, const std::string& text) {
    d.drawTabbedText(0, y, detail::cutToColumns(d, text, stops, right), stops);
  };
  for (const WinnersItem& item : items) {
    if (item.kind == WinnersItem::PlaceRow && count == 0) {
      d.drawText(0, count++ * h, detail::cutToWidth(d, heading, right));
      drawRow(count++ * h, header);
    }
    if (isRow(item))
      drawRow(count * h, item.text);
    else if (!item.text.empty())
      d.drawText(0, count * h, detail::cutToWidth(d, item.text, right));
    drawn |= !item.text.empty();
    ++count;
    // rows and the lines of the wins section break when the page is full, the lines before a group or
    // the wins section only when it is over-full
    const bool lenient = item.kind == WinnersItem::BlankBeforeGroup || item.kind == WinnersItem::GroupHeading ||
                         item.kind == WinnersItem::BlankBeforeWins;
    if (lenient ? count > lines : count >= lines) {
      if (!NextPage(job)) return PrintResult::Failed;
      count = 0;
      drawn = false;
    }
  }
  return finishPrintJob(job, drawn) ? PrintResult::Printed : PrintResult::Failed;
}

}  // namespace talvoren
