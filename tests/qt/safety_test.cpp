// Nothing entered in the window is lost: a file another program changed is not overwritten, a killed program's
// results come back from the recovery copy, and undo and redo walk through exactly the states the edits made.
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <functional>

#include "model/text.h"
#include "platform/file_lock.h"
#include "qt/views.h"
#include "qt_rig.h"
#include "shell/file_store.h"
#include "support/scripted_messages.h"
#include "support/system.h"

namespace talvoren::test {

namespace {

/// Left-clicks the result of the pairing on view line `line` (a game, not the bye); answers false without one.
bool clickResult(MainWindow& w, std::size_t line) {
  auto* view = static_cast<PairingViewWidget*>(w.view(ViewKind::Pairing));
  if (!view) return false;
  view->viewport()->repaint();
  const PairingViewLayout& L = *view->layout();
  if (line >= L.lineMap.size() || L.lineMap[line] < 0) return false;
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    QPoint((L.resultLeft + L.resultRight) / 2, static_cast<int>(line) * L.lineHeight + 2));
  return true;
}

std::string snapshotOf(MainWindow& w) { return w.frame().snapshot(); }

/// The child run of the crash test: opens `path`, enters results by clicks, waits until the recovery copy is
/// written and kills itself, as a power cut would.
int enterResultsAndDie(const std::string& path) {
  QtRig rig;
  rig.frame().loadTournamentFile(path);
  rig.window->show();
  if (!QTest::qWaitForWindowExposed(rig.window.get())) return 2;
  rig.window->action(521)->trigger();
  for (std::size_t line = 2; line < 6; ++line) clickResult(*rig.window, line);
  const std::string copy = FileTournamentStore::recoveryPath(path);
  for (int k = 0; k < 200 && !std::filesystem::exists(copy); ++k) QTest::qWait(20);
  std::raise(SIGKILL);
  return 3;  // never reached
}

}  // namespace

class SafetyTest : public QObject {
  Q_OBJECT
 private slots:
  void theOpenFileIsLockedAndAForeignChangeIsNotOverwritten();
  void aKilledRunsResultsComeBackFromTheRecoveryCopy();
  void undoAndRedoReturnToTheVeryBytes();
  void changesGivenUpAreNotOfferedAgain();
  void whatIsNoFileIsNeitherOpenedNorRecovered();
};

void SafetyTest::theOpenFileIsLockedAndAForeignChangeIsNotOverwritten() {
  QtRig rig;
  const std::string path = rig.openExample("safety-foreign");
  QVERIFY(keptByAnotherHolder(path));  // the command-line driver gives up at once
  // Another program that takes no lock rewrites the file: the tournament in it gets another title.
  {
    FontPair fonts;
    ScriptedMessages quiet;
    auto theirs = loadTournamentFile(path, fonts, quiet);
    QVERIFY(theirs);
    theirs->setTitle("Theirs");
    const std::string bytes = writeTournamentBytes(*theirs, fonts);
    const std::string temp = path + ".other";
    QFile f(QString::fromStdString(temp));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    std::filesystem::rename(temp, path);
  }
  rig.window->action(302)->trigger();  // a change of our own
  const std::string before = readFileBytes(path);
  rig.messages.answerNext(Answer::Cancel);  // the question: Yes keep mine, No reload theirs, Cancel save as
  rig.files.answers = {};                   // … and then the save-file dialog is cancelled too
  rig.window->action(103)->trigger();
  QVERIFY(!rig.messages.shown().empty());
  QVERIFY(rig.messages.shown().back().text.find("was changed by another program") != std::string::npos);
  QCOMPARE(readFileBytes(path), before);  // nothing overwritten
  rig.messages.answerNext(Answer::No);      // reload theirs
  rig.window->action(103)->trigger();
  QCOMPARE(rig.frame().tournament()->title, std::string("Theirs"));
  QCOMPARE(rig.frame().tournament()->saved, int16_t(1));
  QVERIFY(keptByAnotherHolder(path));
  rig.window->close();
  QVERIFY(!keptByAnotherHolder(path));
}

