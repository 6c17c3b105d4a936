// The desk around the defined views: the empty area's hint and its three show buttons, the option that shows
// the views cascaded when a tournament opens, the window's size and place kept, the toolbar of the commands of
// every round, and the status bar that follows the change signal. And two small things: Cancel in Placement
// Criteria changes nothing, and a player deleted from Search Player is undone as "Delete Player".
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "qt_rig.h"

using namespace talvoren;
using namespace talvoren::test;

class DeskTest : public QObject {
  Q_OBJECT
 private slots:
  void theEmptyAreaOffersTheThreeViews();
  void theViewsOpenCascadedWhenChosen();
  void theWindowKeepsItsSizeAndPlace();
  void theToolbarHoldsTheCommandsOfEveryRound();
  void theStatusBarFollowsTheChanges();
  void cancelInPlacementCriteriaChangesNothing();
  void aPlayerDeletedFromSearchIsUndoneAsDeletePlayer();
};

void DeskTest::theEmptyAreaOffersTheThreeViews() {
  QtRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QVERIFY(rig.window->startHint()->isVisible());
  for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status})
    QVERIFY(!rig.window->hintButton(k)->isEnabled());  // as grayed as their commands
  rig.openExample("desk_hint");
  QVERIFY(rig.window->startHint()->isVisible());
  QVERIFY(rig.window->hintButton(ViewKind::Pairing)->isEnabled());
  // The hint lies inside the empty area.
  QVERIFY(rig.window->mdiArea()->viewport()->rect().contains(rig.window->startHint()->geometry()));
  QTest::mouseClick(rig.window->hintButton(ViewKind::Pairing), Qt::LeftButton);
  QVERIFY(rig.frame().viewShown(ViewKind::Pairing));
  QCOMPARE(rig.frame().activeView(), 2);
  QVERIFY(!rig.window->startHint()->isVisible());
  rig.window->action(Cmd::ClosePairing)->trigger();
  QVERIFY(rig.window->startHint()->isVisible());
}

void DeskTest::theViewsOpenCascadedWhenChosen() {
  QtRig rig;
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QVERIFY(!rig.window->showViewsOnOpenAction()->isChecked());  // off: the start stays as it is
  rig.openExample("desk_cascade_off");
  QTest::qWait(20);
  for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) QVERIFY(!rig.frame().viewShown(k));

  rig.window->showViewsOnOpenAction()->setChecked(true);
  rig.openExample("desk_cascade_on");
  QTRY_VERIFY(rig.frame().viewShown(ViewKind::Status));
  QVERIFY(rig.frame().viewShown(ViewKind::Walllist));
  QVERIFY(rig.frame().viewShown(ViewKind::Pairing));
  // As Cascade places them: 5, 10 and 15 per cent in, four fifths of the area.
  const ClientRect area = rig.window->clientRect();
  int offset = 5;
  for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) {
    const QRect g = rig.window->subWindow(k)->geometry();
    QCOMPARE(g.topLeft(), QPoint(area.left + offset * area.width / 100, area.top + offset * area.height / 100));
    QCOMPARE(g.size(), QSize(area.width * 4 / 5, area.height * 4 / 5));
    offset += 5;
  }
  QCOMPARE(rig.frame().activeView(), 3);
  QVERIFY(!rig.window->startHint()->isVisible());
}

void DeskTest::theWindowKeepsItsSizeAndPlace() {
  const QString file = QString::fromStdString(scratchDir("desk_settings") + "/window.ini");
  QRect was;
  {
    QtRig rig;
    rig.window->keepSettingsIn(file);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.window->setGeometry(60, 70, 900, 610);
    rig.window->showViewsOnOpenAction()->setChecked(true);
    QCoreApplication::processEvents();
    was = rig.window->geometry();
    QVERIFY(rig.window->close());
  }
  QtRig again;
  again.window->keepSettingsIn(file);
  again.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(again.window.get()));
  QCOMPARE(again.window->geometry(), was);
  QVERIFY(again.window->showViewsOnOpenAction()->isChecked());
}

void DeskTest::theToolbarHoldsTheCommandsOfEveryRound() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  const QList<QAction*> buttons = rig.window->roundToolBar()->actions();
  QCOMPARE(buttons.size(), static_cast<qsizetype>(MainWindow::toolBarCommands().size()));
  for (qsizetype k = 0; k < buttons.size(); ++k) {
    // The menu's own action: it is enabled, grayed and checked as the menu item is.
    QCOMPARE(buttons[k], rig.window->action(MainWindow::toolBarCommands()[static_cast<std::size_t>(k)]));
    QVERIFY2(!buttons[k]->icon().isNull(), qPrintable(buttons[k]->iconText()));
    QVERIFY(!buttons[k]->isIconVisibleInMenu());
    QVERIFY(!buttons[k]->isEnabled());  // no tournament open
  }
  rig.openExample("desk_toolbar");
  for (QAction* a : buttons) QVERIFY2(a->isEnabled(), qPrintable(a->iconText()));
  QAction* count = rig.window->action(Cmd::TakeCurrentRound);
  QVERIFY(!count->isChecked());
  count->trigger();
  QVERIFY(count->isChecked());
  QVERIFY(rig.frame().tournament()->takeCurrentRound);
}

