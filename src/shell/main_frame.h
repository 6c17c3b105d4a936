#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "platform/dialogs_platform.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/print_device.h"
#include "platform/shell_platform.h"
#include "shell/change_signal.h"
#include "shell/command_table.h"
#include "shell/document_history.h"
#include "shell/recent_files.h"
#include "shell/shell_interfaces.h"

namespace talvoren {

/// "Talvoren 2.50" while no tournament is open, "Talvoren 2.50 - <title>" while one is.
std::string windowTitle(const Tournament* t);
/// The text of the Info box (caption "Info").
std::string infoText();
/// The start-up box's text (caption "Talvoren 2.50"): the player and round limits.
std::string limitsText();
/// The command line as the program keeps it: the whole text, or empty when it has 255 characters or more.
std::string keptCommandLine(std::string_view commandLine);

/// Everything outside the shell that the main frame talks to.
struct ShellServices {
  MessageSink& messages;
  FileChooser& files;
  FontChooser& fontChooser;
  HelpViewer& help;
  TextInput& textInput;
  DialogHost& dialogs;
  TournamentStore& store;
  ShellWindow& window;
};

/// The main window without its pixels: owns the one open tournament, the printer choice and the two fonts,
/// keeps the state of every command and of the three views, and runs every command of the command table
/// followed by its after-effects.
class MainFrame {
 public:
  explicit MainFrame(ShellServices services);
  ~MainFrame();
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  // ---- state
  /// Whether a tournament is open (the tournament-open flag).
  bool isOpen() const { return m_tournament != nullptr; }
  Tournament* tournament() { return m_tournament.get(); }
  const Tournament* tournament() const { return m_tournament.get(); }
  FontPair& fonts() { return m_fonts; }
  const FontPair& fonts() const { return m_fonts; }
  std::optional<PrinterSelection>& printer() { return m_printer; }
  MessageSink& messages() { return m_services.messages; }
  TextInput& textInput() { return m_services.textInput; }
  FileChooser& fileChooser() { return m_services.files; }

  /// Whether command `command` is enabled (not grayed) now; unknown numbers are grayed.
  bool enabled(int command) const;
  bool enabled(Cmd c) const { return enabled(number(c)); }
  /// Whether command `command` shows its check mark (only "Take current round in account" has one).
  bool checked(int command) const;
  bool checked(Cmd c) const { return checked(number(c)); }
  bool viewShown(ViewKind kind) const { return m_shown[static_cast<std::size_t>(kind)]; }
  /// 0 none, 1 walllist, 2 pairing, 3 status: the view that receives the navigation keys.
  int activeView() const { return m_activeView; }
  std::string title() const { return windowTitle(m_tournament.get()); }
  /// The after-effect codes the last command applied, in order ("+1", "R", "V", …), for tests.
  const std::vector<std::string>& lastAfterEffects() const { return m_trace; }

  // ---- start-up (in this order)
  /// Opens the tournament named by the kept command line, if any (its messages come before the window shows).
  void openCommandLine(std::string_view commandLine);
  /// Once the window is shown: takes the default printer, updates the command states, shows the limits box.
  void finishStartUp(std::string_view defaultPrinterText);

  // ---- commands
  /// Runs command `number` as its menu item or shortcut does, then its after-effects; a grayed or unknown
  /// command does nothing. Answers whether it ran.
  bool runCommand(int number);
  bool runCommand(Cmd c) { return runCommand(number(c)); }
  /// Whether the frame runs command `c` itself; every other command is its dialog in the front-end.
  static bool runsItself(Cmd c);

  // ---- flows of the shell
  /// New tournament: the discard question, "New Tournament", then the new, reset or kept tournament counts as modified.
  void newTournament();
  /// Open: ConfirmClose, the open-file dialog, then the load flow.
  void openTournament();
  /// The close prompt; true = the tournament may be closed.
  bool confirmClose();
  /// The load flow; answers whether a tournament is open afterwards.
  bool loadTournamentFile(const std::string& path);
  /// 1 written, 2 failed.
  int writeTournamentFile();
  /// Save: writes to filePath, or asks for a name as Save as when there is none. 1 written, 2 failed or
  /// cancelled.
  int saveTournament();
  /// Save as: asks for a name (used as typed) and writes there. 1 written, 2 failed or cancelled.
  int saveTournamentAs();
  /// The tournaments opened or saved last (the end of the Tournament menu).
  RecentFiles& recentFiles() { return m_recent; }
  /// The absolute, canonical name of a tournament file (what the recent list keeps and the title shows).
  std::string fullPath(const std::string& path) const { return m_services.store.fullPath(path); }
  /// A recent file chosen from the menu: a file that cannot be opened gives "Unable to open file." and leaves
  /// the list when it is gone (a read-only or unreachable one stays); otherwise ConfirmClose, then the load
  /// flow, and a file that turns out to be no tournament leaves the list too. Answers whether it was opened.
  bool openRecentFile(const std::string& path);
  /// The round keys: a round up to numberOfRounds becomes current (nothing happens otherwise).
  void gotoRound(int round);
  /// The views' Show/Maximize: shows the view filling the client area, raised; it becomes the ActiveView.
  void showView(ViewKind kind);
  /// The views' Close: destroys a shown view and grays its close command.
  void closeView(ViewKind kind);
  /// The view was closed on the screen (its own close button): forget it as closeView does.
  void viewClosed(ViewKind kind);
  /// Cascade: the shown views at 5 %, 10 %, 15 % of the client area, four fifths of its size; the last one
  /// placed becomes the ActiveView.
  void cascade();
  /// The navigation keys: scroll the ActiveView when it is the walllist or the pairing view.
  void navigate(NavKey key);

