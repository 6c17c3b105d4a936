// The extra command dialogs reach their forms: the widgets show the form's state, clicks, double clicks and scroll
// bars change the form and the tournament, OK writes back, and the command entry prints on the given device.
#include "qt/extra_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "example_tournament.h"
#include "list_clicks.h"
#include "model/scores.h"
#include "qt/dlg_parameters.h"
#include "qt/dlg_players.h"
#include "qt/dlg_print.h"
#include "qt/qt_platform.h"
#include "qt/qt_print_device.h"
#include "qt/qt_text.h"
#include "qt_rig.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// A double click as the user makes it: the first click selects the row, then the row is double-clicked.
void doubleClickRow(QListWidget* list, int row) {
  list->setCurrentRow(row);
  QListWidgetItem* item = list->item(row);
  QVERIFY(item);
  emit list->itemDoubleClicked(item);
}

QStringList toQtList(const std::vector<std::string>& v) {
  QStringList out;
  for (const std::string& s : v) out << toQt(s);
  return out;
}

int rowContaining(QListWidget* list, const QString& text) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text().contains(text)) return i;
  return -1;
}

/// Runs `f` on the next modal dialog of type D once it is open (then the caller's exec() returns when f closes it).
template <class D>
void onNextModal(std::function<void(D*)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    QVERIFY2(d, "the expected dialog is not open");
    f(d);
  });
}

/// A preliminary player without any game, added to the table.
int addPreliminaryPlayer(Tournament& t, const char* surname) {
  auto p = std::make_unique<TPlayer>(surname, "Nina", parseStrength("9k"), int16_t{1}, int16_t{1});
  p->flags = PlayerFlags::Preliminary;
  for (GameRecord& g : p->games) g.flags |= GameFlags::NotPlaying;
  p->number = static_cast<int32_t>(t.highestNumber() + 1);
  t.addPlayer(p);
  t.pendingRecompute |= PendingRecompute::AllScores;
  recompute(t);
  return t.playerCount();
}

}  // namespace

class ExtraDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void handicapControlsAndOkOrCancel();
  void algorithmOptionsWriteAtOnce();
  void moreAlgorithmOptionsAndRatingRounds();
  void superBarMoves();
  void registrationMovesAndButtons();
  void searchOneAfterTheOther();
  void unwantedPairsBuiltByDoubleClicks();
  void copiesDialogs();
  void printerOptionsChoosesAPrinter();
  void winnersGroupsAndButtons();
  void commandEntryPrintsOnTheDevice();
  void pdfPrinterAsksForTheFile();
  void programEntryHasThePlayerDialogs();
  void pageSetupReachesLaterPrintouts();
  void asciiFilterListsFilesWithoutExtension();
};

