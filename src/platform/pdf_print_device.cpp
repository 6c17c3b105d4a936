#include "platform/pdf_print_device.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/safe_write.h"


namespace talvoren {

namespace {

// A4 and Letter in points (portrait), and the unprintable edge of the paper.
constexpr int A4WidthPt = 595;
constexpr int A4HeightPt = 842;
constexpr int LetterWidthPt = 612;
constexpr int LetterHeightPt = 792;
constexpr int EdgePt = 36;
constexpr int UnitsPerPt = 10;

// A PDF literal string: the bytes as they are, with ( ) \ escaped and control bytes as octal.
std::string pdfString(std::string_view bytes) {
  std::string out = "(";
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += ')';
  return out;
}

// Unicode of the Windows-1252 bytes 0x80 … 0x9F (0 where the byte has no character); the rest is Latin-1.
constexpr char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A PDF text string outside the page content (the document title): UTF-16BE with its byte-order mark, as
// a hex string, so that a viewer shows every character of Windows-1252 as it is.
std::string pdfTextString(std::string_view bytes) {
  std::string out = "<FEFF";
  char buf[8];
  for (char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    char16_t u = c >= 0x80 && c <= 0x9F ? Cp1252High[c - 0x80] : char16_t{c};
    if (u == 0) u = 0xFFFD;
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(u));
    out += buf;
  }
  out += '>';
  return out;
}

std::string fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

PdfPrintDevice::PdfPrintDevice(std::string outputPath, FileSystem& fs) : m_path(std::move(outputPath)), m_fs(fs) {}

std::vector<PrinterEntry> PdfPrintDevice::installedPrinters() { return {{PrinterName, "PDF,FILE:"}}; }

std::string PdfPrintDevice::defaultPrinterText() { return std::string(PrinterName) + ",PDF,FILE:"; }

PrinterSetupResult PdfPrintDevice::runSetup(const PrinterSelection&) {
  // A PDF file has no driver settings to change.
  return PrinterSetupResult::NoSetupFunction;
}

bool PdfPrintDevice::openPrinter(const PrinterSelection& printer) {
  // The selection may hold the name cut to its capacity.
  std::string name = PrinterName;
  if (printer.deviceName.empty() || name.rfind(printer.deviceName, 0) != 0) return false;
  m_open = true;
  m_fontSize = 10;
  m_landscape = m_startsLandscape;
  m_pages.clear();
  m_inDocument = m_inPage = false;
  return true;
}

bool PdfPrintDevice::selectFont(const LOGFONT& font) {
  if (!m_open) return false;
  // The LOGFONT height counts screen pixels (96 per inch), as the font chooser gives it; 0 is 10 points.
  int h = font.height < 0 ? -font.height : font.height;
  m_fontSize = h == 0 ? 10 : std::clamp((h * 3 + 2) / 4, 4, 72);
  return true;
}

void PdfPrintDevice::releaseFont() {}

void PdfPrintDevice::closePrinter() {
  m_open = false;
  m_pages.clear();
  m_inDocument = m_inPage = false;
}

int PdfPrintDevice::paperWidthPt() const {
  int w = m_paper == Paper::A4 ? A4WidthPt : LetterWidthPt, h = m_paper == Paper::A4 ? A4HeightPt : LetterHeightPt;
  return m_landscape ? h : w;
}

int PdfPrintDevice::paperHeightPt() const {
  int w = m_paper == Paper::A4 ? A4WidthPt : LetterWidthPt, h = m_paper == Paper::A4 ? A4HeightPt : LetterHeightPt;
  return m_landscape ? w : h;
}

int PdfPrintDevice::pageHeight() { return (paperHeightPt() - 2 * EdgePt) * UnitsPerPt; }

int PdfPrintDevice::pageWidth() { return (paperWidthPt() - 2 * EdgePt) * UnitsPerPt; }

bool PdfPrintDevice::setLandscape(bool on) {
  if (!m_open || m_inDocument) return false;
  m_landscape = on;
  return true;
}

// Courier: every glyph is 600/1000 em wide; a line is 1.2 em high.
int PdfPrintDevice::charWidth() const { return m_fontSize * UnitsPerPt * 6 / 10; }

TextExtent PdfPrintDevice::measureText(std::string_view text) {
  return {static_cast<int>(text.size()) * charWidth(), m_fontSize * UnitsPerPt * 12 / 10};
}

bool PdfPrintDevice::startDocument(std::string_view documentName) {
  if (!m_open || m_inDocument) return false;
  m_title = std::string(documentName);
  m_pages.clear();
  m_inDocument = true;
  m_error.clear();
  return true;
}

bool PdfPrintDevice::startPage() {
  if (!m_inDocument || m_inPage) return false;
  m_pages.emplace_back();
  m_inPage = true;
  return true;
}

bool PdfPrintDevice::endPage() {
  if (!m_inPage) return false;
  m_pages.back().ended = true;
  m_inPage = false;
  return true;
}

bool PdfPrintDevice::endDocument() {
  if (!m_inDocument) return false;
  // A page that was started and never drawn on is not part of the output.
  if (m_inPage && m_pages.back().content.empty()) m_pages.pop_back();
  m_inPage = false;
  m_inDocument = false;
  bool ok = writeFile();
  m_pages.clear();
  return ok;
}

void PdfPrintDevice::abortDocument() {
  m_pages.clear();
  m_inDocument = m_inPage = false;
}

void PdfPrintDevice::drawText(int x, int y, std::string_view text) {
  if (!m_inPage || text.empty()) return;
  double size = m_fontSize;
  double px = EdgePt + static_cast<double>(x) / UnitsPerPt;
  // The device's y is the top of the text cell; PDF places the baseline, about 0.8 em lower.
  double py = paperHeightPt() - EdgePt - static_cast<double>(y) / UnitsPerPt - 0.8 * size;
  std::string& c = m_pages.back().content;
  c += "BT /F1 " + std::to_string(m_fontSize) + " Tf " + fixed1(px) + " " + fixed1(py) + " Td " + pdfString(text) +
       " Tj ET\n";
}

void PdfPrintDevice::drawTabbedText(int x, int y, std::string_view text, const std::vector<int>& tabStops) {
  int cw = charWidth();
  auto width = [cw](std::string_view s) { return static_cast<int>(s.size()) * cw; };
  for (const TabbedPiece& p : layoutTabbedText(text, tabStops, 8 * cw, width)) drawText(x + p.offset, y, p.text);
}

bool PdfPrintDevice::writeFile() {
  // A PDF needs a page to open in a viewer: a printout that drew nothing (a winners list without players) is
  // one empty page, not a file no viewer reads.
  if (m_pages.empty()) m_pages.emplace_back();
  std::vector<std::string> objects;  // object k + 1 is objects[k]
  const int pages = static_cast<int>(m_pages.size());
  // 1 catalog, 2 page tree, 3 font, 4 info, then per page: page, content.
  std::string kids;
  for (int i = 0; i < pages; ++i) kids += std::to_string(5 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [ " + kids + "] /Count " + std::to_string(pages) + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  objects.push_back("<< /Title " + pdfTextString(m_title) + " /Producer (Talvoren) >>");
  for (int i = 0; i < pages; ++i) {
    const std::string& content = m_pages[static_cast<std::size_t>(i)].content;
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(paperWidthPt()) + " " +
                      std::to_string(paperHeightPt()) + "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(6 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    offsets.push_back(out.size());
    out += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
  }
  std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    out += buf;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 4 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";

  const WriteOutcome written = writeFileSafely(m_path, out, m_fs);
  if (!written) {
    m_error = "Unable to write " + m_path + ": " + written.reason;
    return false;
  }
  m_writtenPages = pages;
  return true;
}

}  // namespace talvoren
