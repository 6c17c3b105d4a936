#pragma once
// Every export of the program in one list: the Export menu's rows, the frame's actions, the window's dialogs in
// front of them, `talvoren-cli export` and its help all read it. A new export is one entry here and its writer.
//
// Entry points:
//   exportKinds()                     the exports, in menu order
//   findExport(command)               the export of a command number, nullptr for another command
//   findCliExport(kind)               the export and its variant of a `talvoren-cli export` kind
//   exportProblem(kind, t)            why the tournament cannot be exported yet ("" when it can)

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"
#include "platform/shell_platform.h"

namespace talvoren {

/// Writes the export of `t` to `path`; false when the file could not be written (the message shown on
/// `messages`, the system's reason in `reason` when given).
using ExportWriter =
    std::function<bool(Tournament& t, const std::string& path, MessageSink& messages, std::string* reason)>;

/// One kind of `talvoren-cli export FILE KIND OUT`. An export may have several (the walllist with tabs or with
/// blanks): `prepare` makes the choice the window's dialog in front of the export makes.
struct ExportCliKind {
  std::string name;                          // "walllist-blanks"
  std::string help;                          // "walllist-blanks: the standings with blanks." (one sentence)
  std::function<void(Tournament&)> prepare;  // may be empty
};

/// One export.
struct ExportKind {
  int command = 0;                  // its command number (the menu row, the QAction's data)
  std::string label;                // menu label with "&" before the mnemonic: "&Standings as CSV..."
  std::string action;               // what it does, for the reader of the command table
  std::vector<FileFilter> filters;  // the save-file dialog's filters; the name is used as typed
  std::vector<ExportCliKind> cli;   // its kinds on the command line, none when it has no CLI form
  ExportWriter write;
  /// Why the tournament cannot be written yet (said before a file is asked for); empty when it always can.
  std::function<std::string(const Tournament&)> problem;
  bool asksFirst = false;        // the window shows a dialog of its own before the file chooser (needsDialog)
  bool changesSettings = false;  // its dialog changes the tournament (after-effect Modified)
  bool separatorBefore = false;  // a separator line before its menu item
};

/// The exports in menu order (the Export submenu of the Tournament menu).
const std::vector<ExportKind>& exportKinds();
/// The export of command `command`, nullptr when that command is no export.
const ExportKind* findExport(int command);

/// A command-line kind and the export it belongs to.
struct CliExport {
  const ExportKind* kind = nullptr;
  const ExportCliKind* variant = nullptr;
};
/// The export of a `talvoren-cli export` kind; both pointers null for an unknown kind.
CliExport findCliExport(std::string_view name);
/// Every command-line kind in menu order: "pairings", "walllist", …
std::vector<std::string> cliExportNames();

/// Why `t` cannot be exported as `kind` yet; empty when it can.
std::string exportProblem(const ExportKind& kind, const Tournament& t);

}  // namespace talvoren
