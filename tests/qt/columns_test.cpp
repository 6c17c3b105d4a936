// Names that can be read: in Pairing/Results with 600 players the name columns grow with the dialog, a name
// too long for its cell loses letters of the first name before anything of the surname, and the program's
// resizable dialogs open again with the size and at the place they had.
#include <QHeaderView>
#include <QTreeWidget>
#include <QtTest>

#include "big_tournament.h"
#include "example_tournament.h"
#include "qt/dialog_habits.h"
#include "qt/dlg_players.h"
#include "qt/name_cells.h"
#include "qt/pairing_dialogs_qt.h"
#include "qt/qt_dialogs.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

using namespace talvoren;
using namespace talvoren::test;

class ColumnsTest : public QObject {
  Q_OBJECT
 private slots:
  void nameColumnsGrowWithTheDialog();
  void theFirstNameIsShortenedBeforeTheSurname_data();
  void theFirstNameIsShortenedBeforeTheSurname();
  void resizableDialogsKeepSizeAndPlace();
};

void ColumnsTest::nameColumnsGrowWithTheDialog() {
  auto t = bigTournament(600);
  ScriptedMessages messages;
  ScriptedTextInput input;
  PairingResultsDialog d(*t, input, messages, nullptr);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QCoreApplication::processEvents();
  const int black = d.list->columnWidth(1), white = d.list->columnWidth(3), board = d.list->columnWidth(0);
  d.resize(d.width() + 400, d.height());
  QCoreApplication::processEvents();
  QVERIFY2(d.list->columnWidth(1) >= black + 180, qPrintable(QString::number(d.list->columnWidth(1))));
  QVERIFY(d.list->columnWidth(3) >= white + 180);
  QCOMPARE(d.list->columnWidth(0), board);
  // Wide enough now: every name of the 600 is whole.
  const QFontMetrics fm(d.list->font());
  for (int r = 0; r < d.list->topLevelItemCount(); ++r)
    for (int c : {1, 3}) {
      const QString text = d.list->topLevelItem(r)->text(c);
      QVERIFY2(fm.horizontalAdvance(text) + dlg::WholeTextDelegate::TextMargins <= d.list->columnWidth(c),
               qPrintable(text));
    }
  // Each name cell knows where its first name is.
  const QTreeWidgetItem* first = d.list->topLevelItem(0);
  QCOMPARE(first->data(1, FirstNameSpanRole).toPoint(),
           QPoint(0, static_cast<int>(t->player(t->pairings[0].black).firstName.size())));
}

void ColumnsTest::theFirstNameIsShortenedBeforeTheSurname_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QPoint>("span");
  QTest::addColumn<QString>("room");  // a text as wide as the room
  QTest::addColumn<QString>("shown");
  QTest::newRow("fits") << "Given416 Player416 (6 Dan)" << QPoint(0, 8) << "Given416 Player416 (6 Dan)"
                        << "Given416 Player416 (6 Dan)";
  QTest::newRow("a few letters less") << "Given416 Player416 (6 Dan)" << QPoint(0, 8) << "Give. Player416 (6 Dan)"
                                      << "Give. Player416 (6 Dan)";
  QTest::newRow("the initial") << "Given416 Player416 (6 Dan)" << QPoint(0, 8) << "G. Player416 (6 Dan)"
                               << "G. Player416 (6 Dan)";
  QTest::newRow("an Asian name: the first name follows") << "Cho Hunhyun (9 Dan)" << QPoint(4, 7) << "Cho H. (9 Dan)"
                                                         << "Cho H. (9 Dan)";
}

void ColumnsTest::theFirstNameIsShortenedBeforeTheSurname() {
  QFETCH(QString, text);
  QFETCH(QPoint, span);
  QFETCH(QString, room);
  QFETCH(QString, shown);
  const QFontMetrics fm(QApplication::font());
  QCOMPARE(fitName(text, span, fm, fm.horizontalAdvance(room)), shown);
  // Narrower than even the initial allows: the rest is elided in the middle, still within the room.
  const QString tight = fitName(text, span, fm, fm.horizontalAdvance("G. Pla"));
  QVERIFY(fm.horizontalAdvance(tight) <= fm.horizontalAdvance("G. Pla"));
}

void ColumnsTest::resizableDialogsKeepSizeAndPlace() {
  installDialogHabits();
  const QString file = QString::fromStdString(scratchDir("dialog_places") + "/window.ini");
  rememberDialogPlaces(file);
  auto t = exampleTournament();
  ScriptedMessages messages;
  QtPlayerDialogs players(nullptr);
  QRect closedAt;
  {
    RegistrationDialog d(*t, messages, players);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.setGeometry(d.x() + 40, d.y() + 30, d.width() + 200, d.height() + 120);
    QCoreApplication::processEvents();
    closedAt = d.geometry();
    d.hide();
  }
  {
    RegistrationDialog d(*t, messages, players);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.geometry(), closedAt);
  }
  // A dialog of one size comes back at its place, with its own size.
  QSize ownSize;
  {
    GotoRoundDialog d(*t);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    ownSize = d.size();
    d.move(d.x() + 25, d.y() + 15);
    QCoreApplication::processEvents();
    closedAt = d.geometry();
    d.hide();
  }
  {
    GotoRoundDialog d(*t);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.geometry().topLeft(), closedAt.topLeft());
    QCOMPARE(d.size(), ownSize);
  }
  rememberDialogPlaces({});
}

QTEST_MAIN(ColumnsTest)
#include "columns_test.moc"
