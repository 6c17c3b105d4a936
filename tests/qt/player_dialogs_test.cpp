// The player dialogs' widgets reach their forms: typing into the fields and pressing the buttons adds and changes
// players in the tournament, refusals show their messages and keep what was typed, and the entry points open the
// dialogs on the main frame's tournament.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "example_tournament.h"
#include "list_clicks.h"
#include "qt/command_dialogs.h"
#include "qt/player_dialogs_qt.h"
#include "qt/qt_text.h"
#include "qt_rig.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// A printer that records the check cards asked for.
class Cards : public CheckcardPrinter {
 public:
  bool selected = false;
  std::vector<int> printed;
  bool printerSelected() const override { return selected; }
  bool printCheckcard(const Tournament&, int index) override {
    printed.push_back(index);
    return true;
  }
};

std::unique_ptr<Tournament> emptyTournament(int rounds = 5) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "T", "", static_cast<int16_t>(rounds));
  return t;
}

/// Types into a field: key clicks for ASCII, an insertion at the cursor (as an input method does) otherwise.
void type(QLineEdit* e, const QString& text) {
  e->clear();
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 128;
  if (ascii) {
    QTest::keyClicks(e, text);
  } else {
    e->insert(text);
  }
}

void type(QComboBox* c, const QString& text) { type(c->lineEdit(), text); }

int indexOfSurname(const Tournament& t, const std::string& s) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == s) return i;
  return -1;
}

}  // namespace

class PlayerDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void newPlayerTypingReachesTheTournament();
  void newPlayerRefusalsKeepWhatWasTyped();
  void newPlayerBoxesAndRounds();
  void viewShowsAndChangesThePlayer();
  void viewStepsDeletesAndPlaysRounds();
  void playingInRoundsByMouseDoubleClicks();
  void flagsAndRoundsShowTheSelectedRound();
  void entryPointsOpenOnTheFrame();
};

void PlayerDialogsTest::newPlayerTypingReachesTheTournament() {
  auto t = emptyTournament();
  t->addCountry("Japan");
  ScriptedMessages messages;
  Cards cards;
  NewPlayerDialog d(*t, messages, cards);
  QCOMPARE(d.number->text(), QStringLiteral("1"));
  QCOMPARE(d.fields.surname->maxLength(), 29);
  QCOMPARE(d.fields.country->lineEdit()->maxLength(), 14);
  QVERIFY(d.newPlayer->isDefault());
  type(d.fields.surname, QStringLiteral("M\u00fcller"));
  type(d.fields.firstName, "Jo");
  type(d.fields.country, "Japan");
  type(d.fields.strength, "3k");
  type(d.fields.rating, "1900");
  QTest::mouseClick(d.fields.joker, Qt::LeftButton);
  QTest::mouseClick(d.newPlayer, Qt::LeftButton);
  QCOMPARE(t->playerCount(), 1);
  const TPlayer& p = t->player(0);
  QCOMPARE(p.surname, std::string("M\xFCller"));
  QCOMPARE(p.strength, Strength(3));
  QCOMPARE(p.rating, int16_t(1900));
  QCOMPARE(p.country, int16_t(t->findCountry("Japan")));
  QVERIFY(p.hasFlag(PlayerFlags::Joker));
  QVERIFY(messages.shown().empty());
  // "New Player" stays open, empties the fields and proposes the next number.
  QCOMPARE(d.result(), 0);
  QCOMPARE(d.number->text(), QStringLiteral("2"));
  QVERIFY(d.fields.surname->text().isEmpty());
  QVERIFY(!d.fields.joker->isChecked());

  // "OK" adds and closes; a new country is added after the question (answered OK by default).
  type(d.fields.surname, "Sato");
  type(d.fields.strength, "1d");
  type(d.fields.country, "Korea");
  QTest::mouseClick(d.ok, Qt::LeftButton);
  QCOMPARE(d.result(), int(QDialog::Accepted));
  QCOMPARE(d.added(), 2);
  QCOMPARE(messages.lastText(), std::string("Can't find a match for country Korea.\nDo you want to add Korea to "
                                            "the countrylist?"));
  QVERIFY(t->findCountry("Korea") > 0);
  QCOMPARE(t->selectedPlayer, int16_t(1));
}

