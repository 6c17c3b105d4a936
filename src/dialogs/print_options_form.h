#pragma once
// The rules of the "Printer Options" dialog: choose one of the installed printers, show the page margins,
// run the printer's own setup.
//
// Entry point: PrinterOptionsForm.

#include <array>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/print_device.h"

namespace talvoren {

/// Most printers and characters of printer names the dialog takes from the platform.
inline constexpr int MaxListedPrinters = 20;
inline constexpr std::size_t MaxPrinterNamesLength = 700;

class PrinterOptionsForm {
 public:
  /// `selection` is the main window's (an empty one when no printer was selected); `margins` the
  /// tournament's printMargins (top, left, right, bottom in cm), shown only.
  PrinterOptionsForm(PrintDevice& device, PrinterSelection& selection, const std::array<float, 4>& margins);

  /// Fills the list and preselects the current printer (or the first). With no printer installed shows
  /// "No Printers installed!" ("Your Error") and answers false: the dialog closes at once.
  bool open(MessageSink& messages);

  /// Printer names in the platform's order (at most 20, at most 700 characters together).
  std::vector<std::string> printerNames() const;
  /// Index of the chosen entry, −1 for none.
  int selected() const { return m_selected; }
  void select(int k) { m_selected = (k >= 0 && k < static_cast<int>(m_printers.size())) ? k : -1; }
  /// The four margins as "%.2f" texts (the fields are disabled and never read back).
  std::array<std::string, 4> marginTexts() const;

  /// "OK": the selection becomes the chosen printer with its driver and port (device name empty when
  /// none is chosen; the main window then drops the selection).
  void ok();
  /// "Setup": the chosen printer's own setup; its failures are shown captioned "My Error". Nothing happens
  /// without a chosen printer. The selection does not change.
  void setup(MessageSink& messages);

 private:
  PrintDevice& m_device;
  PrinterSelection& m_selection;
  std::array<float, 4> m_margins;
  std::vector<PrinterEntry> m_printers;
  int m_selected = -1;

  PrinterSelection selectionOf(const PrinterEntry& e) const;
};

}  // namespace talvoren