void ExtraDialogsTest::handicapControlsAndOkOrCancel() {
  auto t = exampleTournament();
  const HandicapSettings before = HandicapSettings::of(*t);
  {
    HandicapStrategiesDialog d(*t);
    // The defaults: use handicap below 1 Dan, relative to the MMS difference, reduced by two stones.
    QVERIFY(!d.mode[0]->isChecked() && d.mode[1]->isChecked() && !d.mode[2]->isChecked());
    QCOMPARE(d.strengthLimitLabel->text(), QStringLiteral("1 Dan"));
    QCOMPARE(d.reductionLabel->text(), toQt("Reduce handicap by 2 stones"));
    QVERIFY(d.relativeToMms->isChecked() && !d.relativeToStrength->isChecked());
    QVERIFY(d.inTieBreaks->isChecked());
    d.mode[2]->click();
    QVERIFY(!d.mode[1]->isChecked() && d.mode[2]->isChecked());
    d.relativeToStrength->click();
    QVERIFY(!d.relativeToMms->isChecked());
    d.reduction->setValue(5);
    QCOMPARE(d.reductionLabel->text(), toQt("Reduce handicap by 2\xBD stones"));
    d.limit->setValue(9);  // moving the limit turns it on
    QVERIFY(d.limitOn->isChecked());
    QCOMPARE(d.limitLabel->text(), toQt("4\xBD stones"));
    d.reject();
  }
  QVERIFY(HandicapSettings::of(*t) == before);  // Cancel drops every change

  HandicapStrategiesDialog d(*t);
  d.mode[2]->click();
  emit d.categoryRule[1]->activated(2);  // "Top-bar vs. others:" relative to strength
  QCOMPARE(d.form().categoryRule(1), HandicapStrategiesForm::Rule::ByStrength);
  d.categoryReduction[1]->setValue(3);
  QCOMPARE(d.categoryReductionLabel[1]->text(), toQt("1\xBD stones"));
  d.roundUp->click();
  QVERIFY(d.forceNatural->isChecked() && d.roundUp->isChecked() && !d.roundDown->isChecked());
  d.inTieBreaks->click();
  t->saved = 1;
  d.accept();
  const HandicapSettings after = HandicapSettings::of(*t);
  QCOMPARE(after.flags & 0x10, 0x10);
  QCOMPARE(after.groupStrategy[1], int16_t{0x04 | (3 << 5)});
  QCOMPARE(after.rounding, int16_t{0x03});
  QCOMPARE(after.inTieBreaks, int16_t{0});
  QCOMPARE(t->saved, int16_t{0});  // the tie-break switch asks for a recompute
}

void ExtraDialogsTest::algorithmOptionsWriteAtOnce() {
  using W = AlgorithmOptionsForm::Weight;
  using S = AlgorithmOptionsForm::Slider;
  auto t = exampleTournament();
  ScriptedTextInput input;
  AlgorithmOptionsDialog d(*t, input);
  QCOMPARE(d.weightLabel[W::Group]->text(), QStringLiteral("10000"));
  QCOMPARE(d.weightLabel[W::Power]->text(), QStringLiteral("2.0000"));
  QVERIFY(!d.changeValue[W::Repeat]->isEnabled() && !d.changeValue[W::Power]->isEnabled());

  struct Typed {
    W weight;
    std::optional<std::string> answer;
    int32_t stored;
  };
  const Typed cases[] = {
      {W::Group, std::string("123abc"), 123},  // reading stops at the first other character
      {W::OddMan, std::string("-5"), 100},     // below 0: the default
      {W::Seeding, std::string("xyz"), 0},     // no digits
      {W::Seeding, std::nullopt, 0},           // Cancel keeps the old text
      {W::Group, std::string("268435456"), 10000},
  };
  for (const Typed& c : cases) {
    input.answerNext(c.answer);
    d.changeValue[c.weight]->click();
    const AlgorithmOptions& o = t->algorithmOptions;
    const int32_t v = c.weight == W::Group ? o.groupWeight : c.weight == W::OddMan ? o.oddManWeight : o.seedingWeight;
    QCOMPARE(v, c.stored);
    QCOMPARE(d.weightLabel[c.weight]->text(), QString::number(c.stored));
  }
  QCOMPARE(input.asked().back().prompt, std::string("New weight:"));
  QCOMPARE(input.asked().back().initial, std::string("123"));

  d.slider[S::Colour]->setValue(77);
  QCOMPARE(t->algorithmOptions.colourWeight, 77);
  QCOMPARE(d.sliderLabel[S::Colour]->text(), QStringLiteral("77"));
  d.topGroup->setValue(d.topGroup->maximum());
  QCOMPARE(t->algorithmOptions.topGroupStart, int16_t{-1});
  QCOMPARE(d.topGroupLabel->text(), QStringLiteral("No top-group"));
  d.manualBox->click();
  QVERIFY(!d.autoBox->isChecked() && t->algorithmOptions.topGroupAuto == 0);
  d.weakOddMan->click();
  QCOMPARE(t->algorithmOptions.weakOddManOff, int16_t{1});
  d.weakOddManWeight->setValue(30);  // moving the bar turns the weak value on again
  QVERIFY(d.weakOddMan->isChecked());
  QCOMPARE(t->algorithmOptions.weakOddManWeight, 30);
  d.seedTopGroupOnly->click();
  QCOMPARE(t->algorithmOptions.seedTopGroupOnly, int16_t{0});
}

