// The main window: one QAction per command with the table's label, shortcut and state in each document state;
// the title; the after-effects; the questions of close, new and open; result clicks in the pairing view.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>
#include <set>

#include "model/edits.h"
#include "model/scores.h"
#include "qt/command_dialogs.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_fonts.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt_rig.h"
#include "shell/pairing_view_model.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// Every dialog available, none shown: the command ran and nothing blocks.
class SilentDialogs : public DialogHost {
 public:
  // The answer ignores the command, so a test that passes this host to its rig does not find a
  // command grayed for want of a dialog.
  bool available(Cmd) const override { return true; }
  // Only the title is filled in; the other fields keep the values the form came with. Returning
  // true stands for OK, and newAndOpenQuestions later finds "Fresh" as the new tournament's title.
  bool runNewTournament(NewTournamentForm& f) override {
    f.title = "Fresh";
    return true;
  }
  // Reports success without touching the frame, so changes seen after such a command come from the
  // command's own handling, as afterEffectsRunInOrder relies on.
  bool runCommandDialog(Cmd, MainFrame&) override { return true; }
};

// Builds the menu text as label, tab, shown shortcut: "&Save" and "^S" give "&Save\t^S". A command
// with an empty shown shortcut gets no tab either, so its text is the bare label.
QString expectedText(const CommandInfo& c) {
  QString s = toQt(c.label);
  if (!c.shortcutShown.empty()) s += '\t' + toQt(c.shortcutShown);
  return s;
}

}  // namespace

// Qt Test runs the private slots as separate tests, in the order declared. The class has no
// fields, and each test that needs a window builds its own QtRig, so a test can be moved or run
// alone.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void everyCommandHasOneActionWithLabelAndShortcut();
  void enablingInEachDocumentState();
  void grayedShortcutDoesNothing();
  void titleFollowsTheDocument();
  void afterEffectsRunInOrder();
  void closeQuestion();
  void newAndOpenQuestions();
  void resultClicksInThePairingView();
  void viewsShowCloseAndCascade();
  void textFromTheScreenIsCheckedForWindows1252();
  void everyCommandHasItsDialog();
  void helpShowsTheGuide();
  void windowAndViewsShowTheProgramIcon();
  void fontsMapBothWaysAndReachTheViews();
};

// Compares the window with the command table in both text and shortcut, then pins a few commands
// to literal values, so that a wrong table row cannot agree with itself unnoticed.
void MainWindowTest::everyCommandHasOneActionWithLabelAndShortcut() {
  QtRig rig;
  // Actions per command number. Reading a missing key yields 0, so the comparison with 1 below
  // catches a command without an action as well as one with two.
  std::map<int, int> count;
  for (QAction* a : rig.window->findChildren<QAction*>())
    if (a->data().isValid()) ++count[a->data().toInt()];
  for (const CommandInfo& c : commandTable()) {
    QCOMPARE(count[c.number], 1);
    QAction* a = rig.window->action(c.number);
    QVERIFY(a);
    // Rows with the Key rule are exempt from the text comparison only; their shortcut is still
    // compared on the next line.
    if (c.rule != EnableRule::Key) QCOMPARE(a->text(), expectedText(c));
    QCOMPARE(a->shortcut(), QKeySequence(QString::fromStdString(c.shortcut)));
  }
  QCOMPARE(rig.window->action(103)->text(), QStringLiteral("&Save\t^S"));
  QCOMPARE(rig.window->action(103)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  QCOMPARE(rig.window->action(511)->shortcut(), QKeySequence(Qt::Key_F5));
  QCOMPARE(rig.window->action(668)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Plus));
  QVERIFY(rig.window->action(302)->isCheckable());
  // The menu bar: the six menus, then "&Info!" and "&Help!" as items of the bar itself.
  QStringList bar;
  for (QAction* a : rig.window->menuBar()->actions()) bar << a->text();
  QCOMPARE(bar,
           (QStringList{"&Tournament", "&Player", "&Round", "P&airing", "Pri&nt", "&Windows", "&Info!", "&Help!"}));
}

