// Exports and the player import as the menu runs them: the file choosers, the selected filter, the files.
#include "shell/file_commands.h"

#include "reports/export_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell_fakes.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"
#include "view_fixture.h"

namespace talvoren::test {
namespace {

TEST(FileCommands, ExportsWriteTheChosenFileAndCancelWritesNothing) {
  const std::string dir = scratchDir("shell-exports");
  for (const ExportKind& kind : exportKinds()) {
    const Cmd command = static_cast<Cmd>(kind.command);
    auto t = smallRound();
    ScriptedMessages messages;
    ScriptedFileChooser files;
    SCOPED_TRACE(kind.command);
    if (std::string problem = exportProblem(kind, *t); !problem.empty()) {
      // Refused before a file name is asked for.
      EXPECT_FALSE(runExport(command, *t, files, messages));
      EXPECT_TRUE(files.asked.empty());
      EXPECT_EQ(messages.lastCaption(), "Your Error");
      continue;
    }
    EXPECT_FALSE(runExport(command, *t, files, messages));  // cancelled
    ASSERT_EQ(files.lastFilters.size(), kind.filters.size());
    EXPECT_EQ(files.lastFilters[0].name, kind.filters[0].name);
    const std::string path = dir + "/out" + std::to_string(number(command));  // used as typed, no extension
    files.answers = {path};
    EXPECT_TRUE(runExport(command, *t, files, messages));
    const std::string bytes = readFileBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_TRUE(messages.shown().empty());
  }
  // The text exports keep their one filter; a command that is no export writes nothing.
  for (Cmd command : {Cmd::ExportPairingResults, Cmd::ExportWalllist, Cmd::ExportRatingWalllist,
                      Cmd::ExportStatistics}) {
    ASSERT_NE(findExport(number(command)), nullptr);
    EXPECT_EQ(findExport(number(command))->filters.size(), 1u);
    EXPECT_EQ(findExport(number(command))->filters[0].name, "ASCII (*.txt)");
  }
  {
    auto t = smallRound();
    ScriptedMessages messages;
    ScriptedFileChooser files;
    files.answers = {dir + "/not-an-export"};
    EXPECT_FALSE(runExport(Cmd::Save, *t, files, messages));
    EXPECT_FALSE(std::filesystem::exists(dir + "/not-an-export"));
  }
  // A folder that does not exist: the export's own message, no success.
  auto t = smallRound();
  ScriptedMessages messages;
  ScriptedFileChooser files;
  files.answers = {dir + "/missing/out.txt"};
  EXPECT_FALSE(runExport(Cmd::ExportStatistics, *t, files, messages));
  EXPECT_EQ(messages.lastCaption(), "Error");
}

TEST(FileCommands, TheTournamentsOwnFileIsNeverAnOutput) {
  // The file chooser asks before it overwrites; a Yes there must still not put an export over the tournament.
  const std::string dir = scratchDir("shell-export-over-tournament");
  const std::string file = dir + "/cup.tur";
  {
    std::ofstream out(file, std::ios::binary);
    out << "the tournament";
  }
  const std::vector<std::string> sameNames{file, dir + "/./cup.tur", dir + "/../" +
                                                     std::filesystem::path(dir).filename().string() + "/cup.tur"};
  for (const std::string& name : sameNames) {
    SCOPED_TRACE(name);
    for (Cmd command : {Cmd::ExportWalllist, Cmd::ExportStatistics}) {
      auto t = smallRound();
      t->filePath = file;
      ScriptedMessages messages;
      ScriptedFileChooser files;
      files.answers = {name};
      EXPECT_FALSE(runExport(command, *t, files, messages));
      EXPECT_EQ(messages.lastCaption(), "File Error");
      EXPECT_EQ(readFileBytes(file), "the tournament");
    }
  }
  // Another file of the folder is written as usual; without a tournament file nothing is refused.
  ScriptedMessages messages;
  ScriptedFileChooser files;
  files.answers = {dir + "/cup.txt", file};
  EXPECT_EQ(chooseOutputFile(file, files, messages, {}, "", 254), dir + "/cup.txt");
  EXPECT_EQ(chooseOutputFile("", files, messages, {}, "", 254), file);
  EXPECT_TRUE(messages.shown().empty());
}

TEST(FileCommands, ImportFormatFollowsTheSelectedFilter) {
  const std::string dir = scratchDir("shell-import");
  const std::string list = dir + "/players.tur";  // a text list, whatever its extension says
  {
    std::ofstream out(list, std::ios::binary);
    out << "Meier | Hans | 3k | Go Club | NL | 1850 | f\r\nHuber|Anna|2d||AT||p\r\n";
  }
  {
    // Read as a tournament file (first filter): refused by the reader, nothing added.
    auto t = smallRound();
    ScriptedMessages messages;
    ScriptedFileChooser files;
    files.answers = {list};
    files.filterAnswer = 0;
    EXPECT_TRUE(runPlayerImport(*t, files, messages));
    EXPECT_EQ(t->playerCount(), 4);
    EXPECT_FALSE(messages.shown().empty());
    ASSERT_EQ(files.lastFilters.size(), 2u);
    EXPECT_EQ(files.lastFilters[1].name, "ASCII-Text");
  }
  {
    // Read as text (second filter): both players are added, with the new club and countries; the tournament had
    // none, so View/Change and Search Player come on.
    ShellRig rig;
    rig.openA();
    ASSERT_FALSE(rig.frame.enabled(202));
    rig.files.answers = {list};
    rig.files.filterAnswer = 1;
    ASSERT_TRUE(rig.frame.runCommand(109));
    EXPECT_EQ(rig.frame.tournament()->playerCount(), 2);
    EXPECT_GT(rig.frame.tournament()->findCountry("NL"), 1);
    EXPECT_EQ(rig.frame.lastAfterEffects(), (std::vector<std::string>{"R", "S", "V"}));
    EXPECT_TRUE(rig.frame.enabled(202));
    EXPECT_TRUE(rig.frame.enabled(207));
    EXPECT_EQ(rig.frame.tournament()->saved, 0);
  }
}

}  // namespace
}  // namespace talvoren::test