void ExtraDialogsTest::moreAlgorithmOptionsAndRatingRounds() {
  auto t = exampleTournament();
  t->algorithmOptions.ratingRounds[0] = 1;
  t->algorithmOptions.ratingRounds[2] = 1;
  ScriptedTextInput input;
  AlgorithmOptionsDialog d(*t, input);
  QCOMPARE(d.ratingRounds->text(), QStringLiteral("1, 3"));
  // "Change": round 1 goes to the unused list, then OK; the main dialog shows the new rounds.
  onNextModal<RatingRoundsDialog>([](RatingRoundsDialog* r) {
    QCOMPARE(listRows(r->used), (QStringList{"1", "3"}));
    QCOMPARE(listRows(r->unused), (QStringList{"2", "4", "5"}));
    doubleClickRow(r->used, 0);
    QCOMPARE(listRows(r->unused), (QStringList{"1", "2", "4", "5"}));
    r->accept();
  });
  d.changeRounds->click();
  QCOMPARE(d.ratingRounds->text(), QStringLiteral("3"));
  QCOMPARE(t->algorithmOptions.ratingRounds[0], int16_t{0});

  // "More...": the repeat box and the player-number bar write at once.
  onNextModal<MoreAlgorithmOptionsDialog>([&t](MoreAlgorithmOptionsDialog* m) {
    QVERIFY(!m->repeat->isChecked());
    m->repeat->click();
    QVERIFY(m->repeat->isChecked());
    QCOMPARE(t->algorithmOptions.repeatMmsDiff, static_cast<int16_t>(2 * m->repeatDiff->value()));
    m->players->setValue(4);
    QVERIFY(m->fixedNumber->isChecked());
    QCOMPARE(m->playersLabel->text(), QStringLiteral("4"));
    m->allTopBar->click();
    QVERIFY(m->allTopBar->isChecked() && !m->atLeast->isChecked());
    m->accept();
  });
  d.more->click();
  QCOMPARE(t->algorithmOptions.topGroupMinPlayers, int16_t{4});
  QCOMPARE(t->algorithmOptions.topGroupAutoMode, int16_t{0x01 | 0x04});
}

void ExtraDialogsTest::superBarMoves() {
  auto t = exampleTournament();
  SuperBarDialog d(*t);
  QCOMPARE(listRows(d.top), toQtList(d.form().topRows()));
  QVERIFY(d.top->count() > 1);
  QCOMPARE(d.super->count(), 0);
  const QString first = d.top->item(0)->text();
  const int player = d.form().topPlayers()[0];
  doubleClickRow(d.top, 0);
  QCOMPARE(listRows(d.super), QStringList{first});
  QVERIFY(!listRows(d.top).contains(first));
  QVERIFY(t->player(player).flags & PlayerFlags::SuperBar);
  // Selecting in one list clears the other.
  d.super->setCurrentRow(0);
  d.top->setCurrentRow(0);
  QCOMPARE(d.form().selectedSuper(), -1);
  QVERIFY(d.super->selectedItems().isEmpty());
  doubleClickRow(d.super, 0);
  QVERIFY(!(t->player(player).flags & PlayerFlags::SuperBar));
  QCOMPARE(d.top->item(d.top->count() - 1)->text(), first);
}