// Puts a fresh rig into each state and checks the actions twice: against the hand-written lists,
// and then for the whole table against the frame's own answer.
void MainWindowTest::enablingInEachDocumentState() {
  struct State {
    const char* name;
    std::function<void(QtRig&)> setUp;
    // Command numbers that must be enabled in this state, with those that must be gray in the set
    // below. A number in neither set is still covered by the comparison with the frame.
    std::set<int> on;
    std::set<int> off;
  };
  const std::vector<State> states = {
      {"no tournament",
       [](QtRig& r) { r.frame().finishStartUp("PDF,,"); },
       {101, 102, 118, 445, 502, 503, 550, 600},
       {103, 104, 110, 111, 201, 202, 301, 302, 401, 403, 440, 441, 511, 521, 531, 512}},
      {"open and saved",
       [](QtRig& r) {
         r.frame().finishStartUp("PDF,,");
         r.openExample("states-saved");
       },
       {103, 104, 110, 111, 112, 113, 115, 117, 201, 202, 203, 204, 207, 301, 302, 511, 521, 531, 440, 441},
       {512, 522, 532, 501}},
      {"open and modified",
       [](QtRig& r) {
         r.frame().finishStartUp("PDF,,");
         r.openExample("states-modified");
         r.frame().runCommand(302);
       },
       {103, 302, 511},
       {501}},
      {"no players",
       [](QtRig& r) {
         r.frame().finishStartUp("PDF,,");
         r.frame().runCommand(101);
       },
       {103, 201, 301, 401, 521},
       {202, 207}},
      {"round 0",
       [](QtRig& r) {
         r.frame().finishStartUp("PDF,,");
         r.openExample("states-round0");
         // The round is set directly in the model, not through a command, so the three calls that
         // follow have to mark the scores, recompute and refresh the actions by hand. Without the
         // last one the actions could still show the state from before.
         r.frame().tournament()->currentRound = 0;
         scoresChanged(*r.frame().tournament());
         recompute(*r.frame().tournament());
         r.frame().updateCommandStates();
       },
       {103, 301, 511},
       {401, 402, 403, 521}},
      {"no printer",
       [](QtRig& r) {
         r.frame().finishStartUp("");
         r.openExample("states-noprinter");
       },
       {103, 401},
       {440, 441, 443, 444}},
  };
  for (const State& s : states) {
    // Declared before the rig because the rig is given its address: locals are destroyed in
    // reverse order, so the host outlives the window that uses it.
    SilentDialogs dialogs;
    QtRig rig(&dialogs);
    s.setUp(rig);
    for (int n : s.on)
      QVERIFY2(rig.window->action(n)->isEnabled(), (std::string(s.name) + " " + std::to_string(n)).c_str());
    for (int n : s.off)
      QVERIFY2(!rig.window->action(n)->isEnabled(), (std::string(s.name) + " " + std::to_string(n)).c_str());
    // Covers every row of the table, so an action that was not refreshed after the setup shows up
    // even when its number is in neither list.
    for (const CommandInfo& c : commandTable())
      QCOMPARE(rig.window->action(c.number)->isEnabled(), rig.frame().enabled(c.number));
    QCOMPARE(rig.window->action(302)->isChecked(), rig.frame().checked(302));
  }
}

// The same key press is sent twice: without a tournament it must reach nothing, and with a new one
// that has no path it must ask for a file name. The second half proves that the key press itself
// works.
void MainWindowTest::grayedShortcutDoesNothing() {
  QtRig rig;
  rig.frame().finishStartUp("");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QTest::keyClick(rig.window.get(), Qt::Key_S, Qt::ControlModifier);
  QVERIFY(rig.files.asked.empty());
  // With a tournament open and no path, Ctrl+S is Save as: the save chooser is asked.
  SilentDialogs dialogs;
  QtRig open(&dialogs);
  open.frame().finishStartUp("");
  open.frame().runCommand(101);
  open.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(open.window.get()));
  QTest::keyClick(open.window.get(), Qt::Key_S, Qt::ControlModifier);
  // Comparing the whole list also rules out a second question: one key press, one chooser.
  QCOMPARE(open.files.asked, (std::vector<std::string>{"save"}));
}

