// The dialogs that edit the round's pairings by hand: double clicks in "Forced Pairings in Round ..." build a pair,
// the question for players who met reaches the message box, closing gives a half-built pair back; "Pairing:" picks
// results, reads board numbers and opens players; "Pairing/Results of round ..." takes result keys; the entry points
// run on the main window's tournament.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "example_tournament.h"
#include "list_clicks.h"
#include "qt/command_dialogs.h"
#include "qt/pairing_dialogs_qt.h"
#include "qt/pairing_explain_dialogs.h"
#include "qt/qt_text.h"
#include "qt_rig.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// Round 4 of the example without its computer pairings: all 20 players are free.
std::unique_ptr<Tournament> freeRound() {
  auto t = exampleTournament();
  t->dropComputerPairings();
  recompute(*t);
  return t;
}

/// Runs `act` on the modal dialog of type D as soon as it is open.
template <typename D, typename F>
void onNextModal(F act) {
  QTimer::singleShot(0, [act] {
    if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) act(*d);
  });
}

/// The row of the list that shows the player with that surname, −1 when none.
int rowOf(QListWidget* list, const char* surname) {
  const QString needle = QStringLiteral(" %1 (").arg(QString::fromLatin1(surname));
  for (int r = 0; r < list->count(); ++r)
    if (list->item(r)->text().contains(needle)) return r;
  return -1;
}

int16_t surnameIndex(const Tournament& t, const char* surname) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == surname) return static_cast<int16_t>(i);
  return -1;
}

}  // namespace

class PairingDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void forcedPairingsByDoubleClicks();
  void forcedPairingsHandicapControls();
  void pairingDialogControls();
  void resultKeysInTheList();
  void whyThisPairingFromTheList();
  void entryPointsOnTheMainWindow();
};

void PairingDialogsTest::forcedPairingsByDoubleClicks() {
  auto t = freeRound();
  t->handicapFlags |= 0x01;  // even games only
  ScriptedMessages messages;
  const int16_t kowalski = surnameIndex(*t, "Kowalski");
  const int16_t bauer = surnameIndex(*t, "Bauer");
  {
    ForcedPairingsDialog d(*t, messages);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.windowTitle(), QStringLiteral("Forced Pairings in Round 4"));
    QCOMPARE(d.blackScoreCaption->text(), QStringLiteral("MMS:"));
    QCOMPARE(d.freeList->count(), 21);
    QCOMPARE(d.freeList->item(20)->text(), QStringLiteral("BYE"));
    QCOMPARE(d.freeList->item(0)->text(), QString::fromUtf8("Piotr Kowalski (5 Dan, 15)"));

    mouseDoubleClick(d.freeList, 0);  // Kowalski
    QCOMPARE(d.black->text(), QStringLiteral("Piotr Kowalski (5 Dan)"));
    QCOMPARE(d.freeList->count(), 20);
    // Bauer met Kowalski in an earlier round: "No" keeps Kowalski alone.
    QVERIFY(t->gamesBetween(kowalski, bauer) > 0);
    messages.answerNext(Answer::No);
    mouseDoubleClick(d.freeList, rowOf(d.freeList, "Bauer"));
    QCOMPARE(messages.lastText(), std::string("These players already played each other.\nMatch anyway?"));
    QCOMPARE(messages.lastCaption(), std::string("My Question"));
    QCOMPARE(d.white->text(), QString());
    QCOMPARE(d.pairingList->count(), 0);

    mouseDoubleClick(d.freeList, d.freeList->count() - 1);  // the BYE
    QCOMPARE(d.pairingList->count(), 1);
    QCOMPARE(d.pairingList->item(0)->text(), QStringLiteral("Kowalski - BYE FNR"));
    QVERIFY(d.pairingList->item(0)->isSelected());
    QCOMPARE(d.whiteScore->text(), QStringLiteral("?"));
    QCOMPARE(d.freeList->count(), 19);  // no BYE row now

    // A click on the pairing clears the free selection; a double click shows it again.
    d.freeList->setCurrentRow(3);
    mouseDoubleClick(d.pairingList, 0);
    QVERIFY(d.freeList->selectedItems().isEmpty());
    QCOMPARE(d.form().shownEntry(), 0);
    QCOMPARE(d.black->text(), QStringLiteral("Piotr Kowalski (5 Dan)"));
    QVERIFY(d.pairingList->item(0)->isSelected());

    // A new pair is begun and the dialog closed without "OK": the player goes back.
    mouseDoubleClick(d.freeList, rowOf(d.freeList, "Bauer"));
    QCOMPARE(d.black->text(), QStringLiteral("Lukas Bauer (4 Dan)"));
    d.reject();
  }
  recompute(*t);
  QCOMPARE(static_cast<int>(t->pairings.size()), 1);
  QCOMPARE(static_cast<int>(t->freePlayers.size()), 19);
  QCOMPARE(t->currentGame(kowalski).opponent, Bye);
  QVERIFY(t->currentGame(kowalski).flags & GameFlags::Forced);

  t->system = 1;
  ForcedPairingsDialog swiss(*t, messages, 0);
  QCOMPARE(swiss.whiteScoreCaption->text(), QStringLiteral("Wins:"));
  QCOMPARE(swiss.black->text(), QStringLiteral("Piotr Kowalski (5 Dan)"));  // opened on the pairing
  QTest::mouseClick(swiss.deletePair, Qt::LeftButton);
  QCOMPARE(swiss.pairingList->count(), 0);
  QCOMPARE(swiss.freeList->count(), 21);
}

