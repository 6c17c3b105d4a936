/*
 * Saves and loads tournaments on the real disk through writeTournamentFile and loadTournamentFile.
 * A save returns 1 when it worked and 2 when it failed, and marks the document as saved only in
 * the first case; a load returns null when it refuses. The fault tests put old content at the
 * target, break one step with FaultyFileSystem, then check that the old bytes, the names in the
 * folder and the unsaved mark are as before. The last two tests cover what a save does with links,
 * permissions, folders and read-only files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "files/file_fixtures.h"
#include "files/tournament_file.h"
#include "model/version.h"
#include "support/faulty_file_system.h"
#include "support/scripted_messages.h"
#include "support/system.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

namespace fs = std::filesystem;

using test::FaultyFileSystem;
using test::filesIn;

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(TournamentFileSave, SavesAndLoadsThroughTheDisk) {
  const std::string dir = test::scratchDir("file-save-load");
  auto t = test::sampleTournament();
  t->filePath = dir + "/cup.tur";
  ScriptedMessages m;
  ASSERT_EQ(writeTournamentFile(*t, test::sampleFonts(), m), 1);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(t->saved, 1);
  EXPECT_EQ(t->fileVersion, 22);
  EXPECT_EQ(t->lastSavedWith, ProgramNameAndVersion);
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"cup.tur"}) << "no temporary file is left";
  // Serializing t again after the save must give the bytes on disk, so the version and program
  // name just set in t may not make it differ from its own file.
  EXPECT_EQ(test::readFileBytes(t->filePath), writeTournamentBytes(*t, test::sampleFonts()));

  FontPair fonts;
  auto back = loadTournamentFile(t->filePath, fonts, m);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(back->filePath, t->filePath);
  EXPECT_EQ(back->saved, 1);
  EXPECT_EQ(fonts.printer, test::sampleFonts().printer);
  test::expectSameDocument(*back, *t);
}

TEST(TournamentFileSave, LoadRefusesWhatCannotBeRead) {
  const std::string dir = test::scratchDir("file-load-refused");
  writeFile(dir + "/text.tur", "This is a letter, not a tournament.");
  writeFile(dir + "/empty.tur", "");
  // The comma expression creates the file first and then yields its path to resize_file. The size
  // is 16 << 20 = 16777216 bytes plus one, a single byte over the limit.
  fs::resize_file((writeFile(dir + "/huge.tur", ""), dir + "/huge.tur"), (std::uintmax_t{16} << 20) + 1);  // sparse
  struct Case {
    std::string path;
    std::vector<std::string> texts;
    std::vector<std::string> captions;
  };
  std::vector<Case> cases = {
      {dir + "/missing.tur", {"Unable to open file."}, {"File Error"}},
      {dir, {"Unable to open file."}, {"File Error"}},  // a folder
      {dir + "/huge.tur",
       {"The file is larger than 16 MB, more than any tournament file can be. It is not loaded."},
       {"File Error"}},
      {dir + "/text.tur", {"Not a saved tournament or saved by an very old version (before 1.2)"}, {"File Error"}},
      {dir + "/empty.tur", {"Not a saved tournament or saved by an very old version (before 1.2)"}, {"File Error"}},
  };
  for (const std::string& special : test::nonRegularFiles(dir))  // a pipe, a device
    cases.push_back({special, {"Unable to open file."}, {"File Error"}});
  for (const auto& c : cases) {
    FontPair fonts;
    fonts.screen.faceName = "Mine";
    ScriptedMessages m;
    EXPECT_EQ(loadTournamentFile(c.path, fonts, m), nullptr) << c.path;
    // The messages are collected in lists so that the comparison also fails when a file is refused
    // with two messages or with none.
    std::vector<std::string> texts, captions;
    for (const auto& s : m.shown()) {
      // Without a blank line find returns npos and substr keeps the whole text.
      texts.push_back(s.text.substr(0, s.text.find("\n\n")));  // the defined message, without its reason
      captions.push_back(s.caption);
    }
    EXPECT_EQ(texts, c.texts) << c.path;
    EXPECT_EQ(captions, c.captions) << c.path;
    // A refused load must leave the caller's fonts alone.
    EXPECT_EQ(fonts.screen.faceName, "Mine");
  }
}

TEST(TournamentFileSave, AFailedWriteAtAnyByteLeavesTheOldFile) {
  const std::string dir = test::scratchDir("file-save-write-fault");
  const std::string path = dir + "/cup.tur";
  auto old = test::sampleTournament();
  const std::string oldBytes = writeTournamentBytes(*old, FontPair{});
  writeFile(path, oldBytes);

  auto t = test::sampleTournament();
  // The title makes the new bytes differ from the old ones; without it a wrongly replaced file
  // would look untouched.
  t->title = "Changed";
  t->filePath = path;
  const long size = static_cast<long>(writeTournamentBytes(*t, FontPair{}).size());
  // n is the number of bytes written before the fault, from none up to all but the last. The same
  // document goes through all these failed saves, so a saved mark or version set too early by one
  // of them would show in the checks after the loop.
  for (long n = 0; n < size; ++n) {
    FaultyFileSystem faulty;
    faulty.failWriteAfter = n;
    ScriptedMessages m;
    ASSERT_EQ(writeTournamentFile(*t, FontPair{}, m, faulty), 2) << "fails after " << n << " bytes";
    ASSERT_EQ(m.lastText(), "Unable to save in the associated file");
    ASSERT_EQ(m.lastCaption(), "File Error");
    ASSERT_EQ(test::readFileBytes(path), oldBytes) << "fails after " << n << " bytes";
    ASSERT_EQ(filesIn(dir), std::vector<std::string>{"cup.tur"}) << "fails after " << n << " bytes";
  }
  EXPECT_EQ(t->saved, 0) << "a failed save leaves the document modified";
  EXPECT_EQ(t->lastSavedWith, "Talvoren 2.49");
  EXPECT_EQ(t->fileVersion, 0);

  FaultyFileSystem exact;
  exact.failWriteAfter = size;  // the whole file fits
  ScriptedMessages m;
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m, exact), 1);
  EXPECT_EQ(test::readFileBytes(path), writeTournamentBytes(*t, FontPair{}));
}

TEST(TournamentFileSave, FailedCreateFlushCloseOrRenameLeaveTheOldFile) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*arm)(FaultyFileSystem&);
  } cases[] = {
      {"create", [](FaultyFileSystem& f) { f.failCreate = true; }},
      {"flush", [](FaultyFileSystem& f) { f.failFlush = true; }},
      {"close", [](FaultyFileSystem& f) { f.failClose = true; }},
      {"rename", [](FaultyFileSystem& f) { f.failReplace = true; }},
  };
  for (const auto& c : cases) {
    const std::string dir = test::scratchDir(std::string("file-save-fault-") + c.name);
    const std::string path = dir + "/cup.tur";
    writeFile(path, "old content");
    auto t = test::sampleTournament();
    t->filePath = path;
    FaultyFileSystem faulty;
    c.arm(faulty);
    ScriptedMessages m;
    EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m, faulty), 2) << c.name;
    EXPECT_EQ(m.lastText(), "Unable to save in the associated file") << c.name;
    EXPECT_EQ(test::readFileBytes(path), "old content") << c.name;
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"cup.tur"}) << c.name;
    EXPECT_EQ(t->saved, 0) << c.name;
  }
}

TEST(TournamentFileSave, WhereTheFileGoes) {
  const std::string dir = test::scratchDir("file-save-where");
  auto t = test::sampleTournament();
  ScriptedMessages m;

  // no file name yet
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 2);
  EXPECT_EQ(m.lastText(), "Unable to save in the associated file");

  // a folder that does not exist
  t->filePath = dir + "/no/such/folder/cup.tur";
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 2);

  // a leftover temporary file of an earlier crash is neither used nor removed
  t->filePath = dir + "/cup.tur";
  // This leftover has just been written, which is why it stays; the safe write does remove
  // leftovers that are an hour old.
  writeFile(dir + "/cup.tur.~save0", "leftover");
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 1);
  EXPECT_EQ(test::readFileBytes(dir + "/cup.tur.~save0"), "leftover");

  // the permissions of the replaced file are kept
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  ::chmod(t->filePath.c_str(), 0640);
  // A new file put in place by a rename brings its own permissions, so the save has to carry 0640
  // over from the old one.
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 1);
  struct stat st {};
  ASSERT_EQ(::stat(t->filePath.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // through a symbolic link the file it names is replaced and the link stays
  fs::create_symlink(dir + "/cup.tur", dir + "/link.tur");
  t->filePath = dir + "/link.tur";
  t->title = "Through the link";
  // A rename onto link.tur would replace the link itself, so the save must find the file it names
  // and replace that one.
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 1);
  EXPECT_TRUE(fs::is_symlink(dir + "/link.tur"));
  EXPECT_EQ(test::readFileBytes(dir + "/cup.tur"), writeTournamentBytes(*t, FontPair{}));
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"cup.tur", "cup.tur.~save0", "link.tur"}));
}

TEST(TournamentFileSave, LeavesAloneWhatCouldNotBeWrittenInPlace) {
  const std::string dir = test::scratchDir("file-save-refused");
  auto t = test::sampleTournament();
  ScriptedMessages m;

  // a read-only file keeps its content, also for a privileged user
  t->filePath = dir + "/locked.tur";
  writeFile(t->filePath, "old content");
  ::chmod(t->filePath.c_str(), 0444);
  // Set to 0 so that the check below would notice a failed save that marks the document as saved.
  t->saved = 0;
  // On POSIX systems a rename over a file needs write permission on the folder, not on the file,
  // so it would succeed here. The save therefore has to look at the 0444 itself and refuse.
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 2);
  EXPECT_EQ(m.lastText(), "Unable to save in the associated file");
  EXPECT_EQ(t->saved, 0);
  EXPECT_EQ(test::readFileBytes(t->filePath), "old content");
  ::chmod(t->filePath.c_str(), 0644);

  // a folder of that name stays a folder
  fs::create_directory(dir + "/folder.tur");
  t->filePath = dir + "/folder.tur";
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 2);
  EXPECT_TRUE(fs::is_directory(dir + "/folder.tur"));

  // a link that leads nowhere stays a link
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  fs::create_symlink(dir + "/gone.tur", dir + "/dangling.tur");
  t->filePath = dir + "/dangling.tur";
  EXPECT_EQ(writeTournamentFile(*t, FontPair{}, m), 2);
  EXPECT_TRUE(fs::is_symlink(dir + "/dangling.tur"));
  // gone.tur is not in the list: the save must fail instead of creating the file that the link
  // names.
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"dangling.tur", "folder.tur", "locked.tur"}));
}

}  // namespace
}  // namespace talvoren
