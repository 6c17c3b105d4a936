#include "shell/main_frame.h"

#include <algorithm>
#include <list>
#include <optional>

#include "dialogs/new_tournament_form.h"
#include "files/file_fingerprint.h"
#include "files/tournament_file.h"
#include "dialogs/text_input_form.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/text.h"
#include "model/version.h"
#include "shell/file_commands.h"
#include "shell/pairing_view_model.h"

namespace talvoren {

namespace {

const std::vector<FileFilter>& tournamentFilter() {
  static const std::vector<FileFilter> f{{"Talvoren (*.tur)", "*.tur"}};
  return f;
}

constexpr std::size_t PathRoom = 254;

/// Commands whose state follows "open" alone.
constexpr int OpenOnly[] = {103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 115, 116, 117, 201, 203,
                            204, 205, 206, 301, 302, 404, 405, 406, 407, 408, 409, 410, 442, 511, 531, 130, 131, 135};

/// Commands after which the document cannot have changed: no snapshot is taken (saving, views, keys, fonts,
/// which are not part of the history, and undo and redo themselves).
bool leavesDocumentAlone(int n) {
  return n == 103 || n == 104 || n == 118 || n == 445 || (n >= 500 && n <= 600) ||
         (n >= CmdLineDown && n <= CmdLineDown + 7) || n == CmdUndo || n == CmdRedo;
}

/// What an undo step of command `c` is called: its label without the mnemonic and the dots.
std::string changeName(const CommandInfo& c) {
  if (c.label.empty()) return "Goto Round";  // the round keys
  std::string name;
  for (char ch : c.label)
    if (ch != '&') name += ch;
  while (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

int closeCommandOf(ViewKind k) {
  switch (k) {
    case ViewKind::Walllist:
      return 512;
    case ViewKind::Pairing:
      return 522;
    case ViewKind::Status:
      return 532;
  }
  return 0;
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
         "Optimisation is done by Edmonds' maximum weight perfect matching algorithm.\n";
}

std::string limitsText() { return "Maximum number of players: 1000\nMaximum number of rounds: 18"; }

std::string keptCommandLine(std::string_view commandLine) {
  return commandLine.size() < 255 ? std::string(commandLine) : std::string();
}

MainFrame::MainFrame(ShellServices services) : m_services(services) {
  // The menu's states before the first update: only these are enabled, and 302 carries its check mark.
  for (const CommandInfo& c : commandTable()) m_enabled[c.number] = c.rule == EnableRule::Key;
  for (int n : {101, 102, 117, 118, 445, 502, 503, 550, 600}) m_enabled[n] = true;
  m_checked[302] = true;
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

void MainFrame::setEnabled(int command, bool on) {
  const CommandInfo* c = findCommand(command);
  // A command whose dialog the front-end does not provide stays grayed whatever its rule says.
  if (on && c && c->needsDialog && !m_services.dialogs.available(command)) on = false;
  m_enabled[command] = on;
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
  const bool open = isOpen();
  const Tournament* t = m_tournament.get();
  for (int n : OpenOnly) setEnabled(n, open);
  if (m_printer) setEnabled(441, open);
  setEnabled(111, open && t->system == 0);
  const bool players = open && t->playerCount() > 0;
  setEnabled(202, players);
  setEnabled(207, players);
  if (open && t->currentRound >= 1) {
    for (int n : {401, 402, 403, 521}) setEnabled(n, true);
    // Without a printer the three print commands keep the state they had.
    if (m_printer)
      for (int n : {440, 443, 444}) setEnabled(n, true);
  } else {
    for (int n : {401, 402, 403, 521, 440, 443, 444}) setEnabled(n, false);
  }
  m_checked[302] = open && t->takeCurrentRound > 0;
  setEnabled(CmdUndo, open && canUndo());
  setEnabled(CmdRedo, open && canRedo());
  // The availability of a dialog can change the always-enabled ones too (101 needs "New Tournament").
  for (int n : {101}) setEnabled(n, true);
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
  if (!m_tournament || !m_services.dialogs.openPlayer(index, *this)) return false;
  recompute(*m_tournament);
  noteChange("Player");
  refreshViews();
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
// winner groups, the print options and the boards a printed pairing list gives. A command that changes any
// of it leaves the tournament modified, so closing asks before it is lost.
struct DialogFields {
  std::vector<UnwantedPairing> unwanted;
  std::list<WinnerGroup> winnerGroups;
  std::vector<Pairing> pairings;
  std::array<int16_t, 6> options{};
  std::array<float, 4> margins{};

  explicit DialogFields(const Tournament& t)
      : unwanted(t.unwanted), winnerGroups(t.winnerGroups), pairings(t.pairings),
        options{t.walllistShowsCountry, t.pairingPrintOption, t.winnersPlaces,
                t.winnersMinWins,       t.winnersNoNamesTwice, t.printInfoInControlList},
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
  const bool after = runAction(number);
  if (m_tournament && fields && document == m_documentNumber && !(DialogFields(*m_tournament) == *fields)) {
    m_tournament->saved = 0;
    m_services.window.setTitle(title());
  }
  if (after || !c->afterOnlyOnYes) applyAfterEffects(c->after);
  if (!leavesDocumentAlone(number)) noteChange(changeName(*c));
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

bool MainFrame::runAction(int number) {
  Tournament* t = m_tournament.get();
  MessageSink& msg = m_services.messages;
  if (number >= CmdGotoRound1 && number <= CmdGotoRound10) {
    gotoRound(number - CmdGotoRound1 + 1);
    return true;
  }
  if (number >= CmdLineDown && number <= CmdLineDown + 7) {
    navigate(static_cast<NavKey>(number - CmdLineDown));
    return true;
  }
  switch (number) {
    case 101:
      newTournament();
      return true;
    case 102:
      openTournament();
      return true;
    case 103:
      saveTournament();
      return true;
    case 104:
      saveTournamentAs();
      return true;
    case 115:
      if (t) editText("Tournament Title:", t->title, TitleSize);
      return true;
    case 116:
      if (t) editText("Tournament Description:", t->description, DescriptionSize);
      return true;
    case 118:
      m_services.window.requestClose();
      return true;
    case 135:
      if (t) runPublish(*t, m_services.files, msg);
      return true;
    case 105:
    case 107:
    case 108:
      if (t) runTextExport(number, *t, m_services.files, msg);
      return true;
    case 109:
      if (t) runPlayerImport(*t, m_services.files, msg);
      return true;
    case 302:
      if (t) t->takeCurrentRound = t->takeCurrentRound ? 0 : 1;
      m_checked[302] = t && t->takeCurrentRound > 0;
      m_services.window.commandStatesChanged();
      return true;
    case 405:
      if (t && msg.ask(Question::DropPairings, "Drop all with \xBBMake Pairing\xAB generated Pairings of this round?",
                       "My Question", Buttons::YesNo) == Answer::Yes)
        t->dropComputerPairings();
      return true;  // the after-effects follow a No as well
    case 409:
      if (t && msg.show("Fix all board numbers of the current round? (Will be done automatically while printing "
                        "the parings/results.)",
                        "My Question", Buttons::YesNo) == Answer::Yes) {
        fixBoards(*t);
        return true;
      }
      return false;
    case 410:
      if (t && msg.show("Unfix all board numbers of the current round? (Board numbers will be recomputed and may "
                        "change to the current ones.)",
                        "My Question", Buttons::YesNo) == Answer::Yes) {
        unfixBoards(*t);
        return true;
      }
      return false;
    case 440:
    case 441:
    case 443:
    case 444:
      if (!printerCheck()) return true;
      return m_services.dialogs.runCommandDialog(number, *this);
    case 442: {
      if (!m_printer) m_printer = PrinterSelection{};
      m_services.dialogs.runCommandDialog(number, *this);
      if (m_printer && m_printer->deviceName.empty()) m_printer.reset();
      return true;
    }
    case 445:
      m_services.fontChooser.chooseFont(m_fonts.printer, true);
      return true;
    case 503:
      m_services.fontChooser.chooseFont(m_fonts.screen, false);
      return true;
    case 511:
      showView(ViewKind::Walllist);
      return true;
    case 512:
      closeView(ViewKind::Walllist);
      return true;
    case 521:
      showView(ViewKind::Pairing);
      return true;
    case 522:
      closeView(ViewKind::Pairing);
      return true;
    case 531:
      showView(ViewKind::Status);
      return true;
    case 532:
      closeView(ViewKind::Status);
      return true;
    case 501:
      return true;
    case 502:
      cascade();
      return true;
    case 550:
      msg.show(infoText(), "Info", Buttons::Ok);
      return true;
    case 600:
      m_services.help.openIndex();
      return true;
    case CmdNextRound:
      if (t && t->currentRound < t->numberOfRounds) gotoRound(t->currentRound + 1);
      return true;
    case CmdUndo:
      undo();
      return true;
    case CmdRedo:
      redo();
      return true;
    case CmdPreviousRound:
      if (t && t->currentRound > 1) gotoRound(t->currentRound - 1);
      return true;
    default:
      // Every other command opens a dialog on the open tournament.
      if (!t) return true;
      return m_services.dialogs.runCommandDialog(number, *this);
  }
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
  if (m_services.dialogs.runNewTournament(form)) {
    m_tournament = form.accept(std::move(m_tournament));
    ++m_documentNumber;
    if (m_tournament && m_tournament->filePath.empty()) m_services.store.release();
  }
  // The new, the reset, or the kept tournament (dialog cancelled) is open and counts as modified.
  if (m_tournament) m_tournament->saved = 0;
  m_savedState = 0;
  restartHistory();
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
    for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) closeView(k);
  }
  updateCommandStates();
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
  m_recent.add(m_tournament->filePath);
  m_services.window.recentFilesChanged();
}

bool MainFrame::openRecentFile(const std::string& path) {
  if (!m_services.store.canOpen(path)) {
    m_services.messages.show("Unable to open file.", "File Error", Buttons::Ok);
    m_recent.remove(path);
    m_services.window.recentFilesChanged();
    return false;
  }
  if (!confirmClose()) return false;
  return loadTournamentFile(path) && m_tournament->filePath == path;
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
  m_enabled[closeCommandOf(kind)] = true;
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
  m_enabled[closeCommandOf(kind)] = false;
  if (m_activeView == static_cast<int>(kind)) m_activeView = 0;
  m_services.window.commandStatesChanged();
}

void MainFrame::cascade() {
  const ClientRect c = m_services.window.clientRect();
  int offset = 5;
  for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) {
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

void MainFrame::mainWindowClosing() {
  m_services.help.close();
  // A clean close: the user saved or chose not to; a copy declined at the open stays for the next time.
  if (m_recoveryOwned) m_services.store.removeRecovery(m_recoveryPath);
  m_recoveryOwned = false;
  m_recoveryDue = false;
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
  if (!m_tournament || !m_history.record(what, snapshot())) return;
  if (!m_tournament->filePath.empty()) {
    m_recoveryDue = true;
    m_services.window.recoveryDue();
  }
  setEnabled(CmdUndo, true);
  setEnabled(CmdRedo, false);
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
  ScriptedMessages quiet;  // the snapshot was written by this program: the reader has nothing to say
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
  if (m_services.messages.show("There is a recovery copy of " + path + " from " + copy->writtenAt +
                                   ", newer than the file: changes that were never saved.\nRestore them?",
                               "My Question", Buttons::YesNo) != Answer::Yes)
    return;  // the copy stays until the next save
  ScriptedMessages quiet;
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
