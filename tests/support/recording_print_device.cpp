#include "support/recording_print_device.h"

namespace talvoren {

std::vector<RecordedPage> RecordingPrintDevice::printedPages() const {
  std::vector<RecordedPage> out;
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    const RecordedPage& p = m_pages[i];
    bool lastOpenWithText = i + 1 == m_pages.size() && m_documentEnded && !p.texts.empty();
    if (p.ended || lastOpenWithText) out.push_back(p);
  }
  return out;
}

std::vector<std::string> RecordingPrintDevice::printedLines() const {
  std::vector<std::string> lines;
  for (const RecordedPage& p : printedPages())
    for (const RecordedText& t : p.texts) lines.push_back(t.text);
  return lines;
}

PrinterSetupResult RecordingPrintDevice::runSetup(const PrinterSelection& printer) {
  m_events.push_back("setup " + printer.deviceName);
  return setupAnswer;
}

bool RecordingPrintDevice::openPrinter(const PrinterSelection& printer) {
  m_events.push_back("open " + printer.deviceName);
  if (failOpen) return false;
  m_open = true;
  m_pages.clear();
  m_documentName.clear();
  m_documentEnded = false;
  m_aborted = false;
  m_landscape = startsLandscape;
  m_font = LOGFONT{};
  return true;
}

bool RecordingPrintDevice::setLandscape(bool on) {
  m_events.push_back(on ? "landscape" : "portrait");
  if (!canTurn) return false;
  m_landscape = on;
  return true;
}

int RecordingPrintDevice::currentCharWidth() const {
  return m_font.height == 0 ? charWidth : charWidth * fontPixelHeight(m_font) * 3 / 40;
}

int RecordingPrintDevice::currentLineHeight() const {
  return m_font.height == 0 ? lineHeight : lineHeight * fontPixelHeight(m_font) * 3 / 40;
}

bool RecordingPrintDevice::selectFont(const LOGFONT& font) {
  m_events.push_back("font " + font.faceName);
  if (failFont) return false;
  m_font = font;
  return true;
}

void RecordingPrintDevice::releaseFont() { m_events.push_back("releasefont"); }

void RecordingPrintDevice::closePrinter() {
  m_events.push_back("close");
  m_open = false;
}

TextExtent RecordingPrintDevice::measureText(std::string_view text) {
  return {static_cast<int>(text.size()) * currentCharWidth(), currentLineHeight()};
}

bool RecordingPrintDevice::startDocument(std::string_view documentName) {
  m_events.push_back("doc " + std::string(documentName));
  if (failStartDocument) return false;
  m_documentName = std::string(documentName);
  return true;
}

bool RecordingPrintDevice::startPage() {
  m_events.push_back("page");
  if (failStartPageNumber == static_cast<int>(m_pages.size()) + 1) return false;
  m_pages.emplace_back();
  m_inPage = true;
  return true;
}

bool RecordingPrintDevice::endPage() {
  m_events.push_back("endpage");
  if (!m_inPage || failEndPageNumber == static_cast<int>(m_pages.size())) return false;
  m_pages.back().ended = true;
  m_inPage = false;
  return true;
}

bool RecordingPrintDevice::endDocument() {
  m_events.push_back("enddoc");
  m_documentEnded = true;
  return true;
}

void RecordingPrintDevice::abortDocument() {
  m_events.push_back("abort");
  m_aborted = true;
}

void RecordingPrintDevice::drawText(int x, int y, std::string_view text) {
  if (m_pages.empty()) return;
  m_pages.back().texts.push_back({x, y, std::string(text), {}, false});
}

void RecordingPrintDevice::drawTabbedText(int x, int y, std::string_view text, const std::vector<int>& tabStops) {
  if (m_pages.empty()) return;
  m_pages.back().texts.push_back({x, y, std::string(text), tabStops, true});
}

}  // namespace talvoren
