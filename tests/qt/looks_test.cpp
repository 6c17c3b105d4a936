// How the program looks while it is used: its icon on every window, message boxes that show their whole caption,
// sit on the main window and default to the safe button of a question that can lose data, dialogs that keep their
// size while their values change, and lists that never hide part of a name.
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "dialogs/player_dialogs.h"
#include "model/scores.h"
#include "qt/dlg_parameters.h"
#include "qt/dlg_players.h"
#include "qt/make_pairing_dialog.h"
#include "qt/pairing_dialogs_qt.h"
#include "qt/player_dialogs_qt.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt_rig.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// What a message box looked like while it was open.
struct SeenBox {
  bool seen = false;
  QRect frame;
  QString defaultButton;
};

/// Looks at the next message box that opens, then presses Enter in it (its default button answers).
void pressEnterInNextBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.seen = true;
    seen.frame = box->frameGeometry();
    seen.defaultButton = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
    QTest::keyClick(box, Qt::Key_Return);
  });
}

/// Every player dialog absent: the lists are what is tested.
class NoPlayerDialogs : public PlayerDialogs {
 public:
  void enterNewPlayer(Tournament&) override {}
  void viewChangePlayer(Tournament&, int) override {}
  void searchPlayer(Tournament&) override {}
};

}  // namespace

class LooksTest : public QObject {
  Q_OBJECT
 private slots:
  void viewsShowTheProgramIcon();
  void messageBoxesShowTheirCaptionAndDefaultToTheSafeButton();
  void startUpBoxSitsOnTheMainWindow();
  void parameterDialogsKeepTheirSize();
  void listsShowWholeNames();
};

void LooksTest::viewsShowTheProgramIcon() {
  const QIcon program = MainWindow::programIcon();
  QVERIFY(!program.isNull());
  const QImage expected = program.pixmap(16, 16).toImage();
  QVERIFY(!expected.isNull());
  QtRig rig;
  rig.openExample("looks_icon");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QCOMPARE(rig.window->windowIcon().pixmap(16, 16).toImage(), expected);
  for (int command : {511, 521, 531}) rig.window->action(command)->trigger();
  for (ViewKind kind : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) {
    QMdiSubWindow* sub = rig.window->subWindow(kind);
    QVERIFY(sub != nullptr);
    QCOMPARE(sub->windowIcon().pixmap(16, 16).toImage(), expected);
  }
}

void LooksTest::messageBoxesShowTheirCaptionAndDefaultToTheSafeButton() {
  // A window off the middle of the screen: a box centred on the screen would miss it.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget parent;
  parent.setGeometry(area.left() + 10, area.top() + 30, area.width() * 3 / 4, area.height() * 3 / 4);
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));
  QtMessages messages(&parent);
  struct Case {
    Question question;
    const char* text;
    const char* caption;
    Buttons buttons;
    const char* defaultButton;
    Answer enter;
  };
  const Case cases[] = {
      // Questions whose Yes or OK throws data away: Enter keeps it. The name decides, not the words.
      {Question::FewerRounds, "Reducing the number of rounds could lose data. Proceeding?", "My question",
       Buttons::YesNo, "No", Answer::No},
      {Question::DropPairings, "Drop all with \xBBMake Pairing\xAB generated Pairings of this round?", "My Question",
       Buttons::YesNo, "No", Answer::No},
      {Question::DeletePreliminary, "This function deletes all preliminary registrated players!", "Attention",
       Buttons::OkCancel, "Cancel", Answer::Cancel},
      {Question::DeleteCountryInUse, "You have player(s) of this country in your data. Delete anyway?", "Your error",
       Buttons::OkCancel, "Cancel", Answer::Cancel},
      {Question::DeleteClubInUse, "You have player(s) of this club in your data. Delete anyway?", "Your Error",
       Buttons::OkCancel, "Cancel", Answer::Cancel},
      {Question::ReplacePublishedFiles,
       "The folder /tmp/web holds files that Talvoren did not write:\n  index.html\n\nPublish there anyway and "
       "replace files of the same name?",
       "Publish", Buttons::YesNo, "No", Answer::No},
      {Question::ReplaceOtherTournament,
       "The folder /tmp/web holds the pages of another tournament, \"Spring Cup\".\n\nReplace them with the pages "
       "of this tournament?",
       "Publish", Buttons::YesNo, "No", Answer::No},
      // Every other question keeps Yes or OK as its default, named or not.
      {Question::RepeatPairing, "These players already played each other.\nMatch anyway?", "My Question",
       Buttons::YesNo, "Yes", Answer::Yes},
      {Question::None, "Do you want to save now?", "Tournament-Data have changed", Buttons::YesNoCancel, "Yes",
       Answer::Yes},
      // A short text under a long caption: the box is as wide as the caption needs.
      {Question::None, "Done.", "Talvoren 1.0 - the limits of this program for your tournament", Buttons::Ok, "OK",
       Answer::Ok},
  };
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  for (const Case& c : cases) {
    SeenBox seen;
    pressEnterInNextBox(seen);
    const Answer answer = messages.ask(c.question, c.text, c.caption, c.buttons);
    QVERIFY2(seen.seen, c.text);
    QCOMPARE(seen.defaultButton, QString::fromLatin1(c.defaultButton));
    QCOMPARE(answer, c.enter);
    // The caption in a bold title font, with room for the title bar's icon and three buttons.
    const int captionNeeds = QFontMetrics(titleFont).horizontalAdvance(toQt(c.caption)) + 140;
    QVERIFY2(seen.frame.width() >= captionNeeds,
             qPrintable(QStringLiteral("%1: %2 < %3").arg(c.caption).arg(seen.frame.width()).arg(captionNeeds)));
    // The box sits in the middle of the window it belongs to.
    QVERIFY2((seen.frame.center() - parent.frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1: box at %2,%3 %4x%5")
                            .arg(c.caption)
                            .arg(seen.frame.x())
                            .arg(seen.frame.y())
                            .arg(seen.frame.width())
                            .arg(seen.frame.height())));
  }
  // A choice among ways to go on, each of which loses something (the file changed on disk): Enter is Cancel.
  SeenBox seen;
  pressEnterInNextBox(seen);
  const int chosen = messages.choose("cup.tur was changed by another program after it was opened or saved here.",
                                     "My Question", {"Keep mine", "Reload theirs", "Save as..."});
  QVERIFY(seen.seen);
  QCOMPARE(seen.defaultButton, QStringLiteral("Cancel"));
  QCOMPARE(chosen, -1);
}