// Follows the title through three states: nothing open, a file opened, and the tournament renamed
// while its file stays the same.
void MainWindowTest::titleFollowsTheDocument() {
  QtRig rig;
  QCOMPARE(rig.window->windowTitle(), QStringLiteral("Talvoren 2.50"));
  const std::string path = rig.openExample("title");
  // The defined title, then the file it is kept in.
  const QString file =
      QStringLiteral(" \u2014 ") + MainWindow::elidedPath(QString::fromStdString(path), MainWindow::TitlePathChars);
  QCOMPARE(rig.window->windowTitle(), QStringLiteral("Talvoren 2.50 - Talvoren Spring Cup") + file);
  // The answer is queued before the command asks for it. It is in Windows-1252 bytes, where C9 and
  // E9 are the accented letters that the window must show as U+00C9 and U+00E9.
  rig.text.answerNext(std::string("Coupe d'\xC9t\xE9"));
  rig.window->action(115)->trigger();
  QCOMPARE(rig.window->windowTitle(), QStringLiteral("Talvoren 2.50 - Coupe d'\u00C9t\u00E9") + file);
}

// Runs three commands and compares the frame's record of after-effects as an ordered list, so a
// swapped, missing or extra step fails. The list holds the last command only: the entries of 113
// are gone once 302 has run.
void MainWindowTest::afterEffectsRunInOrder() {
  SilentDialogs dialogs;
  QtRig rig(&dialogs);
  rig.openExample("after");
  QCOMPARE(rig.frame().tournament()->saved, int16_t(1));
  rig.window->action(113)->trigger();
  QCOMPARE(rig.frame().lastAfterEffects(), (std::vector<std::string>{"M", "+1", "R", "V"}));
  // The example was loaded with the mark at 1; this command counts as a change and clears it,
  // which is what later brings up the save question.
  QCOMPARE(rig.frame().tournament()->saved, int16_t(0));
  rig.window->action(302)->trigger();
  // Take current round: the edit sets the mark that every score is redone; the row no longer does.
  QCOMPARE(rig.frame().lastAfterEffects(), (std::vector<std::string>{"R", "V"}));
  QVERIFY(rig.window->action(302)->isChecked());
  rig.window->action(301)->trigger();
  QCOMPARE(rig.frame().lastAfterEffects(), (std::vector<std::string>{"R", "S"}));
}

void MainWindowTest::closeQuestion() {
  QtRig rig;
  rig.openExample("close");
  rig.window->show();
  // Freshly opened: closing asks nothing.
  QVERIFY(rig.window->close());
  QVERIFY(rig.messages.shown().empty());

  QtRig modified;
  modified.openExample("close-modified");
  modified.window->show();
  // Clearing the mark by hand is enough to make the tournament count as modified; no data needs to
  // change.
  modified.frame().tournament()->saved = 0;
  // Answers are queued before the step that asks. Cancel must make close() return false and leave
  // the window up, while No, queued further down, lets command 118 close the window and drop the
  // tournament.
  modified.messages.answerNext(Answer::Cancel);
  QVERIFY(!modified.window->close());
  QVERIFY(modified.window->isVisible());
  QCOMPARE(modified.messages.lastText(), std::string("Do you want to save now?"));
  QCOMPARE(modified.messages.lastCaption(), std::string("Tournament-Data have changed"));
  modified.messages.answerNext(Answer::No);
  modified.window->action(118)->trigger();
  QVERIFY(!modified.window->isVisible());
  QVERIFY(!modified.frame().isOpen());
}