void SafetyTest::aKilledRunsResultsComeBackFromTheRecoveryCopy() {
  QtRig setup;
  const std::string path = setup.openExample("safety-crash");
  setup.window->close();
  const std::string saved = readFileBytes(path);

  QProcess child;
  child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--enter-results-and-die"), QString::fromStdString(path)});
  QVERIFY(child.waitForFinished(30000));
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  QCOMPARE(readFileBytes(path), saved);  // never saved
  QVERIFY(std::filesystem::exists(FileTournamentStore::recoveryPath(path)));

  // Started again: the open offers the copy with its time; Yes brings the four results back, unsaved.
  QtRig rig;
  rig.messages.answerNext(Answer::Yes);
  QVERIFY(rig.frame().loadTournamentFile(path));
  QVERIFY(!rig.messages.shown().empty());
  const auto& question = rig.messages.shown().back();
  QCOMPARE(question.caption, std::string("My Question"));
  QVERIFY(question.text.find("recovery copy of " + path + " from ") != std::string::npos);
  const Tournament& t = *rig.frame().tournament();
  int entered = 0;
  for (const Pairing& p : t.pairings) entered += resultText(p.flags) == "1-0";
  QCOMPARE(entered, 4);
  QCOMPARE(t.saved, int16_t(0));
  // Undo goes back to the file as it was saved; saving removes the copy.
  QCOMPARE(rig.window->action(Cmd::Undo)->text(), QStringLiteral("&Undo Restore recovery copy\t^Z"));
  rig.window->action(103)->trigger();
  QVERIFY(!std::filesystem::exists(FileTournamentStore::recoveryPath(path)));

  // Gone again without a close, after a change: "No" at the next open keeps the copy, also past a clean close.
  rig.window->action(302)->trigger();
  rig.frame().writeRecovery();
  QVERIFY(std::filesystem::exists(FileTournamentStore::recoveryPath(path)));
  rig.window.reset();
  QtRig again;
  again.messages.answerNext(Answer::No);
  QVERIFY(again.frame().loadTournamentFile(path));
  QCOMPARE(again.frame().tournament()->saved, int16_t(1));
  again.window->close();
  QVERIFY(std::filesystem::exists(FileTournamentStore::recoveryPath(path)));
}