void ExtraDialogsTest::registrationMovesAndButtons() {
  auto t = exampleTournament();
  addPreliminaryPlayer(*t, "Neumann");
  ScriptedMessages messages;
  QtPlayerDialogs players(nullptr);
  {
    RegistrationDialog d(*t, messages, players);
    QVERIFY(!d.newPlayer->isEnabled() && !d.viewPlayer->isEnabled());  // no player dialogs to open
    QCOMPARE(d.preliminary->count(), 1);
    QCOMPARE(d.finalList->count(), 20);
    // A final player with games stays final.
    doubleClickRow(d.finalList, 0);
    QCOMPARE(messages.lastText(), std::string("This player has at least one opponent in one round. I cannot change "
                                              "back to preliminary registration."));
    QCOMPARE(d.finalList->count(), 20);
    // The new player becomes final and is selected in "Final:".
    doubleClickRow(d.preliminary, 0);
    QCOMPARE(d.preliminary->count(), 0);
    const int row = rowContaining(d.finalList, "Neumann");
    QVERIFY(row >= 0);
    QCOMPARE(d.finalList->currentRow(), row);
    // Delete Player deletes the selected player without asking.
    messages.clear();
    d.deletePlayer->click();
    QCOMPARE(rowContaining(d.finalList, "Neumann"), -1);
    QCOMPARE(t->playerCount(), 20);
    QVERIFY(messages.shown().empty());
  }
  // With player dialogs present, their buttons are there and reach them.
  addPreliminaryPlayer(*t, "Neuer");
  int newCalls = 0;
  int viewed = -2;
  players.newPlayer = [&](Tournament&) { ++newCalls; };
  players.viewPlayer = [&](Tournament&, int i) { viewed = i; };
  RegistrationDialog d(*t, messages, players);
  QVERIFY(d.newPlayer->isEnabled() && d.viewPlayer->isEnabled());
  d.newPlayer->click();
  QCOMPARE(newCalls, 1);
  d.preliminary->setCurrentRow(0);
  const int neuer = d.form().preliminaryPlayers()[0];
  d.viewPlayer->click();
  QCOMPARE(viewed, neuer);
  // "Search Player" opens the search on top; the lists are refilled afterwards.
  onNextModal<SearchDialog>([](SearchDialog* s) {
    s->surname->setText("neu");
    s->search->click();
    QCOMPARE(s->resultLabels[0]->text(), QStringLiteral("Neuer"));
    s->reject();
  });
  d.searchPlayer->click();
  QCOMPARE(d.preliminary->count(), 1);
  // "Delete all preliminary registrated Players" after OK to the warning.
  messages.answerNext(Answer::Ok);
  d.deleteAll->click();
  QCOMPARE(messages.lastCaption(), std::string("Attention"));
  QCOMPARE(d.preliminary->count(), 0);
  QCOMPARE(t->playerCount(), 20);
}

void ExtraDialogsTest::searchOneAfterTheOther() {
  auto t = exampleTournament();
  QtPlayerDialogs players(nullptr);
  SearchDialog d(*t, players, false);
  QVERIFY(!d.view->isEnabled());
  QVERIFY(d.search->isDefault());
  // "n" finds Novak and Nowak (letters a-z fold), in table order, then nobody, then the first again.
  std::vector<int> expected;
  for (int i = 0; i < t->playerCount(); ++i)
    if (beginsWithIgnoringAsciiCase(t->player(i).surname, "N")) expected.push_back(i);
  QCOMPARE(expected.size(), std::size_t{2});
  d.surname->setText("n");
  for (int i : expected) {
    d.search->click();
    QCOMPARE(d.form().found(), i);
    QCOMPARE(d.resultLabels[0]->text(), toQt(t->player(i).surname));
    QCOMPARE(d.resultLabels[3]->text(), toQt(t->countryName(t->player(i).country)));
  }
  d.search->click();
  QCOMPARE(d.resultLabels[0]->text(), QStringLiteral("No player found."));
  QCOMPARE(d.resultLabels[1]->text(), QString());
  // A changed strength restarts at the top: "n" and 1k is Nowak only.
  d.strength->setText("1k");
  d.search->click();
  QCOMPARE(d.resultLabels[0]->text(), QStringLiteral("Nowak"));
  d.search->click();
  QCOMPARE(d.form().found(), -1);

  // A character that Windows-1252 cannot hold is refused with a message, not searched for.
  QString refusal;
  QTimer::singleShot(0, [&refusal] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      refusal = box->text();
      box->close();
    }
  });
  d.surname->setText(QString::fromUtf8("\xCE\xA9"));  // Greek capital omega
  d.search->click();
  QVERIFY(refusal.contains(QString::fromUtf8("\xCE\xA9")));
  QCOMPARE(d.form().found(), -1);
  QCOMPARE(d.form().surname, std::string("n"));

  // With a player dialog, "View player" opens it at the player found and closes the search.
  int viewed = -2;
  players.viewPlayer = [&](Tournament&, int i) { viewed = i; };
  SearchDialog v(*t, players, true);
  v.show();
  v.firstName->setText("EWA");
  v.search->click();
  v.view->click();
  QCOMPARE(viewed, v.form().found());
  QVERIFY(viewed >= 0);
  QCOMPARE(v.result(), int(QDialog::Accepted));
}

