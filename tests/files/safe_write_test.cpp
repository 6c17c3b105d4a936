#include "platform/safe_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "files/file_fingerprint.h"
#include "files/file_fixtures.h"
#include "files/tournament_file.h"
#include "platform/pdf_print_device.h"
#include "reports/exports.h"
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

// The three programs that write files through the safe write: a save, a text export and a PDF printout.
// Each writes something new to `path` through `fs` and tells whether it worked and why not.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path, FileSystem& fs, std::string& reason)> write;
};

const Writer Writers[] = {
    {"save",
     [](const std::string& path, FileSystem& fs, std::string& reason) {
       auto t = test::sampleTournament();
       t->filePath = path;
       ScriptedMessages m;
       return writeTournamentFile(*t, FontPair{}, m, fs, &reason) == 1;
     }},
    {"export",
     [](const std::string& path, FileSystem& fs, std::string& reason) {
       ScriptedMessages m;
       return writeTextLines(path, {"new", std::string(70000, 'x')}, m, fs, &reason);
     }},
    {"pdf",
     [](const std::string& path, FileSystem& fs, std::string& reason) {
       PdfPrintDevice d(path, fs);
       if (!d.openPrinter({PdfPrintDevice::PrinterName, "", ""}) || !d.startDocument("x") || !d.startPage())
         return false;
       d.drawText(0, 0, "new");
       d.endPage();
       bool ok = d.endDocument();
       reason = d.lastError();
       return ok;
     }},
};

TEST(SafeWrite, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
  struct Fault {
    const char* name;
    std::function<void(FaultyFileSystem&)> arm;
    const char* reason;  // the system's words, passed on to the user
  } faults[] = {
      {"create", [](FaultyFileSystem& f) { f.failCreate = true; }, "Permission denied"},
      {"write at once", [](FaultyFileSystem& f) { f.failWriteAfter = 0; }, "No space left on device"},
      {"write midway", [](FaultyFileSystem& f) { f.failWriteAfter = 100; }, "No space left on device"},
      {"flush", [](FaultyFileSystem& f) { f.failFlush = true; }, "Input/output error"},
      {"close", [](FaultyFileSystem& f) { f.failClose = true; }, "Input/output error"},
      {"rename", [](FaultyFileSystem& f) { f.failReplace = true; }, "Device or resource busy"},
  };
  for (const Writer& w : Writers) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(w.name) + ", " + f.name);
      const std::string dir = test::scratchDir(std::string("safe-write-fault-") + w.name);
      const std::string path = dir + "/out";
      writeFile(path, "old content");
      FaultyFileSystem faulty;
      f.arm(faulty);
      std::string reason;
      EXPECT_FALSE(w.write(path, faulty, reason));
      EXPECT_NE(reason.find(f.reason), std::string::npos) << reason;
      EXPECT_EQ(test::readFileBytes(path), "old content");
      EXPECT_EQ(filesIn(dir), std::vector<std::string>{"out"});
    }
  }
}

TEST(SafeWrite, ALinkPlantedUnderTheTemporaryNameIsNeverFollowed) {
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  for (const Writer& w : Writers) {
    SCOPED_TRACE(w.name);
    const std::string dir = test::scratchDir(std::string("safe-write-planted-") + w.name);
    const std::string path = dir + "/out", victim = dir + "/victim.tur";
    writeFile(victim, "another tournament");
    FaultyFileSystem faulty;
    faulty.plantLinkTo = victim;  // the first temporary name is taken by a link to another file
    std::string reason;
    EXPECT_TRUE(w.write(path, faulty, reason)) << reason;
    EXPECT_EQ(test::readFileBytes(victim), "another tournament");
    EXPECT_NE(test::readFileBytes(path), "");
    ASSERT_EQ(faulty.created.size(), 2u) << "a taken name is passed over for a fresh one";
    EXPECT_NE(faulty.created[0], faulty.created[1]);
    EXPECT_EQ(faulty.created[0].rfind(dir + "/out.~save", 0), 0u) << "in the target's folder";
  }
}