void SafetyTest::undoAndRedoReturnToTheVeryBytes() {
  QtRig rig;
  rig.openExample("safety-undo");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  rig.window->action(521)->trigger();
  QVERIFY(!rig.window->action(Cmd::Undo)->isEnabled());
  struct Edit {
    const char* name;
    std::function<void()> run;
  };
  const Edit edits[] = {
      {"Result", [&] { clickResult(*rig.window, 2); }},
      {"Take current round in account", [&] { rig.window->action(302)->trigger(); }},
      {"Result", [&] { clickResult(*rig.window, 3); }},
      {"Change Title",
       [&] {
         rig.text.answerNext(std::string("Renamed"));
         rig.window->action(115)->trigger();
       }},
      {"Goto Round", [&] { rig.window->action(651)->trigger(); }},  // Alt+2
      {"View/Change Description",
       [&] {
         rig.text.answerNext(std::string("Played in the park"));
         rig.window->action(116)->trigger();
       }},
  };
  std::vector<std::string> states{snapshotOf(*rig.window)};
  for (const Edit& e : edits) {
    e.run();
    QVERIFY2(snapshotOf(*rig.window) != states.back(), e.name);
    states.push_back(snapshotOf(*rig.window));
    QCOMPARE(rig.window->action(Cmd::Undo)->text(), QString("&Undo ") + e.name + "\t^Z");
  }
  QCOMPARE(rig.window->action(Cmd::Undo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  QCOMPARE(rig.window->action(Cmd::Redo)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
  for (std::size_t k = states.size() - 1; k > 0; --k) {
    rig.window->action(Cmd::Undo)->trigger();
    QCOMPARE(snapshotOf(*rig.window), states[k - 1]);
    QCOMPARE(rig.window->action(Cmd::Redo)->text(), QString("&Redo ") + edits[k - 1].name + "\t^Y");
  }
  QVERIFY(!rig.window->action(Cmd::Undo)->isEnabled());
  QCOMPARE(rig.frame().tournament()->saved, int16_t(1));  // back where the file is
  for (std::size_t k = 1; k < states.size(); ++k) {
    rig.window->action(Cmd::Redo)->trigger();
    QCOMPARE(snapshotOf(*rig.window), states[k]);
  }
  QVERIFY(!rig.window->action(Cmd::Redo)->isEnabled());
  // A new edit after an undo drops the redo steps.
  rig.window->action(Cmd::Undo)->trigger();
  rig.window->action(302)->trigger();
  QVERIFY(!rig.window->action(Cmd::Redo)->isEnabled());
  rig.messages.answerNext(Answer::No);
  rig.window->close();
}

// A director who answers No to "Do you want to save now?" (or to "Save first?") has given the changes up, whether
// the window closes, another file is opened or a new tournament begins: the next open of the file asks nothing.
void SafetyTest::changesGivenUpAreNotOfferedAgain() {
  struct Way {
    const char* name;
    std::function<void(QtRig&, const std::string& other)> giveUp;
  };
  const Way ways[] = {
      {"open another file",
       [](QtRig& rig, const std::string& other) {
         rig.messages.answerNext(Answer::No);
         rig.files.answers = {other};
         rig.window->action(Cmd::OpenTournament)->trigger();
         QCOMPARE(rig.frame().tournament()->filePath, other);
       }},
      {"new tournament",
       [](QtRig& rig, const std::string&) {
         rig.messages.answerNext(Answer::No);
         QTimer::singleShot(0, [] {
           if (QWidget* d = QApplication::activeModalWidget()) QMetaObject::invokeMethod(d, "accept");
         });
         rig.window->action(Cmd::NewTournament)->trigger();
         QVERIFY(rig.frame().tournament()->filePath.empty());
       }},
      {"close", [](QtRig& rig, const std::string&) {
         rig.messages.answerNext(Answer::No);
         rig.window->close();
       }}};
  int k = 0;
  for (const Way& way : ways) {
    QtRig rig;
    const std::string path = rig.openExample("safety-given-up-" + std::to_string(++k));
    const std::string other = path + ".other.tur";
    std::filesystem::copy_file(path, other);
    rig.window->action(302)->trigger();
    rig.frame().writeRecovery();
    QVERIFY2(std::filesystem::exists(FileTournamentStore::recoveryPath(path)), way.name);
    way.giveUp(rig, other);
    QVERIFY2(!std::filesystem::exists(FileTournamentStore::recoveryPath(path)), way.name);
    rig.window.reset();

    QtRig again;
    QVERIFY(again.frame().loadTournamentFile(path));
    QVERIFY2(again.messages.shown().empty(), way.name);
    QCOMPARE(again.frame().tournament()->saved, int16_t(1));
  }
}

// Tournament > Open on a pipe, a device, a folder or a huge file: a message, nothing read, nothing lost; the
// same things where the recovery copy should be: the file opens as saved, with a word about the copy.
void SafetyTest::whatIsNoFileIsNeitherOpenedNorRecovered() {
  QtRig rig;
  const std::string path = rig.openExample("safety-special");
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const SpecialFiles specials(dir + "/odd.tur");
  for (std::size_t k = 0; k < specials.size(); ++k) {
    const SpecialFile s = specials.make(k);
    rig.messages.clear();
    rig.files.answers = {s.path};
    rig.window->action(Cmd::OpenTournament)->trigger();
    QVERIFY2(rig.messages.shown().size() == 1, s.what.c_str());
    const std::string said = rig.messages.shown().back().text;
    QVERIFY2(said == "Unable to open file." || said.find("larger than 16 MB") != std::string::npos,
             (s.what + ": " + said).c_str());
    // A file that could be opened but not read leaves no tournament; anything else keeps the open one.
    if (rig.frame().isOpen()) {
      QCOMPARE(rig.frame().tournament()->filePath, path);
    } else {
      QVERIFY2(s.what == "a huge sparse file", s.what.c_str());
      QVERIFY(rig.frame().loadTournamentFile(path));
    }
  }
  specials.clear();

  const SpecialFiles copies(FileTournamentStore::recoveryPath(path));
  for (std::size_t k = 0; k < copies.size(); ++k) {
    const SpecialFile s = copies.make(k);
    if (!s.atName) continue;
    rig.messages.clear();
    QVERIFY2(rig.frame().loadTournamentFile(path), s.what.c_str());
    QCOMPARE(rig.frame().tournament()->saved, int16_t(1));
    QVERIFY2(rig.messages.shown().size() == 1, s.what.c_str());
    QVERIFY2(rig.messages.shown().back().text.find("cannot be read") != std::string::npos,
             rig.messages.shown().back().text.c_str());
  }
  copies.clear();
  rig.window->close();
}

}  // namespace talvoren::test

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "--enter-results-and-die")
    return talvoren::test::enterResultsAndDie(argv[2]);
  talvoren::test::SafetyTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "safety_test.moc"