// Walks one window through replacing its tournament: refused, accepted, replaced from a file, and
// at last lost to an unreadable file. The order matters, since each step starts from the
// tournament the step before left behind.
void MainWindowTest::newAndOpenQuestions() {
  SilentDialogs dialogs;
  QtRig rig(&dialogs);
  const std::string path = rig.openExample("new-open");
  rig.messages.answerNext(Answer::Cancel);
  rig.window->action(101)->trigger();
  QCOMPARE(rig.messages.lastText(), std::string("Discarding current tournament (all data are saved or redundant)?"));
  QCOMPARE(rig.frame().tournament()->title, std::string("Talvoren Spring Cup"));
  // With Ok the silent host supplies the form, so the title changes to "Fresh" and the 20 example
  // players are gone.
  rig.messages.answerNext(Answer::Ok);
  rig.window->action(101)->trigger();
  QCOMPARE(rig.frame().tournament()->title, std::string("Fresh"));
  QCOMPARE(rig.frame().tournament()->playerCount(), 0);

  // Open over the modified new tournament: the close question first, then the chooser, then the file.
  rig.messages.answerNext(Answer::No);
  rig.files.answers = {path};
  rig.window->action(102)->trigger();
  QCOMPARE(rig.messages.shown().back().text, std::string("Do you want to save now?"));
  // The 20 players show that the file was read again after the answer No, and a tournament just
  // read counts as saved.
  QCOMPARE(rig.frame().tournament()->playerCount(), 20);
  QCOMPARE(rig.frame().tournament()->saved, int16_t(1));

  // A file that is not a tournament: the reader's message, no tournament, every view closed.
  rig.window->action(511)->trigger();
  const std::string junk = scratchDir("new-open-junk") + "/junk.tur";
  {
    std::FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a tournament", f);
    std::fclose(f);
  }
  rig.files.answers = {junk};
  rig.window->action(102)->trigger();
  // Only the text before the first blank line is compared; what follows it is left open. If there
  // is no blank line, find returns npos and substr takes the whole message.
  QCOMPARE(rig.messages.lastText().substr(0, rig.messages.lastText().find("\n\n")),
           std::string("Not a saved tournament or saved by an very old version (before 1.2)"));
  QVERIFY(!rig.frame().isOpen());
  QVERIFY(!rig.window->view(ViewKind::Walllist));
  QCOMPARE(rig.window->windowTitle(), QStringLiteral("Talvoren 2.50"));
}

