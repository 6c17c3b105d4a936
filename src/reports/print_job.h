#pragma once
// The print job that every printed list shares, and the page bookkeeping of the lists.
//
// Entry points:
//   BeginPrintJob / NextPage / EndPrintJob   open the printer with the printer font, pages, release
//   finishPrintJob, abortPrintJob            end the last page and the document / give up
//   PrintTarget, PrintResult                 what a printout needs and what it answers
//   SampleText                               the text that measures the character unit and line height

#include <functional>
#include <string_view>

#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/print_device.h"

namespace talvoren {

/// Measured once per job: its width / 38 is the character unit, its height the line height.
inline constexpr std::string_view SampleText = "WWWDIES IST EIN HARTER BEISPIELTEXTWWW";

/// Text metrics answered by BeginPrintJob (device units).
struct PrintMetrics {
  int pageHeight = 0;  // printable height
  int pageWidth = 0;   // printable width
  int charWidth = 0;   // average character width: sample width / 38, rounded down
  int lineHeight = 0;  // sample height
};

/// A running print job: the device it drives and what was measured.
struct PrintJob {
  PrintDevice* device = nullptr;
  LOGFONT font;
  PrintMetrics metrics;
  bool fontMade = false;
  bool printerOpen = false;
  bool fits = true;  // the printout's widest line lies inside the printable width
};

/// The width a printout needs across the page, in device units, with the font now selected on `device`
/// and `charUnit` (the sample width / 38 of that font).
using WidthNeed = std::function<int(PrintDevice& device, int charUnit)>;

/// The smallest font a printout is reduced to so that its lines fit across the page: 6 points.
inline constexpr int SmallestPrintPoints = 6;

/// Opens the printer, selects `font`, reads the page height, starts the document and its first page and
/// measures the sample text. On failure everything is released again and false is answered.
/// With `need`, the page is fitted before the document starts: when the printout is wider than the page,
/// the pages turn to landscape, and when that is not enough (or they already were) the font shrinks step
/// by step down to 6 points; `job.font` is the font the job uses. When even that is too wide, `job.fits`
/// is false (the caller refuses the printout). A landscape page or a small font chosen beforehand stays.
bool BeginPrintJob(PrintJob& job, PrintDevice& device, const PrinterSelection& printer, const LOGFONT& font,
                   std::string_view documentName, const WidthNeed& need = {});
/// Ends the current page and starts the next; on failure aborts the document, releases the printer
/// (EndPrintJob) and answers false.
bool NextPage(PrintJob& job);
/// Releases the font and the printer. Safe to call twice.
void EndPrintJob(PrintJob& job);
/// Ends the last page when it holds lines, ends the document and releases the printer. A failing end of
/// page aborts the document instead. Answers whether the document was completed.
bool finishPrintJob(PrintJob& job, bool lastPageHasLines);
/// Aborts the document and releases the printer.
void abortPrintJob(PrintJob& job);

/// Lines per page of a job: printable height / line height − 2 (0 when the line height is 0).
int linesPerPage(const PrintMetrics& m);

/// Everything a printout needs: the device, the selected printer, the printer font, and where its
/// messages go ("Paper to small!").
struct PrintTarget {
  PrintDevice& device;
  PrinterSelection printer;
  LOGFONT font;
  MessageSink& messages;
};

/// Printed: the document was completed. PaperTooSmall: refused with "Paper to small!" before anything was
/// printed (the message was shown). Failed: the device could not open, start or end a page or document.
enum class PrintResult { Printed, PaperTooSmall, Failed };

}  // namespace talvoren
