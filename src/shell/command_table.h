#pragma once

#include <string>
#include <vector>

namespace talvoren {

/// When a command is enabled; evaluated by MainFrame::updateCommandStates.
enum class EnableRule {
  Always,            // never grayed (101, 102, 118, 445, 503, 502, 550, 600)
  Never,             // always grayed (501 Tile)
  Open,              // a tournament is open
  OpenPlayers,       // open and at least one player
  OpenRound,         // open and currentRound >= 1
  OpenRoundPrinter,  // open, round, and a printer selected
  OpenMcMahon,       // open and the system is McMahon
  OpenIfPrinter,     // 441: follows "open" only while a printer is selected, else left as it was
  WhileShown,        // 512, 522, 532: while their view is shown
  Key,               // keyboard-only commands 650 … 669: always active, their action checks the rest
};

/// One after-effect, applied in table order once the action or its dialog has finished.
enum class AfterEffect {
  Recompute,      // R: recalculate the tournament (also clears `saved`)
  Modified,       // M: saved := 0
  States,         // S: UpdateCommandStates (which ends with RefreshViews)
  Views,          // V: RefreshViews
  PendingScores,  // +1: pendingRecompute bit value 1 before the recalculation
  PendingOrder,   // +2: pendingRecompute bit value 2
};

/// One entry of the command table: everything the menu, the shortcuts and the enabling need.
struct CommandInfo {
  int number;
  std::vector<std::string> menu;  // menu path from the menu bar ({"&Tournament", "&Export"}); empty: bar item or key
  std::string label;              // with "&" before the mnemonic; empty for keyboard-only commands
  std::string shortcut;           // key in portable text form ("Ctrl+S", "F5", "Alt+1"), empty when none
  std::string shortcutShown;      // as the menu shows it right-aligned ("^S", "F5"), empty when none
  EnableRule rule;
  std::string action;  // what the command does, for the reader of the table
  std::vector<AfterEffect> after;
  bool afterOnlyOnYes = false;  // 409, 410: the after-effects follow a Yes only
  bool needsDialog = false;     // opens a dialog that the front-end must provide, else it stays grayed
};

/// Every command of the main window, menu commands first (in number order within their menus), then the
/// keyboard-only commands 650 … 669.
const std::vector<CommandInfo>& commandTable();

/// The entry of `number`, nullptr when there is none.
const CommandInfo* findCommand(int number);

/// "R, V", "+2, R, V", "" — the after-effect codes as the table writes them.
std::string afterEffectCodes(const std::vector<AfterEffect>& after);

/// One item of the menu layout.
struct MenuItem {
  enum class Kind { Command, Separator, Submenu };
  Kind kind = Kind::Command;
  int command = 0;              // Kind::Command
  std::string title;            // Kind::Submenu
  std::vector<MenuItem> items;  // Kind::Submenu
};

/// The menu bar: submenus in order, with the commands 550 and 600 as items of the bar itself.
const std::vector<MenuItem>& menuLayout();

/// Number of the keyboard-only commands.
inline constexpr int CmdGotoRound1 = 650;   // … 658 = Alt+9
inline constexpr int CmdGotoRound10 = 659;  // Alt+0
inline constexpr int CmdNextRound = 668;    // Alt and "+"
inline constexpr int CmdPreviousRound = 669;
inline constexpr int CmdUndo = 140;  // Undo, Redo: at the top of the Tournament menu
inline constexpr int CmdRedo = 141;
inline constexpr int CmdLineDown = 660;  // … 667: Down, Up, Page Down, Page Up, Home, End, Right, Left

}  // namespace talvoren