void MainWindowTest::resultClicksInThePairingView() {
  QtRig rig;
  rig.openExample("clicks");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(521)->trigger();
  auto* view = static_cast<PairingViewWidget*>(rig.window->view(ViewKind::Pairing));
  QVERIFY(view);
  // repaint() paints at once instead of queuing the work, so the layout read below exists by then.
  // The click positions are computed from that layout and not from fixed pixels, which would
  // depend on the font.
  view->viewport()->repaint();
  QVERIFY(view->layout().has_value());
  const PairingViewLayout& L = *view->layout();
  QCOMPARE(rig.window->subWindow(ViewKind::Pairing)->windowTitle(), QStringLiteral("Pairing/Results of round 4"));
  const int line = 2;
  const int k = L.lineMap[line];
  QVERIFY(k >= 0);
  Tournament& t = *rig.frame().tournament();
  // The black player is kept, not the index: a recalculation after a click may move the pairing,
  // so the checks below look it up again with pairingOf.
  const int black = t.pairings[static_cast<std::size_t>(k)].black;
  QCOMPARE(resultText(t.pairings[static_cast<std::size_t>(k)].flags), std::string("?-?"));
  const QPoint result((L.resultLeft + L.resultRight) / 2, line * L.lineHeight + L.lineHeight / 2);

  // The left button steps the result forward from "?-?" to "1-0". The right button steps back to
  // "?-?", and once more wraps round to "1-1 (!)".
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, result);
  QCOMPARE(resultText(t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags), std::string("1-0"));
  QCOMPARE(t.saved, int16_t(0));  // through the recalculation
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, result);
  QCOMPARE(resultText(t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags), std::string("?-?"));
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, result);
  QCOMPARE(resultText(t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags), std::string("1-1 (!)"));

  // Header line and the name column with the left button change nothing.
  const uint16_t before = t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(result.x(), L.lineHeight / 2 + L.lineHeight));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(L.resultLeft / 2, result.y()));
  QCOMPARE(t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags, before);
  // A right click left of the result opens "Pairing:" on that pairing.
  QString title;
  // Has to be armed before the click: a modal dialog runs its own event loop inside the click, and
  // the test would hang there with nobody to close it.
  closeNextModal(&title);
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, QPoint(L.resultLeft - 5, result.y()));
  QVERIFY2(title.startsWith("Pairing"), qPrintable(title));
  // A right click on a player's walllist row opens the player; the header line opens nothing.
  rig.window->action(511)->trigger();
  auto* wall = static_cast<WalllistViewWidget*>(rig.window->view(ViewKind::Walllist));
  wall->viewport()->repaint();
  title.clear();
  closeNextModal(&title);
  QTest::mouseClick(wall->viewport(), Qt::RightButton, {}, QPoint(20, wall->lineHeight() * 2 + 2));
  QVERIFY2(!title.isEmpty(), "no player dialog");
  title.clear();
  QTest::mouseClick(wall->viewport(), Qt::RightButton, {}, QPoint(20, 2));
  QCoreApplication::processEvents();
  QVERIFY(title.isEmpty());
  // Opening and closing the player dialog must neither add nor remove a player.
  QCOMPARE(t.playerCount(), 20);
}

void MainWindowTest::viewsShowCloseAndCascade() {
  QtRig rig;
  rig.openExample("views");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(511)->trigger();
  rig.window->action(531)->trigger();
  // The view opened last is the active one, which is the status view here. The value is 0 once no
  // view is left, as the end of the test checks.
  QCOMPARE(rig.frame().activeView(), 3);
  QVERIFY(rig.window->action(512)->isEnabled());
  QCOMPARE(rig.window->subWindow(ViewKind::Walllist)->windowTitle(), QStringLiteral("Table of all players"));
  QCOMPARE(rig.window->subWindow(ViewKind::Status)->windowTitle(), QStringLiteral("Tournament-Status"));
  const QSize area = rig.window->mdiArea()->viewport()->size();
  QCOMPARE(rig.window->subWindow(ViewKind::Status)->geometry(), QRect(QPoint(0, 0), area));

  rig.window->action(502)->trigger();
  const QRect r = rig.window->subWindow(ViewKind::Status)->geometry();
  // The expected values use integer division in this form: an area 805 wide gives x = 8050 / 100 =
  // 80 and a width of 3220 / 5 = 644.
  QCOMPARE(r.topLeft(), QPoint(10 * area.width() / 100, 10 * area.height() / 100));
  QCOMPARE(r.width(), area.width() * 4 / 5);

  // The navigation keys reach the walllist view once it is active again.
  rig.window->action(511)->trigger();
  auto* wall = rig.window->view(ViewKind::Walllist);
  wall->viewport()->repaint();
  rig.window->resize(700, 300);  // lower than the 22 lines of the walllist
  QCoreApplication::processEvents();
  rig.window->action(511)->trigger();  // resizing the main window leaves the views; showing fills the area again
  wall->viewport()->repaint();
  // A precondition for the three scroll commands: with a range of 0 the position could not leave 0
  // and they would show nothing.
  QVERIFY(wall->scroller().rangeY > 0);
  // 660 moves one line down, 665 goes to the end of the range and 664 back to the start.
  rig.window->action(660)->trigger();
  QCOMPARE(wall->scroller().posY, 1);
  rig.window->action(665)->trigger();
  QCOMPARE(wall->scroller().posY, wall->scroller().rangeY);
  rig.window->action(664)->trigger();
  QCOMPARE(wall->scroller().posY, 0);
  // The close command and the sub-window's own close button both forget the view.
  rig.window->action(512)->trigger();
  QVERIFY(!rig.window->view(ViewKind::Walllist));
  QVERIFY(!rig.window->action(512)->isEnabled());
  rig.window->subWindow(ViewKind::Status)->close();
  QVERIFY(!rig.frame().viewShown(ViewKind::Status));
  QVERIFY(!rig.window->action(532)->isEnabled());
  QCOMPARE(rig.frame().activeView(), 0);
}