void ExtraDialogsTest::unwantedPairsBuiltByDoubleClicks() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  UnwantedPairingsDialog d(*t, messages);
  QCOMPARE(listRows(d.players), toQtList(d.form().playerRows()));
  QVERIFY(!d.deleteButton->isEnabled() && !d.forbidden->isEnabled());
  QCOMPARE(d.validUpTo->text(), QStringLiteral("all rounds"));
  doubleClickRow(d.players, 2);
  QCOMPARE(d.player1->text(), toQt(d.form().player1Label()));
  QVERIFY(!d.player1->text().isEmpty());
  QVERIFY(d.deleteButton->isEnabled());
  doubleClickRow(d.players, 5);
  QCOMPARE(t->unwanted.size(), std::size_t{1});
  QCOMPARE(d.unwanted->count(), 1);
  QVERIFY(d.unwanted->item(0)->text().endsWith(" (u)"));
  QCOMPARE(d.unwanted->currentRow(), 0);
  QVERIFY(d.forbidden->isEnabled() && !d.forbidden->isChecked());
  d.forbidden->click();
  QVERIFY(d.unwanted->item(0)->text().endsWith(" (f)"));
  QCOMPARE(t->unwanted[0].forbidden, int16_t{1});
  // The same pair the other way round is refused.
  doubleClickRow(d.players, 5);
  doubleClickRow(d.players, 2);
  QCOMPARE(messages.lastText(), std::string("There allready exists an unwanted pairing with these two players."));
  QCOMPARE(t->unwanted.size(), std::size_t{1});
  // Selecting the record shows it; deleting it leaves none.
  d.unwanted->setCurrentRow(0);
  QVERIFY(d.forbidden->isChecked());
  d.deleteButton->click();
  QCOMPARE(d.unwanted->count(), 0);
  QVERIFY(t->unwanted.empty());
  QVERIFY(!d.deleteButton->isEnabled());
  QCOMPARE(d.player1->text(), QString());
}

void ExtraDialogsTest::copiesDialogs() {
  auto t = exampleTournament();
  t->walllistShowsCountry = 1;
  ScriptedMessages messages;
  std::vector<int> printed;
  PrintResult answer = PrintResult::Printed;
  auto print = [&](int copies) {
    printed.push_back(copies);
    return answer;
  };
  {
    PrintWalllistDialog d(*t, messages, print);
    d.show();
    QCOMPARE(d.copies->text(), QStringLiteral("1"));
    QVERIFY(d.country->isChecked() && !d.club->isChecked());
    for (const char* bad : {"0", "26", "", "abc"}) {
      d.copies->setText(bad);
      d.accept();
      QCOMPARE(messages.lastText(), std::string(CopiesRangeMessage));
      QVERIFY(d.isVisible());
    }
    QVERIFY(printed.empty());
    d.club->click();
    QVERIFY(!d.country->isChecked());
    d.copies->setText("3");
    answer = PrintResult::Failed;
    d.accept();
    QCOMPARE(messages.lastText(), std::string(PrinterDriverProblemMessage));
    QVERIFY(d.isVisible());
    answer = PrintResult::Printed;
    d.accept();
    QCOMPARE(printed, (std::vector<int>{3, 3}));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(t->walllistShowsCountry, int16_t{0});
  }
  printed.clear();
  const int16_t option = t->pairingPrintOption;
  PrintPairingDialog p(*t, messages, print);
  QCOMPARE(p.notPlaying->isChecked(), option != 0);
  p.notPlaying->click();
  p.copies->setText("2");
  p.accept();
  QCOMPARE(printed, std::vector<int>{2});
  QCOMPARE(t->pairingPrintOption != 0, option == 0);
}

