#include "qt/qt_print_device.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <optional>

#include "model/text.h"
#include "platform/safe_write.h"

namespace talvoren {

namespace {

QString fromCp1252(std::string_view s) { return QString::fromUtf8(cp1252ToUtf8(s)); }

// A printer name for the core (Windows-1252); a character it cannot hold becomes "?". The same name is
// made again when the printer is looked up, so the choice still finds its printer.
std::string toCp1252(const QString& s) {
  std::string out;
  for (QChar c : s) {
    std::optional<std::string> b = utf8ToCp1252(QString(c).toStdString());
    out += b ? *b : std::string("?");
  }
  return out;
}

constexpr const char* QtEntry = "QT,PRINTER:";
constexpr const char* PdfEntry = "PDF,FILE:";

}  // namespace

QtPrintDevice::QtPrintDevice(QWidget* parent) : m_parent(parent) {}

QtPrintDevice::~QtPrintDevice() {
  if (m_painter && m_painter->isActive()) m_painter->end();
}

std::vector<PrinterEntry> QtPrintDevice::installedPrinters() {
  std::vector<PrinterEntry> out;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
    out.push_back({toCp1252(info.printerName()), QtEntry});
  out.push_back({PdfPrinterName, PdfEntry});
  return out;
}

std::string QtPrintDevice::defaultPrinterText() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (!info.isNull() && !info.printerName().isEmpty()) return info.printerName().toStdString() + "," + QtEntry;
  return std::string(PdfPrinterName) + "," + PdfEntry;
}

QString QtPrintDevice::printerNameFor(const PrinterSelection& s) const {
  if (s.deviceName.empty()) return {};
  // The selection keeps at most 34 characters of a name: a cut name matches the printer it starts.
  auto matches = [&](const std::string& name) {
    return name == s.deviceName || (s.deviceName.size() == PrinterDeviceNameSize && name.rfind(s.deviceName, 0) == 0);
  };
  if (matches(PdfPrinterName)) return PdfPrinterName;
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
    if (matches(toCp1252(info.printerName()))) return info.printerName();
  return {};
}

std::unique_ptr<QPrinter> QtPrintDevice::makePrinter(const QString& name) const {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (name == PdfPrinterName) {
    printer->setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(name);
  }
  if (auto it = m_layouts.find(name); it != m_layouts.end()) printer->setPageLayout(it->second);
  return printer;
}

PrinterSetupResult QtPrintDevice::runSetup(const PrinterSelection& selection) {
  QString name = printerNameFor(selection);
  if (name.isEmpty()) return PrinterSetupResult::DriverNotLoaded;
  std::unique_ptr<QPrinter> printer = makePrinter(name);
  QPageSetupDialog dialog(printer.get(), m_parent);
  if (dialog.exec() == QDialog::Accepted) rememberPageLayout(name, printer->pageLayout());
  return PrinterSetupResult::Done;
}

bool QtPrintDevice::openPrinter(const PrinterSelection& selection) {
  closePrinter();
  QString name = printerNameFor(selection);
  if (name.isEmpty()) return false;
  m_printer = makePrinter(name);
  if (name == PdfPrinterName) {
    QString path = m_pdfPath;
    if (path.isEmpty() && m_chooser) path = m_chooser();
    if (path.isEmpty()) {
      m_printer.reset();
      return false;
    }
    // Qt writes the document aside; endDocument puts it in place through the safe write.
    m_pdfAside = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/talvoren-print-XXXXXX.pdf");
    if (!m_pdfAside->open()) {
      m_error = "Unable to create a temporary file in " + QDir::tempPath().toStdString();
      m_pdfAside.reset();
      m_printer.reset();
      return false;
    }
    m_pdfAside->close();
    m_pdfTarget = path;
    m_printer->setOutputFileName(m_pdfAside->fileName());
  } else if (!m_printer->isValid()) {
    m_printer.reset();
    return false;
  }
  m_painter = std::make_unique<QPainter>();
  return true;
}

bool QtPrintDevice::selectFont(const LOGFONT& f) {
  if (!m_printer) return false;
  QFont font(f.faceName.empty() ? QString("Courier") : fromCp1252(f.faceName));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // The LOGFONT height counts screen pixels (96 per inch); 0 asks for the printer's usual 10 points.
  int h = f.height < 0 ? -f.height : f.height;
  font.setPointSizeF(h == 0 ? 10.0 : h * 72.0 / 96.0);
  if (f.weight >= 600) font.setBold(true);
  font.setItalic(f.italic != 0);
  font.setUnderline(f.underline != 0);
  font.setStrikeOut(f.strikeOut != 0);
  m_font = std::make_unique<QFont>(font, m_printer.get());
  if (m_painter && m_painter->isActive()) m_painter->setFont(*m_font);
  return true;
}

