// The main frame's document lifecycle, command states and after-effects, with every outside part faked.
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include "model/edits.h"
#include "model/scores.h"
#include "shell_fakes.h"

namespace talvoren::test {
namespace {

std::vector<int> enabledSet(const MainFrame& f) {
  std::vector<int> on;
  for (const CommandInfo& c : commandTable())
    if (c.rule != EnableRule::Key && f.enabled(c.number)) on.push_back(c.number);
  return on;
}

TEST(MainFrameStates, InitialMenuStatesBeforeTheFirstUpdate) {
  ShellRig rig;
  EXPECT_EQ(enabledSet(rig.frame), (std::vector<int>{101, 102, 117, 118, 445, 503, 502, 550, 600}));
  EXPECT_TRUE(rig.frame.checked(302));
  EXPECT_TRUE(rig.frame.enabled(650));  // keyboard-only commands are always active
}

TEST(MainFrameStates, EnablingInEachDocumentState) {
  struct Case {
    const char* name;
    std::function<void(ShellRig&)> setUp;
    std::vector<int> expectOn;
    std::vector<int> expectOff;
  };
  const std::vector<int> openOnly = {103, 104, 105, 106, 107, 108, 109, 110, 112, 113, 114, 115, 116, 117, 201, 203,
                                     204, 205, 206, 301, 302, 404, 405, 406, 407, 408, 409, 410, 411, 442, 511, 531};
  std::vector<int> allOpen = openOnly;
  for (int n : {111, 401, 402, 403, 521, 440, 441, 443, 444}) allOpen.push_back(n);
  const std::vector<Case> cases = {
      {"no tournament",
       [](ShellRig& r) { r.frame.finishStartUp(""); },
       {101, 102, 118, 445, 503, 502, 550, 600},
       allOpen},
      {"open without players, printer", [](ShellRig& r) { r.openA(); }, allOpen, {202, 207, 501, 512, 522, 532}},
      {"players",
       [](ShellRig& r) {
         r.openA();
         auto p = std::make_unique<TPlayer>("Alpha", "Ann", 5, 1, 1);
         markNewPlayer(*r.frame.tournament(), *p);
         r.frame.tournament()->addPlayer(p);
         recompute(*r.frame.tournament());
         r.frame.updateCommandStates();
       },
       {202, 207},
       {}},
      {"round 0",
       [](ShellRig& r) {
         r.openA();
         r.frame.tournament()->currentRound = 0;
         r.frame.updateCommandStates();
       },
       openOnly,
       {401, 402, 403, 521, 440, 443, 444}},
      {"Swiss system grays the bars",
       [](ShellRig& r) {
         r.openA();
         r.frame.tournament()->system = 1;
         r.frame.updateCommandStates();
       },
       {110},
       {111}},
      {"no printer: print commands keep their old (grayed) state",
       [](ShellRig& r) {
         r.store.titles["a.tur"] = "A";
         r.frame.loadTournamentFile("a.tur");
       },
       openOnly,
       {440, 441, 443, 444}},
      {"a missing dialog stays grayed",
       [](ShellRig& r) {
         r.dialogs.missing = {110, 403};
         r.openA();
       },
       {109},
       {110, 403}},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    c.setUp(rig);
    for (int n : c.expectOn) EXPECT_TRUE(rig.frame.enabled(n)) << c.name << ": " << n;
    for (int n : c.expectOff) EXPECT_FALSE(rig.frame.enabled(n)) << c.name << ": " << n;
  }
}

TEST(MainFrameStates, CheckMarkOf302FollowsTakeCurrentRound) {
  ShellRig rig;
  rig.openA();
  EXPECT_FALSE(rig.frame.checked(302));
  ASSERT_TRUE(rig.frame.runCommand(302));
  EXPECT_EQ(rig.frame.tournament()->takeCurrentRound, 1);
  EXPECT_TRUE(rig.frame.checked(302));
  // The mark that every score is redone is set by the edit (setTakeCurrentRound), no longer by an after-effect.
  EXPECT_EQ(rig.frame.lastAfterEffects(), (std::vector<std::string>{"R", "V"}));
  rig.frame.runCommand(302);
  EXPECT_FALSE(rig.frame.checked(302));
}

TEST(MainFrameStates, GrayedCommandDoesNothing) {
  ShellRig rig;
  rig.frame.finishStartUp("");
  rig.messages.clear();
  EXPECT_FALSE(rig.frame.runCommand(103));
  EXPECT_FALSE(rig.frame.runCommand(501));
  EXPECT_FALSE(rig.frame.runCommand(999));
  EXPECT_TRUE(rig.messages.shown().empty());
}

TEST(MainFrameTitle, TitleFollowsTheDocument) {
  ShellRig rig;
  EXPECT_EQ(rig.frame.title(), "Talvoren 2.50");
  rig.openA();
  EXPECT_EQ(rig.frame.title(), "Talvoren 2.50 - A");
  rig.text.answerNext("Spring Cup \xBD");
  rig.frame.runCommand(115);
  EXPECT_EQ(rig.window.lastTitle, "Talvoren 2.50 - Spring Cup \xBD");
  EXPECT_EQ(rig.frame.tournament()->saved, 0);
  EXPECT_EQ(rig.text.asked().back().prompt, "Tournament Title:");
  EXPECT_EQ(rig.text.asked().back().maxChars, 49u);
}

TEST(MainFrameAfterEffects, AppliedInTableOrder) {
  ShellRig rig;
  rig.openA();
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {113, {"M", "+1", "R", "V"}},
      {110, {"+2", "R", "V"}},
      {117, {"V", "M"}},
      {206, {"R", "S", "V"}},
      {201, {"R", "S"}},
      {404, {"M"}},
      {402, {}},
      {503, {"V"}},
  };
  for (const auto& [n, codes] : cases) {
    rig.frame.tournament()->saved = 1;
    ASSERT_TRUE(rig.frame.runCommand(n)) << n;
    EXPECT_EQ(rig.frame.lastAfterEffects(), codes) << n;
    EXPECT_EQ(afterEffectCodes(findCommand(n)->after).empty(), codes.empty()) << n;
  }
  // S updates the states before the views are repainted and the title is set.
  rig.window.log.clear();
  rig.frame.runCommand(201);
  EXPECT_EQ(rig.window.log, (std::vector<std::string>{"states", "repaint", "title:Talvoren 2.50 - A"}));
  EXPECT_EQ(rig.frame.tournament()->saved, 0);  // R clears saved
}

TEST(MainFrameAfterEffects, QuestionsOfDropAndBoards) {
  ShellRig rig;
  rig.openA();
  rig.messages.answerNext(Answer::No);
  rig.frame.runCommand(405);
  EXPECT_EQ(rig.messages.lastText(), "Drop all with \xBBMake Pairing\xAB generated Pairings of this round?");
  EXPECT_EQ(rig.messages.shown().back().question, Question::DropPairings);
  EXPECT_EQ(rig.messages.lastCaption(), "My Question");
  EXPECT_EQ(rig.frame.lastAfterEffects(), (std::vector<std::string>{"R", "V"}));  // also on No
  EXPECT_EQ(rig.frame.tournament()->saved, 0);

  for (int n : {409, 410}) {
    rig.frame.tournament()->saved = 1;
    rig.messages.answerNext(Answer::No);
    rig.frame.runCommand(n);
    EXPECT_TRUE(rig.frame.lastAfterEffects().empty()) << n;
    EXPECT_EQ(rig.frame.tournament()->saved, 1) << n;
    rig.messages.answerNext(Answer::Yes);
    rig.frame.runCommand(n);
    EXPECT_EQ(rig.frame.lastAfterEffects(), (std::vector<std::string>{"R", "V"})) << n;
  }
}

TEST(MainFrameClose, ConfirmCloseAnswers) {
  struct Case {
    const char* name;
    bool saved;
    std::string path;
    std::vector<Answer> answers;
    bool failWrite;
    bool expect;
    int writes;
  };
  const std::vector<Case> cases = {
      {"saved: no question", true, "a.tur", {}, false, true, 0},
      {"Yes saves", false, "a.tur", {Answer::Yes}, false, true, 1},
      {"Yes with failing save refuses", false, "a.tur", {Answer::Yes}, true, false, 1},
      {"No closes", false, "a.tur", {Answer::No}, false, true, 0},
      {"Cancel refuses", false, "a.tur", {Answer::Cancel}, false, false, 0},
      {"Yes without a path, Save as cancelled", false, "", {Answer::Yes}, false, false, 0},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    rig.openA();
    rig.frame.tournament()->saved = c.saved ? 1 : 0;
    rig.frame.tournament()->filePath = c.path;
    if (c.failWrite) rig.store.failWrites.insert(c.path);
    for (Answer a : c.answers) rig.messages.answerNext(a);
    EXPECT_EQ(rig.frame.confirmClose(), c.expect) << c.name;
    EXPECT_EQ(static_cast<int>(rig.store.written.size()), c.writes) << c.name;
    if (!c.saved) {
      ASSERT_FALSE(rig.messages.shown().empty()) << c.name;
      EXPECT_EQ(rig.messages.shown()[0].text, "Do you want to save now?");
      EXPECT_EQ(rig.messages.shown()[0].caption, "Tournament-Data have changed");
      EXPECT_EQ(rig.messages.shown()[0].buttons, Buttons::YesNoCancel);
    } else {
      EXPECT_TRUE(rig.messages.shown().empty()) << c.name;
    }
  }
}

TEST(MainFrameClose, Command118AsksTheWindowAndClosingReleasesAll) {
  ShellRig rig;
  rig.openA();
  rig.frame.runCommand(118);
  EXPECT_EQ(rig.window.log.back(), "requestClose");
  rig.frame.mainWindowClosing();
  EXPECT_FALSE(rig.frame.isOpen());
  EXPECT_EQ(rig.help.closed, 1);
}

TEST(MainFrameNew, QuestionsAndOutcomes) {
  struct Case {
    const char* name;
    int state;  // 0 none, 1 saved, 2 modified
    std::vector<Answer> answers;
    bool dialogOk;
    bool expectDialog;
    const char* expectTitle;  // nullptr: no tournament
    const char* question;
  };
  const std::vector<Case> cases = {
      {"none open: no question", 0, {}, true, true, "Cup", nullptr},
      {"none open, dialog cancelled", 0, {}, false, true, nullptr, nullptr},
      {"saved: OK",
       1,
       {Answer::Ok},
       true,
       true,
       "Cup",
       "Discarding current tournament (all data are saved or redundant)?"},
      {"saved: Cancel",
       1,
       {Answer::Cancel},
       true,
       false,
       "A",
       "Discarding current tournament (all data are saved or redundant)?"},
      {"modified: No", 2, {Answer::No}, true, true, "Cup", "Discarding current tournament. Save first?"},
      {"modified: Cancel", 2, {Answer::Cancel}, true, false, "A", "Discarding current tournament. Save first?"},
      {"modified: Yes saves first", 2, {Answer::Yes}, true, true, "Cup", "Discarding current tournament. Save first?"},
      {"dialog cancelled keeps the old one", 1, {Answer::Ok}, false, true, "A", nullptr},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    if (c.state > 0) {
      rig.openA();
      rig.frame.tournament()->saved = c.state == 1 ? 1 : 0;
    }
    for (Answer a : c.answers) rig.messages.answerNext(a);
    rig.dialogs.newAnswers = {c.dialogOk};
    rig.dialogs.fillNew = [](NewTournamentForm& f) { f.title = "Cup"; };
    rig.frame.runCommand(101);
    EXPECT_EQ(!rig.dialogs.ran.empty(), c.expectDialog) << c.name;
    if (c.question) {
      ASSERT_FALSE(rig.messages.shown().empty()) << c.name;
      EXPECT_EQ(rig.messages.shown()[0].text, c.question) << c.name;
      EXPECT_EQ(rig.messages.shown()[0].caption, "") << c.name;
    }
    if (!c.expectTitle) {
      EXPECT_FALSE(rig.frame.isOpen()) << c.name;
      continue;
    }
    ASSERT_TRUE(rig.frame.isOpen()) << c.name;
    EXPECT_EQ(rig.frame.tournament()->title, c.expectTitle) << c.name;
    // After 101 the tournament counts as modified, unless the command stopped at a question.
    const bool stopped = !c.expectDialog;
    if (!stopped) {
      EXPECT_EQ(rig.frame.tournament()->saved, 0) << c.name;
    }
    EXPECT_TRUE(rig.frame.enabled(103)) << c.name;
  }
}

TEST(MainFrameNew, CancelledDialogKeepsTheUndoSteps) {
  ShellRig rig;
  rig.openA();
  const int16_t before = rig.frame.tournament()->takeCurrentRound;
  rig.frame.runCommand(302);
  ASSERT_TRUE(rig.frame.canUndo());
  rig.messages.answerNext(Answer::No);  // "Save first?"
  rig.dialogs.newAnswers = {false};
  rig.frame.runCommand(101);
  ASSERT_TRUE(rig.frame.canUndo());
  EXPECT_EQ(rig.frame.undoLabel(), "&Undo Take current round in account");
  rig.frame.undo();
  EXPECT_EQ(rig.frame.tournament()->takeCurrentRound, before);
  EXPECT_EQ(rig.frame.tournament()->title, "A");

  // A new tournament starts with nothing to take back.
  rig.messages.answerNext(Answer::No);
  rig.dialogs.newAnswers = {true};
  rig.frame.runCommand(101);
  EXPECT_FALSE(rig.frame.canUndo());
}

TEST(MainFrameNew, FailedSaveEndsTheCommand) {
  ShellRig rig;
  rig.openA();
  rig.frame.tournament()->saved = 0;
  rig.store.failWrites.insert("a.tur");
  rig.messages.answerNext(Answer::Yes);
  rig.frame.runCommand(101);
  EXPECT_TRUE(rig.dialogs.ran.empty());
  EXPECT_EQ(rig.frame.tournament()->title, "A");
  EXPECT_EQ(rig.messages.lastText(), "Unable to save in the associated file");
}

TEST(MainFrameOpen, OpenFlow) {
  ShellRig rig;
  rig.openA();
  rig.store.titles["b.tur"] = "B";
  rig.store.refused.insert("junk.tur");

  // Cancelling the chooser keeps everything.
  rig.frame.runCommand(102);
  EXPECT_EQ(rig.files.asked, (std::vector<std::string>{"open"}));
  EXPECT_EQ(rig.frame.tournament()->title, "A");

  // A missing file: "Unable to open file." and the open tournament stays.
  rig.files.answers = {std::string("missing.tur")};
  rig.frame.runCommand(102);
  EXPECT_EQ(rig.messages.lastText(), "Unable to open file.");
  EXPECT_EQ(rig.messages.lastCaption(), "File Error");
  EXPECT_EQ(rig.frame.tournament()->title, "A");

  // A good file replaces it and is saved.
  rig.files.answers = {std::string("b.tur")};
  rig.frame.runCommand(102);
  ASSERT_TRUE(rig.frame.isOpen());
  EXPECT_EQ(rig.frame.tournament()->title, "B");
  EXPECT_EQ(rig.frame.tournament()->saved, 1);
  EXPECT_EQ(rig.frame.tournament()->filePath, "b.tur");
  EXPECT_EQ(rig.frame.title(), "Talvoren 2.50 - B");

  // Not a tournament: no tournament afterwards and every view closed.
  rig.frame.showView(ViewKind::Walllist);
  rig.frame.showView(ViewKind::Status);
  rig.window.log.clear();
  rig.files.answers = {std::string("junk.tur")};
  rig.frame.runCommand(102);
  EXPECT_FALSE(rig.frame.isOpen());
  EXPECT_FALSE(rig.frame.viewShown(ViewKind::Walllist));
  EXPECT_FALSE(rig.frame.viewShown(ViewKind::Status));
  EXPECT_EQ(rig.frame.activeView(), 0);
  EXPECT_FALSE(rig.frame.enabled(512));
  EXPECT_EQ(rig.frame.title(), "Talvoren 2.50");
  EXPECT_FALSE(rig.frame.enabled(103));
}

TEST(MainFrameOpen, ModifiedTournamentIsAskedAboutFirst) {
  ShellRig rig;
  rig.openA();
  rig.frame.tournament()->saved = 0;
  rig.messages.answerNext(Answer::Cancel);
  rig.files.answers = {std::string("a.tur")};
  rig.frame.runCommand(102);
  EXPECT_EQ(rig.messages.lastText(), "Do you want to save now?");
  EXPECT_TRUE(rig.files.asked.empty());  // refused before the chooser
}

TEST(MainFrameOpen, FontsComeFromTheFile) {
  ShellRig rig;
  rig.store.fontsInFile.screen.faceName = "Arial";
  rig.openA();
  EXPECT_EQ(rig.frame.fonts().screen.faceName, "Arial");
}

TEST(MainFrameStartUp, CommandLineAndLimitsBox) {
  ShellRig rig;
  rig.frame.openCommandLine("missing.tur");
  ASSERT_EQ(rig.messages.shown().size(), 1u);
  EXPECT_EQ(rig.messages.lastText(), "Unable to open file.");
  rig.frame.finishStartUp("");
  EXPECT_EQ(rig.messages.lastText(), "Maximum number of players: 1000\nMaximum number of rounds: 18");
  EXPECT_EQ(rig.messages.lastCaption(), "Talvoren 2.50");
  EXPECT_FALSE(rig.frame.printer().has_value());

  ShellRig longLine;
  longLine.frame.openCommandLine(std::string(255, 'x'));
  EXPECT_TRUE(longLine.messages.shown().empty());
  EXPECT_EQ(keptCommandLine(std::string(254, 'x')).size(), 254u);
}

TEST(MainFrameStartUp, DefaultPrinterBecomesTheSelection) {
  ShellRig rig;
  rig.frame.finishStartUp("HP LaserJet,HPPCL,LPT1:");
  ASSERT_TRUE(rig.frame.printer().has_value());
  EXPECT_EQ(rig.frame.printer()->deviceName, "HP LaserJet");
  EXPECT_EQ(rig.frame.printer()->port, "LPT1:");
}

TEST(MainFrameSave, SaveAsAndItsFailures) {
  ShellRig rig;
  rig.dialogs.newAnswers = {true};
  rig.frame.runCommand(101);
  ASSERT_TRUE(rig.frame.isOpen());

  // Save without a path is Save as; cancelling it answers 2.
  EXPECT_EQ(rig.frame.saveTournament(), 2);
  EXPECT_EQ(rig.files.asked, (std::vector<std::string>{"save"}));

  // A failing write keeps the new name; the next Save tries it again without asking.
  rig.store.failWrites.insert("cup");
  rig.files.answers = {std::string("cup")};
  EXPECT_EQ(rig.frame.saveTournamentAs(), 2);
  EXPECT_EQ(rig.frame.tournament()->filePath, "cup");  // used exactly as typed, no extension added
  EXPECT_EQ(rig.frame.tournament()->saved, 0);
  rig.store.failWrites.clear();
  EXPECT_EQ(rig.frame.saveTournament(), 1);
  EXPECT_EQ(rig.store.written, (std::vector<std::string>{"cup", "cup"}));
  EXPECT_EQ(rig.frame.tournament()->saved, 1);
  EXPECT_EQ(rig.files.asked.size(), 2u);

  // A path longer than the file can keep is refused instead of being cut to another name.
  rig.files.answers = {std::string(300, 'p')};
  EXPECT_EQ(rig.frame.saveTournamentAs(), 2);
  EXPECT_EQ(rig.frame.tournament()->filePath, "cup");
  EXPECT_EQ(rig.messages.lastCaption(), "File Error");
}

TEST(MainFrameRounds, RoundKeys) {
  ShellRig rig;
  rig.openA();
  Tournament& t = *rig.frame.tournament();
  t.setNumberOfRounds(4);
  struct Step {
    int command;
    int expectRound;
  };
  const std::vector<Step> steps = {
      {654, 1},  // Alt+5 in a tournament of 4 rounds does nothing
      {652, 3},  // Alt+3
      {668, 4},  // Alt and "+"
      {668, 4},  // … not past the last round
      {659, 4},  // Alt+0 needs 10 rounds
      {669, 3},  // Alt and "-"
      {650, 1},  // Alt+1
      {669, 1},  // not below 1
  };
  for (const Step& s : steps) {
    rig.frame.runCommand(s.command);
    EXPECT_EQ(t.currentRound, s.expectRound) << s.command;
  }
  t.setNumberOfRounds(12);
  rig.frame.runCommand(659);
  EXPECT_EQ(t.currentRound, 10);
}

TEST(MainFrameViews, ShowCloseActiveAndNavigation) {
  ShellRig rig;
  rig.openA();
  rig.frame.runCommand(660);
  EXPECT_TRUE(rig.window.log.empty());  // no view: the navigation keys do nothing

  rig.frame.runCommand(511);
  EXPECT_TRUE(rig.frame.viewShown(ViewKind::Walllist));
  EXPECT_TRUE(rig.frame.enabled(512));
  EXPECT_EQ(rig.frame.activeView(), 1);
  rig.frame.runCommand(531);
  EXPECT_EQ(rig.frame.activeView(), 3);
  rig.window.log.clear();
  rig.frame.runCommand(662);
  EXPECT_TRUE(rig.window.log.empty());  // the status view takes no navigation keys

  rig.frame.runCommand(521);
  rig.window.log.clear();
  rig.frame.runCommand(665);
  EXPECT_EQ(rig.window.log, (std::vector<std::string>{"scroll:2:5"}));

  rig.frame.runCommand(522);
  EXPECT_EQ(rig.frame.activeView(), 0);
  EXPECT_FALSE(rig.frame.enabled(522));
  rig.frame.runCommand(532);
  EXPECT_TRUE(rig.frame.viewShown(ViewKind::Walllist));
  EXPECT_FALSE(rig.frame.viewShown(ViewKind::Status));
}

TEST(MainFrameViews, CascadeGeometry) {
  ShellRig rig;
  rig.openA();
  rig.window.client = {0, 0, 1000, 600};
  rig.frame.showView(ViewKind::Status);
  rig.frame.cascade();
  ASSERT_EQ(rig.window.placed.size(), 1u);
  EXPECT_EQ(rig.window.placed[0].second, (ClientRect{50, 30, 800, 480}));  // 5 %, not 15 %

  rig.window.placed.clear();
  rig.frame.showView(ViewKind::Walllist);
  rig.frame.showView(ViewKind::Pairing);
  rig.frame.cascade();
  ASSERT_EQ(rig.window.placed.size(), 3u);
  EXPECT_EQ(rig.window.placed[0].first, ViewKind::Walllist);
  EXPECT_EQ(rig.window.placed[2].second, (ClientRect{150, 90, 800, 480}));
  EXPECT_EQ(rig.frame.activeView(), 3);  // the last one arranged
}

TEST(MainFrameCommands, InfoHelpFontsAndPrinterCheck) {
  ShellRig rig;
  rig.openA();
  rig.frame.runCommand(550);
  EXPECT_EQ(rig.messages.lastCaption(), "Info");
  EXPECT_EQ(rig.messages.lastText(),
            "Talvoren 2.50\n\nThe implemented algorithm guarantees the global optimum for all players. Optimisation "
            "is done by Edmonds' maximum weight perfect matching algorithm.\n"
            "\nTalvoren is free software: you may share and change it under the GNU General Public License, version "
            "3 or (at your option) any later version. It comes with no warranty. The licence is in the file "
            "LICENSE.\n");
  rig.frame.runCommand(600);
  EXPECT_EQ(rig.help.opened, 1);

  LOGFONT f = defaultScreenFont();
  f.faceName = "Courier New";
  rig.fonts.answer = f;
  rig.frame.tournament()->saved = 1;
  rig.frame.runCommand(503);
  EXPECT_EQ(rig.frame.fonts().screen.faceName, "Courier New");
  EXPECT_EQ(rig.frame.tournament()->saved, 1);  // fonts do not mark the tournament modified
  rig.fonts.answer.reset();
  rig.frame.runCommand(445);
  EXPECT_EQ(rig.frame.fonts().printer, defaultPrinterFont());

  rig.frame.printer().reset();
  rig.frame.runCommand(441);  // still enabled from the time a printer was there
  EXPECT_EQ(rig.messages.lastText(), "No Printer installed!");
  EXPECT_EQ(rig.messages.lastCaption(), "Your Error");
  EXPECT_TRUE(rig.dialogs.ran.empty());

  // Printer Options without a printer: the dialog gets an empty selection, dropped again when left empty.
  rig.frame.runCommand(442);
  EXPECT_EQ(rig.dialogs.ran, (std::vector<int>{442}));
  EXPECT_FALSE(rig.frame.printer().has_value());

  // A machine without a printer: the print commands are grayed until Printer Options chooses one, then at once
  // enabled.
  ShellRig bare;
  bare.store.titles["a.tur"] = "A";
  bare.frame.finishStartUp("");
  bare.frame.loadTournamentFile("a.tur");
  for (int n : {440, 441, 443, 444}) EXPECT_FALSE(bare.frame.enabled(n)) << n;
  bare.dialogs.onRun = [](int n, MainFrame& frame) {
    if (n == 442) frame.printer() = PrinterSelection{"PDF", "", ""};
  };
  bare.frame.runCommand(442);
  for (int n : {440, 441, 443, 444}) EXPECT_TRUE(bare.frame.enabled(n)) << n;
}

TEST(MainFrameCommands, DescriptionInputKeepsTextOnCancel) {
  ShellRig rig;
  rig.openA();
  rig.frame.tournament()->description = "old";
  rig.frame.runCommand(116);  // cancelled
  EXPECT_EQ(rig.frame.tournament()->description, "old");
  EXPECT_EQ(rig.text.asked().back().prompt, "Tournament Description:");
  EXPECT_EQ(rig.text.asked().back().maxChars, 254u);
  rig.text.answerNext(std::string(300, 'd'));
  rig.frame.runCommand(116);
  EXPECT_EQ(rig.frame.tournament()->description.size(), 254u);
}

}  // namespace
TEST(MainFrameChangeSignal, AnEditInAViewEndsWithOneSignalAndTheWindowRepaint) {
  ShellRig rig;
  rig.openA();
  Tournament& t = *rig.frame.tournament();
  for (const char* name : {"Alpha", "Beta"}) {
    auto p = std::make_unique<TPlayer>(name, "", 5, 1, 1);
    markNewPlayer(t, *p);
    t.addPlayer(p);
  }
  recompute(t);
  storePairing(t, 0, 1, GameFlags::NoResult, 0, 0);
  recompute(t);
  int fired = 0;
  const int id = rig.frame.changed().connect([&] { ++fired; });
  rig.window.log.clear();

  rig.frame.stepResult(0, true);
  EXPECT_EQ(fired, 1);
  // The click is an undo step (the menu's states follow), then the views repaint and the title is set.
  EXPECT_EQ(rig.window.log, (std::vector<std::string>{"states", "repaint", "title:Talvoren 2.50 - A"}));
  EXPECT_TRUE(rig.frame.canUndo());
  EXPECT_EQ(t.player(t.pairings[0].black).games[0].flags & GameFlags::ResultMask, GameFlags::BlackWins);
  EXPECT_EQ(t.saved, 0);

  // No pairing dialog to show: nothing changed, nothing fired.
  EXPECT_FALSE(rig.frame.openPairingFromView(0));
  EXPECT_FALSE(rig.frame.openPlayerFromView(0));
  EXPECT_EQ(fired, 1);

  rig.frame.changed().disconnect(id);
  rig.frame.runCommand(201);  // a command ends with the same signal
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(rig.window.log.back(), "title:Talvoren 2.50 - A");
}