void ExtraDialogsTest::printerOptionsChoosesAPrinter() {
  RecordingPrintDevice device;
  device.printers = {{"Laser", "HPPCL,LPT1:,LPT2:"}, {"Recorder", "REC,LPT1:"}};
  ScriptedMessages messages;
  const std::array<float, 4> margins{1.5f, 2.0f, 0.25f, 3.0f};
  PrinterSelection selection{"Recorder", "REC", "LPT1:"};
  {
    PrinterOptionsDialog d(device, selection, margins, messages);
    QVERIFY(d.fillPrinters());
    QCOMPARE(d.printers->count(), 2);
    QCOMPARE(d.printers->currentIndex(), 1);
    QCOMPARE(d.marginFields[0]->text(), QStringLiteral("1.50"));
    QCOMPARE(d.marginFields[2]->text(), QStringLiteral("0.25"));
    QVERIFY(!d.marginFields[0]->isEnabled());
    d.printers->setCurrentIndex(0);
    d.setup->click();
    QCOMPARE(device.events().back(), std::string("setup Laser"));
    QVERIFY(selection.deviceName == "Recorder");  // setup changes nothing
    d.accept();
  }
  QVERIFY(selection == (PrinterSelection{"Laser", "HPPCL", "LPT1:,LPT2:"}));
  device.printers.clear();
  PrinterOptionsDialog none(device, selection, margins, messages);
  QVERIFY(!none.fillPrinters());
  QCOMPARE(messages.lastText(), std::string("No Printers installed!"));
}

void ExtraDialogsTest::winnersGroupsAndButtons() {
  auto t = exampleTournament();
  t->winnersPlaces = -1;
  t->winnersMinWins = -1;
  ScriptedMessages messages;
  std::vector<std::pair<int, int>> printed;
  auto print = [&](int places, int minWins) {
    printed.emplace_back(places, minWins);
    return PrintResult::Printed;
  };
  {
    PrintWinnersDialog d(*t, messages, print);
    QVERIFY(d.automatic->isChecked());
    QCOMPARE(d.placesLabel->text(), toQt(d.form().placesDisplay()));
    d.minWins->setValue(3);
    QCOMPARE(d.minWinsLabel->text(), toQt("1\xBD"));
    QVERIFY(d.automatic->isChecked());  // moving a bar leaves the box alone
    d.noNamesTwice->click();
    QCOMPARE(t->winnersNoNamesTwice == 1, d.noNamesTwice->isChecked());
    const std::size_t groups = t->winnerGroups.size();
    d.add->click();
    QCOMPARE(t->winnerGroups.size(), groups + 1);
    QCOMPARE(d.groups->count(), static_cast<int>(groups + 1));
    // A double click edits the group in "Define Winner-Group"; its line follows.
    const int last = d.groups->count() - 1;
    onNextModal<WinnerGroupDialog>([](WinnerGroupDialog* g) {
      QCOMPARE(g->fromLabel->text(), QStringLiteral("7 Dan"));
      g->to->setValue(g->to->minimum());  // "To:" can go no stronger than "From:"
      QCOMPARE(g->from->maximum(), g->to->value());
      g->places->setValue(5);
      g->accept();
    });
    doubleClickRow(d.groups, last);
    QCOMPARE(std::prev(t->winnerGroups.end())->places, int16_t{5});
    QCOMPARE(d.groups->item(last)->text(), toQt(std::prev(t->winnerGroups.end())->text()));
    QCOMPARE(d.groups->currentRow(), last);
    d.remove->click();
    QCOMPARE(t->winnerGroups.size(), groups);
    d.automatic->click();
    d.places->setValue(4);
    d.reject();  // "Close" stores without printing
  }
  QVERIFY(printed.empty());
  QCOMPARE(t->winnersPlaces, int16_t{4});
  QCOMPARE(t->winnersMinWins, int16_t{3});
  PrintWinnersDialog d(*t, messages, print);
  d.accept();
  QCOMPARE(printed, (std::vector<std::pair<int, int>>{{4, 3}}));
  // A device failure is said, not passed over.
  messages.clear();
  PrintWinnersDialog failing(*t, messages, [](int, int) { return PrintResult::Failed; });
  failing.accept();
  QCOMPARE(messages.lastText(), std::string(PrinterDriverProblemMessage));
}

