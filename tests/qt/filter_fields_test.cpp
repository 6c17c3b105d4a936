// The "Find:" field of the dialogs' player lists: typing narrows every list of the dialog to the rows that hold
// what was typed, accents and letter case not counting; a list refilled by the dialog stays narrowed; Down or
// Enter goes to the first row shown. In a field of 600 players three keystrokes reach a player's game.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "big_tournament.h"
#include "qt/list_filter.h"
#include "qt/pairing_dialogs_qt.h"
#include "qt_rig.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// Every row of every list of `d`: its text and whether it is shown.
struct Rows {
  QStringList shown, all;
};
Rows rowsOf(QDialog& d) {
  Rows r;
  for (QListWidget* l : d.findChildren<QListWidget*>())
    for (int i = 0; i < l->count(); ++i) {
      r.all << l->item(i)->text();
      if (!l->item(i)->isHidden()) r.shown << l->item(i)->text();
    }
  for (QTreeWidget* t : d.findChildren<QTreeWidget*>())
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
      QStringList cells;
      for (int c = 0; c < t->columnCount(); ++c) cells << t->topLevelItem(i)->text(c);
      r.all << cells.join(' ');
      if (!t->topLevelItem(i)->isHidden()) r.shown << cells.join(' ');
    }
  return r;
}

/// Runs `inspect` on the dialog command `number` opens, then closes it.
void onDialogOf(QtRig& rig, int number, const std::function<void(QDialog&)>& inspect) {
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY2(d, qPrintable(QString::number(number)));
    inspect(*d);
    d->reject();
  });
  rig.window->action(number)->trigger();
}

}  // namespace

class FilterFieldsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyPlayerListNarrowsAsOneTypes_data();
  void everyPlayerListNarrowsAsOneTypes();
  void aRefilledListStaysNarrowed();
  void threeKeystrokesReachAGameAmong600();
};

void FilterFieldsTest::everyPlayerListNarrowsAsOneTypes_data() {
  QTest::addColumn<int>("command");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("found");
  // Dvořák is stored as "Dvorák"; typed without the accent, in capitals, it is found all the same.
  QTest::newRow("registration") << 206 << "DVORA" << QString::fromUtf8("Dvor\u00e1k");
  QTest::newRow("super-bar") << 205 << "nov"
                             << "Novak";
  QTest::newRow("unwanted pairings") << 402 << QString::fromUtf8("w\u00f3j") << QString::fromUtf8("W\u00f3jcik");
  QTest::newRow("forced pairings") << 401 << "huber"
                                   << "Huber";
  QTest::newRow("pairing/results") << 406 << "camille"
                                   << "Camille";
}

void FilterFieldsTest::everyPlayerListNarrowsAsOneTypes() {
  QFETCH(int, command);
  QFETCH(QString, typed);
  QFETCH(QString, found);
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.openExample("filter_fields");
  onDialogOf(rig, command, [&](QDialog& d) {
    auto* filter = d.findChild<QLineEdit*>("filter");
    QVERIFY(filter);
    const Rows before = rowsOf(d);
    QCOMPARE(before.shown.size(), before.all.size());
    // (QTest types ASCII only; a typed accent goes in as the input method would put it.)
    bool ascii = true;
    for (QChar c : typed) ascii = ascii && c.unicode() < 0x80;
    if (ascii)
      QTest::keyClicks(filter, typed);
    else
      filter->insert(typed);
    const Rows after = rowsOf(d);
    QStringList expected;
    for (const QString& row : after.all)
      if (rowMatchesFilter(row, typed)) expected << row;
    QCOMPARE(after.shown, expected);
    QVERIFY(after.shown.size() < after.all.size());
    QVERIFY2(!after.shown.filter(found).isEmpty(), qPrintable(after.shown.join(" | ")));
    filter->clear();
    QCOMPARE(rowsOf(d).shown.size(), before.all.size());
  });
}

void FilterFieldsTest::aRefilledListStaysNarrowed() {
  QtRig rig;
  rig.openExample("filter_refill");
  onDialogOf(rig, 205, [](QDialog& d) {  // super-bar: a double click moves a player and refills both lists
    auto* filter = d.findChild<QLineEdit*>("filter");
    auto* top = d.findChild<QListWidget*>("top");
    auto* super = d.findChild<QListWidget*>("super");
    QVERIFY(filter && top && super);
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    QTest::keyClicks(filter, "ba");  // Bauer; Dubois and the others are hidden
    QTest::keyClick(filter, Qt::Key_Down);
    QVERIFY(top->hasFocus());
    QVERIFY(top->currentItem()->text().startsWith("Lukas Bauer"));
    QTest::keyClick(top, Qt::Key_Return);  // into the super-bar group
    QCoreApplication::processEvents();
    QCOMPARE(super->count(), 1);
    for (int i = 0; i < top->count(); ++i) QVERIFY(top->item(i)->isHidden());
    QVERIFY(!super->item(0)->isHidden());
  });
}

void FilterFieldsTest::threeKeystrokesReachAGameAmong600() {
  auto t = bigTournament(600);
  ScriptedMessages messages;
  ScriptedTextInput input;
  PairingResultsDialog d(*t, input, messages, nullptr);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  auto* filter = d.findChild<QLineEdit*>("filter");
  QVERIFY(filter);
  filter->setFocus();
  QTest::keyClicks(filter, "416");
  const Rows rows = rowsOf(d);
  QCOMPARE(rows.shown.size(), 1);
  QVERIFY(rows.shown.front().contains("Player416"));
  QTest::keyClick(filter, Qt::Key_Return);  // to the game, and a result key enters its result
  QVERIFY(d.list->hasFocus());
  QTest::keyClick(d.list, Qt::Key_1);
  const int row = d.list->indexOfTopLevelItem(d.list->currentItem());
  QVERIFY(d.list->currentItem()->text(4).contains("1-0"));
  const Pairing& p = t->pairings[static_cast<std::size_t>(row)];
  QVERIFY(t->player(p.black).surname == "Player416" || t->player(p.white).surname == "Player416");
}

QTEST_MAIN(FilterFieldsTest)
#include "filter_fields_test.moc"