// The player dialog opened from the walllist deletes the last player: the commands that need a player gray; an
// import brings them back.
TEST(MainFrameChangeSignal, APlayerDeletedFromAViewGraysTheCommandsThatNeedOne) {
  ShellRig rig;
  rig.openA();
  Tournament& t = *rig.frame.tournament();
  auto p = std::make_unique<TPlayer>("Solo", "", 5, 1, 1);
  markNewPlayer(t, *p);
  t.addPlayer(p);
  recompute(t);
  rig.frame.updateCommandStates();
  ASSERT_TRUE(rig.frame.enabled(202) && rig.frame.enabled(207));
  rig.dialogs.onOpenPlayer = [](int index, MainFrame& f) { f.tournament()->deletePlayer(index); };
  ASSERT_TRUE(rig.frame.openPlayerFromView(0));
  EXPECT_EQ(t.playerCount(), 0);
  EXPECT_FALSE(rig.frame.enabled(202));
  EXPECT_FALSE(rig.frame.enabled(207));

  // Players taken from the EGD rating list into the empty tournament: both come on again.
  rig.dialogs.onRun = [](int n, MainFrame& f) {
    if (n != number(Cmd::EgdRatingList)) return;
    auto q = std::make_unique<TPlayer>("Listed", "", 3, 1, 1);
    markNewPlayer(*f.tournament(), *q);
    f.tournament()->addPlayer(q);
  };
  ASSERT_TRUE(rig.frame.runCommand(Cmd::EgdRatingList));
  EXPECT_TRUE(rig.frame.enabled(202));
  EXPECT_TRUE(rig.frame.enabled(207));
}

}  // namespace talvoren::test
