#pragma once
// The one registry of the commands' dialogs: each file of dialogs registers a handler for every command whose
// dialog it holds, and the dialog host asks the registry whether a command has one and runs it.

#include <QWidget>
#include <functional>
#include <map>

#include "shell/main_frame.h"

namespace talvoren {

/// Runs a command's dialog (and the flow it starts) on the frame's open tournament, owned by `parent`. The
/// after-effects of a dialog command follow however it ended.
using CommandDialog = std::function<void(MainFrame& frame, QWidget* parent)>;

/// One handler per command.
class CommandDialogs {
 public:
  /// Registers the handler of `c`; a second one for the same command is a mistake and is refused (false).
  bool add(Cmd c, CommandDialog run);
  bool has(Cmd c) const { return m_handlers.count(c) > 0; }
  /// Runs the handler of `c`; false when there is none. The frame must have a tournament open.
  bool run(Cmd c, MainFrame& frame, QWidget* parent) const;
  /// The commands that have a handler.
  std::vector<Cmd> commands() const;

 private:
  std::map<Cmd, CommandDialog> m_handlers;
};

/// Every command dialog of the program, registered once.
const CommandDialogs& commandDialogs();

// Each file of dialogs registers its own commands.
void addParameterDialogs(CommandDialogs& r);  // qt_dialogs.cpp: tournament parameters, names, rounds, checks
void addPlayerDialogs(CommandDialogs& r);     // player_dialogs_qt.cpp
void addPairingDialogs(CommandDialogs& r);    // pairing_dialogs_qt.cpp
void addEgdDialogs(CommandDialogs& r);        // egd_dialogs.cpp
void addExtraDialogs(CommandDialogs& r);      // extra_dialogs.cpp: strategies, options, registration, printing

}  // namespace talvoren
