// The EGD dialogs reach their forms: typing filters the rating list, Add and Add all matching add players with
// their PINs, the header dialog refuses what the form refuses and keeps what it accepts, and the two commands
// run their whole flow from the menu.
#include "qt/egd_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "model/edits.h"
#include "qt_rig.h"
#include "support/egd_checker.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

EgdRatingList sampleList() {
  std::string problem;
  auto l = parseEgdRatingList(readFileBytes(dataPath("egf-ratinglist-sample.txt")), problem);
  return l.value_or(EgdRatingList{});
}

template <class D>
void onNextModal(std::function<void(D*)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    QVERIFY2(d, "the expected dialog is not open");
    f(d);
  });
}

}  // namespace

class EgdDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void importDialogFiltersAsTheDirectorTypesAndAdds();
  void headerDialogRefusesAndKeeps();
  void bothCommandsFromTheMenu();
};

void EgdDialogsTest::importDialogFiltersAsTheDirectorTypesAndAdds() {
  QtRig rig;
  QVERIFY(!rig.openExample("egd_dialogs_import").empty());
  Tournament& t = *rig.frame().tournament();
  const int before = t.playerCount();
  const EgdRatingList list = sampleList();
  rig.messages.setDefaultAnswer(Answer::No);
  EgdImportDialog d(t, list, rig.messages);
  QVERIFY(d.status->text().startsWith("51 players in the list of 29 Nov 2018"));
  QTest::keyClicks(d.search, "aal");
  QCOMPARE(d.list->count(), 3);
  QCOMPARE(d.status->text(), QString("3 players match."));
  QVERIFY(!d.add->isEnabled());
  d.list->setCurrentRow(2);
  QVERIFY(d.add->isEnabled());
  QTest::mouseClick(d.add, Qt::LeftButton);
  QCOMPARE(t.playerCount(), before + 1);
  QCOMPARE(t.player(before).surname, std::string("Aaltonen"));
  QCOMPARE(t.player(before).egdPin, std::string("12949827"));
  // All that match: Aaltonen again asks the duplicate question (answered No), the two Aaltos are added.
  QTest::mouseClick(d.addAll, Qt::LeftButton);
  QCOMPARE(t.playerCount(), before + 3);
  QCOMPARE(rig.messages.shown().size(), std::size_t{1});
  QVERIFY(d.status->text().contains("Added so far: 3."));
  d.search->clear();
  QTest::keyClicks(d.search, "zzz");
  QCOMPARE(d.list->count(), 0);
  QVERIFY(!d.addAll->isEnabled());
}

void EgdDialogsTest::headerDialogRefusesAndKeeps() {
  QtRig rig;
  QVERIFY(!rig.openExample("egd_dialogs_header").empty());
  Tournament& t = *rig.frame().tournament();
  {
    EgdHeaderDialog d(t, rig.messages);
    QCOMPARE(d.event->text(), QString("Talvoren Spring Cup"));  // the title is proposed
    QCOMPARE(d.tournamentClass->currentIndex(), -1);
    d.tournamentClass->setCurrentIndex(1);
    d.firstDate->setText("2026-04-31");
    d.accept();
    QCOMPARE(rig.messages.lastText(),
             std::string("The first date must be a date written YYYY-MM-DD, for example 2013-07-27."));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(t.egd.empty());
    d.firstDate->setText("2026-04-11");
    d.placeCountry->setText("at");
    d.placeCity->setText("Graz");
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }
  QCOMPARE(t.egd.tournamentClass, std::string("B"));
  QCOMPARE(t.egd.placeCountry, std::string("AT"));
  EgdHeaderDialog again(t, rig.messages);
  QCOMPARE(again.tournamentClass->currentText(), QString("B"));
  QCOMPARE(again.placeCity->text(), QString("Graz"));
}

void EgdDialogsTest::bothCommandsFromTheMenu() {
  QtRig rig;
  const std::string path = rig.openExample("egd_dialogs_menu");
  QVERIFY(!path.empty());
  Tournament& t = *rig.frame().tournament();
  const int before = t.playerCount();

  rig.files.answers = {dataPath("egf-ratinglist-sample.txt")};
  onNextModal<EgdImportDialog>([](EgdImportDialog* d) {
    QTest::keyClicks(d->search, "14986906");
    QCOMPARE(d->list->count(), 1);
    d->list->setCurrentRow(0);  // a double click selects the row first
    emit d->list->itemDoubleClicked(d->list->item(0));
    d->accept();
  });
  rig.frame().runCommand(131);
  QCOMPARE(rig.frame().tournament()->playerCount(), before + 1);

  // The three rounds with results go into the file; the header dialog's OK leads to the file chooser.
  const std::string out = scratchDir("egd_dialogs_menu") + "/results.h9";
  t.egd = {"B", "Cup", "AT", "Graz", "2026-04-11", "", "", "", "", ""};
  // The example's odd player out of round 3 had no game there: the export wants that round marked as not played.
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).games[2].opponent == NoOpponent) setPlaysInRound(t.player(i), 3, false, t.currentRound);
  recompute(t);
  rig.files.answers = {out};
  rig.files.asked.clear();
  onNextModal<EgdHeaderDialog>([](EgdHeaderDialog* d) { d->accept(); });
  rig.frame().runCommand(130);
  QCOMPARE(rig.files.asked, std::vector<std::string>{"save"});
  test::EgdCheck c = test::checkEgdResults(readFileBytes(out));
  QVERIFY2(c.problems.empty(), c.problems.empty() ? "" : c.problems.front().c_str());
  QCOMPARE(c.rows.size(), std::size_t(before));  // the player added now has played no round
}

QTEST_MAIN(EgdDialogsTest)
#include "egd_dialogs_test.moc"