void PairingDialogsTest::forcedPairingsHandicapControls() {
  auto t = freeRound();
  ScriptedMessages messages;
  ForcedPairingsDialog d(*t, messages);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QVERIFY(d.handicapAuto->isChecked());
  QVERIFY(d.autoColour->isChecked());
  mouseDoubleClick(d.freeList, rowOf(d.freeList, "Fischer"));    // 2 kyu, below the 1 dan limit
  mouseDoubleClick(d.freeList, rowOf(d.freeList, "W\xF3jcik"));  // 20 kyu
  QCOMPARE(t->pairings.size(), std::size_t(1));
  QVERIFY(d.pairingList->item(0)->text().endsWith(QStringLiteral(" FHNR")));
  QVERIFY(d.black->text().startsWith(QString::fromUtf8("Ola Wójcik")));  // the weaker takes Black

  d.handicapBar->setValue(5);  // as a drag would
  QVERIFY(d.handicapUser->isChecked());
  QVERIFY(!d.handicapAuto->isChecked());
  QCOMPARE(d.userHandicap->text(), QString::fromUtf8("2½ Stones"));
  QCOMPARE(t->pairings[0].handicap, int16_t(5));
  d.evenGame->click();  // the box spans two columns: its centre lies beyond the text a mouse must hit
  QVERIFY(d.evenGame->isChecked());
  QVERIFY(!d.handicapUser->isChecked());
  QCOMPARE(t->pairings[0].handicap, int16_t(0));
  QCOMPARE(d.pairingList->item(0)->text().endsWith(QStringLiteral(" FNR")), true);
  d.autoColour->click();
  QCOMPARE(t->autoColor, int16_t(0));
  QVERIFY(!d.autoColour->isChecked());
}