void MainWindowTest::textFromTheScreenIsCheckedForWindows1252() {
  // The expected literal is split before the "e" because that letter is a hexadecimal digit:
  // written in one piece, the escape after DF would swallow it. The euro sign is byte 80 in
  // Windows-1252.
  QCOMPARE(fromQt(QStringLiteral("Gr\u00FC\u00DFe \u20AC")), std::optional<std::string>("Gr\xFC\xDF"
                                                                                        "e \x80"));
  // U+0101 has no place in Windows-1252, so the conversion gives no value at all instead of a text
  // with a substitute character.
  QCOMPARE(fromQt(QStringLiteral("Ri\u0101")), std::nullopt);
  QCOMPARE(firstUnstorableCharacter(QStringLiteral("ab\u0101c")), QStringLiteral("\"\u0101\" (U+0101)"));
  QCOMPARE(toQt("\xBD"), QStringLiteral("\u00BD"));

  // The New Tournament dialog refuses a title it cannot store and stays open.
  NewTournamentForm form;
  NewTournamentDialog d(form);
  d.title->setText(QStringLiteral("Cup \u0101"));
  // The refusal is shown in a modal message, so its closer is set up before accept() is called
  // directly.
  closeNextModal();
  d.accept();
  // A dialog that has not been finished reports Rejected, so this shows that accept() did not go
  // through. The form still holds its default title, so nothing was written halfway.
  QCOMPARE(d.result(), int(QDialog::Rejected));
  QCOMPARE(form.title, std::string("Give me a name"));
  d.title->setText(QStringLiteral("Cup \u00E9"));
  d.system->setCurrentIndex(1);
  d.rounds->setValue(7);
  QCOMPARE(d.roundsLabel->text(), QStringLiteral("7"));
  d.accept();
  QCOMPARE(form.title, std::string("Cup \xE9"));
  QCOMPARE(form.system, 1);
  QCOMPARE(form.rounds.pos, 7);
}

void MainWindowTest::everyCommandHasItsDialog() {
  // Every row that needs a dialog has its handler in the registry, and every handler belongs to such a row (one
  // registered under another command would never run). "New Tournament" has its own entry.
  std::set<int> needed, registered;
  // Collecting both sides as sets of numbers makes one comparison find a missing handler as well
  // as a stray one.
  for (const CommandInfo& c : commandTable())
    if (c.needsDialog && c.id() != Cmd::NewTournament) needed.insert(c.number);
  for (Cmd c : commandDialogs().commands()) registered.insert(number(c));
  QCOMPARE(registered, needed);
  // A registry of its own, so the trial entries do not end up in the one the program uses. The
  // first handler for a command is taken and a second is refused.
  CommandDialogs twice;
  QVERIFY(twice.add(Cmd::Clubs, [](MainFrame&, QWidget*) {}));
  QVERIFY(!twice.add(Cmd::Clubs, [](MainFrame&, QWidget*) {}));

  // With the real dialogs, an open tournament with players, a round and a printer enables all of them.
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.openExample("real-dialogs");
  for (const CommandInfo& c : commandTable())
    if (c.needsDialog) QVERIFY2(rig.window->action(c.number)->isEnabled(), std::to_string(c.number).c_str());
  // Tile is gray although a tournament is open, because this test has opened no view.
  QVERIFY(!rig.window->action(Cmd::Tile)->isEnabled());
}

