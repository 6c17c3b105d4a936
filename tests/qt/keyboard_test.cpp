// The dialogs under the keyboard, as a director uses them without the mouse: typing replaces a pre-filled
// value, what was typed into Country and Club is what gets checked, scroll bars step by arrows and pages, Enter
// on a list row does what a double click does, and nothing acts on a row the director did not choose.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "example_tournament.h"
#include "qt/dlg_players.h"
#include "qt/make_pairing_dialog.h"
#include "qt/player_dialogs_qt.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_platform.h"
#include "qt_rig.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

class NoCards : public CheckcardPrinter {
 public:
  bool printerSelected() const override { return false; }
  bool printCheckcard(const Tournament&, int) override { return false; }
};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void typingReplacesThePrefilledText();
  void countryAndClubKeepWhatWasTyped();
  void scrollBarsStepByArrowsAndPages();
  void enterOnAListRowActsLikeADoubleClick();
  void registrationActsOnlyOnAChosenPlayer();
  void playerDialogFocusFollowsTheForm();
};

void KeyboardTest::typingReplacesThePrefilledText() {
  QtTextInput input(nullptr);
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    QVERIFY(d);
    auto* field = d->findChild<QLineEdit*>("text");
    QVERIFY(field);
    QTest::keyClicks(field, "10");
    QTest::keyClick(field, Qt::Key_Return);
  });
  QCOMPARE(input.editText("Start MMS:", "8", 6), std::optional<std::string>("10"));
}

void KeyboardTest::countryAndClubKeepWhatWasTyped() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "T", "", 5);
  t->addClub("Amsterdam Noord");
  t->addCountry("Poland");
  ScriptedMessages messages;
  NoCards cards;
  NewPlayerDialog d(*t, messages, cards);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  d.fields.club->setFocus();
  QTest::keyClicks(d.fields.club, "Amsterdam");
  QTest::keyClick(d.fields.club, Qt::Key_Tab);
  QCOMPARE(d.fields.club->currentText(), QStringLiteral("Amsterdam"));
  d.fields.country->setFocus();
  QTest::keyClicks(d.fields.country, "poland");
  QTest::keyClick(d.fields.country, Qt::Key_Tab);
  QCOMPARE(d.fields.country->currentText(), QStringLiteral("poland"));
  // "OK" checks the club as typed: it is new, so the director is asked.
  d.fields.surname->setText("Visser");
  d.fields.strength->setText("5k");
  messages.answerNext(Answer::Ok);
  d.ok->click();
  bool askedAboutClub = false;
  for (const auto& m : messages.shown())
    askedAboutClub = askedAboutClub || m.text.find("club Amsterdam.") != std::string::npos;
  QVERIFY2(askedAboutClub, messages.lastText().c_str());
}

void KeyboardTest::scrollBarsStepByArrowsAndPages() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  NumberOfRoundsDialog d(*t, messages);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  QScrollBar* bar = d.rounds;
  QVERIFY(bar->focusPolicy() & Qt::TabFocus);
  bar->setFocus();
  bar->setValue(6);
  const int start = bar->value();
  QTest::keyClick(bar, Qt::Key_Right);
  QCOMPARE(bar->value(), start + 1);
  QTest::keyClick(bar, Qt::Key_PageDown);
  QCOMPARE(bar->value(), std::min(bar->maximum(), start + 11));
  QTest::keyClick(bar, Qt::Key_PageUp);
  QCOMPARE(bar->value(), start + 1);
  QTest::keyClick(bar, Qt::Key_Left);
  QCOMPARE(bar->value(), start);
  // Every scroll bar of the dialogs is reached by Tab.
  MakePairingDialog pairing(*t, messages);
  QVERIFY(pairing.threshold->focusPolicy() & Qt::TabFocus);
}

void KeyboardTest::enterOnAListRowActsLikeADoubleClick() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  MakePairingDialog d(*t, messages);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  const int playing = d.playing->count();
  QVERIFY(playing > 0);
  d.playing->setFocus();
  d.playing->setCurrentRow(0);
  QTest::keyClick(d.playing, Qt::Key_Return);
  QCOMPARE(d.playing->count(), playing - 1);
  QVERIFY(d.isVisible());  // the key moved the player; it did not press the dialog's default button
  d.notPlaying->setFocus();
  d.notPlaying->setCurrentRow(0);
  QTest::keyClick(d.notPlaying, Qt::Key_Space);
  QCOMPARE(d.playing->count(), playing);
}

void KeyboardTest::registrationActsOnlyOnAChosenPlayer() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  QtPlayerDialogs players(nullptr);
  int viewed = -2;
  players.newPlayer = [](Tournament&) {};
  players.viewPlayer = [&](Tournament&, int i) { viewed = i; };
  RegistrationDialog d(*t, messages, players);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  d.finalList->setFocus();
  QCoreApplication::processEvents();
  QCOMPARE(d.form().selectedFinal(), -1);
  d.deletePlayer->click();
  QCOMPARE(t->playerCount(), 20);
  QTest::keyClick(d.finalList, Qt::Key_Return);
  QCOMPARE(viewed, -2);
  // An arrow key chooses a row, and then the buttons act on it.
  QTest::keyClick(d.finalList, Qt::Key_Down);
  QVERIFY(d.form().selectedFinal() >= 0);
}

void KeyboardTest::playerDialogFocusFollowsTheForm() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  NoCards cards;
  ViewPlayerDialog view(*t, 3, messages, input, cards);
  view.show();
  QApplication::setActiveWindow(&view);
  QVERIFY(QTest::qWaitForWindowActive(&view));
  QVERIFY(view.fields.surname->hasFocus());  // opens in its first field
  // Tab goes down the form as laid out.
  const QWidget* expected[] = {view.fields.firstName, view.fields.country, view.checkCountry, view.fields.club};
  for (const QWidget* w : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    QVERIFY2(now == w || (now && now->parentWidget() == w), qPrintable(now ? now->objectName() : "none"));
  }

  // After "Strength is not valid" the cursor is in the strength field, the wrong text selected.
  NewPlayerDialog d(*t, messages, cards);
  d.show();
  QApplication::setActiveWindow(&d);
  QVERIFY(QTest::qWaitForWindowActive(&d));
  d.fields.surname->setText("Visser");
  d.fields.strength->setText("zz");
  d.ok->click();
  QCOMPARE(messages.lastText(), std::string("Strength is not valid. Please check."));
  QVERIFY(d.fields.strength->hasFocus());
  QCOMPARE(d.fields.strength->selectedText(), QStringLiteral("zz"));
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