void PairingDialogsTest::pairingDialogControls() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  const int k = 0;
  const Pairing before = t->pairings[k];
  std::vector<int> viewed;
  struct Viewer : PlayerDialogs {
    std::vector<int>* calls;
    void enterNewPlayer(Tournament&) override {}
    void viewChangePlayer(Tournament&, int index) override { calls->push_back(index); }
    void searchPlayer(Tournament&) override {}
  } viewer;
  viewer.calls = &viewed;

  PairingDialog d(*t, k, input, messages, &viewer);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QCOMPARE(d.windowTitle(), QStringLiteral("Pairing:"));
  QCOMPARE(d.black->text(), toQt(t->player(before.black).nameWithLongStrength()));
  QCOMPARE(d.board->text(), QString::number(before.board));
  QCOMPARE(d.result->count(), 8);
  QCOMPARE(d.result->currentIndex(), -1);  // "?-?"
  QVERIFY(!d.forced->isEnabled());
  QVERIFY(!d.forced->isChecked());

  d.result->setFocus();
  QTest::keyClick(d.result, Qt::Key_Down);  // the first entry after none: "?-?", which stays shown
  QCOMPARE(d.result->currentIndex(), 0);
  QTest::keyClick(d.result, Qt::Key_Down);
  QCOMPARE(resultText(t->pairings[k].flags), std::string("1-0"));
  QCOMPARE(d.result->currentIndex(), 1);

  input.answerNext("?");
  QTest::mouseClick(d.changeBoard, Qt::LeftButton);
  QCOMPARE(input.asked().back().prompt, std::string("New boardnumber:"));
  QCOMPARE(d.board->text(), QStringLiteral("?"));
  QCOMPARE(t->pairings[k].board, int16_t(0));

  QTest::mouseClick(d.changeColours, Qt::LeftButton);
  QCOMPARE(t->pairings[k].black, before.white);
  QCOMPARE(resultText(t->pairings[k].flags), std::string("0-1"));
  QCOMPARE(d.result->currentIndex(), 2);

  QVERIFY(d.viewWhite->isEnabled());
  const std::string whiteName = t->player(t->pairings[k].white).surname;
  QTest::mouseClick(d.viewWhite, Qt::LeftButton);
  QCOMPARE(viewed.size(), std::size_t(1));
  // The recompute after the player dialog may have moved the pairing; the dialog still shows it.
  QVERIFY(d.form().pairing() >= 0);
  QCOMPARE(t->player(t->pairings[static_cast<std::size_t>(d.form().pairing())].white).surname, whiteName);
  QCOMPARE(d.result->currentIndex(), 2);

  PairingDialog without(*t, k, input, messages, nullptr);
  QVERIFY(!without.viewBlack->isEnabled());
}

void PairingDialogsTest::whyThisPairingFromTheList() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  PairingResultsDialog d(*t, input, messages, nullptr);
  QTest::mouseClick(d.whyPairing, Qt::LeftButton);  // nothing selected: nothing opens
  auto openWindows = [] {
    QList<PairingTextDialog*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* x = qobject_cast<PairingTextDialog*>(w)) found.push_back(x);
    return found;
  };
  QVERIFY(openWindows().isEmpty());
  d.list->setCurrentItem(d.list->topLevelItem(1));
  QTest::mouseClick(d.whyPairing, Qt::LeftButton);
  const QList<PairingTextDialog*> shown = openWindows();
  QCOMPARE(shown.size(), 1);
  const int black = t->pairings[1].black;
  QCOMPARE(shown[0]->windowTitle(), QStringLiteral("Why this pairing? ") + toQt(t->player(black).displayName()));
  const QString text = shown[0]->text->toPlainText();
  for (const char* s : {"Why this pairing? Round 4", "Opponent in same group", "Total", "The best other opponents"})
    QVERIFY2(text.contains(QString::fromUtf8(s)), s);
  QVERIFY(text.contains(toQt(t->player(black).nameWithLongStrength())));
  delete shown[0];
}

void PairingDialogsTest::resultKeysInTheList() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  PairingResultsDialog d(*t, input, messages, nullptr);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QCOMPARE(d.windowTitle(), QStringLiteral("Pairing/Results of round 4"));
  QCOMPARE(d.list->topLevelItemCount(), static_cast<int>(t->pairings.size()));
  QCOMPARE(d.list->topLevelItem(0)->text(0), QStringLiteral(" 1"));
  QCOMPARE(d.list->topLevelItem(0)->text(2), QStringLiteral("-"));
  QCOMPARE(d.list->topLevelItem(0)->text(4), QStringLiteral("?-?"));

  d.list->setFocus();
  QTest::keyClick(d.list, '1');  // no row selected: nothing
  QCOMPARE(resultText(t->pairings[0].flags), std::string("?-?"));

  d.list->setCurrentItem(d.list->topLevelItem(2));
  QTest::keyClick(d.list, '1');
  QCOMPARE(resultText(t->pairings[2].flags), std::string("1-0"));
  QCOMPARE(d.list->topLevelItem(2)->text(4), QStringLiteral("1-0"));
  QCOMPARE(d.list->currentItem(), d.list->topLevelItem(2));
  QTest::keyClick(d.list, '!');
  QCOMPARE(d.list->topLevelItem(2)->text(4), QStringLiteral("1-0 (!)"));
  QTest::keyClick(d.list, Qt::Key_Asterisk, Qt::KeypadModifier);
  QCOMPARE(d.list->topLevelItem(2)->text(4), QStringLiteral("1-1 (!)"));
  QTest::keyClick(d.list, '-');
  QCOMPARE(d.list->topLevelItem(2)->text(4), QStringLiteral("0-1"));
  QVERIFY(t->player(t->pairings[2].black).recalc & RecalcFlags::Rederive);

  QTest::keyClick(d.list, Qt::Key_Down);  // an ordinary key moves the selection
  QCOMPARE(d.form().selected(), 3);

  const int16_t black = t->pairings[3].black;
  QTest::mouseClick(d.changeColours, Qt::LeftButton);
  QCOMPARE(t->pairings[3].white, black);

  // "View pairing" opens "Pairing:" on the selected pairing; a board typed there becomes the row's label.
  input.answerNext("33");
  onNextModal<PairingDialog>([](PairingDialog& p) {
    QTest::mouseClick(p.changeBoard, Qt::LeftButton);
    p.accept();
  });
  QTest::mouseClick(d.viewPairing, Qt::LeftButton);
  QCOMPARE(d.list->topLevelItem(3)->text(0), QStringLiteral(" 33"));
  QCOMPARE(t->pairings[3].board, int16_t(33));
}

