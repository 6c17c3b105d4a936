#include "reports/detail/list_pager.h"

namespace talvoren::detail {

ListPager::ListPager(PrintJob& job, std::string title, std::string header, std::vector<int> tabStops,
                     bool titleOnEveryPage)
    : m_job(job),
      m_title(std::move(title)),
      m_header(std::move(header)),
      m_titleOnEveryPage(titleOnEveryPage),
      m_lines(linesPerPage(job.metrics)) {
  for (int s : tabStops) m_stops.push_back(s * job.metrics.charWidth);
}

void ListPager::drawTop() {
  const int h = m_job.metrics.lineHeight;
  m_job.device->drawText(0, 2 * h, m_title);
  if (!m_header.empty()) m_job.device->drawTabbedText(0, 3 * h, m_header, m_stops);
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
  if (!text.empty()) {
    if (tabbed)
      m_job.device->drawTabbedText(0, y, text, m_stops);
    else
      m_job.device->drawText(0, y, text);
  }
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
