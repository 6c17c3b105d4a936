#include "shell/command_table.h"

#include <algorithm>

#include "reports/export_registry.h"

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

CommandInfo cmd(Cmd c, std::vector<std::string> menu, std::string label, E rule, std::string action,
                std::vector<A> after = {}, bool dialog = false) {
  CommandInfo info{number(c), std::move(menu), std::move(label), "", "", rule, std::move(action), std::move(after)};
  info.needsDialog = dialog;
  info.enabledAtStart = rule == E::Always || rule == E::Key;
  return info;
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

/// Enabled in the menu's first state, before the first update, whatever its rule.
CommandInfo onAtStart(CommandInfo c) {
  c.enabledAtStart = true;
  return c;
}

/// A check mark that shows by `rule`, and shows in the menu's first state.
CommandInfo checkMark(CommandInfo c, CheckRule rule) {
  c.check = rule;
  c.checkedAtStart = true;
  return c;
}

/// After the command the document is as it was (saving, fonts, which are no part of it, the views, the keys that
/// scroll them, undo and redo themselves).
CommandInfo alone(CommandInfo c) {
  c.leavesDocumentAlone = true;
  return c;
}

/// A separator line before the item (or before the submenu the row opens).
CommandInfo sep(CommandInfo c) {
  c.separatorBefore = true;
  return c;
}

std::vector<CommandInfo> buildTable() {
  const std::vector<std::string> Ex = {T, "&Export"};
  const std::vector<std::string> Im = {T, "&Import"};
  const std::vector<std::string> Pm = {T, "&Parameters"};
  std::vector<CommandInfo> t = {
      // Beyond the classic menu: taking changes back and repeating them; the label names the change.
      withKey(alone(cmd(Cmd::Undo, {T}, "&Undo", E::CanUndo, "undo the last change")), "Ctrl+Z", "^Z"),
      withKey(alone(cmd(Cmd::Redo, {T}, "&Redo", E::CanRedo, "redo the change undone last")), "Ctrl+Y", "^Y"),
      sep(cmd(Cmd::NewTournament, {T}, "&New...", E::Always, "new tournament flow", {A::States}, true)),
      cmd(Cmd::OpenTournament, {T}, "&Open...", E::Always, "open flow", {A::States}),
      withKey(alone(cmd(Cmd::Save, {T}, "&Save", E::Open, "SaveTournament")), "Ctrl+S", "^S"),
      alone(cmd(Cmd::SaveAs, {T}, "S&ave as...", E::Open, "SaveTournamentAs")),
  };
  // The Export submenu: one row per export of the registry, in its order.
  for (const ExportKind& k : exportKinds()) {
    CommandInfo row = cmd(static_cast<Cmd>(k.command), Ex, k.label, E::Open, k.action,
                          k.changesSettings ? std::vector<A>{A::Modified} : std::vector<A>{}, k.asksFirst);
    t.push_back(k.separatorBefore ? sep(row) : row);
  }
  const std::vector<CommandInfo> rest = {
      // The imports update the command states as well: the first players enable View/Change and Search Player.
      sep(cmd(Cmd::ImportPlayers, Im, "&Players...", E::Open, "player import",
              {A::Recompute, A::States, A::Views})),
      cmd(Cmd::EgdRatingList, Im, "&EGD Rating List...", E::Open, "players from the EGD rating list",
          {A::Recompute, A::States, A::Views}, true),
      // Beyond the classic menu: the standings and pairings as web pages in a folder.
      cmd(Cmd::Publish, {T}, "Pu&blish...", E::Open, "folder chooser, then the web pages of the tournament"),
      sep(cmd(Cmd::PlacementCriteria, Pm, "&Placement Criteria...", E::Open,
              "dialog \"Change Placement Criteria\"", {A::PendingOrder, A::Recompute, A::Views}, true)),
      cmd(Cmd::McMahonBars, Pm, "&McMahon Bars...", E::OpenMcMahon, "dialog for the McMahon bars",
          {A::Recompute, A::Views}, true),
      cmd(Cmd::NumberOfRounds, Pm, "&Number of Rounds...", E::Open, "dialog \"Change Number of Rounds\"",
          {A::Recompute, A::Views}, true),
      cmd(Cmd::MmsCalculation, Pm, "&Calculation of MMS...", E::Open, "dialog \"Calculation of MMS\"",
          {A::Modified, A::PendingScores, A::Recompute, A::Views}, true),
      sep(cmd(Cmd::HandicapStrategies, Pm, "&Handicap-Strategies...", E::Open, "dialog \"Handicap-Strategies\"",
              {A::Recompute, A::Views}, true)),
      cmd(Cmd::ChangeTitle, {T}, "Change &Title...", E::Open, "text input \"Tournament Title:\" on the title (49)",
          {A::Modified, A::Views}),
      cmd(Cmd::ChangeDescription, {T}, "View/Change &Description...", E::Open,
          "text input \"Tournament Description:\" on the description (254)", {A::Modified, A::Views}),
      onAtStart(cmd(Cmd::OtherOptions, {T}, "Other Op&tions...", E::Open, "dialog \"Options\"",
                    {A::Views, A::Modified}, true)),
      sep(alone(cmd(Cmd::CloseProgram, {T}, "&Close", E::Always, "close the main window after ConfirmClose"))),
      withKey(cmd(Cmd::NewPlayer, {P}, "&New...", E::Open, "dialog \"Enter new player\"", {A::Recompute, A::States},
                  true),
              "Ctrl+N", "^N"),
      cmd(Cmd::ViewChangePlayer, {P}, "&View/Change...", E::OpenPlayers, "dialog \"View and change player-data\"",
          {A::Recompute, A::States}, true),
      withKey(cmd(Cmd::SearchPlayer, {P}, "&Search Player...", E::OpenPlayers, "dialog \"Search for player\"",
                  {A::Recompute, A::States}, true),
              "Ctrl+F", "^F"),
      cmd(Cmd::SuperBarMembers, {P}, "S&elect Super-Bar members...", E::Open, "dialog \"Select Super-Bar-Members\"",
          {A::Recompute, A::Views}, true),
      cmd(Cmd::Registration, {P}, "&Registration...", E::Open, "dialog \"Registration of Players\"",
          {A::Recompute, A::States, A::Views}, true),
      sep(cmd(Cmd::Countries, {P}, "View &Countries...", E::Open, "dialog \"View/edit countries\"",
              {A::Modified, A::Views}, true)),
      cmd(Cmd::Clubs, {P}, "View C&lubs...", E::Open, "dialog \"View/edit clubs\"", {A::Modified, A::Views}, true),
      cmd(Cmd::GotoRound, {Ro}, "&Goto Round...", E::Open, "dialog \"Goto Round\"", {A::Recompute, A::States}, true),
      sep(checkMark(cmd(Cmd::TakeCurrentRound, {Ro}, "&Take current round in account", E::Open,
                        "toggle takeCurrentRound (setTakeCurrentRound)", {A::Recompute, A::Views}),
                    CheckRule::TakeCurrentRound)),
      cmd(Cmd::ForcedPairing, {Pa}, "&Forced Pairing...", E::OpenRound, "dialog \"Forced Pairings in Round...\"",
          {A::Recompute, A::Views}, true),
      cmd(Cmd::UnwantedPairings, {Pa}, "Define &Unwanted Pairings...", E::OpenRound, "dialog \"Unwanted Pairings\"",
          {}, true),
      sep(cmd(Cmd::MakePairing, {Pa}, "&Make Pairing...", E::OpenRound, "dialog \"Make pairing for round...\"",
              {A::Modified, A::Views}, true)),
      cmd(Cmd::AlgorithmOptions, {Pa}, "&Algorithm Options...", E::Open, "dialog \"Algorithm Options\"",
          {A::Modified}, true),
      cmd(Cmd::DropPairing, {Pa}, "&Drop Pairing", E::Open, "ask, then drop the computer pairings",
          {A::Recompute, A::Views}),
      sep(cmd(Cmd::PairingResults, {Pa}, "&Pairing/Results...", E::Open, "dialog \"Pairing/Results of round...\"",
              {A::Modified, A::Recompute, A::Views}, true)),
      sep(cmd(Cmd::CheckPairing, {Pa}, "&Check Pairing", E::Open, "dialog \"Check pairing of round...\"", {}, true)),
      alone(cmd(Cmd::PairingReport, {Pa}, "Pairing Re&port...", E::Open,
                "window \"Pairing report of round...\": what the pairing gave up", {}, true)),
      cmd(Cmd::CheckResults, {Pa}, "Check &Results", E::Open, "dialog \"Check Results\"", {A::Views}, true),
      sep(yesOnly(cmd(Cmd::FixBoards, {Pa}, "Fix board numbers for the current round", E::Open,
                      "ask, then numberBoards()", {A::Recompute, A::Views}))),
      yesOnly(cmd(Cmd::UnfixBoards, {Pa}, "Unfix board numbers for the current round", E::Open,
                  "ask, then clearBoards()", {A::Recompute, A::Views})),
      cmd(Cmd::PrintPairing, {Pr}, "&Pairing/Results...", E::OpenRoundPrinter,
          "printer check, then \"Print pairing\"", {}, true),
      cmd(Cmd::PrintWalllist, {Pr}, "&Walllist...", E::OpenIfPrinter, "printer check, then \"Print walllist\"", {},
          true),
      cmd(Cmd::PrintWinners, {Pr}, "W&inners...", E::OpenRoundPrinter, "printer check, then \"Print Winners\"", {},
          true),
      cmd(Cmd::PrintControlList, {Pr}, "Print &controllist of all players", E::OpenRoundPrinter,
          "printer check, then print the control list", {}, true),
      sep(alone(cmd(Cmd::PrinterFont, {Pr}, "Choose printer &font...", E::Always, "font chooser on PrinterFont"))),
      // The print commands follow the printer chosen here.
      cmd(Cmd::PrinterOptions, {Pr}, "Printer &Options...", E::Open, "dialog \"Printer Options\"", {A::States},
          true),
      withKey(alone(cmd(Cmd::ShowWalllist, {W, "&Walllist-Window"}, "&Show/Maximize", E::Open, "show the walllist view")),
              "F5", "F5"),
      alone(cmd(Cmd::CloseWalllist, {W, "&Walllist-Window"}, "&Close", E::WhileShown, "close the walllist view")),
      withKey(alone(cmd(Cmd::ShowPairing, {W, "&Pairing/Results-Window"}, "&Show/Maximize", E::OpenRound,
                  "show the pairing view")),
              "F6", "F6"),
      alone(cmd(Cmd::ClosePairing, {W, "&Pairing/Results-Window"}, "&Close", E::WhileShown, "close the pairing view")),
      withKey(alone(cmd(Cmd::ShowStatus, {W, "&Tournament-Status"}, "&Show/Maximize", E::Open, "show the status view")),
              "F7", "F7"),
      alone(cmd(Cmd::CloseStatus, {W, "&Tournament-Status"}, "&Close", E::WhileShown, "close the status view")),
      sep(alone(cmd(Cmd::ScreenFont, {W}, "Choose screen &font...", E::Always, "font chooser on ScreenFont", {A::Views}))),
      sep(alone(cmd(Cmd::Tile, {W}, "T&ile", E::Never, "none"))),
      alone(cmd(Cmd::Cascade, {W}, "&Cascade", E::Always, "cascade the shown views")),
      alone(cmd(Cmd::Info, {}, "&Info!", E::Always, "info box")),
      alone(cmd(Cmd::Help, {}, "&Help!", E::Always, "help index")),
  };
  t.insert(t.end(), rest.begin(), rest.end());
  for (int k = 0; k <= 9; ++k) {
    // Alt+1 … Alt+9 are the rounds 1 … 9, Alt+0 is round 10.
    const int round = k == 0 ? 10 : k;
    t.push_back(withKey(cmd(gotoRoundKey(round), {}, "", E::Key, "GotoRound " + std::to_string(round)),
                        "Alt+" + std::to_string(k), ""));
  }
  t.push_back(withKey(cmd(Cmd::NextRound, {}, "", E::Key, "GotoRound(currentRound + 1)"), "Alt++", ""));
  t.push_back(withKey(cmd(Cmd::PreviousRound, {}, "", E::Key, "GotoRound(currentRound - 1)"), "Alt+-", ""));
  const char* keys[] = {"Down", "Up", "PgDown", "PgUp", "Home", "End", "Right", "Left"};
  const char* what[] = {"one line down", "one line up", "one page down",  "one page up",
                        "to the top",    "to the end",  "one unit right", "one unit left"};
  for (int k = 0; k < 8; ++k)
    t.push_back(
        withKey(alone(cmd(navigationKey(k), {}, "", E::Key, std::string("active view: ") + what[k])), keys[k], ""));
  return t;
}

/// The submenu `title` of `items`, opened at the end (after a separator when `separated`) if it is not there yet.
MenuItem& submenuOf(std::vector<MenuItem>& items, const std::string& title, bool separated) {
  for (MenuItem& m : items)
    if (m.kind == MenuItem::Kind::Submenu && m.title == title) return m;
  if (separated) items.push_back(MenuItem{MenuItem::Kind::Separator, 0, "", {}});
  items.push_back(MenuItem{MenuItem::Kind::Submenu, 0, title, {}});
  return items.back();
}

std::vector<MenuItem> buildMenu() {
  std::vector<MenuItem> bar;
  for (const CommandInfo& c : commandTable()) {
    if (c.label.empty()) continue;  // keyboard only
    std::vector<MenuItem>* items = &bar;
    bool separated = c.separatorBefore && !c.menu.empty();
    for (std::size_t depth = 0; depth < c.menu.size(); ++depth) {
      std::vector<MenuItem>& parent = *items;
      const std::size_t before = parent.size();
      items = &submenuOf(parent, c.menu[depth], separated && depth > 0).items;
      // The separator goes before the first thing the row adds: the submenu it opened, or else its item.
      if (parent.size() != before && depth > 0) separated = false;
    }
    if (separated) items->push_back(MenuItem{MenuItem::Kind::Separator, 0, "", {}});
    items->push_back(MenuItem{MenuItem::Kind::Command, c.number, "", {}});
  }
  return bar;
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

const CommandInfo& commandInfo(Cmd c) {
  // Every name has its row: each one runs in the frame or is a dialog of the front-end, and the tests hold both
  // to the table (an action without a row, a registered dialog without a row that needs it).
  return *findCommand(number(c));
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