void ExtraDialogsTest::commandEntryPrintsOnTheDevice() {
  QtRig rig;
  QVERIFY(!rig.openExample("extra_dialogs").empty());
  MainFrame& frame = rig.frame();
  RecordingPrintDevice device;
  QtPlayerDialogs players(nullptr);
  frame.printer() = PrinterSelection{"Recorder", "REC", "LPT1:"};

  // The control list prints at once; a device that cannot open gives the driver message.
  QVERIFY(runExtraCommandDialog(Cmd::PrintControlList, frame, nullptr, device, players));
  QVERIFY(device.documentEnded());
  QVERIFY(!device.printedPages().empty());
  RecordingPrintDevice broken;
  broken.failOpen = true;
  QVERIFY(!runExtraCommandDialog(Cmd::PrintControlList, frame, nullptr, broken, players));
  QCOMPARE(rig.messages.lastText(), std::string("Sorry, I could not load the driver of your printer"));
  QCOMPARE(rig.messages.lastCaption(), std::string("My Error"));

  // The walllist through its copies dialog: two copies on the frame's printer.
  RecordingPrintDevice walllist;
  onNextModal<PrintWalllistDialog>([](PrintWalllistDialog* d) {
    d->copies->setText("2");
    d->accept();
  });
  QVERIFY(runExtraCommandDialog(Cmd::PrintWalllist, frame, nullptr, walllist, players));
  QCOMPARE(walllist.events().front(), std::string("open Recorder"));
  QVERIFY(walllist.documentEnded());

  // "Printer Options" on the device's printers; OK changes the frame's printer, Cancel does not.
  RecordingPrintDevice two;
  two.printers = {{"Recorder", "REC,LPT1:"}, {"Other", "OTH,COM1:"}};
  onNextModal<PrinterOptionsDialog>([](PrinterOptionsDialog* d) {
    d->printers->setCurrentIndex(1);
    d->reject();
  });
  QVERIFY(!runExtraCommandDialog(Cmd::PrinterOptions, frame, nullptr, two, players));
  QCOMPARE(frame.printer()->deviceName, std::string("Recorder"));
  onNextModal<PrinterOptionsDialog>([](PrinterOptionsDialog* d) {
    d->printers->setCurrentIndex(1);
    d->accept();
  });
  QVERIFY(runExtraCommandDialog(Cmd::PrinterOptions, frame, nullptr, two, players));
  QVERIFY(*frame.printer() == (PrinterSelection{"Other", "OTH", "COM1:"}));

  // A dialog without Cancel answers accepted when closed with OK.
  onNextModal<UnwantedPairingsDialog>([](UnwantedPairingsDialog* d) { d->accept(); });
  QVERIFY(runExtraCommandDialog(Cmd::UnwantedPairings, frame, nullptr, device, players));
}

