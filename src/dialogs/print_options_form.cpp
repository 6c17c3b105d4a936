#include "dialogs/print_options_form.h"

#include <cstdio>

#include "model/text.h"

namespace talvoren {

PrinterOptionsForm::PrinterOptionsForm(PrintDevice& device, PrinterSelection& selection,
                                       const std::array<float, 4>& margins)
    : m_device(device), m_selection(selection), m_margins(margins) {}

bool PrinterOptionsForm::open(MessageSink& messages) {
  m_printers.clear();
  std::size_t total = 0;
  for (PrinterEntry& e : m_device.installedPrinters()) {
    // The platform's list holds at most 20 printers and 700 characters of names; the rest is left out.
    if (static_cast<int>(m_printers.size()) == MaxListedPrinters || total + e.name.size() > MaxPrinterNamesLength)
      break;
    total += e.name.size();
    m_printers.push_back(std::move(e));
  }
  if (m_printers.empty()) {
    m_selected = -1;
    messages.show("No Printers installed!", "Your Error", Buttons::Ok);
    return false;
  }
  m_selected = 0;
  for (std::size_t k = 0; k < m_printers.size(); ++k) {
    if (capped(m_printers[k].name, PrinterDeviceNameSize) == m_selection.deviceName) {
      m_selected = static_cast<int>(k);
      break;
    }
  }
  return true;
}

std::vector<std::string> PrinterOptionsForm::printerNames() const {
  std::vector<std::string> names;
  for (const PrinterEntry& e : m_printers) names.push_back(e.name);
  return names;
}

std::array<std::string, 4> PrinterOptionsForm::marginTexts() const {
  std::array<std::string, 4> out;
  for (std::size_t k = 0; k < 4; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(m_margins[k]));
    out[k] = buf;
  }
  return out;
}

PrinterSelection PrinterOptionsForm::selectionOf(const PrinterEntry& e) const {
  PrinterSelection s;
  s.deviceName = capped(e.name, PrinterDeviceNameSize);
  splitDriverAndPort(e.driverAndPort, s.driverName, s.port);
  return s;
}

void PrinterOptionsForm::ok() {
  if (m_selected < 0) {
    m_selection = PrinterSelection{};
    return;
  }
  m_selection = selectionOf(m_printers[static_cast<std::size_t>(m_selected)]);
}

void PrinterOptionsForm::setup(MessageSink& messages) {
  if (m_selected < 0) return;
  switch (m_device.runSetup(selectionOf(m_printers[static_cast<std::size_t>(m_selected)]))) {
    case PrinterSetupResult::Done:
      break;
    case PrinterSetupResult::DriverNotLoaded:
      messages.show("Couldn't load the library of the selected printer driver.", "My Error", Buttons::Ok);
      break;
    case PrinterSetupResult::NoSetupFunction:
      messages.show("Couldn't find the setup-function for the selected printer driver.", "My Error", Buttons::Ok);
      break;
    case PrinterSetupResult::Failed:
      messages.show("Couldn't run the setup dialog.", "My Error", Buttons::Ok);
      break;
  }
}

}  // namespace talvoren