void PairingDialogsTest::entryPointsOnTheMainWindow() {
  QtRig rig;
  QVERIFY(!openPairingDialog(0, rig.frame(), rig.window.get()));  // nothing open
  QVERIFY(!rig.openExample("pairing_dialogs").empty());
  Tournament& t = *rig.frame().tournament();
  QVERIFY(!openPairingDialog(10, rig.frame(), rig.window.get()));

  // By default "View" opens the program's own "View and change player-data".
  QString opened;
  onNextModal<PairingDialog>([&opened](PairingDialog& p) {
    QTimer::singleShot(0, [&opened] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        opened = w->windowTitle();
        w->close();
      }
    });
    QTest::mouseClick(p.viewWhite, Qt::LeftButton);
    p.accept();
  });
  QVERIFY(openPairingDialog(0, rig.frame(), rig.window.get()));
  QCOMPARE(opened, QStringLiteral("View and change player-data"));

  std::vector<int> viewed;
  setPairingPlayerViewer([&viewed](int index, MainFrame&, QWidget*) {
    viewed.push_back(index);
    return true;
  });
  const int16_t black = t.pairings[4].black;
  onNextModal<PairingDialog>([](PairingDialog& p) {
    QTest::mouseClick(p.viewBlack, Qt::LeftButton);
    p.result->setFocus();
    QTest::keyClick(p.result, Qt::Key_Down);
    QTest::keyClick(p.result, Qt::Key_Down);
    QTest::keyClick(p.result, Qt::Key_Down);  // "0-1"
    p.accept();
  });
  QVERIFY(openPairingDialog(4, rig.frame(), rig.window.get()));
  QCOMPARE(viewed, std::vector<int>{black});
  const int k = t.pairingOf(black);
  QVERIFY(k >= 0);
  // Already in both records, before any recompute.
  QCOMPARE(t.currentGame(black).flags & GameFlags::ResultMask, GameFlags::WhiteWins);
  QCOMPARE(t.currentGame(t.pairings[static_cast<std::size_t>(k)].white).flags & GameFlags::ResultMask,
           GameFlags::WhiteWins);
  setPairingPlayerViewer(nullptr);

  // The checks come after the dialogs closed: a failed check inside would leave them open.
  int rows = -1;
  onNextModal<PairingResultsDialog>([&rows](PairingResultsDialog& d) {
    rows = d.list->topLevelItemCount();
    d.accept();
  });
  QVERIFY(commandDialogs().run(Cmd::PairingResults, rig.frame(), rig.window.get()));
  QCOMPARE(rows, static_cast<int>(t.pairings.size()));
  int freeRows = -1;
  onNextModal<ForcedPairingsDialog>([&freeRows](ForcedPairingsDialog& d) {
    freeRows = d.freeList->count();
    d.accept();
  });
  QVERIFY(commandDialogs().run(Cmd::ForcedPairing, rig.frame(), rig.window.get()));
  QCOMPARE(freeRows, static_cast<int>(t.freePlayers.size()) + 1);  // the free players and the BYE row
}

QTEST_MAIN(PairingDialogsTest)
#include "pairing_dialogs_test.moc"
