#include "shell/main_frame.h"

#include <algorithm>
#include <functional>
#include <list>
#include <optional>

#include "dialogs/new_tournament_form.h"
#include "dialogs/text_input_form.h"
#include "files/file_fingerprint.h"
#include "files/tournament_file.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/text.h"
#include "model/version.h"
#include "reports/export_registry.h"
#include "pairing/checks.h"
#include "shell/file_commands.h"
#include "shell/pairing_view_model.h"

namespace talvoren {

namespace {

const std::vector<FileFilter>& tournamentFilter() {
  static const std::vector<FileFilter> f{{"Talvoren (*.tur)", "*.tur"}};
  return f;
}

constexpr std::size_t PathRoom = 254;

/// What an undo step of command `c` is called: its label without the mnemonic and the dots.
std::string changeName(const CommandInfo& c) {
  if (c.label.empty()) return "Goto Round";  // the round keys
  std::string name;
  for (char ch : c.label)
    if (ch != '&') name += ch;
  while (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

constexpr ViewKind AllViews[] = {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status};

Cmd showCommandOf(ViewKind k) {
  switch (k) {
    case ViewKind::Walllist:
      return Cmd::ShowWalllist;
    case ViewKind::Pairing:
      return Cmd::ShowPairing;
    case ViewKind::Status:
      return Cmd::ShowStatus;
  }
  return Cmd::ShowWalllist;
}

Cmd closeCommandOf(ViewKind k) {
  switch (k) {
    case ViewKind::Walllist:
      return Cmd::CloseWalllist;
    case ViewKind::Pairing:
      return Cmd::ClosePairing;
    case ViewKind::Status:
      return Cmd::CloseStatus;
  }
  return Cmd::CloseWalllist;
}

/// The view whose close command `c` is.
std::optional<ViewKind> viewClosedBy(Cmd c) {
  for (ViewKind k : AllViews)
    if (closeCommandOf(k) == c) return k;
  return std::nullopt;
}

}  // namespace

std::string windowTitle(const Tournament* t) {
  std::string s = ProgramNameAndVersion;
  if (t) s += " - " + t->title;
  return s;
}

std::string infoText() {
  return std::string(ProgramNameAndVersion) +
         "\n\nThe implemented algorithm guarantees the global optimum for all players. "
         "Optimisation is done by Edmonds' maximum weight perfect matching algorithm.\n"
         // Beyond the classic box: the licence.
         "\nTalvoren is free software: you may share and change it under the GNU General Public License, version 3 "
         "or (at your option) any later version. It comes with no warranty. The licence is in the file LICENSE.\n";
}

std::string limitsText() { return "Maximum number of players: 1000\nMaximum number of rounds: 18"; }

std::string keptCommandLine(std::string_view commandLine) {
  return commandLine.size() < 255 ? std::string(commandLine) : std::string();
}

MainFrame::MainFrame(ShellServices services) : m_services(services) {
  // The menu's states before the first update.
  for (const CommandInfo& c : commandTable()) {
    m_enabled[c.number] = c.enabledAtStart;
    if (c.check != CheckRule::None) m_checked[c.number] = c.checkedAtStart;
  }
  m_changed.connect([this] {
    m_services.window.repaintViews();
    m_services.window.setTitle(title());
  });
}

MainFrame::~MainFrame() = default;

bool MainFrame::enabled(int command) const {
  auto it = m_enabled.find(command);
  return it != m_enabled.end() && it->second;
}

bool MainFrame::checked(int command) const {
  auto it = m_checked.find(command);
  return it != m_checked.end() && it->second;
}

void MainFrame::setEnabled(const CommandInfo& c, bool on) {
  // A command whose dialog the front-end does not provide stays grayed whatever its rule says.
  if (on && c.needsDialog && !m_services.dialogs.available(c.id())) on = false;
  m_enabled[c.number] = on;
}

std::optional<bool> MainFrame::ruleState(const CommandInfo& c) const {
  const Tournament* t = m_tournament.get();
  const bool open = t != nullptr;
  const bool round = open && t->currentRound >= 1;
  switch (c.rule) {
    case EnableRule::Always:
    case EnableRule::Key:
      return true;
    case EnableRule::Never:
      return false;
    case EnableRule::Open:
      return open;
    case EnableRule::OpenPlayers:
      return open && t->playerCount() > 0;
    case EnableRule::OpenRound:
      return round;
    case EnableRule::OpenRoundPrinter:
      // Without a printer the state they had stays, unless there is no round to print.
      if (!round) return false;
      if (m_printer) return true;
      return std::nullopt;
    case EnableRule::OpenMcMahon:
      return open && t->system == 0;
    case EnableRule::OpenIfPrinter:
      if (m_printer) return open;
      return std::nullopt;
    case EnableRule::WhileShown: {
      const std::optional<ViewKind> view = viewClosedBy(c.id());
      return view && viewShown(*view);
    }
    case EnableRule::CanUndo:
      return open && canUndo();
    case EnableRule::CanRedo:
      return open && canRedo();
  }
  return std::nullopt;
}

bool MainFrame::checkState(CheckRule rule) const {
  switch (rule) {
    case CheckRule::None:
      return false;
    case CheckRule::TakeCurrentRound:
      return m_tournament && m_tournament->takeCurrentRound > 0;
  }
  return false;
}

void MainFrame::applyRule(const CommandInfo& c) {
  if (const std::optional<bool> on = ruleState(c)) setEnabled(c, *on);
  if (c.check != CheckRule::None) m_checked[c.number] = checkState(c.check);
}

void MainFrame::openCommandLine(std::string_view commandLine) {
  const std::string path = keptCommandLine(commandLine);
  if (!path.empty()) loadTournamentFile(path);
}

void MainFrame::finishStartUp(std::string_view defaultPrinterText) {
  m_printer = selectionFromDefaultPrinterText(defaultPrinterText);
  updateCommandStates();
  m_services.messages.show(limitsText(), ProgramNameAndVersion, Buttons::Ok);
}

void MainFrame::updateCommandStates() {
  for (const CommandInfo& c : commandTable()) applyRule(c);
  m_services.window.commandStatesChanged();
  refreshViews();
}

void MainFrame::refreshViews() { m_changed.fire(); }

void MainFrame::stepResult(int k, bool forward) {
  if (!m_tournament) return;
  stepPairingResult(*m_tournament, k, forward);
  noteChange("Result");
  refreshViews();
}

bool MainFrame::openPlayerFromView(int index) {
  const int playersBefore = m_tournament ? m_tournament->playerCount() : 0;
  if (!m_tournament || !m_services.dialogs.openPlayer(index, *this)) return false;
  recompute(*m_tournament);
  noteChange(m_tournament->playerCount() < playersBefore ? "Delete Player" : "Player");
  // The dialog may have deleted players: the commands that need one follow (and the views repaint).
  updateCommandStates();
  return true;
}

bool MainFrame::openPairingFromView(int k) {
  if (!m_tournament || !m_services.dialogs.openPairing(k, *this)) return false;
  // The dialog writes the pairing into both players' records as it closes.
  recompute(*m_tournament);
  noteChange("Pairing");
  refreshViews();
  return true;
}

void MainFrame::applyAfterEffects(const std::vector<AfterEffect>& after) {
  for (AfterEffect a : after) {
    switch (a) {
      case AfterEffect::PendingScores:
        m_trace.push_back("+1");
        if (m_tournament) scoresChanged(*m_tournament);
        break;
      case AfterEffect::PendingOrder:
        m_trace.push_back("+2");
        if (m_tournament) orderChanged(*m_tournament);
        break;
      case AfterEffect::Recompute:
        m_trace.push_back("R");
        if (m_tournament) recompute(*m_tournament);
        break;
      case AfterEffect::Modified:
        m_trace.push_back("M");
        if (m_tournament) m_tournament->saved = 0;
        break;
      case AfterEffect::States:
        m_trace.push_back("S");
        updateCommandStates();
        break;
      case AfterEffect::Views:
        m_trace.push_back("V");
        refreshViews();
        break;
    }
  }
}

namespace {

// What the dialogs change in the document without an after-effect of their own: the unwanted pairings, the
// winner groups, the print options, the boards a printed pairing list gives, the limit of Check Pairing and
// the walllist export's tabs or blanks. A command that changes any of it leaves the tournament modified, so
// closing asks before it is lost.
struct DialogFields {
  std::vector<UnwantedPairing> unwanted;
  std::list<WinnerGroup> winnerGroups;
  std::vector<Pairing> pairings;
  std::array<int16_t, 8> options{};
  std::array<float, 4> margins{};

  explicit DialogFields(const Tournament& t)
      : unwanted(t.unwanted), winnerGroups(t.winnerGroups), pairings(t.pairings),
        options{t.walllistShowsCountry, t.pairingPrintOption,     t.winnersPlaces,     t.winnersMinWins,
                t.winnersNoNamesTwice,  t.printInfoInControlList, t.checkPairingLimit, t.exportWithTabs},
        margins(t.printMargins) {}
  bool operator==(const DialogFields&) const = default;
};

}  // namespace

bool MainFrame::runCommand(int number) {
  const CommandInfo* c = findCommand(number);
  if (!c || !enabled(number)) return false;
  m_trace.clear();
  const int document = m_documentNumber;
  std::optional<DialogFields> fields;
  if (m_tournament) fields.emplace(*m_tournament);
  const int playersBefore = m_tournament ? m_tournament->playerCount() : 0;
  // Cancel in Placement Criteria changes nothing: the re-sort its after-effects ask for finds the order as it
  // was, and a saved file stays saved (with nothing to undo, a question at closing would ask about nothing).
  const bool criteria = c->id() == Cmd::PlacementCriteria && m_tournament && m_tournament->saved;
  const std::string criteriaBefore = criteria ? snapshot() : std::string();
  const bool after = runAction(c->id());
  if (m_tournament && fields && document == m_documentNumber && !(DialogFields(*m_tournament) == *fields)) {
    m_tournament->saved = 0;
    m_services.window.setTitle(title());
  }
  if (after || !c->afterOnlyOnYes) applyAfterEffects(c->after);
  if (criteria && m_tournament && document == m_documentNumber && snapshot() == criteriaBefore) {
    m_tournament->saved = 1;
    m_services.window.setTitle(title());
  }
  if (!c->leavesDocumentAlone) {
    // A dialog that deleted players (Search Player's or Registration's player dialog) names the undo step
    // after the deletion: "Undo Delete Player", not "Undo Search Player".
    std::string name = changeName(*c);
    if (m_tournament && document == m_documentNumber && m_tournament->playerCount() < playersBefore &&
        name.rfind("Delete", 0) != 0)
      name = playersBefore - m_tournament->playerCount() == 1 ? "Delete Player" : "Delete Players";
    noteChange(name);
  }
  m_commandEnded.fire();
  return true;
}

bool MainFrame::printerCheck() {
  if (m_printer) return true;
  m_services.messages.show("No Printer installed!", "Your Error", Buttons::Ok);
  return false;
}

void MainFrame::editText(std::string_view prompt, std::string& field, std::size_t capacity) {
  std::string text = field;
  if (inputText(m_services.textInput, prompt, text, capacity)) field = text;
}

bool MainFrame::runsItself(Cmd c) { return ownActions().count(c) > 0; }

const std::map<Cmd, MainFrame::OwnAction>& MainFrame::ownActions() {
  static const std::map<Cmd, OwnAction> actions = [] {
    std::map<Cmd, OwnAction> a;
    // Most actions let the after-effects follow however they end.
    auto always = [&a](Cmd c, std::function<void(MainFrame&)> f) {
      a[c] = [f = std::move(f)](MainFrame& m) {
        f(m);
        return true;
      };
    };
    always(Cmd::NewTournament, [](MainFrame& f) { f.newTournament(); });
    always(Cmd::OpenTournament, [](MainFrame& f) { f.openTournament(); });
    always(Cmd::Save, [](MainFrame& f) { f.saveTournament(); });
    always(Cmd::SaveAs, [](MainFrame& f) { f.saveTournamentAs(); });
    always(Cmd::ChangeTitle, [](MainFrame& f) {
      if (Tournament* t = f.tournament()) f.editText("Tournament Title:", t->title, TitleSize);
    });
    always(Cmd::ChangeDescription, [](MainFrame& f) {
      if (Tournament* t = f.tournament()) f.editText("Tournament Description:", t->description, DescriptionSize);
    });
    always(Cmd::CloseProgram, [](MainFrame& f) { f.m_services.window.requestClose(); });
    always(Cmd::Publish, [](MainFrame& f) {
      if (Tournament* t = f.tournament()) runPublish(*t, f.m_services.files, f.messages());
    });
    // The exports without a dialog of their own; those with one run from the front-end's dialog.
    for (const ExportKind& k : exportKinds()) {
      if (k.asksFirst) continue;
      const Cmd c = static_cast<Cmd>(k.command);
      always(c, [c](MainFrame& f) {
        if (Tournament* t = f.tournament()) runExport(c, *t, f.m_services.files, f.messages());
      });
    }
    always(Cmd::ImportPlayers, [](MainFrame& f) {
      if (Tournament* t = f.tournament()) runPlayerImport(*t, f.m_services.files, f.messages());
    });
    always(Cmd::TakeCurrentRound, [](MainFrame& f) {
      if (Tournament* t = f.tournament()) setTakeCurrentRound(*t, t->takeCurrentRound == 0);
      f.m_checked[number(Cmd::TakeCurrentRound)] = f.checkState(CheckRule::TakeCurrentRound);
      f.m_services.window.commandStatesChanged();
    });
    always(Cmd::DropPairing, [](MainFrame& f) {
      // The after-effects follow a No as well.
      Tournament* t = f.tournament();
      if (t && f.messages().ask(Question::DropPairings,
                                "Drop all with \xBBMake Pairing\xAB generated Pairings of this round?",
                                "My Question", Buttons::YesNo) == Answer::Yes)
        t->dropComputerPairings();
    });
    a[Cmd::FixBoards] = [](MainFrame& f) {
      Tournament* t = f.tournament();
      if (!t || f.messages().show("Fix all board numbers of the current round? (Will be done automatically while "
                                  "printing the parings/results.)",
                                  "My Question", Buttons::YesNo) != Answer::Yes)
        return false;
      fixBoards(*t);
      return true;
    };
    a[Cmd::UnfixBoards] = [](MainFrame& f) {
      Tournament* t = f.tournament();
      if (!t || f.messages().show("Unfix all board numbers of the current round? (Board numbers will be recomputed "
                                  "and may change to the current ones.)",
                                  "My Question", Buttons::YesNo) != Answer::Yes)
        return false;
      unfixBoards(*t);
      return true;
    };
    // The print commands: the printer check, then their dialog.
    for (Cmd c : {Cmd::PrintPairing, Cmd::PrintWalllist, Cmd::PrintWinners, Cmd::PrintControlList})
      a[c] = [c](MainFrame& f) { return !f.printerCheck() || f.m_services.dialogs.runCommandDialog(c, f); };
    always(Cmd::PrinterOptions, [](MainFrame& f) {
      if (!f.m_printer) f.m_printer = PrinterSelection{};
      f.m_services.dialogs.runCommandDialog(Cmd::PrinterOptions, f);
      if (f.m_printer && f.m_printer->deviceName.empty()) f.m_printer.reset();
    });
    always(Cmd::PrinterFont, [](MainFrame& f) { f.m_services.fontChooser.chooseFont(f.m_fonts.printer, true); });
    always(Cmd::ScreenFont, [](MainFrame& f) { f.m_services.fontChooser.chooseFont(f.m_fonts.screen, false); });
    for (ViewKind k : AllViews) {
      always(showCommandOf(k), [k](MainFrame& f) { f.showView(k); });
      always(closeCommandOf(k), [k](MainFrame& f) { f.closeView(k); });
    }
    always(Cmd::Tile, [](MainFrame&) {});
    always(Cmd::Cascade, [](MainFrame& f) { f.cascade(); });
    always(Cmd::Info, [](MainFrame& f) { f.messages().show(infoText(), "Info", Buttons::Ok); });
    always(Cmd::Help, [](MainFrame& f) { f.m_services.help.openIndex(); });
    always(Cmd::Undo, [](MainFrame& f) { f.undo(); });
    always(Cmd::Redo, [](MainFrame& f) { f.redo(); });
    for (int round = 1; round <= 10; ++round)
      always(gotoRoundKey(round), [round](MainFrame& f) { f.gotoRound(round); });
    always(Cmd::NextRound, [](MainFrame& f) {
      const Tournament* t = f.tournament();
      if (t && t->currentRound < t->numberOfRounds) f.gotoRound(t->currentRound + 1);
    });
    always(Cmd::PreviousRound, [](MainFrame& f) {
      const Tournament* t = f.tournament();
      if (t && t->currentRound > 1) f.gotoRound(t->currentRound - 1);
    });
    for (int k = 0; k < 8; ++k)
      always(navigationKey(k), [k](MainFrame& f) { f.navigate(static_cast<NavKey>(k)); });
    return a;
  }();
  return actions;
}

bool MainFrame::runAction(Cmd c) {
  const auto& own = ownActions();
  if (auto it = own.find(c); it != own.end()) return it->second(*this);
  // Every other command opens its dialog on the open tournament.
  if (!m_tournament) return true;
  return m_services.dialogs.runCommandDialog(c, *this);
}

void MainFrame::newTournament() {
  MessageSink& msg = m_services.messages;
  if (m_tournament) {
    if (m_tournament->saved == 1) {
      if (msg.show("Discarding current tournament (all data are saved or redundant)?", "", Buttons::OkCancel) !=
          Answer::Ok)
        return;
    } else {
      const Answer a = msg.show("Discarding current tournament. Save first?", "", Buttons::YesNoCancel);
      if (a == Answer::Cancel) return;
      if (a == Answer::Yes && saveTournament() == 2) return;
    }
  }
  NewTournamentForm form;
  const bool accepted = m_services.dialogs.runNewTournament(form);
  if (accepted) {
    dropRecoveryCopy();
    m_tournament = form.accept(std::move(m_tournament));
    ++m_documentNumber;
    if (m_tournament && m_tournament->filePath.empty()) m_services.store.release();
  }
  // The new, the reset, or the kept tournament (dialog cancelled) is open and counts as modified.
  if (m_tournament) m_tournament->saved = 0;
  m_savedState = 0;
  // The kept tournament keeps its undo steps.
  if (accepted || !m_tournament) restartHistory();
  if (accepted && m_tournament) m_services.window.documentOpened();
}

void MainFrame::openTournament() {
  if (!confirmClose()) return;
  auto path = m_services.files.openFile(tournamentFilter(), "", PathRoom);
  if (!path) return;
  loadTournamentFile(*path);
}

bool MainFrame::confirmClose() {
  if (!m_tournament || m_tournament->saved == 1) return true;
  const Answer a =
      m_services.messages.show("Do you want to save now?", "Tournament-Data have changed", Buttons::YesNoCancel);
  if (a == Answer::Cancel) return false;
  if (a == Answer::Yes) return saveTournament() != 2;
  return true;
}

bool MainFrame::loadTournamentFile(const std::string& path) {
  if (!m_services.store.canOpen(path)) {
    m_services.messages.show("Unable to open file.", "File Error", Buttons::Ok);
    return isOpen();  // the open tournament, if any, stays
  }
  dropRecoveryCopy();
  m_tournament.reset();
  ++m_documentNumber;
  m_tournament = m_services.store.load(path, m_fonts, m_services.messages);
  if (m_tournament) {
    m_tournament->filePath = path;
    everythingChanged(*m_tournament);
    recompute(*m_tournament);
    m_tournament->saved = 1;
    rememberFile();
    restartHistory();
    m_savedState = contentHash(m_history.current());
    offerRecovery(path);
  } else {
    m_history.clear();
    // The reader has told the user why; no tournament is open any more and no view may show the old one.
    for (ViewKind k : AllViews) closeView(k);
  }
  updateCommandStates();
  if (m_tournament) m_services.window.documentOpened();
  return isOpen();
}

int MainFrame::writeTournamentFile() {
  if (!m_tournament) return 2;
  if (m_services.store.changedOnDisk(m_tournament->filePath)) {
    // Someone else wrote the file since it was opened or saved here: overwriting it would lose their work
    // without a word, so the user decides.
    const std::string path = m_tournament->filePath;
    switch (m_services.messages.choose(
        path + " was changed by another program after it was opened or saved here.\n"
               "Keep mine: replace it with the tournament shown here.\n"
               "Reload theirs: open the file as it is now (the changes made here are lost).\n"
               "Save as: write the tournament shown here into another file.",
        "My Question", {"Keep mine", "Reload theirs", "Save as..."})) {
      case 0:
        break;
      case 1:
        // The changes made here are given up, with the recovery copy that holds them.
        if (m_recoveryOwned) m_services.store.removeRecovery(m_recoveryPath);
        m_recoveryOwned = false;
        return loadTournamentFile(path) ? 1 : 2;
      case 2:
        return saveTournamentAs();
      default:
        return 2;
    }
  }
  const int r = m_services.store.write(*m_tournament, m_fonts, m_services.messages);
  if (r == 1) {
    m_tournament->saved = 1;
    m_savedState = contentHash(snapshot());
    // What the recovery copy held is in the file now; a copy declined at the open goes as well.
    if (m_recoveryOwned) m_services.store.removeRecovery(m_recoveryPath);
    m_services.store.removeRecovery(m_tournament->filePath);
    m_recoveryOwned = false;
    m_recoveryDue = false;
    m_services.window.setTitle(title());
    rememberFile();
  }
  return r;
}

void MainFrame::rememberFile() {
  if (!m_tournament || m_tournament->filePath.empty()) return;
  m_recent.add(m_services.store.fullPath(m_tournament->filePath));
  m_services.window.recentFilesChanged();
}

bool MainFrame::openRecentFile(const std::string& path) {
  if (!m_services.store.canOpen(path)) {
    m_services.messages.show("Unable to open file.", "File Error", Buttons::Ok);
    // A file that is gone leaves the list; one that is read-only or out of reach for now stays for later.
    if (m_services.store.isGone(path)) forgetRecentFile(path);
    return false;
  }
  if (!confirmClose()) return false;
  if (loadTournamentFile(path) && m_tournament->filePath == path) return true;
  // The reader has said why the file is no tournament, or the file went away meanwhile: it leaves the list.
  // (When it could not be opened any more, the open tournament stays and so does the entry.)
  if (m_services.store.isGone(path) || (!isOpen() && m_services.store.canOpen(path))) forgetRecentFile(path);
  return false;
}

void MainFrame::forgetRecentFile(const std::string& path) {
  m_recent.remove(path);
  m_services.window.recentFilesChanged();
}

int MainFrame::saveTournament() {
  if (!m_tournament) return 2;
  if (!m_tournament->filePath.empty()) return writeTournamentFile();
  return saveTournamentAs();
}

int MainFrame::saveTournamentAs() {
  if (!m_tournament) return 2;
  auto path = m_services.files.saveFile(tournamentFilter(), "", PathRoom);
  if (!path) return 2;
  if (path->size() > FilePathSize) {
    // The file keeps at most 254 characters of the path; a cut path would name another file.
    m_services.messages.show("The file name is too long (at most 254 characters).", "File Error", Buttons::Ok);
    return 2;
  }
  m_tournament->filePath = *path;
  return writeTournamentFile();
}

void MainFrame::gotoRound(int round) {
  if (!m_tournament || round < 1 || round > m_tournament->numberOfRounds) return;
  goToRound(*m_tournament, round);
  recompute(*m_tournament);
  updateCommandStates();
}

void MainFrame::showView(ViewKind kind) {
  m_services.window.showView(kind);
  m_shown[static_cast<std::size_t>(kind)] = true;
  m_enabled[number(closeCommandOf(kind))] = true;
  m_activeView = static_cast<int>(kind);
  m_services.window.commandStatesChanged();
}

void MainFrame::closeView(ViewKind kind) {
  if (!viewShown(kind)) return;
  m_shown[static_cast<std::size_t>(kind)] = false;  // first, so that the window's close does not come back here
  m_services.window.closeView(kind);
  viewClosed(kind);
}

void MainFrame::viewClosed(ViewKind kind) {
  m_shown[static_cast<std::size_t>(kind)] = false;
  m_enabled[number(closeCommandOf(kind))] = false;
  if (m_activeView == static_cast<int>(kind)) m_activeView = 0;
  m_services.window.commandStatesChanged();
}

void MainFrame::cascade() {
  const ClientRect c = m_services.window.clientRect();
  int offset = 5;
  for (ViewKind k : AllViews) {
    if (!viewShown(k)) continue;
    const ClientRect r{c.left + (offset * c.width) / 100, c.top + (offset * c.height) / 100, (c.width * 4) / 5,
                       (c.height * 4) / 5};
    m_services.window.placeView(k, r);
    m_activeView = static_cast<int>(k);
    offset += 5;
  }
}

void MainFrame::navigate(NavKey key) {
  if (m_activeView == 1 || m_activeView == 2) m_services.window.scrollView(static_cast<ViewKind>(m_activeView), key);
}

void MainFrame::dropRecoveryCopy() {
  // A copy declined at the open is not this run's and stays for the next time.
  if (m_recoveryOwned) m_services.store.removeRecovery(m_recoveryPath);
  m_recoveryOwned = false;
  m_recoveryDue = false;
}

void MainFrame::mainWindowClosing() {
  m_services.help.close();
  // A clean close: the user saved or chose not to.
  dropRecoveryCopy();
  m_history.clear();
  m_services.store.release();
  m_tournament.reset();
  ++m_documentNumber;
  m_printer.reset();
  m_shown.fill(false);
  m_activeView = 0;
}

// ---------------------------------------------------------------- undo, redo, recovery

std::string MainFrame::snapshot() const {
  // The fonts are no part of the history: they do not change the document (the next save writes them).
  return m_tournament ? writeTournamentBytes(*m_tournament, FontPair{}) : std::string();
}

void MainFrame::restartHistory() {
  m_recoveryDue = false;
  if (m_tournament)
    m_history.reset(snapshot());
  else
    m_history.clear();
}

void MainFrame::noteChange(std::string_view what) {
  // A corrected result behind a round that is paired already: that pairing read the old scores.
  if (m_tournament)
    if (const int later = takeCorrectionNotice(*m_tournament))
      m_services.messages.show(correctionWarningText(m_tournament->currentRound, later), "Note", Buttons::Ok);
  if (!m_tournament || !m_history.record(what, snapshot())) return;
  if (!m_tournament->filePath.empty()) {
    m_recoveryDue = true;
    m_services.window.recoveryDue();
  }
  applyRule(commandInfo(Cmd::Undo));
  applyRule(commandInfo(Cmd::Redo));
  m_services.window.commandStatesChanged();
}

std::string MainFrame::undoLabel() const {
  return canUndo() ? "&Undo " + m_history.undoName() : std::string("&Undo");
}

std::string MainFrame::redoLabel() const {
  return canRedo() ? "&Redo " + m_history.redoName() : std::string("&Redo");
}

void MainFrame::undo() {
  if (m_tournament && canUndo()) restoreSnapshot(m_history.undo());
}

void MainFrame::redo() {
  if (m_tournament && canRedo()) restoreSnapshot(m_history.redo());
}

void MainFrame::restoreSnapshot(const std::string& state) {
  QuietMessages quiet;  // the snapshot was written by this program: the reader has nothing to say
  FontPair ignored;
  std::unique_ptr<Tournament> t = readTournamentBytes(state, ignored, quiet);
  if (!t) return;
  t->filePath = m_tournament->filePath;
  // Back at the state of the last save, the document counts as saved again.
  t->saved = contentHash(state) == m_savedState ? 1 : 0;
  m_tournament = std::move(t);
  ++m_documentNumber;  // another object: the command's own change check must not judge it
  if (!m_tournament->filePath.empty()) {
    m_recoveryDue = true;
    m_services.window.recoveryDue();
  }
  updateCommandStates();
}

void MainFrame::writeRecovery() {
  if (!m_recoveryDue) return;
  m_recoveryDue = false;
  if (!m_tournament || m_tournament->filePath.empty()) return;
  if (m_tournament->saved == 1) {
    // Undone back to the saved state: the file holds everything.
    if (m_recoveryOwned) m_services.store.removeRecovery(m_recoveryPath);
    m_recoveryOwned = false;
    return;
  }
  if (m_recoveryOwned && m_recoveryPath != m_tournament->filePath) m_services.store.removeRecovery(m_recoveryPath);
  if (m_services.store.writeRecovery(m_tournament->filePath, writeTournamentBytes(*m_tournament, m_fonts))) {
    m_recoveryOwned = true;
    m_recoveryPath = m_tournament->filePath;
  }
}

void MainFrame::offerRecovery(const std::string& path) {
  m_recoveryOwned = false;
  const std::optional<TournamentStore::Recovery> copy = m_services.store.newerRecovery(path);
  if (!copy) return;
  if (!copy->problem.empty()) {
    m_services.messages.show(
        "The recovery copy of " + path + " cannot be read (" + copy->problem + "); the file is shown as it was saved.",
        "File Error", Buttons::Ok);
    return;
  }
  if (m_services.messages.show("There is a recovery copy of " + path + " from " + copy->writtenAt +
                                   ", newer than the file: changes that were never saved.\nRestore them?",
                               "My Question", Buttons::YesNo) != Answer::Yes)
    return;  // the copy stays until the next save
  QuietMessages quiet;
  FontPair fonts = m_fonts;
  std::unique_ptr<Tournament> t = readTournamentBytes(copy->bytes, fonts, quiet);
  if (!t) {
    m_services.messages.show("The recovery copy cannot be read; the file is shown as it was saved.", "File Error",
                             Buttons::Ok);
    return;
  }
  t->filePath = path;
  t->saved = 0;
  m_tournament = std::move(t);
  m_fonts = fonts;
  m_history.record("Restore recovery copy", snapshot());
  m_recoveryOwned = true;
  m_recoveryPath = path;
}

}  // namespace talvoren
