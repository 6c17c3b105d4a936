// What the driver does with the files it reads and writes: failed saves and exports, refused inputs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli_run.h"
#include "support/system.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

class CliFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchDir("cli_files_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    file = dir + "/t.tur";
    ASSERT_EQ(runCli({"new", file, "--title", "Cup", "--rounds", "3"}).code, 0);
    CliRun r = runCli({"add-player", file, "--surname", "Kato", "--strength", "3k"});
    ASSERT_EQ(r.code, 0) << r.err;
  }

  std::string dir;
  std::string file;
};

TEST_F(CliFiles, AFailedSaveSaysWhyAndReportsNoSuccess) {
  ::chmod(file.c_str(), 0444);
  const std::string before = readFileBytes(file);
  CliRun r = runCli({"add-player", file, "--surname", "Lee", "--strength", "2d"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "") << "the new player's number would be a lie";
  EXPECT_NE(r.err.find("cannot save the tournament"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("write-protected"), std::string::npos) << r.err;
  EXPECT_EQ(readFileBytes(file), before);
  ::chmod(file.c_str(), 0644);

  r = runCli({"export", file, "walllist", dir + "/no/such/folder/w.txt"});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(r.err.empty());
  if (HasPosixFiles) {  // the system's own words
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
  }
}

TEST_F(CliFiles, ExportAndPrintReplaceAnExistingFileOnlyWithForce) {
  struct Case {
    std::vector<std::string> args;  // the output file is the last word
  } cases[] = {
      {{"export", file, "walllist", dir + "/w.txt"}},
      {{"print", file, "walllist", "--pdf", dir + "/w.pdf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const std::string out = c.args.back();
    writeFile(out, "the director's own file");
    CliRun r = runCli(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(out + ": the file already exists (use --force to replace it)"), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes(out), "the director's own file");
    std::vector<std::string> forced = c.args;
    forced.push_back("--force");
    r = runCli(forced);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(readFileBytes(out), "the director's own file");
    // A folder of that name is no file to replace: said so, with or without --force.
    std::vector<std::string> toFolder = c.args;
    toFolder.back() = dir;
    for (bool force : {false, true}) {
      if (force) toFolder.push_back("--force");
      r = runCli(toFolder);
      EXPECT_EQ(r.code, 1);
      EXPECT_NE(r.err.find(dir + ": is a folder, not a file"), std::string::npos) << r.err;
    }
  }
  CliRun r = runCli({"new", dir, "--force"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(dir + ": new: is a folder, not a file"), std::string::npos) << r.err;
  // Nor is the tournament itself, or its undo journal, an output file: the tournament and its undo stay.
  ASSERT_EQ(runCli({"set", file, "title=Kept"}).code, 0);
  const std::string tournament = readFileBytes(file), journal = readFileBytes(file + ".undo");
  const std::string sameFile = dir + "/./t.tur";
  struct Own {
    std::vector<std::string> args;
    const char* said;
  } own[] = {
      {{"export", file, "walllist", file, "--force"}, "is the tournament file itself"},
      {{"export", file, "rating", sameFile, "--force"}, "is the tournament file itself"},
      {{"print", file, "walllist", "--pdf", file, "--force"}, "is the tournament file itself"},
      {{"export", file, "statistics", file + ".undo", "--force"}, "is the undo journal of the tournament"},
  };
  for (const Own& o : own) {
    r = runCli(o.args);
    EXPECT_EQ(r.code, 1) << o.args[2];
    EXPECT_NE(r.err.find(o.said), std::string::npos) << r.err;
    EXPECT_EQ(readFileBytes(file), tournament);
    EXPECT_EQ(readFileBytes(file + ".undo"), journal);
  }
}

TEST_F(CliFiles, ReadsAreBoundedAndOnlyOfRegularFiles) {
  const std::string before = readFileBytes(file);
  writeFile(dir + "/huge.txt", "info\n");
  fs::resize_file(dir + "/huge.txt", (std::uintmax_t{16} << 20) + 1);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  std::vector<Case> cases = {
      {{"script", file, dir}, "cannot read the script " + dir + ": a folder, not a file"},
      {{"script", file, dir + "/huge.txt"}, "larger than 16 MB"},
      {{"import", file, dir + "/huge.txt"}, "larger than 16 MB"},
      {{"import", file, dataPath("egf-ratinglist-sample.txt")}, "does not look like a list of players"},
  };
  for (const std::string& special : nonRegularFiles(dir)) {  // a pipe, a device
    cases.push_back({{"script", file, special}, "cannot read the script " + special + ": not a regular file"});
    // Windows' std::filesystem does not see its reserved device names: they count as missing there.
    cases.push_back({{"import", file, special}, HasPosixFiles ? "not a file" : "no such file"});
    cases.push_back({{"info", special}, HasPosixFiles ? "Unable to open file." : "no such file"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    CliRun r = runCli(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(readFileBytes(file), before);
  EXPECT_EQ(runCli({"script", file, "-"}, std::string((std::size_t{16} << 20) + 1, '#')).code, 1);
}

// Every command that changes FILE reads it (and FILE.undo) before anything else, through the bounded read:
// something there that is no tournament file stops it at once with its reason, and nothing is changed.
TEST_F(CliFiles, ChangingCommandsRefuseWhatIsNoFileAsFileOrAsItsJournal) {
  writeFile(dir + "/lines.txt", "set title=Changed\n");
  const auto changing = [this](const std::string& f) {
    return std::vector<std::vector<std::string>>{{"new", f, "--force", "--title", "X"},
                                                 {"set", f, "title=x"},
                                                 {"result", f, "1", "1-0"},
                                                 {"add-player", f, "--surname", "Lee", "--strength", "2d"},
                                                 {"round", f, "2"},
                                                 {"undo", f},
                                                 {"script", f, dir + "/lines.txt"}};
  };
  const auto unchanged = [](const SpecialFile& s) {
    std::error_code ec;
    if (s.what == "a folder") return fs::is_directory(s.path) && fs::is_empty(s.path);
    if (s.what == "a huge sparse file") return fs::file_size(s.path) > (std::uintmax_t{16} << 20);
    if (s.what == "a pipe") return fs::is_fifo(s.path);
    if (s.what == "the null device") return true;  // a device keeps nothing to change (Wine lists no NUL)
    return fs::exists(s.path, ec);
  };
  ASSERT_EQ(runCli({"set", file, "title=Before"}).code, 0);  // a step in the journal
  const std::string tournament = readFileBytes(file);
  const std::string journal = readFileBytes(file + ".undo");

  const SpecialFiles asFile(dir + "/odd.tur");
  for (std::size_t k = 0; k < asFile.size(); ++k) {
    const SpecialFile s = asFile.make(k);
    for (const auto& args : changing(s.path)) {
      SCOPED_TRACE(s.what + ": " + args[0]);
      const CliRun r = runCli(args);
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_NE(r.err.find(s.path), std::string::npos) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(unchanged(s));
      if (s.what != "a folder") {
        EXPECT_NE(r.err.find(s.what == "a huge sparse file" ? "larger than 16 MB" : "not a regular file"),
                  std::string::npos)
            << r.err;
      }
    }
  }
  asFile.clear();

  const SpecialFiles asJournal(file + ".undo");
  for (std::size_t k = 0; k < asJournal.size(); ++k) {
    const SpecialFile s = asJournal.make(k);
    if (!s.atName) continue;
    for (const auto& args : changing(file)) {
      SCOPED_TRACE(s.what + " as the journal: " + args[0]);
      const CliRun r = runCli(args);
      EXPECT_EQ(r.code, 1) << r.err;
      EXPECT_NE(r.err.find(file + ".undo is no undo journal"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
      EXPECT_EQ(readFileBytes(file), tournament);
      EXPECT_TRUE(unchanged(s));
    }
  }
  // Reading commands do not need the journal; with it back, the step is still there to undo.
  EXPECT_EQ(runCli({"show", file, "players"}).code, 0);
  writeFile(file + ".undo", journal);
  EXPECT_EQ(runCli({"undo", file}).out, "undone: set title=Before\n");
}

TEST_F(CliFiles, ATournamentFileGivenAsAListGivesItsPlayers) {
  const std::string other = dir + "/other.tur";
  ASSERT_EQ(runCli({"new", other, "--title", "Other"}).code, 0);
  ASSERT_EQ(runCli({"add-player", other, "--surname", "Lee", "--strength", "2d"}).code, 0);
  CliRun r = runCli({"import", file, other});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("1 player imported (the file is a tournament file"), std::string::npos) << r.out;
  r = runCli({"show", file, "players"});
  EXPECT_NE(r.out.find("Lee"), std::string::npos) << r.out;
}

TEST_F(CliFiles, AUtf8ListIsReadAsUtf8AndTheChangesAreShown) {
  writeFile(dir + "/list.txt", "Dvo\xC5\x99\xC3\xA1k|Anton\xC3\xADn|2k\nM\xC3\xBCller|Hans|3k\n");
  CliRun r = runCli({"import", file, dir + "/list.txt"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("in 1 name: Anton\xC3\xADn Dvor\xC3\xA1k (line 1)"), std::string::npos) << r.out;
  r = runCli({"show", file, "players"});
  EXPECT_NE(r.out.find("M\xC3\xBCller"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\xC3\x83"), std::string::npos) << "no byte of UTF-8 read as a letter of its own: " << r.out;
}

TEST_F(CliFiles, TypedTextGetsTheNearestLettersOrIsRefusedNamingTheCharacter) {
  CliRun r = runCli({"add-player", file, "--surname", "Dvo\xC5\x99\xC3\xA1k", "--strength", "2k"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "2\n") << "the number alone, for scripts";
  EXPECT_NE(r.err.find("note: --surname: \"\xC5\x99\" (U+0159) is stored as \"r\""), std::string::npos) << r.err;
  EXPECT_NE(runCli({"show", file, "players"}).out.find("Dvor\xC3\xA1k"), std::string::npos);

  const std::string before = readFileBytes(file);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"add-player", file, "--surname", "Li\xE6\x9D\x8E", "--strength", "2k"},
       "--surname: the character \"\xE6\x9D\x8E\" (U+674E) cannot be stored"},
      {{"add-player", file, "--surname", "Two\nLines", "--strength", "2k"}, "--surname: the control character U+000A"},
      {{"add-player", file, "--surname", "Kim", "--first-name", "\x1B[31m", "--strength", "2k"},
       "--first-name: the control character U+001B"},
      {{"add-player", file, "--surname", "Kim", "--club", "Go\tClub", "--strength", "2k"}, "U+0009"},
      {{"set", file, "title=Cup\r"}, "title: the control character U+000D"},
      {{"add-player", file, "--surname", "Kim", "--country", "_end", "--strength", "2k"},
       "\"_end\" cannot be the name"},
      {{"add-player", file, "--surname", "Kim", "--club", "_end", "--strength", "2k"}, "\"_end\" cannot be the name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    r = runCli(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << "no escape code reaches the terminal";
  }
  EXPECT_EQ(readFileBytes(file), before);
}

}  // namespace
}  // namespace talvoren::test
