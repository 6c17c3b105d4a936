// Two writers at once: changing commands take turns on a file, and a file kept open by a window is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "cli_run.h"
#include "files/tournament_file.h"
#include "platform/file_lock.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

std::unique_ptr<Tournament> load(const std::string& file) {
  FontPair fonts;
  ScriptedMessages messages;
  return loadTournamentFile(file, fonts, messages);
}

/// A tournament whose first round is paired on `boards` boards.
std::string pairedTournament(const std::string& dir, int boards) {
  const std::string file = dir + "/cup.tur";
  std::string list;
  for (int k = 0; k < 2 * boards; ++k)
    list += "Player" + std::to_string(k) + "|First|" + std::to_string(1 + k % 20) + "k|Club|DE|1500|f\n";
  writeFile(dir + "/players.txt", list);
  EXPECT_EQ(runCli({"new", file, "--rounds", "3"}).code, 0);
  EXPECT_EQ(runCli({"import", file, dir + "/players.txt"}).code, 0);
  CliRun paired = runCli({"pair", file, "--seed", "3"});
  EXPECT_EQ(paired.code, 0) << paired.err;
  return file;
}

#ifndef _WIN32  // needs a POSIX shell; scripts/test-windows runs two command loops at once under Wine
TEST(CliLock, TwoShellsEnteringFiftyResultsEachKeepAllHundred) {
  const std::string dir = scratchDir("cli-lock-parallel");
  const std::string file = pairedTournament(dir, 100);
  auto t = load(file);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->pairings.size(), 100u);
  std::string lists[2];
  for (std::size_t k = 0; k < t->pairings.size(); ++k)
    lists[k % 2] += " " + std::to_string(t->player(t->pairings[k].black).number);

  // Two shells at once, each entering its 50 results one command after the other; any failure is logged.
  const std::string cli = TALVOREN_CLI_PATH;
  std::string script;
  for (int s = 0; s < 2; ++s)
    script += "(for n in" + lists[s] + "; do '" + cli + "' result '" + file + "' $n 1-0 >/dev/null 2>>'" + dir +
              "/failures.txt' || echo \"$n failed\" >>'" + dir + "/failures.txt'; done) & ";
  script += "wait";
  writeFile(dir + "/run.sh", script);
  ASSERT_EQ(std::system(("sh '" + dir + "/run.sh'").c_str()), 0);

  EXPECT_EQ(readFileBytes(dir + "/failures.txt"), "");
  t = load(file);
  ASSERT_TRUE(t);
  int entered = 0;
  for (const Pairing& p : t->pairings) entered += (p.flags & GameFlags::ResultMask) == GameFlags::BlackWins;
  EXPECT_EQ(entered, 100);
}
#endif

TEST(CliLock, AFileKeptOpenByAWindowIsNotChangedButCanBeRead) {
  const std::string dir = scratchDir("cli-lock-window");
  const std::string file = pairedTournament(dir, 2);
  const std::string before = readFileBytes(file);
  const std::string number = std::to_string(load(file)->player(0).number);
  FileLock window;
  ASSERT_EQ(window.tryLock(file, LockHold::Keep), LockOutcome::Locked);

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"result", file, number, "1-0"}, {"new", file, "--force"}, {"script", file, "-"}}) {
    CliRun r = runCli(args, "round 2\n");
    EXPECT_EQ(r.code, 1) << args[0];
    EXPECT_EQ(r.err, "talvoren-cli: " + file + ": " + args[0] + ": " + file + " is being changed by another program\n");
  }
  EXPECT_EQ(readFileBytes(file), before);
  EXPECT_EQ(runCli({"show", file, "walllist"}).code, 0);

  window.release();
  EXPECT_EQ(runCli({"result", file, number, "1-0"}).code, 0);
}

}  // namespace
}  // namespace talvoren::test
