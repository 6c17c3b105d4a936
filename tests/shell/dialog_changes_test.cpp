// Dialogs that change the document without an after-effect of their own (unwanted pairings, winner groups,
// the print options, the boards a printout gives) leave it modified, so closing asks; a dialog that changes
// nothing leaves a saved tournament saved.
#include <gtest/gtest.h>

#include "shell_fakes.h"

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
  };
  for (const Case& c : cases) {
    ShellRig rig;
    rig.openA();
    Tournament& t = *rig.frame.tournament();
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