void LooksTest::startUpBoxSitsOnTheMainWindow() {
  // The program's own message boxes: the limits box at start-up is a real box on the main window.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  MainWindow window;
  window.setGeometry(area.left() + 40, area.top() + 60, area.width() * 2 / 3, area.height() * 2 / 3);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // The window moves after it was shown (a window manager placing it) before the box comes.
  window.move(area.left() + 5, area.top() + 20);
  SeenBox seen;
  pressEnterInNextBox(seen);
  window.frame().finishStartUp("PDF,,");
  QVERIFY(seen.seen);
  QVERIFY2((seen.frame.center() - window.frameGeometry().center()).manhattanLength() <= 4,
           qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                          .arg(seen.frame.x())
                          .arg(seen.frame.y())
                          .arg(seen.frame.width())
                          .arg(seen.frame.height())));
}

void LooksTest::parameterDialogsKeepTheirSize() {
  using W = AlgorithmOptionsForm::Weight;
  auto t = exampleTournament();
  // Each change is one a director makes with the mouse; after each the dialog has the size it opened with.
  auto keepsSize = [](QDialog& d, const std::vector<std::pair<QString, std::function<void()>>>& changes) {
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCoreApplication::processEvents();
    const QSize opened = d.size();
    for (const auto& [what, change] : changes) {
      change();
      QCoreApplication::processEvents();
      QVERIFY2(d.size() == opened, qPrintable(QStringLiteral("%1 %2: %3x%4, opened %5x%6")
                                                  .arg(d.windowTitle(), what)
                                                  .arg(d.size().width())
                                                  .arg(d.size().height())
                                                  .arg(opened.width())
                                                  .arg(opened.height())));
    }
  };
  // Every position of every bar, low to high.
  auto sweep = [](std::vector<std::pair<QString, std::function<void()>>>& changes, const QString& name,
                  QScrollBar* bar) {
    for (int v = bar->minimum(); v <= bar->maximum(); ++v)
      changes.emplace_back(QStringLiteral("%1 at %2").arg(name).arg(v), [bar, v] { bar->setValue(v); });
  };
  {
    HandicapStrategiesDialog d(*t);
    std::vector<std::pair<QString, std::function<void()>>> changes;
    changes.emplace_back("Different strategies", [&d] { d.mode[2]->click(); });
    sweep(changes, "strength limit", d.strengthLimit);
    sweep(changes, "reduction", d.reduction);
    for (int c = 0; c < 5; ++c)
      sweep(changes, QStringLiteral("category %1").arg(c), d.categoryReduction[static_cast<std::size_t>(c)]);
    sweep(changes, "limit", d.limit);
    keepsSize(d, changes);
  }
  {
    ScriptedTextInput input;
    AlgorithmOptionsDialog d(*t, input);
    std::vector<std::pair<QString, std::function<void()>>> changes;
    changes.emplace_back("a nine-digit weight", [&d, &input] {
      input.answerNext(std::string("268435455"));
      d.changeValue[W::Group]->click();
    });
    for (auto& [s, bar] : d.slider) sweep(changes, QStringLiteral("slider %1").arg(static_cast<int>(s)), bar);
    sweep(changes, "top group", d.topGroup);
    sweep(changes, "weak odd-man", d.weakOddManWeight);
    keepsSize(d, changes);
    QCOMPARE(d.weightLabel[W::Group]->text(), QStringLiteral("268435455"));
  }
  {
    MoreAlgorithmOptionsDialog d(*t);
    std::vector<std::pair<QString, std::function<void()>>> changes;
    sweep(changes, "repeat", d.repeatDiff);
    sweep(changes, "players", d.players);
    keepsSize(d, changes);
  }
}

