// talvoren-cli undo: each changing command can be taken back, newest first, to the very bytes it replaced,
// but never over a change made by someone else since.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "cli/driver.h"
#include "cli/undo_journal.h"
#include "cli_run.h"
#include "support/faulty_file_system.h"
#include "support/system.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

TEST(CliUndo, TakesCommandsBackNewestFirstToTheVeryBytes) {
  const std::string dir = scratchDir("cli-undo-walk");
  const std::string file = dir + "/cup.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "4"}).code, 0);
  writeFile(dir + "/players.txt", "A|a|3k|C|DE|1500|f\nB|b|4k|C|DE|1400|f\nC|c|5k|C|FR|1300|f\nD|d|6k|C|FR|1200|f\n");
  const std::vector<std::vector<std::string>> commands = {
      {"import", file, dir + "/players.txt"},
      {"pair", file, "--seed", "1"},
      {"result", file, "1", "1-0"},
      {"set", file, "title=Renamed"},
      {"round", file, "2"},
      {"new", file, "--force", "--title", "Oops"},
  };
  std::vector<std::string> states{readFileBytes(file)};
  for (const auto& c : commands) {
    CliRun r = runCli(c);
    ASSERT_EQ(r.code, 0) << c[0] << ": " << r.err;
    states.push_back(readFileBytes(file));
  }
  // A command that fails, one that only reads, and one that changes nothing are no step.
  EXPECT_NE(runCli({"result", file, "99", "1-0"}).code, 0);
  EXPECT_EQ(runCli({"show", file, "players"}).code, 0);
  EXPECT_EQ(runCli({"set", file, "title=Oops"}).code, 0);
  EXPECT_EQ(runCli({"round", file, "1"}).code, 0);
  EXPECT_EQ(readFileBytes(file), states.back());

  for (std::size_t k = commands.size(); k > 0; --k) {
    CliRun r = runCli({"undo", file});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string name = commands[k - 1][0];
    for (std::size_t w = 2; w < commands[k - 1].size(); ++w) name += " " + commands[k - 1][w];
    EXPECT_EQ(r.out, "undone: " + name + "\n");
    EXPECT_EQ(readFileBytes(file), states[k - 1]) << "after undoing " << name;
  }
  CliRun none = runCli({"undo", file});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("nothing to undo"), std::string::npos) << none.err;
  EXPECT_FALSE(std::filesystem::exists(cli::journalPath(file)));
}

TEST(CliUndo, RefusesOverAChangeMadeElsewhereAndKeepsOnlyTheNewestCommands) {
  const std::string dir = scratchDir("cli-undo-refuse");
  const std::string file = dir + "/cup.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "18"}).code, 0);
  for (int r = 1; r <= 12; ++r) ASSERT_EQ(runCli({"round", file, std::to_string(1 + r % 18)}).code, 0);
  ASSERT_EQ(runCli({"set", file, "title=Theirs"}).code, 0);
  const std::string changed = readFileBytes(file);
  // Another program (the window, a copy) wrote the file since: its content stays.
  const std::string other = dir + "/other.tur";
  ASSERT_EQ(runCli({"new", other, "--title", "Elsewhere"}).code, 0);
  const std::string theirs = readFileBytes(other);
  writeFile(file, theirs);  // not what `set` saved
  CliRun refused = runCli({"undo", file});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.err.find("was changed after `set title=Theirs`"), std::string::npos) << refused.err;
  EXPECT_EQ(readFileBytes(file), theirs);
  // Back to what `set` saved, undo works again; the journal holds the newest ten commands only.
  writeFile(file, changed);
  int undone = 0;
  while (runCli({"undo", file}).code == 0) ++undone;
  EXPECT_EQ(undone, static_cast<int>(cli::JournalEntries));
}

TEST(CliUndo, ADamagedJournalUndoesNothing) {
  const std::string dir = scratchDir("cli-undo-damaged");
  const std::string file = dir + "/cup.tur";
  ASSERT_EQ(runCli({"new", file}).code, 0);
  ASSERT_EQ(runCli({"round", file, "2"}).code, 0);
  const std::string now = readFileBytes(file);
  std::string journal = readFileBytes(cli::journalPath(file));
  ASSERT_FALSE(journal.empty());
  writeFile(cli::journalPath(file), journal.substr(0, journal.size() / 2));
  EXPECT_EQ(runCli({"undo", file}).code, 1);
  EXPECT_EQ(readFileBytes(file), now);
}

#ifndef _WIN32  // the kill runs in a child process
// A command killed after it wrote its step into the journal and before it replaced the file leaves a step that
// never happened: the next command and undo drop it, and the earlier commands stay undoable.
TEST(CliUndo, AStepWhoseCommandDiedBeforeTheSaveIsDropped) {
  const std::string dir = scratchDir("cli-undo-killed");
  const std::string file = dir + "/cup.tur";
  ASSERT_EQ(runCli({"new", file, "--title", "Cup"}).code, 0);
  const std::string beforeSet = readFileBytes(file);
  ASSERT_EQ(runCli({"set", file, "title=First"}).code, 0);
  const std::string afterSet = readFileBytes(file);

  const auto killedDuringSave = [&](const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
      FaultyFileSystem dies;
      dies.dieOnCreate = true;  // the journal is written; the save of FILE never starts
      cli::setSaveFileSystem(&dies);
      runCli(args);
      std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  ASSERT_EQ(killedDuringSave({"set", file, "title=Killed"}), 137);
  EXPECT_EQ(readFileBytes(file), afterSet);
  EXPECT_EQ(cli::readJournal(file).size(), 2u) << "the dead command's step is in the journal";
  CliRun r = runCli({"undo", file});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "undone: set title=First\n");
  EXPECT_EQ(readFileBytes(file), beforeSet);

  // The same when the next command is a changing one: its step follows the sound ones.
  ASSERT_EQ(runCli({"set", file, "title=Second"}).code, 0);
  ASSERT_EQ(killedDuringSave({"round", file, "2"}), 137);
  ASSERT_EQ(runCli({"set", file, "title=Third"}).code, 0);
  EXPECT_EQ(runCli({"undo", file}).out, "undone: set title=Third\n");
  EXPECT_EQ(runCli({"undo", file}).out, "undone: set title=Second\n");
  EXPECT_EQ(readFileBytes(file), beforeSet);
}
#endif

// The journal and its full copies of the tournament are no more open to others than the tournament itself.
TEST(CliUndo, TheJournalHasTheTournamentsPermissions) {
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  const std::string dir = scratchDir("cli-undo-permissions");
  const std::string file = dir + "/cup.tur";
  ASSERT_EQ(runCli({"new", file}).code, 0);
  for (const auto mode : {fs::perms(0640), fs::perms(0600), fs::perms(0664)}) {
    fs::permissions(file, mode);
    ASSERT_EQ(runCli({"set", file, "title=T" + std::to_string(static_cast<int>(mode))}).code, 0);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, mode);
    EXPECT_EQ(fs::status(cli::journalPath(file)).permissions() & fs::perms::all, mode)
        << std::oct << static_cast<int>(mode);
  }
}

}  // namespace
}  // namespace talvoren::test
