// talvoren-cli and the European Go Database: the results file of the example tournament, its header options.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli_run.h"
#include "files/tournament_file.h"
#include "support/egd_checker.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

class EgdCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchDir("cli_egd_" + std::to_string(::getpid()));
    file = dir + "/example.tur";
    std::string examples = std::string(TALVOREN_SOURCE_DIR) + "/examples";
    std::string script = replaceAll(readFileBytes(examples + "/example.script"), "import players.txt",
                                    "import \"" + examples + "/players.txt\"");
    CliRun r = runCli({"script", file, "-"}, script);
    ASSERT_EQ(r.code, 0) << r.err;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::unique_ptr<Tournament> load() {
    FontPair fonts;
    ScriptedMessages m;
    return loadTournamentFile(file, fonts, m);
  }
  std::string dir, file;
};

TEST_F(EgdCli, TheExampleTournamentGivesAFileTheFormatAccepts) {
  std::string out = dir + "/example.h9";
  CliRun r =
      runCli({"export", file, "egd", out, "--class", "b", "--place", "NL, Utrecht", "--dates", "2026-03-14,2026-03-15",
              "--komi", "6.5", "--time", "60 min + 5x30 s byo-yomi", "--handicap", "h0"});
  ASSERT_EQ(r.code, 0) << r.err;
  EgdCheck c = checkEgdResults(readFileBytes(out));
  ASSERT_TRUE(c.problems.empty()) << c.problems.front();
  EXPECT_EQ(c.rows.size(), 60u);
  EXPECT_EQ(c.rows[0].rounds.size(), 3u) << "the three rounds played";
  EXPECT_EQ(c.headerValue("CL"), "B");
  EXPECT_EQ(c.headerValue("EV"), "Talvoren Spring Open 2026") << "the title stands in for the event";
  EXPECT_EQ(load()->egd.placeCity, "Utrecht");

  // A second export needs no options: the header is in the file.
  CliRun again = runCli({"export", file, "egd", out, "--force"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_TRUE(checkEgdResults(readFileBytes(out)).problems.empty());
}

TEST_F(EgdCli, RefusalsLeaveTheFileAsItWas) {
  const std::string before = readFileBytes(file);
  std::string out = dir + "/x.h9";
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"export", file, "egd", out}, "The tournament class must be A, B, C or D."},
      {{"export", file, "egd", out, "--class", "A", "--dates", "2026-03-15,2026-03-14"}, "not before the first date"},
      {{"export", file, "walllist", out, "--class", "A"}, "--class belongs to the egd export only"},
  };
  for (const auto& k : cases) {
    CliRun r = runCli(k.args);
    EXPECT_EQ(r.code, 1) << k.problem;
    EXPECT_NE(r.err.find(k.problem), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes(file), before) << k.problem;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace talvoren::test
