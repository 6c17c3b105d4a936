#pragma once
// A print device that writes a PDF file, without Qt: A4 or Letter pages, portrait or landscape, the
// standard Courier font (not embedded, WinAnsiEncoding, which is Windows-1252, so the program's texts go
// in byte for byte).
//
// Entry points: PdfPrintDevice(outputPath), setPaper(), setStartsLandscape(), pageCount(), lastError().
//
// Geometry: one device unit is a tenth of a point. The printable area starts 0.5 inch inside the paper
// edge (as on a real printer). The font is Courier at 10 pt unless the LOGFONT gives a height: its
// absolute value counts screen pixels (96 per inch) and gives the size in whole points (4 … 72). Courier
// is fixed pitch, so the padded columns of the lists line up.

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/print_device.h"

namespace talvoren {

class PdfPrintDevice : public PrintDevice {
 public:
  /// The document is written to `outputPath` when it ends (through a temporary file, so an existing file
  /// is only replaced by a complete one).
  /// `fs` does the writing (tests make its steps fail).
  explicit PdfPrintDevice(std::string outputPath, FileSystem& fs = realFileSystem());

  enum class Paper { A4, Letter };
  /// The paper of every document (A4 unless set).
  void setPaper(Paper paper) { m_paper = paper; }
  /// The orientation every document starts with (portrait unless set); a printout may still turn a
  /// portrait page to landscape for itself.
  void setStartsLandscape(bool on) { m_startsLandscape = on; }

  /// The one printer this device offers.
  static constexpr const char* PrinterName = "PDF file";

  /// Pages written by the last finished document.
  int pageCount() const { return m_writtenPages; }
  /// Why the last document could not be written; empty after success.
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
  bool landscape() override { return m_landscape; }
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
  struct Page {
    std::string content;
    bool ended = false;
  };
  std::string m_path;
  FileSystem& m_fs;
  std::string m_title;
  std::vector<Page> m_pages;
  bool m_open = false;
  bool m_inDocument = false;
  bool m_inPage = false;
  int m_fontSize = 10;  // points
  Paper m_paper = Paper::A4;
  bool m_startsLandscape = false;
  bool m_landscape = false;  // of the coming or running document
  int m_writtenPages = 0;
  std::string m_error;

  int charWidth() const;  // device units
  int paperWidthPt() const;
  int paperHeightPt() const;
  bool writeFile();
};

}  // namespace talvoren
