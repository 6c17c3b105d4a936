#include "reports/print_job.h"

namespace talvoren {

namespace {

int charUnit(PrintDevice& device) { return device.measureText(SampleText).width / static_cast<int>(SampleText.size()); }

// Landscape first, then smaller fonts: a printout keeps its size as long as turning the page is enough.
bool fitAcross(PrintJob& job, const WidthNeed& need) {
  PrintDevice& d = *job.device;
  auto fits = [&] { return need(d, charUnit(d)) <= d.pageWidth(); };
  if (fits()) return true;
  if (!d.landscape() && d.setLandscape(true) && fits()) return true;
  if (!job.fontMade) return false;  // the printer's own font cannot be made smaller
  const int floor = pointsToPixels(SmallestPrintPoints);
  for (int px = fontPixelHeight(job.font) - 1; px >= floor; --px) {
    LOGFONT smaller = withPixelHeight(job.font, px);
    if (!d.selectFont(smaller)) break;
    job.font = smaller;
    if (fits()) return true;
  }
  return false;
}

}  // namespace

bool BeginPrintJob(PrintJob& job, PrintDevice& device, const PrinterSelection& printer, const LOGFONT& font,
                   std::string_view documentName, const WidthNeed& need) {
  job = PrintJob{};
  job.device = &device;
  job.font = font;
  if (!device.openPrinter(printer)) {
    job.device = nullptr;
    return false;
  }
  job.printerOpen = true;
  job.fontMade = device.selectFont(font);  // without it the printer's default font stays
  if (need) job.fits = fitAcross(job, need);
  job.metrics.pageHeight = device.pageHeight();
  job.metrics.pageWidth = device.pageWidth();
  if (!device.startDocument(documentName)) {
    EndPrintJob(job);
    return false;
  }
  if (!device.startPage()) {
    device.abortDocument();
    EndPrintJob(job);
    return false;
  }
  TextExtent e = device.measureText(SampleText);
  job.metrics.charWidth = charUnit(device);
  job.metrics.lineHeight = e.height;
  return true;
}

bool NextPage(PrintJob& job) {
  if (!job.printerOpen) return false;
  PrintDevice& d = *job.device;
  if (!d.endPage() || !d.startPage()) {
    d.abortDocument();
    EndPrintJob(job);
    return false;
  }
  // Starting a page resets the device's font.
  if (job.fontMade) d.selectFont(job.font);
  return true;
}

void EndPrintJob(PrintJob& job) {
  if (!job.printerOpen) return;
  if (job.fontMade) job.device->releaseFont();
  job.device->closePrinter();
  job.fontMade = false;
  job.printerOpen = false;
}

bool finishPrintJob(PrintJob& job, bool lastPageHasLines) {
  if (!job.printerOpen) return false;
  PrintDevice& d = *job.device;
  if (lastPageHasLines && !d.endPage()) {
    abortPrintJob(job);
    return false;
  }
  bool ok = d.endDocument();
  EndPrintJob(job);
  return ok;
}

void abortPrintJob(PrintJob& job) {
  if (!job.printerOpen) return;
  job.device->abortDocument();
  EndPrintJob(job);
}

int linesPerPage(const PrintMetrics& m) { return m.lineHeight <= 0 ? 0 : m.pageHeight / m.lineHeight - 2; }

}  // namespace talvoren
