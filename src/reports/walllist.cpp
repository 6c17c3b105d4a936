#include "reports/walllist.h"

#include "model/scores.h"
#include "reports/detail/counting.h"

namespace talvoren {

namespace {

// Builds one row column by column; carries the running column end and the tab count of the padding rule.
class RowBuilder {
 public:
  explicit RowBuilder(int layout) : m_layout(layout) {}

  bool padded() const { return m_layout != LayoutTabs; }
  bool tabbed() const { return m_layout != LayoutBlanks; }

  void tab() {
    if (!tabbed()) return;
    m_row += '\t';
    if (m_layout == LayoutScreen) ++m_tabs;
  }
  void text(const std::string& s) { m_row += s; }

  // Closing a column of width w: the end moves by w, the row is cut there (for cut columns) and padded to
  // it, then one blank follows.
  void close(int width, bool cut) {
    if (!padded()) return;
    m_end += width;
    std::size_t target = static_cast<std::size_t>(m_end + m_tabs);
    if (cut && m_row.size() > target) m_row.resize(target);
    if (m_row.size() < target) m_row.append(target - m_row.size(), ' ');
    m_row += ' ';
    m_end += 1;
  }

  // A round column: the cell and its blank take five characters; a five-character cell keeps all five and
  // loses the blank.
  void closeRound() {
    if (!padded()) return;
    m_end += 4;
    std::size_t target = static_cast<std::size_t>(m_end + m_tabs);
    if (m_row.size() > target + 1) m_row.resize(target + 1);
    if (m_row.size() <= target) {
      m_row.append(target - m_row.size(), ' ');
      m_row += ' ';
    }
    m_end += 1;
  }

  std::string take() { return std::move(m_row); }

