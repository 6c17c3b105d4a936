// "Make pairing for round ...": double clicks move players between the lists, the odd-number box follows,
// "Make Pairing!" pairs the round and closes the dialog, with the progress window when it is switched on.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "example_tournament.h"
#include "qt/make_pairing_dialog.h"
#include "qt/pairing_explain_dialogs.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

class MakePairingTest : public QObject {
  Q_OBJECT
 private slots:
  void listsMovesAndRun();
};

void MakePairingTest::listsMovesAndRun() {
  auto t = exampleTournament();
  t->takeCurrentRound = 1;
  dropPairing(*t);  // round 4 without its pairings: every player is free again
  QCOMPARE(static_cast<int>(t->freePlayers.size()), 20);
  t->showProgressWindow = 1;
  ScriptedMessages messages;
  {
    MakePairingDialog d(*t, messages);
    QCOMPARE(d.windowTitle(), QStringLiteral("Make pairing for round 4"));
    QCOMPARE(t->takeCurrentRound, int16_t(0));  // left out while the dialog is open
    QCOMPARE(d.playing->count(), 20);
    QVERIFY(!d.odd->isChecked());
    emit d.playing->itemDoubleClicked(d.playing->item(0));
    QCOMPARE(d.playing->count(), 19);
    QCOMPARE(d.notPlaying->count(), 1);
    QVERIFY(d.odd->isChecked());
    QCOMPARE(static_cast<int>(t->freePlayers.size()), 19);  // at once, even without a run

    d.setRandom(std::make_unique<SeededRandom>(7));
    messages.answerNext(Answer::Yes);  // "Match anyway (using a BYE)?"
    QTest::mouseClick(d.run, Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The question before the run, "Matching finished" after it, nothing else.
    QCOMPARE(static_cast<int>(messages.shown().size()), 2);
    QCOMPARE(messages.shown()[0].question, Question::OddUseBye);
    QCOMPARE(messages.shown()[1].text, std::string("Matching finished"));
    QCOMPARE(messages.shown()[1].caption, std::string("Success"));
  }
  // The run's report opened in a window of its own (it does not block): what the run gave up, the BYE and why.
  PairingTextDialog* report = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<PairingTextDialog*>(w)) report = d;
  QVERIFY(report);
  QCOMPARE(report->windowTitle(), QStringLiteral("Pairing report of round 4"));
  const QString text = report->text->toPlainText();
  for (const char* s : {"Round 4: 9 games;", "Paired across MMS groups", "Same country", "BYE: #", "instead to #",
                        "the matching's certificate: proven optimal"})
    QVERIFY2(text.contains(QString::fromUtf8(s)), s);
  delete report;
  QCOMPARE(static_cast<int>(t->pairings.size()), 10);  // nine games and the BYE
  QVERIFY(t->freePlayers.empty());
  QCOMPARE(t->takeCurrentRound, int16_t(1));  // restored when the dialog closed
}

QTEST_MAIN(MakePairingTest)
#include "make_pairing_test.moc"