void MainWindowTest::helpShowsTheGuide() {
  QVERIFY(!QtHelpViewer::guidePath().isEmpty());
  QtHelpViewer help(nullptr);
  help.openIndex();
  auto* browser = qobject_cast<QTextBrowser*>(help.window());
  // The cast gives null when there is no window or it is of another class; the test for null comes
  // first, so isVisible is not called on it.
  QVERIFY(browser && browser->isVisible());
  QVERIFY(browser->toPlainText().contains("A round from start to end"));
  help.close();
  // Either outcome counts as closed: the window is gone, or it still exists but is hidden.
  QVERIFY(!help.window() || !help.window()->isVisible());
}

void MainWindowTest::windowAndViewsShowTheProgramIcon() {
  // The drawn icon in its sizes, not the toolkit's logo: the resource must be linked into the program.
  const QIcon icon = MainWindow::programIcon();
  QVERIFY(!icon.isNull());
  QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
  QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
  QVERIFY(!icon.pixmap(32, 32).toImage().isNull());
  QtRig rig;
  rig.openExample("icon");
  // QIcon has no equality operator, so the lists of sizes stand in for comparing the icons
  // themselves.
  QCOMPARE(rig.window->windowIcon().availableSizes(), icon.availableSizes());
  rig.window->action(511)->trigger();
  rig.window->action(521)->trigger();
  rig.window->action(531)->trigger();
  for (ViewKind kind : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) {
    QVERIFY(rig.window->subWindow(kind));
    QCOMPARE(rig.window->subWindow(kind)->windowIcon().availableSizes(), icon.availableSizes());
  }
}

// Sends a font through both conversions and compares the fields, then changes the screen font by
// command and follows it to the painted list.
void MainWindowTest::fontsMapBothWaysAndReachTheViews() {
  // The default screen font: 12 pixels high, the platform's general face for "System".
  const QFont screen = fontFromLogfont(defaultScreenFont());
  QCOMPARE(screen.pixelSize(), 12);
  QVERIFY(fontFromLogfont(defaultPrinterFont()).fixedPitch());
  LOGFONT f = defaultScreenFont();
  // A negative height means the character height in pixels without the line's extra spacing, so
  // -20 stands for 20 pixels. The sign must survive the way back as well.
  f.height = -20;
  f.weight = 700;
  f.italic = 1;
  f.faceName = "DejaVu Sans";
  const LOGFONT back = logfontFromFont(fontFromLogfont(f));
  QCOMPARE(back.height, int16_t(-20));
  QCOMPARE(back.weight, int16_t(700));
  QCOMPARE(back.italic, uint8_t(1));
  QCOMPARE(back.faceName, std::string("DejaVu Sans"));

  // Command 503: the walllist view measures again with the new font at its next paint.
  QtRig rig;
  rig.openExample("fonts");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(511)->trigger();
  auto* wall = static_cast<WalllistViewWidget*>(rig.window->view(ViewKind::Walllist));
  wall->viewport()->repaint();
  // Read after a paint, since the view measures its font only then; taken earlier it would be no
  // base for the comparison below.
  const int before = wall->lineHeight();
  LOGFONT big = defaultScreenFont();
  big.height = -30;
  rig.fonts.answer = big;
  // Set by hand so that the last check means something: choosing a font must not mark the
  // tournament as changed.
  rig.frame().tournament()->saved = 1;
  rig.window->action(503)->trigger();
  QCOMPARE(wall->lineHeight(), -1);  // forgotten by the refresh
  wall->viewport()->repaint();
  QVERIFY(wall->lineHeight() > before);
  QCOMPARE(rig.frame().tournament()->saved, int16_t(1));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
