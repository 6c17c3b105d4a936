#pragma once
// Page bookkeeping of the printed lists: a title at 2h and a column header at 3h on each page (or only on
// the first), body lines from 4h, one line height apart, a new page when the line counter reaches the lines
// per page. The title and header of a following page are drawn with its first line, so a list never ends
// on a page that holds nothing but them. Every text is cut to its column and to the printable width.

#include <string>
#include <vector>

#include "reports/detail/columns.h"
#include "reports/print_job.h"

namespace talvoren::detail {

/// What a list needs across the page: the widest of its title, header and body lines.
WidthNeed listWidthNeed(const std::string& title, const std::string& header, const std::vector<int>& stopsInChars,
                        const std::vector<PrintedLine>& body);

class ListPager {
 public:
  /// `tabStops` in character units; `header` empty for lists without one; `titleOnEveryPage` false for
  /// the check card, whose later pages start at the top.
  ListPager(PrintJob& job, std::string title, std::string header, std::vector<int> tabStops, bool titleOnEveryPage);

  /// Starts a copy of the list: a new page for every copy after the first, then its title and header.
  bool startCopy();
  /// One body line (drawn with the tab stops when `tabbed`); an empty text is an empty line.
  bool line(const std::string& text, bool tabbed = true);
  bool line(const PrintedLine& l) { return line(l.text, l.tabbed); }
  /// Ends the last page and the document.
  bool finish();

 private:
  PrintJob& m_job;
  std::string m_title;
  std::string m_header;
  std::vector<int> m_stops;  // device units
  bool m_titleOnEveryPage;
  int m_lines;          // lines per page
  int m_n = 0;          // line counter of the page
  bool m_fresh = true;  // nothing drawn on this page yet
  bool m_firstCopy = true;

  void drawTop();
  void draw(int y, const std::string& text, bool tabbed);
};

}  // namespace talvoren::detail