void ExtraDialogsTest::pdfPrinterAsksForTheFile() {
  QtRig rig;
  QVERIFY(!rig.openExample("extra_dialogs_pdf").empty());
  MainFrame& frame = rig.frame();
  frame.printer() = PrinterSelection{QtPrintDevice::PdfPrinterName, "PDF", "FILE:"};
  const std::string pdf = scratchDir("extra_dialogs_pdf") + "/controllist.pdf";
  rig.files.answers = {pdf};
  QVERIFY(runExtraCommandDialog(Cmd::PrintControlList, frame, rig.window.get()));
  QCOMPARE(rig.files.asked, std::vector<std::string>{"save"});
  QVERIFY(readFileBytes(pdf).rfind("%PDF", 0) == 0);
  // Calling off the file choice prints nothing and says nothing.
  rig.messages.clear();
  rig.files.answers = {std::nullopt};
  QVERIFY(!runExtraCommandDialog(Cmd::PrintControlList, frame, rig.window.get()));
  QVERIFY(rig.messages.shown().empty());
}

void ExtraDialogsTest::programEntryHasThePlayerDialogs() {
  QtRig rig;
  QVERIFY(!rig.openExample("extra_dialogs_players").empty());
  bool checked = false;
  onNextModal<RegistrationDialog>([&checked](RegistrationDialog* d) {
    QVERIFY(d->newPlayer->isEnabled());
    QVERIFY(d->viewPlayer->isEnabled() && d->viewPlayer->isDefault());
    checked = true;
    d->accept();
  });
  QVERIFY(runExtraCommandDialog(Cmd::Registration, rig.frame(), rig.window.get()));
  QVERIFY(checked);
  onNextModal<SearchDialog>([](SearchDialog* d) {
    QVERIFY(d->view->isEnabled());
    d->reject();
  });
  QVERIFY(!runExtraCommandDialog(Cmd::SearchPlayer, rig.frame(), rig.window.get()));
}

void ExtraDialogsTest::pageSetupReachesLaterPrintouts() {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) QSKIP("pdfinfo (poppler-utils) is not installed");
  QtRig rig;
  QVERIFY(!rig.openExample("extra_dialogs_setup").empty());
  MainFrame& frame = rig.frame();
  frame.printer() = PrinterSelection{QtPrintDevice::PdfPrinterName, "PDF", "FILE:"};
  // what "Setup" keeps for the PDF printer: Letter, landscape
  QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36));
  programPrintDevice().rememberPageLayout(QtPrintDevice::PdfPrinterName, letter);
  const std::string pdf = scratchDir("extra_dialogs_setup") + "/controllist.pdf";
  rig.files.answers = {pdf};
  QVERIFY(runExtraCommandDialog(Cmd::PrintControlList, frame, rig.window.get()));
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf)});
  QVERIFY(info.waitForFinished(30000));
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  QVERIFY2(out.contains("792 x 612"), qPrintable(out));
  programPrintDevice().rememberPageLayout(QtPrintDevice::PdfPrinterName, QPrinter().pageLayout());
}

void ExtraDialogsTest::asciiFilterListsFilesWithoutExtension() {
  const QString filter = filterText({{"Talvoren (*.tur)", "*.tur"}, {"ASCII-Text", "*.*"}});
  const QString ascii = filter.section(";;", 1, 1);
  QVERIFY(ascii.startsWith("ASCII-Text (*.*"));
  const QString patterns = ascii.mid(ascii.indexOf('(') + 1).chopped(1);
  const QStringList list = patterns.split(' ', Qt::SkipEmptyParts);
  for (const char* name : {"players", "players.txt"}) QVERIFY2(QDir::match(list, name), name);
  QVERIFY(!QDir::match(filter.section(";;", 0, 0).section('(', 1).chopped(1).split(' '), "players"));
}

QTEST_MAIN(ExtraDialogsTest)
#include "extra_dialogs_test.moc"
