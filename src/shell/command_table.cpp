#include "shell/command_table.h"

#include <algorithm>

namespace talvoren {

namespace {

using A = AfterEffect;
using E = EnableRule;

const std::string T = "&Tournament";
const std::string P = "&Player";
const std::string Ro = "&Round";
const std::string Pa = "P&airing";
const std::string Pr = "Pri&nt";
const std::string W = "&Windows";

CommandInfo cmd(int n, std::vector<std::string> menu, std::string label, E rule, std::string action,
                std::vector<A> after = {}, bool dialog = false) {
  CommandInfo c{n, std::move(menu), std::move(label), "", "", rule, std::move(action), std::move(after)};
  c.needsDialog = dialog;
  return c;
}

CommandInfo withKey(CommandInfo c, std::string key, std::string shown) {
  c.shortcut = std::move(key);
  c.shortcutShown = std::move(shown);
  return c;
}

CommandInfo yesOnly(CommandInfo c) {
  c.afterOnlyOnYes = true;
  return c;
}

std::vector<CommandInfo> buildTable() {
  std::vector<CommandInfo> t = {
      cmd(101, {T}, "&New...", E::Always, "new tournament flow", {A::States}, true),
      cmd(102, {T}, "&Open...", E::Always, "open flow", {A::States}),
      withKey(cmd(103, {T}, "&Save", E::Open, "SaveTournament"), "Ctrl+S", "^S"),
      cmd(104, {T}, "S&ave as...", E::Open, "SaveTournamentAs"),
      cmd(105, {T, "&Export"}, "&Pairing/Results as...", E::Open, "export of the pairing/results"),
      cmd(106, {T, "&Export"}, "&Walllist as...", E::Open, "walllist export", {}, true),
      cmd(107, {T, "&Export"}, "Wallist for the &Rating-Program...", E::Open, "walllist for the rating program"),
      cmd(108, {T, "&Export"}, "&Statistics...", E::Open, "statistics export"),
      cmd(109, {T, "&Import"}, "&Players...", E::Open, "player import", {A::Recompute, A::Views}),
      cmd(110, {T, "&Parameters"}, "&Placement Criteria...", E::Open, "dialog \"Change Placement Criteria\"",
          {A::PendingOrder, A::Recompute, A::Views}, true),
      cmd(111, {T, "&Parameters"}, "&McMahon Bars...", E::OpenMcMahon, "dialog for the McMahon bars",
          {A::Recompute, A::Views}, true),
      cmd(112, {T, "&Parameters"}, "&Number of Rounds...", E::Open, "dialog \"Change Number of Rounds\"",
          {A::Recompute, A::Views}, true),
      cmd(113, {T, "&Parameters"}, "&Calculation of MMS...", E::Open, "dialog \"Calculation of MMS\"",
          {A::Modified, A::PendingScores, A::Recompute, A::Views}, true),
      cmd(114, {T, "&Parameters"}, "&Handicap-Strategies...", E::Open, "dialog \"Handicap-Strategies\"",
          {A::Recompute, A::Views}, true),
      cmd(115, {T}, "Change &Title...", E::Open, "text input \"Tournament Title:\" on the title (49)",
          {A::Modified, A::Views}),
      cmd(116, {T}, "View/Change &Description...", E::Open,
          "text input \"Tournament Description:\" on the description (254)", {A::Modified, A::Views}),
      cmd(117, {T}, "Other Op&tions...", E::Open, "dialog \"Options\"", {A::Views, A::Modified}, true),
      cmd(118, {T}, "&Close", E::Always, "close the main window after ConfirmClose"),
      // Beyond the classic menu: the standings and pairings as web pages in a folder.
      cmd(135, {T}, "Pu&blish...", E::Open, "folder chooser, then the web pages of the tournament"),
      withKey(cmd(201, {P}, "&New...", E::Open, "dialog \"Enter new player\"", {A::Recompute, A::States}, true),
              "Ctrl+N", "^N"),
      cmd(202, {P}, "&View/Change...", E::OpenPlayers, "dialog \"View and change player-data\"",
          {A::Recompute, A::States}, true),
      withKey(cmd(207, {P}, "&Search Player...", E::OpenPlayers, "dialog \"Search for player\"",
                  {A::Recompute, A::States}, true),
              "Ctrl+F", "^F"),
      cmd(205, {P}, "S&elect Super-Bar members...", E::Open, "dialog \"Select Super-Bar-Members\"",
          {A::Recompute, A::Views}, true),
      cmd(206, {P}, "&Registration...", E::Open, "dialog \"Registration of Players\"",
          {A::Recompute, A::States, A::Views}, true),
      cmd(204, {P}, "View &Countries...", E::Open, "dialog \"View/edit countries\"", {A::Modified, A::Views}, true),
      cmd(203, {P}, "View C&lubs...", E::Open, "dialog \"View/edit clubs\"", {A::Modified, A::Views}, true),
      cmd(301, {Ro}, "&Goto Round...", E::Open, "dialog \"Goto Round\"", {A::Recompute, A::States}, true),
      cmd(302, {Ro}, "&Take current round in account", E::Open, "toggle takeCurrentRound",
          {A::PendingScores, A::Recompute, A::Views}),
      cmd(401, {Pa}, "&Forced Pairing...", E::OpenRound, "dialog \"Forced Pairings in Round...\"",
          {A::Recompute, A::Views}, true),
      cmd(402, {Pa}, "Define &Unwanted Pairings...", E::OpenRound, "dialog \"Unwanted Pairings\"", {}, true),
      cmd(403, {Pa}, "&Make Pairing...", E::OpenRound, "dialog \"Make pairing for round...\"", {A::Modified, A::Views},
          true),
      cmd(404, {Pa}, "&Algorithm Options...", E::Open, "dialog \"Algorithm Options\"", {A::Modified}, true),
      cmd(405, {Pa}, "&Drop Pairing", E::Open, "ask, then drop the computer pairings", {A::Recompute, A::Views}),
      cmd(406, {Pa}, "&Pairing/Results...", E::Open, "dialog \"Pairing/Results of round...\"",
          {A::Modified, A::Recompute, A::Views}, true),
      cmd(407, {Pa}, "&Check Pairing", E::Open, "dialog \"Check pairing of round...\"", {}, true),
      cmd(408, {Pa}, "Check &Results", E::Open, "dialog \"Check Results\"", {A::Views}, true),
      yesOnly(cmd(409, {Pa}, "Fix board numbers for the current round", E::Open, "ask, then numberBoards()",
                  {A::Recompute, A::Views})),
      yesOnly(cmd(410, {Pa}, "Unfix board numbers for the current round", E::Open, "ask, then clearBoards()",
                  {A::Recompute, A::Views})),
      cmd(440, {Pr}, "&Pairing/Results...", E::OpenRoundPrinter, "printer check, then \"Print pairing\"", {}, true),
      cmd(441, {Pr}, "&Walllist...", E::OpenIfPrinter, "printer check, then \"Print walllist\"", {}, true),
      cmd(443, {Pr}, "W&inners...", E::OpenRoundPrinter, "printer check, then \"Print Winners\"", {}, true),
      cmd(444, {Pr}, "Print &controllist of all players", E::OpenRoundPrinter,
          "printer check, then print the control list", {}, true),
      cmd(445, {Pr}, "Choose printer &font...", E::Always, "font chooser on PrinterFont"),
      cmd(442, {Pr}, "Printer &Options...", E::Open, "dialog \"Printer Options\"", {}, true),
      withKey(cmd(511, {W, "&Walllist-Window"}, "&Show/Maximize", E::Open, "show the walllist view"), "F5", "F5"),
      cmd(512, {W, "&Walllist-Window"}, "&Close", E::WhileShown, "close the walllist view"),
      withKey(cmd(521, {W, "&Pairing/Results-Window"}, "&Show/Maximize", E::OpenRound, "show the pairing view"), "F6",
              "F6"),
      cmd(522, {W, "&Pairing/Results-Window"}, "&Close", E::WhileShown, "close the pairing view"),
      withKey(cmd(531, {W, "&Tournament-Status"}, "&Show/Maximize", E::Open, "show the status view"), "F7", "F7"),
      cmd(532, {W, "&Tournament-Status"}, "&Close", E::WhileShown, "close the status view"),
      cmd(503, {W}, "Choose screen &font...", E::Always, "font chooser on ScreenFont", {A::Views}),
      cmd(501, {W}, "T&ile", E::Never, "none"),
      cmd(502, {W}, "&Cascade", E::Always, "cascade the shown views"),
      cmd(550, {}, "&Info!", E::Always, "info box"),
      cmd(600, {}, "&Help!", E::Always, "help index"),
  };
  // Beyond the classic menu: taking changes back and repeating them; the label names the change.
  t.push_back(withKey(cmd(CmdUndo, {T}, "&Undo", E::Open, "undo the last change"), "Ctrl+Z", "^Z"));
  t.push_back(withKey(cmd(CmdRedo, {T}, "&Redo", E::Open, "redo the change undone last"), "Ctrl+Y", "^Y"));
  for (int k = 0; k <= 9; ++k) {
    // Alt+1 … Alt+9 are 650 … 658, Alt+0 is 659 (round 10).
    const int round = k == 0 ? 10 : k;
    t.push_back(withKey(cmd(649 + round, {}, "", E::Key, "GotoRound " + std::to_string(round)),
                        "Alt+" + std::to_string(k), ""));
  }
  // The European Go Database: the results file with its header dialog, players from the rating list.
  t.push_back(cmd(130, {T, "&Export"}, "&EGD Results File...", E::Open, "EGD results file with its header dialog",
                  {A::Modified}, true));
  t.push_back(cmd(131, {T, "&Import"}, "&EGD Rating List...", E::Open, "players from the EGD rating list",
                  {A::Recompute, A::Views}, true));
  t.push_back(withKey(cmd(668, {}, "", E::Key, "GotoRound(currentRound + 1)"), "Alt++", ""));
  t.push_back(withKey(cmd(669, {}, "", E::Key, "GotoRound(currentRound - 1)"), "Alt+-", ""));
  const char* keys[] = {"Down", "Up", "PgDown", "PgUp", "Home", "End", "Right", "Left"};
  const char* what[] = {"one line down", "one line up", "one page down",  "one page up",
                        "to the top",    "to the end",  "one unit right", "one unit left"};
  for (int k = 0; k < 8; ++k)
    t.push_back(withKey(cmd(660 + k, {}, "", E::Key, std::string("active view: ") + what[k]), keys[k], ""));
  return t;
}

MenuItem item(int n) { return MenuItem{MenuItem::Kind::Command, n, "", {}}; }
MenuItem sep() { return MenuItem{MenuItem::Kind::Separator, 0, "", {}}; }
MenuItem sub(std::string title, std::vector<MenuItem> items) {
  return MenuItem{MenuItem::Kind::Submenu, 0, std::move(title), std::move(items)};
}

std::vector<MenuItem> buildMenu() {
  return {
      sub(T, {item(CmdUndo), item(CmdRedo), sep(), item(101), item(102), item(103), item(104), sep(),
              sub("&Export", {item(105), item(106), item(107), item(108), sep(), item(130)}), sep(),
              sub("&Import", {item(109), item(131)}), item(135), sep(),
              sub("&Parameters", {item(110), item(111), item(112), item(113), sep(), item(114)}), item(115), item(116),
              item(117), sep(), item(118)}),
      sub(P, {item(201), item(202), item(207), item(205), item(206), sep(), item(204), item(203)}),
      sub(Ro, {item(301), sep(), item(302)}),
      sub(Pa, {item(401), item(402), sep(), item(403), item(404), item(405), sep(), item(406), sep(), item(407),
               item(408), sep(), item(409), item(410)}),
      sub(Pr, {item(440), item(441), item(443), item(444), sep(), item(445), item(442)}),
      sub(W, {sub("&Walllist-Window", {item(511), item(512)}), sub("&Pairing/Results-Window", {item(521), item(522)}),
              sub("&Tournament-Status", {item(531), item(532)}), sep(), item(503), sep(), item(501), item(502)}),
      item(550),
      item(600),
  };
}

}  // namespace

const std::vector<CommandInfo>& commandTable() {
  static const std::vector<CommandInfo> table = buildTable();
  return table;
}

const CommandInfo* findCommand(int number) {
  const auto& t = commandTable();
  auto it = std::find_if(t.begin(), t.end(), [number](const CommandInfo& c) { return c.number == number; });
  return it == t.end() ? nullptr : &*it;
}

std::string afterEffectCodes(const std::vector<AfterEffect>& after) {
  std::string s;
  for (AfterEffect a : after) {
    if (!s.empty()) s += ", ";
    switch (a) {
      case A::Recompute:
        s += "R";
        break;
      case A::Modified:
        s += "M";
        break;
      case A::States:
        s += "S";
        break;
      case A::Views:
        s += "V";
        break;
      case A::PendingScores:
        s += "+1";
        break;
      case A::PendingOrder:
        s += "+2";
        break;
    }
  }
  return s;
}

const std::vector<MenuItem>& menuLayout() {
  static const std::vector<MenuItem> menu = buildMenu();
  return menu;
}

}  // namespace talvoren
