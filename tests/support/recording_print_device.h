#pragma once
// A print device that prints nothing and remembers everything: the document, its pages and every text
// with its position and tab stops. Tests set the page geometry and make chosen steps fail.
//
// Entry points: RecordingPrintDevice (pages(), events(), the fail* switches), RecordedText, RecordedPage.

#include <string>
#include <vector>

#include "platform/print_device.h"

namespace talvoren {

/// One drawn text.
struct RecordedText {
  int x = 0;
  int y = 0;
  std::string text;
  std::vector<int> tabStops;  // empty for drawText
  bool tabbed = false;
};

/// One started page and what was drawn on it.
struct RecordedPage {
  std::vector<RecordedText> texts;
  bool ended = false;
};

/// The recording device. Geometry: with the usual 10-point font (a LOGFONT height of 0) every character is
/// `charWidth` wide and a text `lineHeight` high; other font sizes scale both with the font's pixel height
/// (13⅓ pixels being 10 points). The printable area is `printableWidth` across — 87 characters of the
/// 10-point font, as on an A4 page in portrait — and `printableHeight` down; landscape swaps the two.
class RecordingPrintDevice : public PrintDevice {
 public:
  // ---- geometry and the printers it pretends to have
  int printableHeight = 1000;
  int printableWidth = 870;
  int charWidth = 10;
  int lineHeight = 20;
  bool startsLandscape = false;  // the orientation every document starts with (the page setup)
  bool canTurn = true;           // whether setLandscape works
  std::vector<PrinterEntry> printers{{"Recorder", "REC,LPT1:"}};
  std::string defaultPrinter = "Recorder,REC,LPT1:";
  PrinterSetupResult setupAnswer = PrinterSetupResult::Done;

  // ---- failure injection
  bool failOpen = false;
  bool failFont = false;
  bool failStartDocument = false;
  int failStartPageNumber = 0;  // 1-based number of the page whose start fails; 0 = never
  int failEndPageNumber = 0;    // 1-based number of the page whose end fails; 0 = never

  // ---- what happened
  /// Pages that were started, in order (a started page without text is kept here, see printedPages()).
  const std::vector<RecordedPage>& pages() const { return m_pages; }
  /// Pages that a real printer would output: the ended ones and, at endDocument, the last one with text.
  std::vector<RecordedPage> printedPages() const;
  /// Every call in order: "open Recorder", "font Courier", "doc <name>", "page", "endpage", "enddoc",
  /// "abort", "releasefont", "close", "setup Recorder".
  const std::vector<std::string>& events() const { return m_events; }
  const std::string& documentName() const { return m_documentName; }
  bool documentEnded() const { return m_documentEnded; }
  bool aborted() const { return m_aborted; }
  bool isOpen() const { return m_open; }
  /// The orientation and the font of the last document.
  bool isLandscape() const { return m_landscape; }
  const LOGFONT& selectedFont() const { return m_font; }
  /// Character width and text height of the font now selected.
  int currentCharWidth() const;
  int currentLineHeight() const;
  /// All texts of all printed pages, each with its tabs as drawn, one line each (for content checks).
  std::vector<std::string> printedLines() const;

  std::vector<PrinterEntry> installedPrinters() override { return printers; }
  std::string defaultPrinterText() override { return defaultPrinter; }
  PrinterSetupResult runSetup(const PrinterSelection& printer) override;
  bool openPrinter(const PrinterSelection& printer) override;
  bool selectFont(const LOGFONT& font) override;
  void releaseFont() override;
  void closePrinter() override;
  int pageHeight() override { return m_landscape ? printableWidth : printableHeight; }
  int pageWidth() override { return m_landscape ? printableHeight : printableWidth; }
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
  std::vector<RecordedPage> m_pages;
  std::vector<std::string> m_events;
  std::string m_documentName;
  bool m_open = false;
  bool m_inPage = false;
  bool m_documentEnded = false;
  bool m_aborted = false;
  bool m_landscape = false;
  LOGFONT m_font;
};

}  // namespace talvoren
