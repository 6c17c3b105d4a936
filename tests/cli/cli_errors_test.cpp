// The driver's frame: help, argument errors, and every refused command leaving the file byte-identical.

#include <gtest/gtest.h>

#include <algorithm>

#include "cli_run.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

class CliErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchDir("cli_errors_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    file = dir + "/t.tur";
    ASSERT_EQ(runCli({"new", file, "--title", "Cup", "--rounds", "3"}).code, 0);
    const char* players[][2] = {{"Kato", "3k"}, {"Lee", "2d"}, {"Ma", "5k"}, {"Otto", "1k"}};
    for (auto& p : players) {
      CliRun r = runCli({"add-player", file, "--surname", p[0], "--strength", p[1]});
      ASSERT_EQ(r.code, 0) << r.err;
    }
    CliRun r = runCli({"pair", file, "--seed", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
  }

  std::vector<std::string> withFile(std::vector<std::string> args) const {
    for (auto& a : args) {
      if (a == "@") a = file;
    }
    return args;
  }

  std::string dir;
  std::string file;
};

TEST_F(CliErrors, RefusedCommandsNameFileCommandAndProblemAndChangeNothing) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  } cases[] = {
      {{"result", "@", "1", "2-0"}, 1, "result: \"2-0\" is not a result"},
      {{"result", "@", "99", "1-0"}, 1, "result: no player with number 99"},
      {{"result", "@", "x", "1-0"}, 1, "result: \"x\" is not a player number"},
      {{"add-player", "@", "--surname", "New", "--strength", "abc"},
       1,
       "add-player: Strength is not valid. Please check."},
      {{"add-player", "@", "--surname", "Kato", "--strength", "3k"},
       1,
       "add-player: a player with this surname, first name and strength is already registered"},
      {{"add-player", "@", "--strength", "3k"}, 1, "add-player: --surname is required"},
      {{"add-player", "@", "--surname", std::string(30, 's'), "--strength", "3k"},
       1,
       "--surname is longer than 29 characters"},
      {{"add-player", "@", "--surname", "A", "--strength", "3k", "--rating", "12x"}, 1, "--rating expects a number"},
      {{"absent", "@", "1", "9"}, 1, "absent: \"9\" is not a round of this tournament (1 to 3)"},
      {{"absent", "@", "1", "1"}, 1, "already has an opponent in round 1"},
      {{"force", "@", "1", "2"}, 1, "force: player Kato (#1) is not free in round 1"},
      {{"force", "@", "1", "BYE", "--handicap", "15"}, 1, "--handicap expects auto, even or 0 to 14 stones"},
      {{"unpair", "@", "77"}, 1, "unpair: no player with number 77"},
      {{"round", "@", "0"}, 1, "round: \"0\" is not a round"},
      {{"set", "@", "rounds=99"}, 1, "set: rounds: expects a number from 1 to 18"},
      {{"set", "@", "colour"}, 1, "set: \"colour\" is not KEY=VALUE"},
      {{"set", "@", "nokey=1"}, 1, "set: unknown key \"nokey\""},
      {{"set", "@", "title=New", "upper-bar=30k", "lower-bar=20k"}, 1, "is weaker than the lower bar"},
      {{"set", "@", "criteria=mms,sos,mms"}, 1, "criterion mms is listed twice"},
      {{"show", "@", "nothing"}, 1, "show: expects walllist, pairings, players, not-playing, unwanted or winners"},
      {{"check", "@", "everything"}, 1, "check: expects pairing or results"},
      {{"register", "@", "1", "preliminary"}, 1, "I cannot change back to preliminary registration."},
      {{"new", "@"}, 1, "new: the file already exists"},
      {{"pair", "@"}, 1, "pair: there are no free players to pair in round 1"},
      {{"pair", "@", "--bogus"}, 2, "pair: unknown option --bogus"},
      {{"pair", "@", "--seed"}, 2, "option --seed needs a value"},
      {{"result", "@", "1"}, 2, "result: missing arguments (usage: result FILE PLAYER|--board N RESULT)"},
      {{"result", "@", "--board", "1", "1", "1-0"}, 2, "result: too many arguments"},
      {{"result", "@", "--board", "x", "1-0"}, 1, "result: --board expects a board number, not \"x\""},
      {{"win", "@"}, 2, "win: missing arguments (usage: win FILE PLAYER [--no-game])"},
      {{"jigo", "@", "99"}, 1, "jigo: no player with number 99"},
      {{"round", "@", "1", "2"}, 2, "round: too many arguments"},
      {{"frobnicate", "@"}, 2, "unknown command \"frobnicate\""},
  };
  const std::string before = readFileBytes(file);
  ASSERT_FALSE(before.empty());
  for (const Case& c : cases) {
    CliRun r = runCli(withFile(c.args));
    std::string what = c.args[0] + " " + (c.args.size() > 2 ? c.args[2] : "");
    EXPECT_EQ(r.code, c.code) << what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
    if (c.args[0] != "frobnicate") {
      EXPECT_NE(r.err.find(file), std::string::npos) << what << ": " << r.err;
    }
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": one line, got " << r.err;
    EXPECT_TRUE(readFileBytes(file) == before) << what << " changed the file";
  }
}

