#include "extra_dialogs.h"

#include <QDialog>
#include <functional>
#include <map>

#include "command_dialogs.h"

#include "dlg_parameters.h"
#include "dlg_players.h"
#include "dlg_print.h"
#include "qt/player_dialogs_qt.h"
#include "qt/qt_print_device.h"
#include "qt_text.h"
#include "reports/printed_lists.h"
#include "reports/winners.h"
#include "shell/file_commands.h"

namespace talvoren {

namespace {

/// Opens a dialog modally and answers whether it ended with OK.
bool accepted(QDialog&& d) { return d.exec() == QDialog::Accepted; }

}  // namespace

PrintTarget printTargetOf(MainFrame& frame, PrintDevice& device) {
  PrinterSelection s;
  if (const auto& p = frame.printer()) s = *p;
  return PrintTarget{device, s, frame.fonts().printer, frame.messages()};
}

namespace {

/// What the dialogs here run with: the frame and its open tournament, the owner, the print device and the player
/// dialogs that registration and search open. `cancelled` is true after the user called a printout off (the PDF
/// file chooser); that printout then ends as quietly as one refused for a page too small, which has said all there
/// is to say and keeps a copies dialog open.
struct ExtraContext {
  MainFrame& frame;
  Tournament& t;
  QWidget* parent;
  PrintDevice& device;
  QtPlayerDialogs& players;
  const bool& cancelled;

  PrintResult quiet(PrintResult r) const { return r == PrintResult::Failed && cancelled ? PrintResult::PaperTooSmall : r; }
  PrintTarget target() const { return printTargetOf(frame, device); }
};

using ExtraDialog = bool (*)(const ExtraContext&);

/// The dialogs of this file, one per command; each answers whether it was accepted.
const std::map<Cmd, ExtraDialog>& extraDialogs() {
  static const std::map<Cmd, ExtraDialog> dialogs{
      {Cmd::HandicapStrategies, [](const ExtraContext& x) { return accepted(HandicapStrategiesDialog(x.t, x.parent)); }},
      {Cmd::AlgorithmOptions,
       [](const ExtraContext& x) {
         return accepted(AlgorithmOptionsDialog(x.t, x.frame.textInput(), x.parent));
       }},
      {Cmd::SuperBarMembers, [](const ExtraContext& x) { return accepted(SuperBarDialog(x.t, x.parent)); }},
      {Cmd::Registration,
       [](const ExtraContext& x) {
         return accepted(RegistrationDialog(x.t, x.frame.messages(), x.players, x.parent));
       }},
      {Cmd::SearchPlayer,
       [](const ExtraContext& x) {
         return accepted(SearchDialog(x.t, x.players, x.players.canViewPlayer(), x.parent));
       }},
      {Cmd::UnwantedPairings,
       [](const ExtraContext& x) { return accepted(UnwantedPairingsDialog(x.t, x.frame.messages(), x.parent)); }},
      {Cmd::PrintPairing,
       [](const ExtraContext& x) {
         return accepted(PrintPairingDialog(
             x.t, x.frame.messages(),
             [&x](int copies) { return x.quiet(printPairingList(x.t, x.target(), copies)); }, x.parent));
       }},
      {Cmd::PrintWalllist,
       [](const ExtraContext& x) {
         return accepted(PrintWalllistDialog(
             x.t, x.frame.messages(), [&x](int copies) { return x.quiet(printWalllist(x.t, x.target(), copies)); },
             x.parent));
       }},
      {Cmd::PrintWinners,
       [](const ExtraContext& x) {
         return accepted(PrintWinnersDialog(
             x.t, x.frame.messages(),
             [&x](int places, int minWins) { return x.quiet(printWinners(x.t, x.target(), places, minWins)); },
             x.parent));
       }},
      {Cmd::PrintControlList,
       [](const ExtraContext& x) {
         // No dialog: the list is printed at once. "Paper to small!" has already been shown by the printing.
         const PrintResult r = x.quiet(printControlList(x.t, x.target()));
         if (r == PrintResult::Failed)
           x.frame.messages().show("Sorry, I could not load the driver of your printer", "My Error", Buttons::Ok);
         return r == PrintResult::Printed;
       }},
      {Cmd::PrinterOptions,
       [](const ExtraContext& x) {
         // The frame made an empty choice before this command if it had none, and drops an empty one afterwards.
         PrinterSelection s = x.target().printer;
         PrinterOptionsDialog d(x.device, s, x.t.printMargins, x.frame.messages(), x.parent);
         if (!d.fillPrinters()) {
           x.frame.printer() = PrinterSelection{};
           return false;
         }
         if (d.exec() != QDialog::Accepted) return false;
         x.frame.printer() = s;
         return true;
       }},
  };
  return dialogs;
}

bool runOn(Cmd c, MainFrame& frame, QWidget* parent, PrintDevice& device, QtPlayerDialogs& players,
           const bool& cancelled) {
  Tournament* t = frame.tournament();
  const auto& dialogs = extraDialogs();
  auto it = dialogs.find(c);
  if (!t || it == dialogs.end()) return false;
  return it->second(ExtraContext{frame, *t, parent, device, players, cancelled});
}

}  // namespace

void addExtraDialogs(CommandDialogs& r) {
  for (const auto& [c, dialog] : extraDialogs())
    r.add(c, [c = c](MainFrame& frame, QWidget* parent) { runExtraCommandDialog(c, frame, parent); });
}

bool runExtraCommandDialog(Cmd c, MainFrame& frame, QWidget* parent, PrintDevice& device,
                           QtPlayerDialogs& players) {
  const bool never = false;
  return runOn(c, frame, parent, device, players, never);
}

bool runExtraCommandDialog(Cmd c, MainFrame& frame, QWidget* parent) {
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
    const auto path = chooseOutputFile(frame.tournament() ? frame.tournament()->filePath : std::string(),
                                       frame.fileChooser(), frame.messages(), {{"PDF files (*.pdf)", "*.pdf"}},
                                       "talvoren.pdf", 255);
    cancelled = !path;
    return path ? pathFromNative(*path) : QString();
  });
  return runOn(c, frame, parent, device, players, cancelled);
}

}  // namespace talvoren