void PlayerDialogsTest::newPlayerRefusalsKeepWhatWasTyped() {
  auto t = emptyTournament();
  ScriptedMessages messages;
  Cards cards;
  NewPlayerDialog d(*t, messages, cards);
  type(d.fields.surname, "Kato");
  type(d.fields.strength, "Kyu");
  QTest::mouseClick(d.newPlayer, Qt::LeftButton);
  QCOMPARE(t->playerCount(), 0);
  QCOMPARE(messages.lastText(), std::string("Strength is not valid. Please check."));
  QCOMPARE(messages.lastCaption(), std::string("Your Error"));
  QCOMPARE(d.fields.surname->text(), QStringLiteral("Kato"));
  QCOMPARE(d.fields.strength->text(), QStringLiteral("Kyu"));

  // A character Windows-1252 cannot hold, or a control character, is refused with a message naming the
  // field and the character; one with near letters is offered as them, and declining keeps what was typed.
  type(d.fields.strength, "2k");
  const struct {
    QString firstName;
    const char* names;
  } refused[] = {{QStringLiteral("\u674E"), "The character \"?\" (U+674E) in \"First name\" cannot be stored"},
                 {QStringLiteral("Jan\tPiet"), "The control character U+0009 in \"First name\""},
                 {QStringLiteral("\u001B[2J"), "The control character U+001B in \"First name\""}};
  for (const auto& r : refused) {
    d.fields.firstName->setText(r.firstName);  // as pasted: typing never gives a tab or an escape
    QTest::mouseClick(d.ok, Qt::LeftButton);
    QCOMPARE(t->playerCount(), 0);
    QCOMPARE(d.result(), 0);
    QVERIFY2(messages.lastText().find(r.names) != std::string::npos, messages.lastText().c_str());
    QCOMPARE(d.fields.firstName->text(), r.firstName);
  }
  type(d.fields.firstName, QStringLiteral("\u0141ukasz"));
  messages.answerNext(Answer::No);
  QTest::mouseClick(d.newPlayer, Qt::LeftButton);
  QCOMPARE(t->playerCount(), 0);
  QVERIFY2(messages.lastText().find("\"L\" (U+0141) is stored as \"L\"") != std::string::npos,
           messages.lastText().c_str());
  QCOMPARE(messages.lastCaption(), std::string("Nearest letters"));
  QCOMPARE(d.fields.firstName->text(), QStringLiteral("\u0141ukasz"));

  // A declined club keeps the dialog and everything typed.
  type(d.fields.firstName, "Lukasz");
  type(d.fields.club, "Nowhere");
  messages.answerNext(Answer::Cancel);
  QTest::mouseClick(d.newPlayer, Qt::LeftButton);
  QCOMPARE(t->playerCount(), 0);
  QCOMPARE(d.fields.club->currentText(), QStringLiteral("Nowhere"));
  QCOMPARE(d.fields.surname->text(), QStringLiteral("Kato"));
}

void PlayerDialogsTest::newPlayerBoxesAndRounds() {
  auto t = emptyTournament(5);
  t->currentRound = 3;
  t->checkcardForNewPlayers = 1;
  ScriptedMessages messages;
  Cards cards;
  {
    NewPlayerDialog noPrinter(*t, messages, cards);
    QVERIFY(!noPrinter.printCheckcard->isChecked());
    QTest::mouseClick(noPrinter.printCheckcard, Qt::LeftButton);
    QVERIFY(!noPrinter.printCheckcard->isChecked());  // no printer: the box stays unchecked
  }
  cards.selected = true;
  NewPlayerDialog d(*t, messages, cards);
  QVERIFY(d.printCheckcard->isChecked());
  QVERIFY(d.fields.finalBox->isChecked());
  QTest::mouseClick(d.fields.preliminary, Qt::LeftButton);
  QVERIFY(d.fields.preliminary->isChecked());
  QVERIFY(!d.fields.finalBox->isChecked());
  QTest::mouseClick(d.fields.preliminary, Qt::LeftButton);  // a checked box stays checked
  QVERIFY(d.fields.preliminary->isChecked());
  QTest::mouseClick(d.fields.finalBox, Qt::LeftButton);
  QVERIFY(d.fields.finalBox->isChecked());
  QVERIFY(!d.fields.preliminary->isChecked());

  // "Playing in rounds...": rounds 3 to 5 offered as playing, 1 and 2 as not; round 1 moves over.
  d.runPlayingInRounds = [](PlayingInRoundsForm& f) {
    PlayingInRoundsDialog rounds(f);
    if (rounds.playing->count() != 3 || rounds.notPlaying->count() != 2) return false;
    emit rounds.notPlaying->itemDoubleClicked(rounds.notPlaying->item(0));
    return rounds.playing->item(0)->text() == "1";
  };
  QTest::mouseClick(d.playingInRounds, Qt::LeftButton);
  type(d.fields.surname, "Ito");
  type(d.fields.strength, "9k");
  QTest::mouseClick(d.ok, Qt::LeftButton);
  QCOMPARE(t->playerCount(), 1);
  const TPlayer& p = t->player(0);
  QCOMPARE(p.games[0].flags & GameFlags::NotPlaying, 0);
  QVERIFY(p.games[1].flags & GameFlags::NotPlaying);
  QCOMPARE(p.games[2].flags & GameFlags::NotPlaying, 0);
  QCOMPARE(cards.printed, std::vector<int>{0});
}

