// The dialog widgets reach their forms: clicks, double clicks and scroll bars change the form and the tournament,
// and the widgets show the form's state afterwards.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "example_tournament.h"
#include "list_clicks.h"
#include "model/scores.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {
void doubleClickRow(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  QVERIFY(item);
  emit list->itemDoubleClicked(item);
}
}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void countriesButtonsReachTheForm();
  void placementCriteriaDoubleClicks();
  void barsRangesFollowEachOther();
  void optionsBoxesAndExportChoice();
  void checkPairingLimit();
};

void DialogsTest::countriesButtonsReachTheForm() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  NameListDialog d(*t, NameListKind::Countries, messages, input);
  QCOMPARE(listRows(d.list), (QStringList{"?", "AT", "CZ", "DE", "FR", "PL"}));
  input.answerNext(std::string("Nederland"));
  QTest::mouseClick(d.findChild<QPushButton*>("add"), Qt::LeftButton);
  QCOMPARE(d.list->currentItem()->text(), QStringLiteral("Nederland"));
  QCOMPARE(d.list->currentRow(), 5);
  d.list->setCurrentRow(0);
  QTest::mouseClick(d.findChild<QPushButton*>("delete"), Qt::LeftButton);
  QCOMPARE(messages.lastText(), std::string("Sorry, you can't delete the dummy-country."));
  // Renaming by double click: "FR" becomes "France" and keeps its players.
  const int french = t->findCountry("FR");
  input.answerNext(std::string("France"));
  doubleClickRow(d.list, french - 1);
  QCOMPARE(d.list->currentItem()->text(), QStringLiteral("France"));
  int frenchPlayers = 0;
  for (int i = 0; i < t->playerCount(); ++i)
    if (t->countryName(t->player(i).country) == "France") ++frenchPlayers;
  QCOMPARE(frenchPlayers, 4);
}

void DialogsTest::placementCriteriaDoubleClicks() {
  auto t = exampleTournament();
  PlacementCriteriaDialog d(t->placementCriteria);
  QCOMPARE(d.left->count(), 3);
  QCOMPARE(d.right->count(), 4);
  doubleClickRow(d.left, 1);  // SOS leaves the list
  QCOMPARE(d.left->count(), 2);
  QCOMPARE(d.right->count(), 5);
  QCOMPARE(t->placementCriteria[1], int16_t(CritSos));  // nothing before OK
  d.accept();
  QCOMPARE(t->placementCriteria[0], int16_t(CritMms));
  QCOMPARE(t->placementCriteria[1], int16_t(CritSosos));
  QCOMPARE(t->placementCriteria[2], int16_t(0));
}

void DialogsTest::barsRangesFollowEachOther() {
  auto t = exampleTournament();
  McMahonBarsDialog d(*t);
  QCOMPARE(d.upper->maximum(), 10);
  d.lower->setValue(5);
  QCOMPARE(d.upper->maximum(), 5);
  QCOMPARE(d.lowerLabel->text(), toQt(strengthLongText(5)));
  d.upper->setValue(5);
  QCOMPARE(d.lower->minimum(), 5);
  d.accept();
  QCOMPARE(t->upperBar, Strength(5));
  QCOMPARE(t->lowerBar, Strength(5));
}

void DialogsTest::optionsBoxesAndExportChoice() {
  auto t = exampleTournament();
  {
    OptionsDialog d(*t);
    QVERIFY(!d.box(121)->isEnabled());
    QVERIFY(d.box(126)->isChecked());
    QTest::mouseClick(d.box(126), Qt::LeftButton);
    QCOMPARE(t->resultsWindowOptions & 0x0002, 0x0002);  // at once
    QTest::mouseClick(d.box(128), Qt::LeftButton);
    QCOMPARE(t->showProgressWindow, int16_t(0));
    QTest::mouseClick(d.box(123), Qt::LeftButton);
    QVERIFY(!d.box(124)->isChecked());
    d.reject();  // closed without OK: 128 is dropped, the rest stays
  }
  QCOMPARE(t->showProgressWindow, int16_t(0));
  QCOMPARE(t->defaultRegistration, PlayerFlags::Preliminary);

  ExportWalllistDialog e(*t);
  QVERIFY(e.tabs->isChecked());
  QTest::mouseClick(e.blanks, Qt::LeftButton);
  QVERIFY(!e.tabs->isChecked());
  QTest::mouseClick(e.blanks, Qt::LeftButton);  // clicking the checked one keeps the choice
  QVERIFY(e.blanks->isChecked());
  QCOMPARE(t->exportWithTabs, int16_t(1));
  e.accept();
  QCOMPARE(t->exportWithTabs, int16_t(0));
}

void DialogsTest::checkPairingLimit() {
  auto t = exampleTournament();
  CheckPairingDialog d(*t);
  d.limit->setValue(3);
  QVERIFY(d.ignore->isChecked());
  QCOMPARE(t->checkPairingLimit, int16_t(6));
  QCOMPARE(d.limitLabel->text(), toQt(scoreText(6)));
  QTest::mouseClick(d.ignore, Qt::LeftButton);
  QCOMPARE(t->checkPairingLimit, int16_t(-6));
  QVERIFY(!d.ignore->isChecked());
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