TEST_F(CliErrors, FilesThatAreNoTournament) {
  std::string garbage = dir + "/garbage.tur";
  writeFile(garbage, "this is not a tournament file\r\n");
  CliRun r = runCli({"result", garbage, "1", "1-0"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("talvoren-cli: " + garbage + ": result: cannot read the tournament"), std::string::npos)
      << r.err;
  EXPECT_EQ(readFileBytes(garbage), "this is not a tournament file\r\n");

  r = runCli({"info", dir + "/missing.tur"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("missing.tur: info: no such file"), std::string::npos) << r.err;

  r = runCli({"info", dir});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is a folder"), std::string::npos) << r.err;

  r = runCli({"info"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("info: missing FILE argument"), std::string::npos) << r.err;
}

TEST_F(CliErrors, ScriptWithABadLineSavesNothing) {
  const std::string before = readFileBytes(file);
  std::string script = dir + "/bad.txt";
  writeFile(script,
            "# results of round 1\n"
            "result 1 1-0\n"
            "\n"
            "result 2 won   # not a result\n"
            "round 2\n");
  CliRun r = runCli({"script", file, script});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(file + ": script: line 4: result: \"won\" is not a result"), std::string::npos) << r.err;
  // Line 2 ran and may have printed what it did: the error says that it is not kept either.
  EXPECT_NE(r.err.find("(nothing of the script is saved, the lines before it neither)"), std::string::npos) << r.err;
  EXPECT_TRUE(readFileBytes(file) == before);

  r = runCli({"script", file, "-"}, "round 2\nadd-player --surname \"Unterminated\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("line 2: unterminated double quote"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("nothing of the script"), std::string::npos) << "no line has run yet: " << r.err;
  EXPECT_TRUE(readFileBytes(file) == before);

  r = runCli({"script", file, "-"}, "round 2\nnew --title Other\n");
  EXPECT_NE(r.err.find("line 2: new: the file already exists (use --force to replace it)"), std::string::npos) << r.err;
  EXPECT_TRUE(readFileBytes(file) == before);

  r = runCli({"script", file, "-"}, "round 2\nscript x\n");
  EXPECT_NE(r.err.find("line 2: a script cannot run a script"), std::string::npos) << r.err;
  r = runCli({"script", file, dir + "/none.txt"});
  EXPECT_NE(r.err.find("cannot read the script"), std::string::npos) << r.err;
  EXPECT_TRUE(readFileBytes(file) == before);
}

TEST_F(CliErrors, ScriptRunsEveryLineAndSavesOnce) {
  CliRun r = runCli({"script", file, "-"},
                    "result 1 1-0\n"
                    "add-player --surname 'Van Dijk' --first-name \"Jan Piet\" --strength 4k --country NL\n"
                    "round 2\n"
                    "info\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Current Round                         : 2"), std::string::npos) << r.out;
  r = runCli({"show", file, "players"});
  EXPECT_NE(r.out.find("Jan Piet Van Dijk"), std::string::npos) << r.out;
  r = runCli({"info", file});
  EXPECT_NE(r.out.find("Current Round                         : 2"), std::string::npos) << r.out;

  // A script on a file that does not exist yet must make it first.
  std::string fresh = dir + "/fresh.tur";
  r = runCli({"script", fresh, "-"}, "round 1\n");
  EXPECT_NE(r.err.find("line 1: round: there is no tournament yet"), std::string::npos) << r.err;
  r = runCli({"script", fresh, "-"}, "new --title Fresh --swiss\nadd-player --surname A --strength 1k\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(runCli({"info", fresh}).out.find("Participants (total)                  : 1"), std::string::npos);
}

TEST(CliHelp, ExplainsEveryCommand) {
  CliRun r = runCli({"--help"});
  EXPECT_EQ(r.code, 0);
  for (const char* c : {"new",    "info",  "import", "add-player", "set",   "absent", "present",    "round",
                        "pair",   "force", "result", "win",        "jigo",  "drop",   "fix-boards", "unfix-boards",
                        "unpair", "show",  "check",  "export",     "print", "script"}) {
    EXPECT_NE(r.out.find(std::string("\n  ") + c + " "), std::string::npos) << c;
    CliRun h = runCli({"help", c});
    EXPECT_EQ(h.code, 0) << c;
    EXPECT_EQ(h.out.rfind(std::string("Usage: talvoren-cli ") + c, 0), 0u) << h.out;
  }
  EXPECT_EQ(runCli({"help", "nope"}).code, 2);
  EXPECT_EQ(runCli({}).code, 2);
  CliRun s = runCli({"help", "set"});
  EXPECT_NE(s.out.find("lower-bar"), std::string::npos);
}

}  // namespace
}  // namespace talvoren::test