void PlayerDialogsTest::viewShowsAndChangesThePlayer() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  Cards cards;
  const int k = indexOfSurname(*t, "Leroy");
  {
    ViewPlayerDialog cancelled(*t, k, messages, input, cards);
    type(cancelled.fields.surname, "Nobody");
    cancelled.reject();
    QCOMPARE(t->player(k).surname, std::string("Leroy"));
  }
  ViewPlayerDialog d(*t, k, messages, input, cards);
  QCOMPARE(d.fields.surname->text(), QStringLiteral("Leroy"));
  QCOMPARE(d.fields.firstName->text(), QStringLiteral("Marie"));
  QCOMPARE(d.fields.strength->text(), QStringLiteral("3 Kyu"));
  QCOMPARE(d.fields.country->currentText(), QStringLiteral("FR"));
  QCOMPARE(d.fields.club->currentText(), QStringLiteral("Paris"));
  QCOMPARE(d.currentPlace->text(), QString::number(k + 1));
  QCOMPARE(d.smms->text(), toQt(scoreText(t->player(k).smms)));
  QVERIFY(!d.change->isEnabled());
  QVERIFY(!d.printCheckcard->isEnabled());  // no printer

  // A bad strength shows the message and stores nothing.
  type(d.fields.strength, "abc");
  type(d.fields.info, "paid");
  QTest::mouseClick(d.ok, Qt::LeftButton);
  QCOMPARE(messages.lastText(), std::string("Strength is not valid. Please check."));
  QCOMPARE(d.result(), 0);
  QCOMPARE(t->player(k).info, std::string());

  type(d.fields.strength, "2k");
  QTest::mouseClick(d.fields.asianName, Qt::LeftButton);
  QTest::mouseClick(d.ok, Qt::LeftButton);
  QCOMPARE(d.result(), int(QDialog::Accepted));
  const TPlayer& p = t->player(k);
  QCOMPARE(p.strength, Strength(2));
  QCOMPARE(p.info, std::string("paid"));
  QVERIFY(p.hasFlag(PlayerFlags::AsianName));
  QVERIFY(p.recalc & RecalcFlags::Smms);
  QCOMPARE(t->selectedPlayer, int16_t(k));
}

void PlayerDialogsTest::viewStepsDeletesAndPlaysRounds() {
  auto t = emptyTournament(4);
  ScriptedMessages messages;
  ScriptedTextInput input;
  Cards cards;
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    auto p = std::make_unique<TPlayer>(name, "", 5, 1, 1);
    p->flags = PlayerFlags::Final;
    t->addPlayer(p);
  }
  ViewPlayerDialog d(*t, 0, messages, input, cards);
  type(d.fields.info, "first");
  QTest::mouseClick(d.next, Qt::LeftButton);
  QCOMPARE(t->player(0).info, std::string("first"));
  QCOMPARE(d.fields.surname->text(), QStringLiteral("Beta"));
  QCOMPARE(d.currentPlace->text(), QStringLiteral("2"));

  // "Playing in rounds..." on the working copy: round 2 stops; Cancel of the whole dialog would drop it.
  d.runPlayingInRounds = [](PlayingInRoundsForm& f) {
    PlayingInRoundsDialog rounds(f);
    if (rounds.player->text() != "Beta") return false;
    emit rounds.playing->itemDoubleClicked(rounds.playing->item(1));
    return true;
  };
  QTest::mouseClick(d.playingInRounds, Qt::LeftButton);
  QVERIFY(d.form().workingCopy().games[1].flags & GameFlags::NotPlaying);
  QCOMPARE(t->player(1).games[1].flags & GameFlags::NotPlaying, 0);

  // "Change SMMS" with 5: 2.5 points, fixed.
  input.answerNext(std::string("5"));
  QTest::mouseClick(d.changeSmms, Qt::LeftButton);
  QCOMPARE(d.smms->text(), QStringLiteral("2\u00bd"));

  // Deleting shows the remaining count and the player before; the unsaved edits of Beta are gone.
  QTest::mouseClick(d.deletePlayer, Qt::LeftButton);
  QCOMPARE(messages.lastText(), std::string("Remaining players: 2"));
  QCOMPARE(messages.lastCaption(), std::string("Player deleted"));
  QCOMPARE(d.fields.surname->text(), QStringLiteral("Alpha"));
  QCOMPARE(indexOfSurname(*t, "Beta"), -1);
  QTest::mouseClick(d.deletePlayer, Qt::LeftButton);
  QTest::mouseClick(d.deletePlayer, Qt::LeftButton);
  QCOMPARE(messages.lastText(), std::string("Remaining players: 0"));
  QCOMPARE(d.result(), int(QDialog::Accepted));  // the last deletion closes the dialog
}

