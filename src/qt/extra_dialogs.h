#pragma once
// More command dialogs (registered with addExtraDialogs): handicap strategies, algorithm options, super-bar
// members, registration, search, unwanted pairings and the print commands (pairing, walllist, printer options,
// winners, control list).

#include <QWidget>

#include "platform/print_device.h"
#include "reports/print_job.h"
#include "shell/main_frame.h"

namespace talvoren {

class QtPlayerDialogs;

/// Runs the dialog of command `c` on the frame's open tournament; answers whether it was accepted (false as well
/// for a command whose dialog is not here).
bool runExtraCommandDialog(Cmd c, MainFrame& frame, QWidget* parent);

/// The same on a given print device (the print commands print on it, "Printer Options" lists its printers) and
/// with given player dialogs for registration and search; runExtraCommandDialog passes Qt's printers and the
/// dialogs the program has.
bool runExtraCommandDialog(Cmd c, MainFrame& frame, QWidget* parent, PrintDevice& device,
                           QtPlayerDialogs& players);

/// The print target of the frame: its chosen printer (none: an empty selection, which no device opens), the
/// printer font and the frame's messages.
PrintTarget printTargetOf(MainFrame& frame, PrintDevice& device);

}  // namespace talvoren
