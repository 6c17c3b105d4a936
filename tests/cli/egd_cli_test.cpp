// talvoren-cli and the European Go Database: the results file of the example tournament, its header options.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli_run.h"
#include "files/tournament_file.h"
#include "support/egd_checker.h"
#include "support/scripted_messages.h"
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

TEST(EgdCliImport, AddsTheChosenPlayersOnceAndRefusesWhatItCannotFind) {
  std::string dir = scratchDir("cli_egd_import_" + std::to_string(::getpid()));
  std::string file = dir + "/cup.tur", list = dataPath("egf-ratinglist-sample.txt");
  ASSERT_EQ(runCli({"new", file, "--title", "Cup", "--rounds", "3"}).code, 0);
  CliRun r = runCli({"import-egd", file, list, "--pin", "14986906", "--name", "aarle barbara van", "--country", "MN",
                     "--name", "Aahs Robert"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "3 players imported\n") << "Aahs named twice is added once";
  CliRun again = runCli({"import-egd", file, list, "--pin", "14986906"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out,
            "not added (already registered): Aahs Robert 14986906\n0 players imported, 1 already registered\n");
  FontPair fonts;
  ScriptedMessages m;
  auto t = loadTournamentFile(file, fonts, m);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->playerCount(), 3);
  int pins = 0;
  for (int i = 0; i < 3; ++i) pins += t->player(i).egdPin.size() == 8;
  EXPECT_EQ(pins, 3) << "the PINs are saved with the tournament";

  const std::string before = readFileBytes(file);
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"import-egd", file, list}, "name the players to add with --pin, --name or --country"},
      {{"import-egd", file, list, "--pin", "12345678"}, "no player with the PIN 12345678"},
      {{"import-egd", file, list, "--pin", "14986906", "--name", "Nobody Here"}, "no player named \"Nobody Here\""},
      {{"import-egd", file, list, "--country", "QQ"}, "no player from the country \"QQ\""},
      {{"import-egd", file, dir + "/missing.txt", "--pin", "14986906"}, "the file cannot be opened"},
  };
  for (const auto& k : cases) {
    CliRun f = runCli(k.args);
    EXPECT_EQ(f.code, 1) << k.problem;
    EXPECT_NE(f.err.find(k.problem), std::string::npos) << f.err;
    EXPECT_EQ(readFileBytes(file), before) << k.problem;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace talvoren::test
