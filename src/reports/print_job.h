#pragma once
// The print job that every printed list shares, and the page bookkeeping of the lists.
//
// Entry points:
//   BeginPrintJob / NextPage / EndPrintJob   open the printer with the printer font, pages, release
//   finishPrintJob, abortPrintJob            end the last page and the document / give up
//   PrintTarget, PrintResult                 what a printout needs and what it answers
//   SampleText                               the text that measures the character unit and line height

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
};

/// Opens the printer, selects `font`, reads the page height, starts the document and its first page and
/// measures the sample text. On failure everything is released again and false is answered.
bool BeginPrintJob(PrintJob& job, PrintDevice& device, const PrinterSelection& printer, const LOGFONT& font,
                   std::string_view documentName);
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
