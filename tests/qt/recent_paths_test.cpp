// The recent-file list names files, not names typed in some folder: a tournament opened by a relative name
// from one folder is found again when the program runs in another, the title and the entry's tooltip show
// the whole path, and two running programs keep each other's entries.
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <filesystem>

#include "qt_rig.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// Runs in `folder` while alive.
struct InFolder {
  explicit InFolder(const std::string& folder) : before(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before); }
  std::filesystem::path before;
};

/// Writes the example tournament with `title` as `path`.
void writeExample(const std::string& path, const std::string& title) {
  auto t = exampleTournament();
  t->title = title;
  t->filePath = path;
  FontPair fonts;
  ScriptedMessages quiet;
  QCOMPARE(writeTournamentFile(*t, fonts, quiet), 1);
}

}  // namespace

class RecentPathsTest : public QObject {
  Q_OBJECT
 private slots:
  void aRelativeNameIsKeptAsTheFilesWholePath();
  void twoProgramsKeepEachOthersEntries();
};

void RecentPathsTest::aRelativeNameIsKeptAsTheFilesWholePath() {
  const std::string root = scratchDir("recent_relative");
  std::filesystem::create_directories(root + "/s10");
  std::filesystem::create_directories(root + "/s11");
  writeExample(root + "/s10/club.tur", "Club in s10");
  writeExample(root + "/s11/club.tur", "Club in s11");
  const std::string canonical = std::filesystem::canonical(root + "/s10/club.tur").string();
  {
    QtRig rig;
    rig.frame().recentFiles().keepIn(root + "/recent");
    {
      const InFolder in(root + "/s10");
      rig.frame().openCommandLine("club.tur");  // "cd s10; talvoren club.tur"
    }
    QCOMPARE(rig.frame().recentFiles().paths(), std::vector<std::string>{canonical});
    // The title names the file by its whole path, after the title the program defines.
    QVERIFY2(rig.window->windowTitle().startsWith("Talvoren 2.50 - Club in s10 "),
             qPrintable(rig.window->windowTitle()));
    const QString shown = MainWindow::elidedPath(QString::fromStdString(canonical), MainWindow::TitlePathChars);
    QVERIFY2(rig.window->windowTitle().endsWith(shown), qPrintable(rig.window->windowTitle()));
    QVERIFY(shown.endsWith("/s10/club.tur"));
  }
  // Started later in the other folder, where a "club.tur" of its own lies: the entry opens the first one.
  QtRig later;
  later.frame().recentFiles().keepIn(root + "/recent");
  later.window->recentFilesChanged();
  const InFolder in(root + "/s11");
  QList<QAction*> recent = later.window->recentFileActions();
  QCOMPARE(recent.size(), 2);
  QCOMPARE(recent[1]->toolTip(), QString::fromStdString(canonical));
  recent[1]->trigger();
  QVERIFY(later.frame().tournament());
  QCOMPARE(later.frame().tournament()->title, std::string("Club in s10"));

  // A path too long for the title is shortened in the middle; its start and its file name stay.
  const QString longPath = "/home/director/" + QString(80, 'x') + "/spring-cup.tur";
  const QString shown = MainWindow::elidedPath(longPath, MainWindow::TitlePathChars);
  QCOMPARE(shown.size(), MainWindow::TitlePathChars);
  QVERIFY(shown.startsWith("/home/"));
  QVERIFY(shown.endsWith("/spring-cup.tur"));
  QVERIFY(shown.contains(QChar(0x2026)));
}

void RecentPathsTest::twoProgramsKeepEachOthersEntries() {
  const std::string root = scratchDir("recent_two");
  for (const char* name : {"a", "b", "c"}) writeExample(root + "/" + name + ".tur", name);
  QtRig first, second;
  first.frame().recentFiles().keepIn(root + "/recent");
  second.frame().recentFiles().keepIn(root + "/recent");  // both started with an empty list
  first.frame().loadTournamentFile(root + "/a.tur");
  second.frame().loadTournamentFile(root + "/b.tur");
  first.frame().loadTournamentFile(root + "/c.tur");
  const std::string a = std::filesystem::canonical(root + "/a.tur").string();
  const std::string b = std::filesystem::canonical(root + "/b.tur").string();
  const std::string c = std::filesystem::canonical(root + "/c.tur").string();
  QCOMPARE(first.frame().recentFiles().paths(), (std::vector<std::string>{c, b, a}));
  // The second program's menu shows what the first added as soon as it opens.
  QMenu* tournamentMenu = second.window->menuBar()->actions().front()->menu();
  emit tournamentMenu->aboutToShow();
  QCOMPARE(second.window->recentFileActions().size(), 4);
  QCOMPARE(second.window->recentFileActions()[1]->toolTip(), QString::fromStdString(c));
  RecentFiles again;
  again.keepIn(root + "/recent");
  QCOMPARE(again.paths(), (std::vector<std::string>{c, b, a}));
}

QTEST_MAIN(RecentPathsTest)
#include "recent_paths_test.moc"
