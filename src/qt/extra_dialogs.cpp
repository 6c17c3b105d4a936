#include "extra_dialogs.h"

#include <QDialog>
#include <functional>

#include "dlg_parameters.h"
#include "dlg_players.h"
#include "dlg_print.h"
#include "qt/player_dialogs_qt.h"
#include "qt/qt_print_device.h"
#include "qt_text.h"
#include "reports/printed_lists.h"
#include "reports/winners.h"

namespace talvoren {

namespace {

constexpr int ExtraCommands[] = {114, 205, 206, 207, 402, 404, 440, 441, 442, 443, 444};

/// Opens a dialog modally and answers whether it ended with OK.
bool accepted(QDialog&& d) { return d.exec() == QDialog::Accepted; }

}  // namespace

bool extraDialogAvailable(int number) {
  for (int n : ExtraCommands)
    if (n == number) return true;
  return false;
}

PrintTarget printTargetOf(MainFrame& frame, PrintDevice& device) {
  PrinterSelection s;
  if (const auto& p = frame.printer()) s = *p;
  return PrintTarget{device, s, frame.fonts().printer, frame.messages()};
}

namespace {

/// The commands on a device whose printing the user may call off (the PDF file chooser): `cancelled` is true
/// after such a call-off, and that printout then ends as quietly as one refused for a page too small, which
/// has said all there is to say and keeps a copies dialog open.
bool runOn(int number, MainFrame& frame, QWidget* parent, PrintDevice& device, QtPlayerDialogs& players,
           const bool& cancelled) {
  Tournament* t = frame.tournament();
  if (!t || !extraDialogAvailable(number)) return false;
  MessageSink& messages = frame.messages();
  auto quiet = [&cancelled](PrintResult r) {
    return r == PrintResult::Failed && cancelled ? PrintResult::PaperTooSmall : r;
  };
  switch (number) {
    case 114:
      return accepted(HandicapStrategiesDialog(*t, parent));
    case 404:
      return accepted(AlgorithmOptionsDialog(*t, frame.textInput(), parent));
    case 205:
      return accepted(SuperBarDialog(*t, parent));
    case 206:
      return accepted(RegistrationDialog(*t, messages, players, parent));
    case 207:
      return accepted(SearchDialog(*t, players, players.canViewPlayer(), parent));
    case 402:
      return accepted(UnwantedPairingsDialog(*t, messages, parent));
    case 440:
      return accepted(PrintPairingDialog(
          *t, messages, [&](int copies) { return quiet(printPairingList(*t, printTargetOf(frame, device), copies)); },
          parent));
    case 441:
      return accepted(PrintWalllistDialog(
          *t, messages, [&](int copies) { return quiet(printWalllist(*t, printTargetOf(frame, device), copies)); },
          parent));
    case 443:
      return accepted(PrintWinnersDialog(
          *t, messages,
          [&](int places, int minWins) {
            return quiet(printWinners(*t, printTargetOf(frame, device), places, minWins));
          },
          parent));
    case 444: {
      // No dialog: the list is printed at once. "Paper to small!" has already been shown by the printing.
      const PrintResult r = quiet(printControlList(*t, printTargetOf(frame, device)));
      if (r == PrintResult::Failed)
        messages.show("Sorry, I could not load the driver of your printer", "My Error", Buttons::Ok);
      return r == PrintResult::Printed;
    }
    case 442: {
      // The frame made an empty choice before this command if it had none, and drops an empty one afterwards.
      PrinterSelection s = printTargetOf(frame, device).printer;
      PrinterOptionsDialog d(device, s, t->printMargins, messages, parent);
      if (!d.fillPrinters()) {
        frame.printer() = PrinterSelection{};
        return false;
      }
      if (d.exec() != QDialog::Accepted) return false;
      frame.printer() = s;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool runExtraCommandDialog(int number, MainFrame& frame, QWidget* parent, PrintDevice& device,
                           QtPlayerDialogs& players) {
  const bool never = false;
  return runOn(number, frame, parent, device, players, never);
}

bool runExtraCommandDialog(int number, MainFrame& frame, QWidget* parent) {
  // One print device for the program's run: what "Setup" chose for a printer reaches every printout.
  QtPrintDevice& device = programPrintDevice();
  device.setParent(parent);
  // Registration and search open the program's player dialogs on top of themselves.
  FramePlayerDialogs playerDialogs(frame, parent);
  QtPlayerDialogs players(parent);
  playerDialogs.dialogs().install(players);
  // The PDF "printer" asks where to write at every printout, through the frame's file chooser; for this
  // command the answer also tells a call-off from a failure. The chooser before it comes back afterwards.
  bool cancelled = false;
  struct Restore {
    QtPrintDevice& d;
    std::function<QString()> chooser;
    ~Restore() { d.setPdfPathChooser(std::move(chooser)); }
  } restore{device, device.pdfPathChooser()};
  device.setPdfPathChooser([&frame, &cancelled] {
    const auto path = frame.fileChooser().saveFile({{"PDF files (*.pdf)", "*.pdf"}}, "talvoren.pdf", 255);
    cancelled = !path;
    return path ? pathFromNative(*path) : QString();
  });
  return runOn(number, frame, parent, device, players, cancelled);
}

}  // namespace talvoren
