// talvoren-cli undo: each changing command can be taken back, newest first, to the very bytes it replaced,
// but never over a change made by someone else since.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/undo_journal.h"
#include "cli_run.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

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
  const std::string theirs = readFileBytes(file);
  ASSERT_EQ(runCli({"set", file, "title=Theirs"}).code, 0);
  const std::string changed = readFileBytes(file);
  // Another program (the window, a copy) wrote the file since: its content stays.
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

}  // namespace
}  // namespace talvoren::test