TEST(SafeWrite, LeftoversOfEarlierCrashesAreRemovedAndNeverBlockAWrite) {
  const std::string dir = test::scratchDir("safe-write-leftovers");
  const std::string path = dir + "/cup.tur";
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto leftover = [&](const std::string& name, bool old) {
    writeFile(dir + "/" + name, "leftover");
    if (old) fs::last_write_time(dir + "/" + name, anHourAgo);
  };
  for (int k = 0; k < 100; ++k) leftover("cup.tur.~save" + std::to_string(k), true);  // crashes of an older kind
  leftover("cup.tur.part", true);
  leftover("cup.tur.~saveRunning", false);  // a write that may be going on elsewhere right now
  leftover("other.tur.~save1", true);       // belongs to another file
  if (test::HasPosixFiles) fs::create_symlink(dir + "/other.tur.~save1", dir + "/cup.tur.~saveLink");

  ASSERT_TRUE(writeFileSafely(path, "new"));
  EXPECT_EQ(test::readFileBytes(path), "new");
  std::vector<std::string> kept{"cup.tur", "cup.tur.~saveRunning", "other.tur.~save1"};
  if (test::HasPosixFiles) kept.insert(kept.begin() + 1, "cup.tur.~saveLink");
  EXPECT_EQ(filesIn(dir), kept);
}

TEST(SafeWrite, RefusalsSayWhy) {
  const std::string dir = test::scratchDir("safe-write-refusals");
  fs::create_directory(dir + "/folder");
  const std::string cases[] = {dir + "/folder", dir + "/no/such/folder/x", test::HasPosixFiles ? "/dev/null" : "NUL",
                               ""};
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    WriteOutcome out = writeFileSafely(path, "x");
    EXPECT_FALSE(out.ok);
    EXPECT_FALSE(out.reason.empty());
  }
  if (test::HasPosixFiles) {  // the system's own words
    EXPECT_EQ(writeFileSafely(dir + "/no/such/folder/x", "x").reason, "No such file or directory");
  }
}

TEST(ReadWholeFile, ReadsRegularFilesAndRefusesTheRestBeforeReading) {
  const std::string dir = test::scratchDir("read-whole-file");
  writeFile(dir + "/small", "12345");
  writeFile(dir + "/big", std::string(101, 'x'));
  if (test::HasPosixFiles) fs::create_symlink(dir + "/small", dir + "/link");
  struct Case {
    std::string path;
    ReadProblem problem;
    std::string bytes;
  };
  std::vector<Case> cases = {
      {dir + "/small", ReadProblem::None, "12345"},
      {dir + "/missing", ReadProblem::CannotOpen, ""},
      {dir, ReadProblem::NotAFile, ""},
      {dir + "/big", ReadProblem::TooLarge, ""},
  };
  if (test::HasPosixFiles) cases.push_back({dir + "/link", ReadProblem::None, "12345"});
  for (const std::string& special : test::nonRegularFiles(dir)) cases.push_back({special, ReadProblem::NotAFile, ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    FileRead r = readWholeFile(c.path, 100);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.reason.empty(), c.problem == ReadProblem::None) << r.reason;
  }
  EXPECT_EQ(readWholeFile(dir + "/big", 101).bytes.size(), 101u) << "the limit itself is allowed";
}

// The fingerprint that every save and every changing command takes first goes through the same read: it never
// waits on a pipe, never reads a device, and never takes a huge file into memory.
TEST(FileRead, TheFingerprintReadsOnlyWhatTheBoundedReadAllows) {
  const std::string dir = test::scratchDir("fingerprint-special");
  writeFile(dir + "/t.tur", "12345");
  const FileFingerprint f = fingerprintOf(dir + "/t.tur");
  EXPECT_TRUE(f.exists);
  EXPECT_EQ(f.size, 5u);
  EXPECT_EQ(f.hash, contentHash("12345"));
  EXPECT_NE(f.modified, 0);
  const test::SpecialFiles specials(dir + "/odd");
  for (std::size_t k = 0; k < specials.size(); ++k) {
    const test::SpecialFile s = specials.make(k);
    SCOPED_TRACE(s.what);
    std::string content = "untouched";
    EXPECT_FALSE(fingerprintOf(s.path, &content).exists);
    EXPECT_EQ(content, "untouched");
    const FileRead r = readWholeFile(s.path);
    EXPECT_EQ(r.problem, s.what == "a huge sparse file" ? ReadProblem::TooLarge : ReadProblem::NotAFile);
    EXPECT_TRUE(r.bytes.empty());
  }
}

}  // namespace
}  // namespace talvoren