  // ---- edits made in a view; each ends with a recompute and the change signal
  /// A click on the result of pairing k in the pairing view: one step forward or backward.
  void stepResult(int k, bool forward);
  /// A right click on a walllist row: the player dialog of player `index`. False when no dialog was shown.
  bool openPlayerFromView(int index);
  /// A right click left of a result in the pairing view: the dialog of pairing k. False when none was shown.
  bool openPairingFromView(int k);

  /// Fired after every command's after-effects and every edit made in a view: whatever shows the tournament
  /// (the views, the window title) refreshes from it. The window's repaint and title are connected first.
  ChangeSignal& changed() { return m_changed; }
  /// Fired when a command run by runCommand has ended, after its after-effects, whether it changed anything
  /// or not (a print or an export fires no change signal): for observers of every command's outcome.
  ChangeSignal& commandEnded() { return m_commandEnded; }

  /// Enabled, grayed and checked state of every command from the open tournament and the printer; then
  /// refreshViews.
  void updateCommandStates();
  /// Fires the change signal: the shown views repaint and the window title is set.
  void refreshViews();
  /// Runs the after-effects in order, recording their codes.
  void applyAfterEffects(const std::vector<AfterEffect>& after);
  /// The main window is closing (ConfirmClose already said yes): closes the help viewer, releases everything.
  void mainWindowClosing();

  // ---- undo, redo and the recovery copy
  /// The open document may have changed by `what` (a command's name, "Result", …): when it differs from the
  /// last recorded state, an undo step named `what` is kept and the recovery copy falls due (the window writes
  /// it a moment later, once a burst of changes is over). Runs after every command; the views call it after
  /// their own edits.
  void noteChange(std::string_view what);
  bool canUndo() const { return m_history.canUndo(); }
  bool canRedo() const { return m_history.canRedo(); }
  /// The menu texts of the undo and redo commands: "&Undo Make Pairing", or "&Undo" when there is nothing.
  std::string undoLabel() const;
  std::string redoLabel() const;
  /// Takes the last change back / repeats the change taken back last (Undo and Redo).
  void undo();
  void redo();
  /// Writes the recovery copy if one is due.
  void writeRecovery();
  /// Whether a recovery copy waits to be written.
  bool recoveryDue() const { return m_recoveryDue; }
  /// The document's bytes as the history keeps them.
  std::string snapshot() const;

 private:
  ShellServices m_services;
  std::unique_ptr<Tournament> m_tournament;
  FontPair m_fonts;
  std::optional<PrinterSelection> m_printer;
  std::array<bool, 4> m_shown{};
  int m_activeView = 0;
  std::map<int, bool> m_enabled;
  std::map<int, bool> m_checked;
  std::vector<std::string> m_trace;
  DocumentHistory m_history;
  std::uint64_t m_savedState = 0;  // hash of the snapshot last read or written; 0 when none
  bool m_recoveryDue = false;
  bool m_recoveryOwned = false;  // the recovery copy beside the file was written by this run (or restored)
  std::string m_recoveryPath;    // the file whose recovery copy this run owns

  /// Starts the history over at the open document (after an open, a new tournament, a reload).
  void restartHistory();
  /// Puts the document of `state` in place of the open one (undo and redo).
  void restoreSnapshot(const std::string& state);
  /// After a successful open: offers the recovery copy that is newer than the file.
  void offerRecovery(const std::string& path);
  /// The open document is given up without saving (the user said so): the recovery copy this run wrote for it
  /// goes, as at a clean close, so that the next open of that file does not offer the changes again.
  void dropRecoveryCopy();
  RecentFiles m_recent;
  /// Counts the documents the frame has held: a command that opens another file is not a change of this one
  /// (the new tournament may even sit where the old one was in memory).
  int m_documentNumber = 0;
  /// Puts the open tournament's file first in the recent files.
  void rememberFile();
  void forgetRecentFile(const std::string& path);
  ChangeSignal m_changed;
  ChangeSignal m_commandEnded;

  /// Sets the state of `c`; a command whose dialog the front-end lacks stays grayed.
  void setEnabled(const CommandInfo& c, bool on);
  /// The state the row's rule gives now; nullopt when the rule leaves it as it was.
  std::optional<bool> ruleState(const CommandInfo& c) const;
  bool checkState(CheckRule rule) const;
  /// Sets the state and the check mark of `c` from its rules.
  void applyRule(const CommandInfo& c);
  /// What the frame does itself for a command; answers whether the after-effects follow (only a command whose
  /// after-effects follow a Yes alone may answer false).
  using OwnAction = std::function<bool(MainFrame&)>;
  /// The frame's own actions, one per command, registered once.
  static const std::map<Cmd, OwnAction>& ownActions();
  /// Runs the command's own action or its dialog; answers whether the after-effects follow.
  bool runAction(Cmd c);
  bool printerCheck();
  void editText(std::string_view prompt, std::string& field, std::size_t capacity);
};

}  // namespace talvoren
