// A tournament through the real dialogs of the main window: New Tournament, the player import, Make Pairing,
// results clicked in the pairing view, the standings in the walllist view, save and open again.
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <fstream>

#include "qt/make_pairing_dialog.h"
#include "qt/qt_dialogs.h"
#include "qt_rig.h"
#include "shell/walllist_view_model.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {
/// Runs `f` on the next modal dialog of type D as soon as it is open.
template <class D, class F>
void onNextDialog(F f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    QVERIFY(d);
    f(*d);
  });
}
}  // namespace

class TournamentFlowTest : public QObject {
  Q_OBJECT
 private slots:
  void createImportPairEnterResults();
};

void TournamentFlowTest::createImportPairEnterResults() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));

  onNextDialog<NewTournamentDialog>([](NewTournamentDialog& d) {
    d.title->setText(QStringLiteral("Club Championship"));
    d.rounds->setValue(4);
    d.accept();
  });
  rig.window->action(101)->trigger();
  QVERIFY(rig.frame().isOpen());
  QCOMPARE(rig.window->windowTitle(), QStringLiteral("Talvoren 2.50 - Club Championship"));
  QCOMPARE(rig.frame().tournament()->numberOfRounds, int16_t(4));

  const std::string dir = scratchDir("flow");
  {
    std::ofstream out(dir + "/players.txt", std::ios::binary);
    const char* lines[] = {"Kowalski|Piotr|3d|Warszawa|PL", "Bauer|Lukas|2d|Berlin|DE", "Dubois|Camille|1d|Paris|FR",
                           "Novak|Jan|1k|Praha|CZ",         "Huber|Anna|2k|Graz|AT",    "Martin|Leo|4k|Lyon|FR",
                           "Wagner|Eva|5k|Wien|AT"};
    for (const char* l : lines) out << l << "\r\n";
  }
  rig.files.answers = {dir + "/players.txt"};
  rig.files.filterAnswer = 1;
  rig.window->action(109)->trigger();
  Tournament& t = *rig.frame().tournament();
  QCOMPARE(t.playerCount(), 7);
  QVERIFY(rig.window->action(202)->isEnabled() == rig.frame().enabled(202));

  // Seven players: one BYE.
  rig.messages.answerNext(Answer::Yes);
  onNextDialog<MakePairingDialog>([](MakePairingDialog& d) {
    QCOMPARE(d.playing->count(), 7);
    d.setRandom(std::make_unique<SeededRandom>(3));
    d.makePairing();
  });
  rig.window->action(403)->trigger();
  QCOMPARE(static_cast<int>(t.pairings.size()), 4);
  QCOMPARE(t.saved, int16_t(0));

  // Every real game gets "1-0" by a left click on its result.
  rig.window->action(521)->trigger();
  auto* view = static_cast<PairingViewWidget*>(rig.window->view(ViewKind::Pairing));
  view->viewport()->repaint();
  const PairingViewLayout& L = *view->layout();
  for (std::size_t line = 2; line < 6; ++line) {
    const int k = L.lineMap[line];
    QVERIFY(k >= 0);
    if (t.pairings[static_cast<std::size_t>(k)].black < 0 || t.pairings[static_cast<std::size_t>(k)].white < 0) continue;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint((L.resultLeft + L.resultRight) / 2, static_cast<int>(line) * L.lineHeight + 2));
    view->viewport()->repaint();
  }
  for (const Pairing& p : t.pairings)
    if (p.black >= 0 && p.white >= 0) QCOMPARE(resultText(p.flags), std::string("1-0"));

  // With the round taken in account the winners lead the walllist.
  rig.window->action(302)->trigger();
  rig.window->action(511)->trigger();
  const int leader = 0;
  QCOMPARE(t.player(leader).wins > 0, true);
  QVERIFY(walllistViewLine(t, 1).find(t.player(leader).surname) != std::string::npos);

  // Save as, then open it again: the same players, saved.
  rig.files.answers = {dir + "/club.tur"};
  rig.window->action(104)->trigger();
  QCOMPARE(t.saved, int16_t(1));
  rig.files.answers = {dir + "/club.tur"};
  rig.window->action(102)->trigger();
  QVERIFY(rig.messages.shown().empty() || rig.messages.lastText() != "Do you want to save now?");
  QCOMPARE(rig.frame().tournament()->playerCount(), 7);
  QCOMPARE(static_cast<int>(rig.frame().tournament()->pairings.size()), 4);
}

QTEST_MAIN(TournamentFlowTest)
#include "tournament_flow_test.moc"
