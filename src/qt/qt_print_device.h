#pragma once
// Printing through Qt: the machine's printers (QPrinterInfo) and, always available, a PDF file.
//
// Entry point: QtPrintDevice. The print job of the reports drives it like any PrintDevice.
// Driver and port do not exist in Qt's printer model; the entries read "QT,PRINTER:" for a real printer
// and "PDF,FILE:" for the PDF file. "Setup" is Qt's page-setup dialog; what it sets is kept for that printer
// while the program runs.

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/print_device.h"

class QPainter;
class QPrinter;
class QTemporaryFile;
class QWidget;

namespace talvoren {

class QtPrintDevice : public PrintDevice {
 public:
  /// The PDF "printer" that every machine has.
  static constexpr const char* PdfPrinterName = "PDF file";

  /// `parent` owns the page-setup dialog.
  explicit QtPrintDevice(QWidget* parent = nullptr);
  ~QtPrintDevice() override;

  /// The file the PDF printer writes. When none is set, `chooser` is asked at every print (an empty answer
  /// cancels the print).
  void setPdfOutputPath(const QString& path) { m_pdfPath = path; }
  void setPdfPathChooser(std::function<QString()> chooser) { m_chooser = std::move(chooser); }
  const std::function<QString()>& pdfPathChooser() const { return m_chooser; }
  /// The window that owns the page-setup dialog.
  void setParent(QWidget* parent) { m_parent = parent; }
  /// The page layout of every later printout on `printer` (what "Setup" keeps).
  void rememberPageLayout(const QString& printer, const QPageLayout& layout) { m_layouts[printer] = layout; }
  /// Why the last PDF could not be written; empty after success.
  const std::string& lastError() const { return m_error; }

  std::vector<PrinterEntry> installedPrinters() override;
  std::string defaultPrinterText() override;
  PrinterSetupResult runSetup(const PrinterSelection& printer) override;
  bool openPrinter(const PrinterSelection& printer) override;
  bool selectFont(const LOGFONT& font) override;
  void releaseFont() override;
  void closePrinter() override;
  int pageHeight() override;
  int pageWidth() override;
  bool landscape() override;
  bool setLandscape(bool on) override;
  TextExtent measureText(std::string_view text) override;
  bool startDocument(std::string_view documentName) override;
  bool startPage() override;
  bool endPage() override;
  bool endDocument() override;
  void abortDocument() override;
  void drawText(int x, int y, std::string_view text) override;
  void drawTabbedText(int x, int y, std::string_view text, const std::vector<int>& tabStops) override;

 private:
  QPointer<QWidget> m_parent;
  QString m_pdfPath;
  QString m_pdfTarget;                         // the file the running PDF document replaces when complete
  std::unique_ptr<QTemporaryFile> m_pdfAside;  // where Qt writes it meanwhile
  std::string m_error;
  std::function<QString()> m_chooser;
  std::map<QString, QPageLayout> m_layouts;  // what "Setup" chose, per printer name
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<QPainter> m_painter;
  std::unique_ptr<class QFont> m_font;
  bool m_pageDrawn = false;       // something was drawn on the current page
  bool m_newPagePending = false;  // a started page that Qt has not been asked for yet

  /// Full printer name for a (possibly cut) device name; empty when not installed.
  QString printerNameFor(const PrinterSelection& s) const;
  std::unique_ptr<QPrinter> makePrinter(const QString& name) const;
  void beforeDrawing();
};

/// The program's print device, made at first use and kept for the whole run.
QtPrintDevice& programPrintDevice();

}  // namespace talvoren
