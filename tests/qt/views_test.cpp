// The document views under real mouse events: what is drawn after a font change is what the clicks find, and
// every press on a result counts, however quickly it follows the last.
#include <QDir>
#include <QFileDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <QtTest>

#include "qt/views.h"
#include "qt_rig.h"

using namespace talvoren;
using namespace talvoren::test;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

class ViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void firstPaintAfterAFontChangeDrawsWhatClicksHit_data();
  void firstPaintAfterAFontChangeDrawsWhatClicksHit();
  void quickClicksOnAResultAllCount();
  void statusViewFollowsSaveAs();
  void fileChoosersStartInTheTournamentsFolder();
  void recentFilesAtTheEndOfTheTournamentMenu();
};

void ViewsTest::firstPaintAfterAFontChangeDrawsWhatClicksHit_data() {
  QTest::addColumn<int>("height");
  QTest::newRow("smaller") << -8;
  QTest::newRow("larger") << -22;
}

void ViewsTest::firstPaintAfterAFontChangeDrawsWhatClicksHit() {
  QFETCH(int, height);
  QtRig rig;
  rig.openExample("views_font");
  rig.window->resize(560, 170);  // a few lines on screen, so the pairing view scrolls
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(521)->trigger();
  auto* view = static_cast<PairingViewWidget*>(rig.window->view(ViewKind::Pairing));
  QVERIFY(view);
  view->viewport()->repaint();
  for (int k = 0; k < 4; ++k) view->navigate(NavKey::LineDown);
  view->viewport()->repaint();
  const int top = view->scroller().posY;
  QVERIFY(top > 0);

  LOGFONT f = defaultScreenFont();
  f.height = static_cast<int16_t>(height);
  rig.fonts.answer = f;
  rig.window->action(503)->trigger();
  // grab() paints the viewport afresh: the first grab is the first paint in the new font.
  const QImage first = view->viewport()->grab().toImage();
  QCOMPARE(view->scroller().posY, top);
  const QImage settled = view->viewport()->grab().toImage();
  QVERIFY2(first == settled, "the first paint after the font change drew other rows than the next one");

  // A click on the second row drawn steps the result of the pairing on that line of the layout.
  const PairingViewLayout& L = *view->layout();
  const int line = top + 1;
  const int k = L.lineMap[static_cast<std::size_t>(line)];
  QVERIFY(k >= 0);
  Tournament& t = *rig.frame().tournament();
  const int black = t.pairings[static_cast<std::size_t>(k)].black;
  const uint16_t before = t.pairings[static_cast<std::size_t>(k)].flags;
  const QPoint at((L.resultLeft + L.resultRight) / 2 - 40 * view->scroller().posX, L.lineHeight + L.lineHeight / 2);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags,
           static_cast<uint16_t>(stepResultForward(before)));
}

void ViewsTest::quickClicksOnAResultAllCount() {
  QtRig rig;
  rig.openExample("views_clicks");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(521)->trigger();
  auto* view = static_cast<PairingViewWidget*>(rig.window->view(ViewKind::Pairing));
  view->viewport()->repaint();
  const PairingViewLayout& L = *view->layout();
  const int k = L.lineMap[2];
  Tournament& t = *rig.frame().tournament();
  const int black = t.pairings[static_cast<std::size_t>(k)].black;
  QCOMPARE(resultText(t.pairings[static_cast<std::size_t>(k)].flags), std::string("?-?"));
  const QPoint at((L.resultLeft + L.resultRight) / 2, 2 * L.lineHeight + L.lineHeight / 2);
  auto result = [&] { return resultText(t.pairings[static_cast<std::size_t>(t.pairingOf(black))].flags); };

  // Press, release, then the second press that Qt delivers as a double click.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  QCOMPARE(result(), std::string("0-1"));
  QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, at);
  QCOMPARE(result(), std::string("?-?"));
}

void ViewsTest::statusViewFollowsSaveAs() {
  QtRig rig;
  rig.openExample("views_status");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(531)->trigger();
  DocumentView* status = rig.window->view(ViewKind::Status);
  QVERIFY(status);
  status->viewport()->repaint();
  QCoreApplication::processEvents();
  PaintCounter paints;
  status->viewport()->installEventFilter(&paints);
  const std::string other = scratchDir("views_status") + "/renamed-tournament.tur";
  rig.files.answers.push_back(other);
  rig.window->action(104)->trigger();
  QCOMPARE(rig.frame().tournament()->filePath, other);
  // The view is repainted without any resize: the next event round paints the new name.
  QCoreApplication::processEvents();
  QVERIFY(paints.count > 0);
}

void ViewsTest::fileChoosersStartInTheTournamentsFolder() {
  // The program's own choosers: a main window without a scripted file chooser.
  ScriptedMessages messages;
  NoFonts fonts;
  RecordingHelp help;
  ScriptedTextInput text;
  MainWindowParts parts;
  parts.messages = &messages;
  parts.fonts = &fonts;
  parts.help = &help;
  parts.textInput = &text;
  MainWindow window(parts);
  auto t = exampleTournament();
  const std::string folder = scratchDir("views_chooser");
  t->filePath = folder + "/cup.tur";
  FontPair f;
  ScriptedMessages quiet;
  QCOMPARE(writeTournamentFile(*t, f, quiet), 1);
  window.frame().loadTournamentFile(t->filePath);
  window.frame().finishStartUp("PDF,,");
  for (int command : {104, 135}) {
    QString shownFolder;
    int width = 0;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      shownFolder = d->directory().absolutePath();
      width = d->width();
      d->reject();
    });
    QVERIFY2(window.action(command)->isEnabled(), qPrintable(QString::number(command)));
    window.action(command)->trigger();
    QCOMPARE(shownFolder, QDir(QString::fromStdString(folder)).absolutePath());
    QVERIFY2(width >= 880, qPrintable(QString::number(width)));
  }
}

void ViewsTest::recentFilesAtTheEndOfTheTournamentMenu() {
  QtRig rig;
  const std::string first = rig.openExample("views_recent");  // a fresh scratch folder
  const std::string folder = first.substr(0, first.find_last_of('/'));
  rig.frame().recentFiles().keepIn(folder + "/recent");
  rig.frame().recentFiles().add(first);
  rig.window->recentFilesChanged();
  const std::string second = folder + "/second.tur";
  rig.files.answers.push_back(second);
  rig.window->action(104)->trigger();  // Save as
  QList<QAction*> recent = rig.window->recentFileActions();
  QCOMPARE(recent.size(), 3);  // a separator and the two files, newest first
  QVERIFY(recent[1]->text().startsWith("&1 "));
  QCOMPARE(recent[1]->toolTip(), QString::fromStdString(second));
  QCOMPARE(recent[2]->toolTip(), QString::fromStdString(first));
  QCOMPARE(rig.window->menuBar()->actions().front()->menu()->actions().back(), recent[2]);

  // The first file again from the menu; then the second is gone: the message, and it leaves the list.
  recent[2]->trigger();
  QCOMPARE(rig.frame().tournament()->filePath, first);
  std::remove(second.c_str());
  rig.window->recentFileActions()[2]->trigger();
  QCOMPARE(rig.messages.lastText(), std::string("Unable to open file."));
  QCOMPARE(rig.window->recentFileActions().size(), 2);
  QCOMPARE(rig.frame().tournament()->filePath, first);
}

QTEST_MAIN(ViewsTest)
#include "support/scripted_messages.h"
#include "views_test.moc"
