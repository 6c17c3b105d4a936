#pragma once

#include <string>
#include <vector>

namespace talvoren {

/// Every command of the main window by name; the value is the command's number, which the menu, the shortcuts,
/// the tests and the command line use to address it.
enum class Cmd : int {
  // Tournament
  NewTournament = 101,
  OpenTournament = 102,
  Save = 103,
  SaveAs = 104,
  ExportPairingResults = 105,
  ExportWalllist = 106,
  ExportRatingWalllist = 107,
  ExportStatistics = 108,
  ImportPlayers = 109,
  PlacementCriteria = 110,
  McMahonBars = 111,
  NumberOfRounds = 112,
  MmsCalculation = 113,
  HandicapStrategies = 114,
  ChangeTitle = 115,
  ChangeDescription = 116,
  OtherOptions = 117,
  CloseProgram = 118,
  EgdResultsFile = 130,
  EgdRatingList = 131,
  Publish = 135,
  Undo = 140,
  Redo = 141,
  // Player
  NewPlayer = 201,
  ViewChangePlayer = 202,
  Clubs = 203,
  Countries = 204,
  SuperBarMembers = 205,
  Registration = 206,
  SearchPlayer = 207,
  // Round
  GotoRound = 301,
  TakeCurrentRound = 302,
  // Pairing
  ForcedPairing = 401,
  UnwantedPairings = 402,
  MakePairing = 403,
  AlgorithmOptions = 404,
  DropPairing = 405,
  PairingResults = 406,
  CheckPairing = 407,
  CheckResults = 408,
  FixBoards = 409,
  UnfixBoards = 410,
  PairingReport = 411,
  // Print
  PrintPairing = 440,
  PrintWalllist = 441,
  PrinterOptions = 442,
  PrintWinners = 443,
  PrintControlList = 444,
  PrinterFont = 445,
  // Windows
  Tile = 501,
  Cascade = 502,
  ScreenFont = 503,
  ShowWalllist = 511,
  CloseWalllist = 512,
  ShowPairing = 521,
  ClosePairing = 522,
  ShowStatus = 531,
  CloseStatus = 532,
  Info = 550,
  Help = 600,
  // Keyboard only: Alt+1 … Alt+9 are rounds 1 … 9, Alt+0 is round 10
  GotoRound1 = 650,
  GotoRound10 = 659,
  // … the navigation keys of the active view, in NavKey order
  LineDown = 660,
  LineUp = 661,
  PageDown = 662,
  PageUp = 663,
  Home = 664,
  End = 665,
  UnitRight = 666,
  UnitLeft = 667,
  NextRound = 668,
  PreviousRound = 669,
};

/// The command's number.
constexpr int number(Cmd c) { return static_cast<int>(c); }
/// The round key of round 1 … 10 (Alt+1 … Alt+0).
constexpr Cmd gotoRoundKey(int round) { return static_cast<Cmd>(number(Cmd::GotoRound1) + round - 1); }
/// The navigation key `k` (0 … 7: LineDown … UnitLeft).
constexpr Cmd navigationKey(int k) { return static_cast<Cmd>(number(Cmd::LineDown) + k); }

/// When a command is enabled; every row's rule is evaluated by MainFrame::updateCommandStates. A rule may also
/// leave the state as it was.
enum class EnableRule {
  Always,            // never grayed
  Never,             // always grayed (Tile)
  Open,              // a tournament is open
  OpenPlayers,       // open and at least one player
  OpenRound,         // open and currentRound >= 1
  OpenRoundPrinter,  // grayed unless open with a round; enabled then only while a printer is selected, else left
  OpenMcMahon,       // open and the system is McMahon
  OpenIfPrinter,     // follows "open" only while a printer is selected, else left as it was (print walllist)
  WhileShown,        // the close commands of the views: while their view is shown
  CanUndo,           // open and there is a change to take back
  CanRedo,           // open and there is a change taken back to repeat
  Key,               // keyboard-only commands: always active, their action checks the rest
};

/// Whether a command carries a check mark, and when it shows.
enum class CheckRule {
  None,
  TakeCurrentRound,  // while open and takeCurrentRound > 0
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
  bool afterOnlyOnYes = false;  // the board-number questions: the after-effects follow a Yes only
  bool needsDialog = false;     // opens a dialog that the front-end must provide, else it stays grayed
  bool enabledAtStart = false;  // the menu's state before the first update
  CheckRule check = CheckRule::None;
  bool checkedAtStart = false;
  bool separatorBefore = false;      // a separator line stands before its item (or before the submenu it opens)
  bool leavesDocumentAlone = false;  // the document cannot have changed after it: no undo step is looked for

  Cmd id() const { return static_cast<Cmd>(number); }
};

/// Every command of the main window, the menu commands in menu order, then the keyboard-only commands.
const std::vector<CommandInfo>& commandTable();

/// The entry of `number`, nullptr when there is none.
const CommandInfo* findCommand(int number);
/// The entry of a named command (every name has one).
const CommandInfo& commandInfo(Cmd c);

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

/// The menu bar as the table lays it out: the menus in the order their first command comes in the table, each
/// command in its menu path in table order, a separator where a row asks for one; the commands without a menu
/// path (Info, Help) are items of the bar itself.
const std::vector<MenuItem>& menuLayout();

}  // namespace talvoren