void QtPrintDevice::releaseFont() { m_font.reset(); }

void QtPrintDevice::closePrinter() {
  if (m_painter && m_painter->isActive()) {
    m_printer->abort();
    m_painter->end();
  }
  m_painter.reset();
  m_printer.reset();
  m_font.reset();
  m_pdfAside.reset();
  m_pdfTarget.clear();
}

int QtPrintDevice::pageHeight() {
  if (!m_printer) return 0;
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
}

int QtPrintDevice::pageWidth() {
  if (!m_printer) return 0;
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width();
}

bool QtPrintDevice::landscape() { return m_printer && m_printer->pageLayout().orientation() == QPageLayout::Landscape; }

bool QtPrintDevice::setLandscape(bool on) {
  // Only for this document: what "Setup" chose for the printer stays as it was.
  if (!m_printer || (m_painter && m_painter->isActive())) return false;
  return m_printer->setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

TextExtent QtPrintDevice::measureText(std::string_view text) {
  if (!m_printer) return {};
  QFontMetrics fm(m_font ? *m_font : QFont(), m_printer.get());
  return {fm.horizontalAdvance(fromCp1252(text)), fm.height()};
}

bool QtPrintDevice::startDocument(std::string_view documentName) {
  if (!m_printer || !m_painter) return false;
  m_printer->setDocName(fromCp1252(documentName));
  if (!m_painter->begin(m_printer.get())) return false;
  if (m_font) m_painter->setFont(*m_font);
  m_pageDrawn = false;
  m_newPagePending = false;
  return true;
}

bool QtPrintDevice::startPage() {
  if (!m_painter || !m_painter->isActive()) return false;
  // Qt begins the first page with the document; a later page is asked for with the first text drawn on
  // it, so that a page left empty at the end is not output.
  if (m_pageDrawn) m_newPagePending = true;
  m_pageDrawn = false;
  return true;
}

bool QtPrintDevice::endPage() { return m_painter && m_painter->isActive(); }

bool QtPrintDevice::endDocument() {
  if (!m_painter || !m_painter->isActive()) return false;
  if (!m_painter->end()) return false;
  if (!m_pdfAside) return true;
  QFile written(m_pdfAside->fileName());
  if (!written.open(QIODevice::ReadOnly)) {
    m_error = "Unable to read the printed document back";
    return false;
  }
  const QByteArray bytes = written.readAll();
  const WriteOutcome outcome =
      writeFileSafely(QFile::encodeName(m_pdfTarget).toStdString(),
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  m_pdfAside.reset();
  if (!outcome) {
    m_error = outcome.reason;
    return false;
  }
  m_error.clear();
  return true;
}

void QtPrintDevice::abortDocument() {
  if (m_painter && m_painter->isActive()) {
    m_printer->abort();
    m_painter->end();
  }
  // The PDF engine has no abort of its own: what it wrote aside goes, and the file of the name stays.
  m_pdfAside.reset();
}

void QtPrintDevice::beforeDrawing() {
  if (m_newPagePending) {
    m_printer->newPage();
    m_newPagePending = false;
  }
  m_pageDrawn = true;
}

void QtPrintDevice::drawText(int x, int y, std::string_view text) {
  if (!m_painter || !m_painter->isActive() || text.empty()) return;
  beforeDrawing();
  QFontMetrics fm(m_painter->font(), m_printer.get());
  m_painter->drawText(QPoint(x, y + fm.ascent()), fromCp1252(text));
}

void QtPrintDevice::drawTabbedText(int x, int y, std::string_view text, const std::vector<int>& tabStops) {
  if (!m_painter || !m_painter->isActive()) return;
  QFontMetrics fm(m_painter->font(), m_printer.get());
  auto width = [&fm](std::string_view s) { return fm.horizontalAdvance(fromCp1252(s)); };
  for (const TabbedPiece& p : layoutTabbedText(text, tabStops, 8 * fm.averageCharWidth(), width))
    drawText(x + p.offset, y, p.text);
}

QtPrintDevice& programPrintDevice() {
  static QtPrintDevice device;
  return device;
}

}  // namespace talvoren
