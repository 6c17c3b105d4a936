#pragma once
// The command dialogs that the main dialog host hands on: handicap strategies (114), algorithm options (404),
// super-bar members (205), registration (206), search (207), unwanted pairings (402) and the print commands
// (440 pairing, 441 walllist, 442 printer options, 443 winners, 444 control list).

#include <QWidget>

#include "platform/print_device.h"
#include "reports/print_job.h"
#include "shell/main_frame.h"

namespace talvoren {

class QtPlayerDialogs;

/// Whether command `number` has its dialog here.
bool extraDialogAvailable(int number);

/// Runs the dialog of command `number` on the frame's open tournament; answers whether it was accepted.
bool runExtraCommandDialog(int number, MainFrame& frame, QWidget* parent);

/// The same on a given print device (the print commands print on it, "Printer Options" lists its printers) and
/// with given player dialogs for registration and search; runExtraCommandDialog passes Qt's printers and the
/// dialogs the program has.
bool runExtraCommandDialog(int number, MainFrame& frame, QWidget* parent, PrintDevice& device,
                           QtPlayerDialogs& players);

/// The print target of the frame: its chosen printer (none: an empty selection, which no device opens), the
/// printer font and the frame's messages.
PrintTarget printTargetOf(MainFrame& frame, PrintDevice& device);

}  // namespace talvoren