void PlayerDialogsTest::playingInRoundsByMouseDoubleClicks() {
  // Rounds 1 to 3 played, 4 and 5 not, the rest beyond the tournament.
  RoundParticipation codes{};
  codes.fill(-1);
  for (int r = 0; r < 5; ++r) codes[static_cast<std::size_t>(r)] = r < 3 ? 1 : 0;
  PlayingInRoundsForm form("Ann Ito", codes);
  PlayingInRoundsDialog d(form);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));

  // The first click of a double click selects the row and clears the other list; the list under the mouse must
  // stay as it is, or the second click would land on a new list and the double click be lost.
  d.notPlaying->setCurrentRow(0);
  mouseDoubleClick(d.playing, 1);
  QCOMPARE(listRows(d.playing), (QStringList{"1", "3"}));
  QCOMPARE(listRows(d.notPlaying), (QStringList{"2", "4", "5"}));
  QVERIFY(d.notPlaying->selectedItems().isEmpty());
  mouseDoubleClick(d.notPlaying, 2);
  QCOMPARE(listRows(d.playing), (QStringList{"1", "3", "5"}));
  QCOMPARE(listRows(d.notPlaying), (QStringList{"2", "4"}));
  QCOMPARE(form.codes()[1], int8_t{0});
  QCOMPARE(form.codes()[4], int8_t{1});
}

void PlayerDialogsTest::flagsAndRoundsShowTheSelectedRound() {
  auto t = exampleTournament();
  const int k = 0;
  TPlayer copy = t->player(k);
  FlagsAndRoundsForm form(*t, copy, k);
  FlagsAndRoundsDialog d(form);
  QCOMPARE(d.windowTitle(), toQt("Flags and rounds of " + copy.surname));
  QCOMPARE(d.rounds->count(), int(t->numberOfRounds));
  QCOMPARE(d.rounds->currentRow(), t->currentRound - 1);
  QCOMPARE(d.roundData[1]->text(), toQt(form.roundData(t->currentRound).opponent));
  d.rounds->setCurrentRow(0);
  const RoundDataView first = form.roundData(1);
  QCOMPARE(d.roundData[0]->text(), toQt(first.colour));
  QCOMPARE(d.roundData[3]->text(), toQt(first.result));
  QCOMPARE(d.drawings->text(), toQt(form.drawingsUpDown()));
  const bool wasFixed = copy.hasFlag(PlayerFlags::SmmsFixed);
  QTest::mouseClick(d.smmsFixed, Qt::LeftButton);
  QCOMPARE(d.smmsFixed->isChecked(), !wasFixed);
  d.accept();
  QCOMPARE(copy.hasFlag(PlayerFlags::SmmsFixed), !wasFixed);
  QVERIFY(copy.recalc & RecalcFlags::Smms);
  QCOMPARE(t->player(k).hasFlag(PlayerFlags::SmmsFixed), wasFixed);  // only the copy changed
}

void PlayerDialogsTest::entryPointsOpenOnTheFrame() {
  QtRig rig;
  QVERIFY(!rig.openExample("player_dialogs").empty());
  QVERIFY(!openPlayerDialog(999, rig.frame(), rig.window.get()));

  // "View/Change..." opens at the first player; OK saves it and selects it.
  bool seen = false;
  QTimer::singleShot(0, [&seen] {
    auto* d = qobject_cast<ViewPlayerDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    seen = d->form().index() == 0;
    type(d->fields.info, "checked in");
    QTest::mouseClick(d->ok, Qt::LeftButton);
  });
  QVERIFY(commandDialogs().run(Cmd::ViewChangePlayer, rig.frame(), rig.window.get()));
  QVERIFY(seen);
  QCOMPARE(rig.frame().tournament()->player(0).info, std::string("checked in"));
  QCOMPARE(rig.frame().tournament()->selectedPlayer, int16_t(0));

  // "New..." adds a player through the frame's tournament.
  const int before = rig.frame().tournament()->playerCount();
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<NewPlayerDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    type(d->fields.surname, "Newcomer");
    type(d->fields.strength, "7k");
    QTest::mouseClick(d->ok, Qt::LeftButton);
  });
  QVERIFY(commandDialogs().run(Cmd::NewPlayer, rig.frame(), rig.window.get()));
  QCOMPARE(rig.frame().tournament()->playerCount(), before + 1);
  QCOMPARE(rig.frame().tournament()->player(before).surname, std::string("Newcomer"));
}

QTEST_MAIN(PlayerDialogsTest)
#include "player_dialogs_test.moc"
