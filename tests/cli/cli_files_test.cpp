// What the driver does with the files it reads and writes: failed saves and exports, refused inputs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "cli_run.h"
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
  EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace talvoren::test
