#include "reports/detail/list_pager.h"

#include <algorithm>

namespace talvoren::detail {

WidthNeed listWidthNeed(const std::string& title, const std::string& header, const std::vector<int>& stopsInChars,
                        const std::vector<PrintedLine>& body) {
  return [&title, &header, &stopsInChars, &body](PrintDevice& d, int charUnit) {
    const std::vector<int> stops = deviceStops(stopsInChars, charUnit);
    int widest = std::max(lineWidth(d, {title, false}, stops), lineWidth(d, {header, true}, stops));
    for (const PrintedLine& l : body) widest = std::max(widest, lineWidth(d, l, stops));
    return widest;
  };
}

ListPager::ListPager(PrintJob& job, std::string title, std::string header, std::vector<int> tabStops,
                     bool titleOnEveryPage)
    : m_job(job),
      m_title(std::move(title)),
      m_header(std::move(header)),
      m_stops(deviceStops(tabStops, job.metrics.charWidth)),
      m_titleOnEveryPage(titleOnEveryPage),
      m_lines(linesPerPage(job.metrics)) {}

void ListPager::draw(int y, const std::string& text, bool tabbed) {
  PrintDevice& d = *m_job.device;
  const int right = m_job.metrics.pageWidth;
  if (tabbed)
    d.drawTabbedText(0, y, cutToColumns(d, text, m_stops, right), m_stops);
  else
    d.drawText(0, y, cutToWidth(d, text, right));
}

void ListPager::drawTop() {
  const int h = m_job.metrics.lineHeight;
  draw(2 * h, m_title, false);
  if (!m_header.empty()) draw(3 * h, m_header, true);
  m_n = 4;
  m_fresh = false;
}

bool ListPager::startCopy() {
  if (!m_firstCopy && !m_fresh) {
    if (!NextPage(m_job)) return false;
    m_n = 0;
    m_fresh = true;
  }
  m_firstCopy = false;
  drawTop();
  return true;
}

bool ListPager::line(const std::string& text, bool tabbed) {
  if (m_fresh && m_titleOnEveryPage) drawTop();
  const int y = m_n * m_job.metrics.lineHeight;
  if (!text.empty()) draw(y, text, tabbed);
  ++m_n;
  m_fresh = false;
  if (m_n >= m_lines) {
    if (!NextPage(m_job)) return false;
    m_n = 0;
    m_fresh = true;
  }
  return true;
}

bool ListPager::finish() { return finishPrintJob(m_job, !m_fresh); }

}  // namespace talvoren::detail
