// Dialogs that change the document without an after-effect of their own (unwanted pairings, winner groups,
// the print options, the boards a printout gives, the Check Pairing limit, the walllist export's choice of tabs
// or blanks) leave it modified, so closing asks; a dialog that changes nothing leaves a saved tournament saved.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/edits.h"
#include "model/scores.h"
#include "platform/safe_write.h"
#include "shell/recent_files.h"
#include "shell_fakes.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

TEST(MainFrameDialogChanges, AChangeMarksTheTournamentModified) {
  struct Case {
    int command;
    std::function<void(Tournament&)> change;
  };
  const std::vector<Case> cases = {
      {402, [](Tournament& t) { t.addUnwanted(UnwantedPairing{0, 1, 1, 0}); }},
      {443, [](Tournament& t) { t.addWinnerGroup(WinnerGroup{}); }},
      {443, [](Tournament& t) { t.winnersPlaces = 5; }},
      {441, [](Tournament& t) { t.walllistShowsCountry = 1; }},
      {440, [](Tournament& t) { t.pairingPrintOption = 1; }},
      {442, [](Tournament& t) { t.printMargins[0] = 1.5f; }},
      {407, [](Tournament& t) { t.checkPairingLimit = static_cast<int16_t>(-t.checkPairingLimit); }},
      {106, [](Tournament& t) { t.exportWithTabs = 0; }},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    rig.openA();
    Tournament& t = *rig.frame.tournament();
    for (const char* name : {"Alpha", "Beta"}) {  // the two players of the unwanted pairing
      auto p = std::make_unique<TPlayer>(name, "", 5, 1, 1);
      markNewPlayer(t, *p);
      t.addPlayer(p);
    }
    recompute(t);
    t.saved = 1;
    rig.dialogs.onRun = [&](int n, MainFrame& f) {
      if (n == c.command) c.change(*f.tournament());
    };
    ASSERT_TRUE(rig.frame.runCommand(c.command)) << c.command;
    EXPECT_EQ(t.saved, 0) << c.command;
    // Closing now asks instead of quitting silently.
    rig.messages.answerNext(Answer::Cancel);
    EXPECT_FALSE(rig.frame.confirmClose()) << c.command;
  }
  // Looking without changing keeps the tournament saved.
  ShellRig rig;
  rig.openA();
  rig.frame.tournament()->saved = 1;
  ASSERT_TRUE(rig.frame.runCommand(402));
  EXPECT_EQ(rig.frame.tournament()->saved, 1);
}

}  // namespace
}  // namespace talvoren::test

namespace talvoren::test {
namespace {

TEST(RecentFiles, NewestFirstAtMostEightAndKeptInTheSettingsFile) {
  const std::string file = scratchDir("recent-files") + "/recent";
  std::remove(file.c_str());
  RecentFiles recent;
  recent.keepIn(file);
  EXPECT_TRUE(recent.paths().empty());
  for (int k = 1; k <= 10; ++k) recent.add("/t/" + std::to_string(k) + ".tur");
  recent.add("/t/5.tur");  // opened again: moves to the top
  const std::vector<std::string> expected{"/t/5.tur", "/t/10.tur", "/t/9.tur", "/t/8.tur",
                                          "/t/7.tur", "/t/6.tur",  "/t/4.tur", "/t/3.tur"};
  EXPECT_EQ(recent.paths(), expected);
  recent.remove("/t/9.tur");
  RecentFiles again;
  again.keepIn(file);
  EXPECT_EQ(again.paths().size(), 7u);
  EXPECT_EQ(again.paths().front(), "/t/5.tur");
}

// Two programs share the settings file: each change is made on what the file holds at that moment, and an
// entry that is no absolute path (it would name a file of whatever folder the program started in) is not read.
TEST(RecentFiles, TwoProgramsMergeAndRelativeEntriesAreNotRead) {
  const std::string file = scratchDir("recent-two") + "/recent";
  RecentFiles one, two;
  one.keepIn(file);
  two.keepIn(file);
  one.add("/t/a.tur");
  two.add("/t/b.tur");
  one.add("/t/c.tur");
  EXPECT_EQ(one.paths(), (std::vector<std::string>{"/t/c.tur", "/t/b.tur", "/t/a.tur"}));
  two.remove("/t/a.tur");
  EXPECT_TRUE(one.reload());
  EXPECT_EQ(one.paths(), (std::vector<std::string>{"/t/c.tur", "/t/b.tur"}));
  EXPECT_FALSE(one.reload());

  ASSERT_TRUE(writeFileSafely(file, "club.tur\r\n/t/x.tur\nC:\\t\\y.tur\nd:/z.tur\n..\\w.tur\n").ok);
  RecentFiles old;
  old.keepIn(file);
  EXPECT_EQ(old.paths(), (std::vector<std::string>{"/t/x.tur", "C:\\t\\y.tur", "d:/z.tur"}));
}

// A recent file that is gone: the defined message, and it leaves the list.
TEST(RecentFiles, AMissingFileIsReportedAndDropped) {
  ShellRig rig;
  rig.openA();
  EXPECT_EQ(rig.frame.recentFiles().paths(), std::vector<std::string>{"a.tur"});
  EXPECT_FALSE(rig.frame.openRecentFile("gone.tur"));
  EXPECT_EQ(rig.messages.lastText(), "Unable to open file.");
  rig.frame.recentFiles().add("gone.tur");
  EXPECT_FALSE(rig.frame.openRecentFile("gone.tur"));
  EXPECT_EQ(rig.frame.recentFiles().paths(), std::vector<std::string>{"a.tur"});
  EXPECT_TRUE(rig.frame.isOpen());  // the open tournament stays
}

// A file that is there but is no tournament leaves the list after the reader's message; one that cannot be opened
// for now (read-only, no permission) stays on it.
TEST(RecentFiles, ANonTournamentLeavesTheListAnUnreachableFileStays) {
  ShellRig rig;
  rig.openA();
  rig.store.refused.insert("notes.txt");
  rig.store.unreachable.insert("locked.tur");
  rig.frame.recentFiles().add("locked.tur");
  rig.frame.recentFiles().add("notes.txt");
  EXPECT_FALSE(rig.frame.openRecentFile("notes.txt"));
  EXPECT_EQ(rig.messages.lastText().substr(0, rig.messages.lastText().find("\n\n")),
            "Not a saved tournament or saved by an very old version (before 1.2)");
  EXPECT_EQ(rig.frame.recentFiles().paths(), (std::vector<std::string>{"locked.tur", "a.tur"}));
  EXPECT_FALSE(rig.frame.openRecentFile("locked.tur"));
  EXPECT_EQ(rig.messages.lastText(), "Unable to open file.");
  EXPECT_EQ(rig.frame.recentFiles().paths(), (std::vector<std::string>{"locked.tur", "a.tur"}));
  EXPECT_TRUE(rig.frame.openRecentFile("a.tur"));  // a tournament stays and comes first
  EXPECT_EQ(rig.frame.recentFiles().paths().front(), "a.tur");
}

}  // namespace
}  // namespace talvoren::test
