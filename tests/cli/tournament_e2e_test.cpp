// A 40-player, 5-round McMahon tournament driven through the driver (new, import, set, forced pairings,
// absent players, pair with fixed seeds, results, next rounds) and compared with golden exports.
// TALVOREN_UPDATE_GOLDEN=1 rewrites the golden files from the current program.

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli_run.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

/// Compares two exports line by line; the message names the first line that differs.
::testing::AssertionResult sameText(const std::string& name, const std::string& actual, const std::string& golden) {
  if (actual == golden) return ::testing::AssertionSuccess();
  std::size_t line = 1, a = 0, g = 0;
  while (true) {
    std::size_t ae = actual.find('\n', a), ge = golden.find('\n', g);
    std::string al = actual.substr(a, ae == std::string::npos ? std::string::npos : ae - a);
    std::string gl = golden.substr(g, ge == std::string::npos ? std::string::npos : ge - g);
    if (al != gl || ae == std::string::npos || ge == std::string::npos) {
      return ::testing::AssertionFailure()
             << name << ": line " << line << " differs\n  got:    \"" << al << "\"\n  golden: \"" << gl << "\"";
    }
    a = ae + 1;
    g = ge + 1;
    ++line;
  }
}

TEST(TournamentEndToEnd, ExportsAfterFiveRoundsMatchTheGoldenFiles) {
  std::string dir = scratchDir("cli_e2e");
  std::string file = dir + "/cup.tur";
  std::string script = replaceAll(readFileBytes(dataPath("cli/e2e.script")), "@DATA@", dataPath("cli"));
  CliRun r = runCli({"script", file, "-"}, script);
  ASSERT_EQ(r.code, 0) << r.err;

  // Every round was paired and has its results.
  CliRun check = runCli({"check", file, "results"});
  ASSERT_EQ(check.code, 0) << check.err;
  EXPECT_EQ(check.out, "every game of rounds 1 to 5 has a result\n");

  bool update = std::getenv("TALVOREN_UPDATE_GOLDEN") != nullptr;
  for (const char* kind : {"pairings", "walllist", "walllist-blanks", "rating", "statistics", "standings-csv"}) {
    std::string out = dir + "/" + kind + ".txt";
    CliRun e = runCli({"export", file, kind, out});
    ASSERT_EQ(e.code, 0) << kind << ": " << e.err;
    std::string golden = dataPath(std::string("cli/e2e_") + kind + ".txt");
    if (update) writeFile(golden, readFileBytes(out));
    EXPECT_TRUE(sameText(kind, readFileBytes(out), readFileBytes(golden)));
  }
}

TEST(TournamentEndToEnd, PrintsEveryListAsPdf) {
  std::string dir = scratchDir("cli_e2e_print");
  std::string file = dir + "/cup.tur";
  std::string script = replaceAll(readFileBytes(dataPath("cli/e2e.script")), "@DATA@", dataPath("cli"));
  ASSERT_EQ(runCli({"script", file, "-"}, script).code, 0);
  struct Case {
    std::vector<std::string> what;
  } cases[] = {{{"walllist"}}, {{"pairings"}}, {{"controllist"}}, {{"winners"}}, {{"checkcard", "5"}}};
  for (const Case& c : cases) {
    std::string pdf = dir + "/" + c.what[0] + ".pdf";
    std::vector<std::string> args{"print", file};
    args.insert(args.end(), c.what.begin(), c.what.end());
    args.insert(args.end(), {"--pdf", pdf});
    CliRun p = runCli(args);
    ASSERT_EQ(p.code, 0) << c.what[0] << ": " << p.err;
    EXPECT_NE(p.out.find(" page"), std::string::npos) << p.out;
    EXPECT_EQ(readFileBytes(pdf).rfind("%PDF-", 0), 0u) << c.what[0];
  }
  CliRun twice = runCli({"print", file, "walllist", "--pdf", dir + "/two.pdf", "--copies", "2"});
  ASSERT_EQ(twice.code, 0) << twice.err;
  CliRun once = runCli({"print", file, "walllist", "--pdf", dir + "/one.pdf"});
  EXPECT_NE(twice.out, once.out);  // the page count doubles

  EXPECT_NE(runCli({"print", file, "walllist"}).err.find("--pdf OUT is required"), std::string::npos);
  EXPECT_NE(runCli({"print", file, "checkcard", "--pdf", dir + "/x.pdf"}).err.find("checkcard needs a PLAYER"),
            std::string::npos);
  EXPECT_NE(runCli({"print", file, "poster", "--pdf", dir + "/x.pdf"}).err.find("expects walllist"), std::string::npos);
}

TEST(TournamentEndToEnd, ImportRefusals) {
  std::string dir = scratchDir("cli_e2e_import");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file}).code, 0);
  std::string before = readFileBytes(file);
  CliRun r = runCli({"import", file, dir + "/missing.txt"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("missing.txt: no such file"), std::string::npos) << r.err;
  writeFile(dir + "/junk.tur", "junk");
  r = runCli({"import", file, dir + "/junk.tur", "--tournament"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("import: " + dir + "/junk.tur: "), std::string::npos) << r.err;
  EXPECT_TRUE(readFileBytes(file) == before);
  r = runCli({"import", file, dir});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(dir + ": not a file"), std::string::npos) << r.err;
  EXPECT_TRUE(readFileBytes(file) == before);

  // From another tournament: the players come over without their games.
  std::string other = dir + "/other.tur";
  ASSERT_EQ(runCli({"new", other}).code, 0);
  ASSERT_EQ(runCli({"import", other, dataPath("cli/players40.txt")}).out, "40 players imported\n");
  r = runCli({"import", file, other, "--tournament"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "40 players imported\n");
}

}  // namespace
}  // namespace talvoren::test