void LooksTest::listsShowWholeNames() {
  auto t = exampleTournament();
  // A player of the pairings and a preliminary one with names as long as the tournament file holds.
  const QString paired = QStringLiteral("Wolfeschlegelsteinhausenberg");
  const QString preliminary = QStringLiteral("Hohenzollern-Sigmaringen-Wolf");
  t->player(3).surname = paired.toStdString();
  {
    auto p = std::make_unique<TPlayer>(preliminary.toStdString(), "Maximiliane Theresa", parseStrength("9k"),
                                       int16_t{1}, int16_t{1});
    p->flags = PlayerFlags::Preliminary;
    for (GameRecord& g : p->games) g.flags |= GameFlags::NotPlaying;
    p->number = static_cast<int32_t>(t->highestNumber() + 1);
    t->addPlayer(p);
    t->pendingRecompute |= PendingRecompute::AllScores;
    recompute(*t);
  }
  ScriptedMessages messages;
  ScriptedTextInput input;
  NoPlayerDialogs players;
  QtPlayerDialogs qtPlayers(nullptr);
  // Every row (every cell of a table) is wholly inside its list or shows its whole text as the tooltip; none
  // hides behind a horizontal scroll bar. Answers whether a row holds `name`.
  auto wholeRows = [](QDialog& d, QAbstractItemView* list, const QString& name) {
    d.show();
    if (!QTest::qWaitForWindowExposed(&d)) return false;
    QCoreApplication::processEvents();
    if (list->horizontalScrollBar()->maximum() != 0) {
      qWarning("%s: the list scrolls sideways", qPrintable(d.windowTitle()));
      return false;
    }
    bool nameSeen = false;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        if (text.contains(name)) nameSeen = true;
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        const int room = std::min(rect.right(), list->viewport()->rect().right()) - rect.left() + 1;
        if (list->fontMetrics().horizontalAdvance(text) + 8 <= room) continue;
        QToolTip::hideText();
        const QPoint at(rect.left() + std::max(1, room / 2), rect.center().y());
        QHelpEvent tip(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &tip);
        const bool whole = QToolTip::isVisible() && QToolTip::text() == text;
        QToolTip::hideText();
        if (!whole) {
          qWarning("%s: \"%s\" is cut", qPrintable(d.windowTitle()), qPrintable(text));
          return false;
        }
      }
    return nameSeen;
  };
  {
    RegistrationDialog d(*t, messages, qtPlayers);
    QVERIFY(wholeRows(d, d.preliminary, preliminary));
    QVERIFY(wholeRows(d, d.finalList, paired));
    // Registered, the long preliminary name is whole in the final list too.
    d.preliminary->setCurrentRow(0);
    QTest::keyClick(d.preliminary, Qt::Key_Return);
    QVERIFY(wholeRows(d, d.finalList, preliminary));
  }
  {
    MakePairingDialog d(*t, messages);
    QVERIFY(wholeRows(d, d.notPlaying, preliminary) || wholeRows(d, d.playing, preliminary));
  }
  {
    PairingResultsDialog d(*t, input, messages, &players);
    QVERIFY(wholeRows(d, d.list, paired));
  }
}

QTEST_MAIN(LooksTest)
#include "looks_test.moc"