 private:
  int m_layout;
  int m_end = 0;
  int m_tabs = 0;
  std::string m_row;
};

std::string rightAligned(int value, std::size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

bool endsWith(const std::string& s, char c) { return !s.empty() && s.back() == c; }

bool endsWithFraction(const std::string& s) {
  return endsWith(s, '\xBC') || endsWith(s, '\xBD') || endsWith(s, '\xBE');
}

// MMS and points: "½" in the last position, whole numbers leave it blank.
std::string scoreColumnText(int32_t quarterPoints) {
  std::string s = scoreText(quarterPoints);
  if (endsWith(s, '\xBD')) {
    if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
    return s;
  }
  if (s.size() == 1) s.insert(0, 1, ' ');
  return s + ' ';
}

// Criteria values: right-aligned, the last position blank unless the text ends in a fraction.
std::string criteriaColumnText(int32_t quarterPoints, int width) {
  std::string s = scoreText(quarterPoints);
  int blanks = width - static_cast<int>(s.size()) - (endsWithFraction(s) ? 0 : 1);
  if (blanks > 0) s.insert(0, static_cast<std::size_t>(blanks), ' ');
  return s;
}

struct CriteriaColumn {
  const char* header;
  const char* tabsHeader;
  int width;
};

// Column of a criteria code; width 0 for the codes without a column of their own (1 and 7).
CriteriaColumn criteriaColumn(int code) {
  switch (code) {
    case CritCuss:
      return {"CUSS", "CUSS", 4};
    case CritSos:
      return {"SOS ", "SOS", 4};
    case CritSodos:
      return {"SODOS", "SODOS", 5};
    case CritSosos:
      return {"SOSOS", "SOSOS", 6};
    case CritSos2w:
      return {"SOS+2W", "SOS+2W", 6};
    default:
      return {"", "", 0};
  }
}

std::string roundCell(const Tournament& t, const GameRecord& g, int layout) {
  bool tabs = layout == LayoutTabs;
  if (g.opponent == Bye) return "free";
  if (g.flags & GameFlags::NotPlaying) return tabs ? "--" : " -- ";
  if (g.opponent >= 0) {
    std::string s = tabs ? std::to_string(g.opponent + 1) : rightAligned(g.opponent + 1, 3);
    s += detail::resultMarks(g.flags);
    if (t.markWithoutFight != 0 && (g.flags & GameFlags::WithoutFightMask)) s += '!';
    return s;
  }
  return tabs ? "?" : "  ? ";
}

}  // namespace

std::string walllistRow(const Tournament& t, int player, int layout, int place) {
  const bool header = player == WalllistHeader;
  const TPlayer* p = header ? nullptr : &t.player(player);
  RowBuilder row(layout);

  // place
  if (header) {
    row.text("Pl.");
  } else {
    bool tied = t.tiedWithPrevious[static_cast<std::size_t>(player)] != 0;
    if (!tied || place > 0) {
      int n = place >= 0 ? place : player + 1;
      row.text(layout == LayoutTabs ? std::to_string(n) : rightAligned(n, 3));
    } else if (layout != LayoutTabs) {
      row.text("   ");
    }
  }
  row.close(3, false);

  // name
  row.tab();
  if (header) {
    row.text("Name");
  } else {
    std::string name = p->surname;
    if (!p->firstName.empty()) name += (p->hasFlag(PlayerFlags::AsianName) ? " " : ", ") + p->firstName;
    row.text(name);
  }
  row.close(20, true);

  // strength
  row.tab();
  if (header) {
    row.text("Str");
  } else {
    std::string s = strengthShortText(p->strength);
    if (s.size() == 2 && layout != LayoutTabs) s.insert(0, 1, ' ');
    row.text(s);
  }
  row.close(3, false);

  // country or club
  row.tab();
  if (header)
    row.text(t.walllistShowsCountry != 0 ? "Co." : "Cl.");
  else
    row.text(t.walllistShowsCountry != 0 ? t.countryName(p->country) : t.clubName(p->club));
  row.close(3, true);

  // MMS
  row.tab();
  row.text(header ? std::string("MMS") : layout == LayoutTabs ? scoreText(p->mms) : scoreColumnText(p->mms));
  row.close(3, false);

  // rounds
  for (int r = 1; r <= t.numberOfRounds; ++r) {
    row.tab();
    if (header) {
      row.text(layout == LayoutTabs ? std::to_string(r) : "  " + std::to_string(r));
    } else {
      const GameRecord& g = p->games[static_cast<std::size_t>(r - 1)];
      // A withdrawn player's rounds from his withdrawal on are marked as such, not as a mere absence.
      if (p->withdrawnFrom != 0 && r >= p->withdrawnFrom && (g.flags & GameFlags::NotPlaying) && g.opponent != Bye)
        row.text(layout == LayoutTabs ? "wd" : " wd ");
      else
        row.text(roundCell(t, g, layout));
    }
    row.closeRound();
  }

  // points
  row.tab();
  if (header)
    row.text(layout == LayoutTabs ? "Pt" : " Pt");
  else
    row.text(layout == LayoutTabs ? scoreText(p->wins) : scoreColumnText(p->wins));
  row.close(3, false);

  // tie-break columns
  int previousWidth = 0;
  for (int k = 0; k < MaxCriteria; ++k) {
    int code = t.placementCriteria[static_cast<std::size_t>(k)];
    if (code == EndOfCriteria) break;
    CriteriaColumn c = criteriaColumn(code);
    if (c.width == 0) {
      // No column of its own, but the padded forms still close one as wide as the previous.
      row.close(previousWidth, true);
      continue;
    }
    row.tab();
    if (header)
      row.text(layout == LayoutTabs ? c.tabsHeader : c.header);
    else {
      const int32_t v = detail::criteriaScore(*p, code).value_or(0);
      row.text(layout == LayoutTabs ? scoreText(v) : criteriaColumnText(v, c.width));
    }
    row.close(c.width, true);
    previousWidth = c.width;
  }
  return row.take();
}

std::vector<int> walllistTabStops(const Tournament& t) {
  std::vector<int> stops{5, 29, 34, 40, 46};
  for (int r = 1; r <= t.currentRound; ++r) stops.push_back(stops.back() + 6);
  stops.push_back(stops.back() + 5);
  for (int k = 0; k < 5; ++k) stops.push_back(stops.back() + 9);
  return stops;
}

}  // namespace talvoren
