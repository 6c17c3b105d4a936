// A 6-round event run through talvoren-cli with a late arrival, a withdrawal and a correction behind a paired
// round; the final walllist is compared with a golden file. TALVOREN_UPDATE_GOLDEN=1 rewrites it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli_run.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DirectorScenario, SixRoundsWithAWithdrawalALateArrivalAndACorrection) {
  const std::string dir = scratchDir("cli_desk");
  const std::string file = dir + "/desk.tur";
  const std::string script = replaceAll(readFileBytes(dataPath("cli/desk.script")), "@DATA@", dataPath("cli"));
  CliRun r = runCli({"script", file, "-"}, script);
  ASSERT_EQ(r.code, 0) << r.err;
  // Moving to an unpaired round switched the counting off, each time said once.
  EXPECT_TRUE(contains(r.err, "note: round 2 has no pairing yet: \"Take current round in account\" is switched off"))
      << r.err;
  EXPECT_TRUE(contains(r.err, "note: round 6 has no pairing yet")) << r.err;
  // The correction in round 2 named round 3, which was paired already.
  EXPECT_TRUE(contains(r.err,
                       "note: round 3 is already paired: its pairing was made on the scores before this "
                       "change of a result of round 2"))
      << r.err;

  // The withdrawn player plays in no round from 3 on and is marked; the late player missed round 1.
  CliRun players = runCli({"show", file, "players"});
  ASSERT_EQ(players.code, 0) << players.err;
  EXPECT_TRUE(contains(players.out, "withdrawn-from-3")) << players.out;
  CliRun check = runCli({"check", file, "results"});
  ASSERT_EQ(check.code, 0) << check.err;
  EXPECT_EQ(check.out, "every game of rounds 1 to 6 has a result\n");

  const std::string out = dir + "/walllist.txt";
  CliRun e = runCli({"export", file, "walllist", out});
  ASSERT_EQ(e.code, 0) << e.err;
  const std::string golden = dataPath("cli/desk_walllist.txt");
  if (std::getenv("TALVOREN_UPDATE_GOLDEN") != nullptr) writeFile(golden, readFileBytes(out));
  EXPECT_EQ(readFileBytes(out), readFileBytes(golden));

  // Round 3 was paired on the old scores; check pairing says so there.
  ASSERT_EQ(runCli({"round", file, "3"}).code, 0);
  CliRun pairing = runCli({"check", file, "pairing"});
  ASSERT_EQ(pairing.code, 0) << pairing.err;
  EXPECT_TRUE(contains(pairing.out, "The pairing of round 3 was made on the old scores")) << pairing.out;
  ASSERT_EQ(runCli({"round", file, "4"}).code, 0);
  EXPECT_FALSE(contains(runCli({"check", file, "pairing"}).out, "old scores"));
}

TEST(DirectorScenario, WithdrawRefusesPairedRoundsAndPresentUndoesIt) {
  const std::string dir = scratchDir("cli_withdraw");
  const std::string file = dir + "/w.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "4"}).code, 0);
  ASSERT_EQ(runCli({"import", file, dataPath("cli/players40.txt")}).code, 0);
  ASSERT_EQ(runCli({"pair", file, "--seed", "1"}).code, 0);
  CliRun refused = runCli({"withdraw", file, "5"});
  EXPECT_EQ(refused.code, 1);
  EXPECT_TRUE(contains(refused.err, "is already paired in round 1 (against")) << refused.err;
  CliRun later = runCli({"withdraw", file, "5", "--from", "2"});
  ASSERT_EQ(later.code, 0) << later.err;
  EXPECT_TRUE(contains(later.out, "has withdrawn: plays in no round from round 2 to 4")) << later.out;
  EXPECT_TRUE(contains(runCli({"show", file, "players"}).out, "withdrawn-from-2"));
  CliRun back = runCli({"present", file, "5"});
  ASSERT_EQ(back.code, 0) << back.err;
  EXPECT_TRUE(contains(back.out, "plays again from round 2")) << back.out;
  EXPECT_FALSE(contains(runCli({"show", file, "players"}).out, "withdrawn"));
  EXPECT_EQ(runCli({"present", file, "5"}).code, 1);  // not withdrawn: names the rounds
  // One player is one player.
  writeFile(dir + "/one.txt", "Solo|Sam|5k\n");
  EXPECT_EQ(runCli({"import", file, dir + "/one.txt"}).out, "1 player imported\n");
  // The option is a key of set and is kept in the file.
  ASSERT_EQ(runCli({"set", file, "not-played-scores-zero=yes"}).code, 0);
  EXPECT_TRUE(contains(runCli({"set", file, "--list"}).out, "not-played-scores-zero"));
}

}  // namespace
}  // namespace talvoren::test
