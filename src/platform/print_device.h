#pragma once
// Printers as the program sees them.
//
// Entry points:
//   PrinterSelection                 the chosen printer (device, driver, port), as the main window keeps it
//   selectionFromDefaultPrinterText  "device,driver,port" of the platform's default printer -> selection
//   splitDriverAndPort               a printer's "driver,port" entry -> driver and port
//   PrintDevice                      what printing needs of the platform: printer list, setup, drawing context,
//                                    fonts, measuring, documents and pages, text with tab stops
//   layoutTabbedText                 where the pieces of a text with tab characters go (shared by the devices)
//
// Implementations: RecordingPrintDevice (the tests' recorder, tests/support), PdfPrintDevice (Qt-free PDF file),
// QtPrintDevice (src/qt).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"

namespace talvoren {

inline constexpr std::size_t PrinterDeviceNameSize = 34;
inline constexpr std::size_t PrinterDriverNameSize = 9;
/// A printer's "driver,port" entry holds at most 19 characters.
inline constexpr std::size_t PrinterEntrySize = 19;

/// The selected printer. A longer device name is cut to 34 characters (devices match a cut name by its
/// prefix) and a driver name to 9. The port is kept whole, commas included ("LPT1:,LPT2:"): it is never
/// longer than its entry allows.
struct PrinterSelection {
  std::string deviceName;  // at most 34
  std::string driverName;  // at most 9, without extension
  std::string port;

  bool operator==(const PrinterSelection&) const = default;
};

/// One installed printer: its name and its entry "driver,port" (further commas belong to the port).
struct PrinterEntry {
  std::string name;
  std::string driverAndPort;
};

/// The default printer's text "device,driver,port" as a selection: device up to the first comma, driver
/// between the first and second comma, port the rest. nullopt for an empty text (no printer known).
std::optional<PrinterSelection> selectionFromDefaultPrinterText(std::string_view text);

/// Splits a printer entry at its first comma into driver and port ("HPPCL,LPT1:,LPT2:" -> "HPPCL",
/// "LPT1:,LPT2:"); without a comma the whole text is the driver. The entry is first cut to 19 characters.
void splitDriverAndPort(std::string_view entry, std::string& driver, std::string& port);

/// Width and height of a measured text, in device units.
struct TextExtent {
  int width = 0;
  int height = 0;
};

/// Answer of a printer driver's own setup dialog.
enum class PrinterSetupResult { Done, DriverNotLoaded, NoSetupFunction, Failed };

/// What printing needs of the platform. One device object serves one print job at a time; the print job
/// of the reports drives it in the order open -> font -> document -> pages -> end or abort -> close.
/// Texts are Windows-1252 bytes. Coordinates are device units from the top-left of the printable area.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  /// Installed printers in the platform's order.
  virtual std::vector<PrinterEntry> installedPrinters() = 0;
  /// The platform's default printer as "device,driver,port"; empty when there is none.
  virtual std::string defaultPrinterText() = 0;
  /// The printer's own setup dialog, updating that printer's defaults.
  virtual PrinterSetupResult runSetup(const PrinterSelection& printer) = 0;

  /// Opens a drawing context on the printer; false when it cannot be opened.
  virtual bool openPrinter(const PrinterSelection& printer) = 0;
  /// Makes a font from `font` and selects it; false when it cannot be made (the default font stays).
  /// Called again after every new page, since starting a page resets the device's font.
  virtual bool selectFont(const LOGFONT& font) = 0;
  /// Selects the previous font back and destroys the made one.
  virtual void releaseFont() = 0;
  /// Releases the drawing context.
  virtual void closePrinter() = 0;

  /// Vertical printable size in device units.
  virtual int pageHeight() = 0;
  /// Horizontal printable size in device units.
  virtual int pageWidth() = 0;
  /// Whether the pages of the coming document lie in landscape.
  virtual bool landscape() = 0;
  /// Turns the pages of the coming document to landscape (or back); only between openPrinter and
  /// startDocument, and only for that document. False when the device cannot.
  virtual bool setLandscape(bool on) = 0;
  /// Extent of `text` in the selected font.
  virtual TextExtent measureText(std::string_view text) = 0;

  /// Starts a document under `documentName` (the name a print queue shows); false when it cannot start.
  virtual bool startDocument(std::string_view documentName) = 0;
  /// Starts a new page of the document; false when it cannot start.
  virtual bool startPage() = 0;
  /// Ends the current page; false when the device reports an error.
  virtual bool endPage() = 0;
  /// Ends the document. A page that was started but received no text is not output.
  virtual bool endDocument() = 0;
  /// Drops the document and its pages; nothing of it is output.
  virtual void abortDocument() = 0;

  /// Draws `text` with its top-left corner at (x, y).
  virtual void drawText(int x, int y, std::string_view text) = 0;
  /// Draws `text` at (x, y); each tab character moves on to the next of `tabStops` (device units from x).
  virtual void drawTabbedText(int x, int y, std::string_view text, const std::vector<int>& tabStops) = 0;
};

/// One piece of a tabbed text and its x offset from the text's start.
struct TabbedPiece {
  int offset = 0;
  std::string text;
};

/// Splits `text` at its tab characters and places each piece: after a tab the pen jumps to the first stop
/// right of the pen; past the last stop it jumps in steps of `defaultStep` (at least 1). `width` measures
/// a piece. Empty pieces are left out.
std::vector<TabbedPiece> layoutTabbedText(std::string_view text, const std::vector<int>& tabStops, int defaultStep,
                                          const std::function<int(std::string_view)>& width);

}  // namespace talvoren