namespace talvoren::test {
namespace {

// "Publish...": the folder chooser starts beside the tournament file; a folder of somebody else's is written
// only after a Yes; success and failure are told.
TEST(FileCommands, PublishAsksBeforeWritingIntoAForeignFolder) {
  const std::string dir = scratchDir("shell-publish");
  std::filesystem::remove_all(dir + "/site");
  std::filesystem::create_directories(dir + "/site");
  std::ofstream(dir + "/site/notes.txt") << "the club's notes";
  auto t = smallRound();
  t->filePath = dir + "/cup.tur";
  ScriptedMessages messages;
  ScriptedFileChooser files;
  EXPECT_FALSE(runPublish(*t, files, messages));  // cancelled
  EXPECT_EQ(files.asked, std::vector<std::string>{"folder"});
  EXPECT_TRUE(messages.shown().empty());

  files.answers = {dir + "/site"};
  messages.answerNext(Answer::No);
  EXPECT_FALSE(runPublish(*t, files, messages));
  EXPECT_NE(messages.lastText().find("notes.txt"), std::string::npos) << messages.lastText();
  EXPECT_EQ(messages.shown().back().question, Question::ReplacePublishedFiles);
  EXPECT_FALSE(std::filesystem::exists(dir + "/site/index.html"));

  files.answers = {dir + "/site"};
  messages.answerNext(Answer::Yes);
  EXPECT_TRUE(runPublish(*t, files, messages));
  EXPECT_TRUE(std::filesystem::exists(dir + "/site/index.html"));
  EXPECT_EQ(readFileBytes(dir + "/site/notes.txt"), "the club's notes");
  EXPECT_EQ(messages.lastCaption(), "Publish");

  std::ofstream(dir + "/plain") << "x";
  files.answers = {dir + "/plain"};
  EXPECT_FALSE(runPublish(*t, files, messages));
  EXPECT_EQ(messages.lastCaption(), "Error");
}

// Another tournament's pages in the chosen folder: replaced only after a Yes to the question that names it.
TEST(FileCommands, PublishAsksBeforeReplacingAnotherTournamentsPages) {
  const std::string dir = scratchDir("shell-publish-other");
  std::filesystem::remove_all(dir + "/web");
  auto first = smallRound();
  first->filePath = dir + "/first.tur";
  first->setTitle("First Cup");
  ScriptedMessages messages;
  ScriptedFileChooser files;
  files.answers = {dir + "/web"};
  ASSERT_TRUE(runPublish(*first, files, messages));
  const std::string page = readFileBytes(dir + "/web/index.html");

  auto second = smallRound();
  second->filePath = dir + "/second.tur";
  second->setTitle("Second Cup");
  files.answers = {dir + "/web"};
  messages.answerNext(Answer::No);
  EXPECT_FALSE(runPublish(*second, files, messages));
  EXPECT_EQ(messages.shown().back().question, Question::ReplaceOtherTournament);
  EXPECT_NE(messages.lastText().find("another tournament, \"First Cup\""), std::string::npos) << messages.lastText();
  EXPECT_EQ(readFileBytes(dir + "/web/index.html"), page);
  files.answers = {dir + "/web"};
  messages.answerNext(Answer::Yes);
  EXPECT_TRUE(runPublish(*second, files, messages));
  EXPECT_NE(readFileBytes(dir + "/web/index.html").find("Second Cup"), std::string::npos);
}

}  // namespace
}  // namespace talvoren::test