void DeskTest::theStatusBarFollowsTheChanges() {
  QtRig rig;
  QCOMPARE(rig.window->statusFile()->text(), QStringLiteral("No tournament open"));
  const std::string path = rig.openExample("desk_status");
  QCOMPARE(rig.window->statusFile()->toolTip(), QString::fromStdString(path));
  QCOMPARE(rig.window->statusRound()->text(), QStringLiteral("Round 4 of 5"));
  const auto games = [&rig] {
    int n = 0;
    for (const Pairing& p : rig.frame().tournament()->pairings) n += p.black >= 0 && p.white >= 0;
    return n;
  };
  const int round4 = games();
  QVERIFY(round4 > 5);
  QCOMPARE(rig.window->statusResults()->text(), QStringLiteral("0 of %1 results entered").arg(round4));
  QCOMPARE(rig.window->statusSaved()->text(), QStringLiteral("Saved"));
  rig.frame().stepResult(0, true);  // a click on a result in the pairing view
  QCOMPARE(rig.window->statusResults()->text(), QStringLiteral("1 of %1 results entered").arg(round4));
  QCOMPARE(rig.window->statusSaved()->text(), QStringLiteral("Modified"));
  rig.window->action(Cmd::Save)->trigger();
  QCOMPARE(rig.window->statusSaved()->text(), QStringLiteral("Saved"));
  rig.window->action(talvoren::number(Cmd::GotoRound1) + 1)->trigger();  // Alt+2: every game has its result
  QCOMPARE(rig.window->statusRound()->text(), QStringLiteral("Round 2 of 5"));
  QCOMPARE(rig.window->statusResults()->text(), QStringLiteral("%1 of %1 results entered").arg(games()));
}

void DeskTest::cancelInPlacementCriteriaChangesNothing() {
  QtRig rig;
  rig.openExample("desk_criteria");
  QCOMPARE(rig.frame().tournament()->saved, 1);
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  rig.window->action(Cmd::PlacementCriteria)->trigger();
  QCOMPARE(rig.frame().tournament()->saved, 1);
  QVERIFY(!rig.window->action(Cmd::Undo)->isEnabled());
  QVERIFY(rig.frame().confirmClose());  // nothing to ask about
  QVERIFY(rig.messages.lastText().empty());
}

void DeskTest::aPlayerDeletedFromSearchIsUndoneAsDeletePlayer() {
  QtRig rig;
  {
    // A player who has played no game yet (only such a player can be deleted).
    auto t = exampleTournament();
    auto p = std::make_unique<TPlayer>("Zeller", "Max", parseStrength("7k"), int16_t{1}, int16_t{1});
    p->flags = PlayerFlags::Final;
    p->number = static_cast<int32_t>(t->highestNumber() + 1);
    p->recalc = RecalcFlags::Smms;
    t->addPlayer(p);
    t->pendingRecompute |= PendingRecompute::AllScores;
    recompute(*t);
    t->filePath = scratchDir("desk_search_delete") + "/cup.tur";
    FontPair fonts;
    ScriptedMessages quiet;
    QCOMPARE(writeTournamentFile(*t, fonts, quiet), 1);
    rig.frame().loadTournamentFile(t->filePath);
  }
  const int before = rig.frame().tournament()->playerCount();
  // Search for him, view him, delete him: one dialog after the other.
  int step = 0;
  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    if (step == 0 && d->windowTitle() == QStringLiteral("Search for player")) {
      d->findChild<QLineEdit*>("surname")->setText("Zel");
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Search (again)!")) b->click();
      step = 1;
      for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("View player")) QTimer::singleShot(0, b, &QPushButton::click);
    } else if (step == 1 && d->windowTitle() != QStringLiteral("Search for player")) {
      step = 2;
      if (auto* del = d->findChild<QPushButton*>("deletePlayer")) QTimer::singleShot(0, del, &QPushButton::click);
    } else if (step == 2 && rig.frame().tournament()->playerCount() < before) {
      step = 3;
      d->reject();  // the player dialog shows the previous player now; the search dialog closes with it
    }
  });
  driver.start();
  rig.window->action(Cmd::SearchPlayer)->trigger();
  driver.stop();
  QCOMPARE(step, 3);
  QCOMPARE(rig.frame().tournament()->playerCount(), before - 1);
  QCOMPARE(rig.frame().undoLabel(), std::string("&Undo Delete Player"));
  rig.window->action(Cmd::Undo)->trigger();
  QCOMPARE(rig.frame().tournament()->playerCount(), before);
}

QTEST_MAIN(DeskTest)
#include "desk_test.moc"
