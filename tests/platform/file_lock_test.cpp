// The writer locks: who waits, who gives up, that a save goes through a held lock, and that a dead holder,
// a replaced file or a lock file left behind never blocks.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/native_path.h"
#include "platform/safe_write.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

/// A tournament file named beyond ASCII, as directors name them; UTF-8 like every path inside the program.
std::string freshFile(const std::string& name) {
  const std::string dir = scratchDir(name) + "/Z\xc3\xbcrich";
  fs::create_directories(pathFromUtf8(dir));
  const std::string path = dir + "/Caf\xc3\xa9 Cup.tur";
  std::ofstream(pathFromUtf8(path)) << "content";
  return path;
}

/// The names in the tournament's folder.
std::vector<std::string> folderOf(const std::string& path) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(pathFromUtf8(path).parent_path()))
    names.push_back(utf8FromPath(e.path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileLock, ASecondWriterIsRefusedUntilTheFirstLetsGo) {
  const std::string path = freshFile("lock-two-writers");
  FileLock first;
  FileLock second;
  ASSERT_EQ(first.tryLock(path, LockHold::Change), LockOutcome::Locked);
  EXPECT_EQ(second.tryLock(path, LockHold::Change), LockOutcome::Busy);
  EXPECT_EQ(second.tryLock(path, LockHold::Keep), LockOutcome::Busy);
  EXPECT_FALSE(keptByAnotherHolder(path));  // a command-line writer is no window
  first.release();
  EXPECT_EQ(second.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  EXPECT_TRUE(keptByAnotherHolder(path));
  EXPECT_EQ(first.tryLock(path, LockHold::Change), LockOutcome::Busy);
  // Reading the file and closing that handle does not drop the lock.
  { std::ifstream(pathFromUtf8(path)).get(); }
  EXPECT_EQ(first.tryLock(path, LockHold::Change), LockOutcome::Busy);
}

TEST(FileLock, OnlyAFileCanBeLocked) {
  const std::string dir = scratchDir("lock-missing");
  fs::create_directory(pathFromUtf8(dir + "/folder.tur"));
  for (const std::string name : {"none.tur", "folder.tur"}) {
    FileLock lock;
    EXPECT_EQ(lock.tryLock(dir + "/" + name, LockHold::Change), LockOutcome::Failed) << name;
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(keptByAnotherHolder(dir + "/" + name));
  }
  EXPECT_EQ(folderOf(dir + "/x"), std::vector<std::string>{"folder.tur"});  // and nothing was made for the attempt
}

TEST(FileLock, ASaveGoesThroughWhileTheFileIsLocked) {
  // The holder saves by renaming a new file over the locked one, and then holds the new file.
  const std::string path = freshFile("lock-save");
  FileLock window;
  ASSERT_EQ(window.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  const WriteOutcome saved = writeFileSafely(path, "saved");
  ASSERT_TRUE(saved.ok) << saved.reason;
  EXPECT_EQ(readWholeFile(path).bytes, "saved");
  EXPECT_EQ(window.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  FileLock writer;
  EXPECT_EQ(writer.tryLock(path, LockHold::Change), LockOutcome::Busy);
  EXPECT_TRUE(keptByAnotherHolder(path));
  ASSERT_TRUE(writeFileSafely(path, "saved again").ok);
  window.release();
  EXPECT_EQ(writer.tryLock(path, LockHold::Change), LockOutcome::Locked);
}

TEST(FileLock, ALockFileLeftBehindBlocksNobodyAndTheLastHolderLeavesNone) {
  // A lock file left behind by a program that ended abruptly (where the locks lie beside the file) is only a file.
  const std::string path = freshFile("lock-leftover");
  std::ofstream(pathFromUtf8(path + ".lock")) << "left behind";
  FileLock first;
  ASSERT_EQ(first.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  {
    FileLock second;  // its refused attempt takes nothing away from the holder
    EXPECT_EQ(second.tryLock(path, LockHold::Change), LockOutcome::Busy);
  }
  FileLock third;
  EXPECT_EQ(third.tryLock(path, LockHold::Change), LockOutcome::Busy);
  EXPECT_TRUE(keptByAnotherHolder(path));
  first.release();
  EXPECT_FALSE(keptByAnotherHolder(path));
  for (LockHold hold : {LockHold::Change, LockHold::Keep}) {
    ASSERT_EQ(third.tryLock(path, hold), LockOutcome::Locked);
    third.release();
  }
#ifdef _WIN32
  EXPECT_EQ(folderOf(path), std::vector<std::string>{"Caf\xc3\xa9 Cup.tur"});  // the last holder removed it
#else
  EXPECT_EQ(folderOf(path), (std::vector<std::string>{"Caf\xc3\xa9 Cup.tur", "Caf\xc3\xa9 Cup.tur.lock"}));
#endif
}

TEST(FileLock, WaitingEndsWhenTheWriterLetsGoButNotForAWindow) {
  const std::string path = freshFile("lock-wait");
  {
    FileLock writer;
    ASSERT_EQ(writer.tryLock(path, LockHold::Change), LockOutcome::Locked);
    std::thread letGo([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      writer.release();
    });
    FileLock waiter;
    EXPECT_EQ(lockWithin(waiter, path, LockHold::Change, 5000), LockOutcome::Locked);
    letGo.join();
  }
  FileLock window;
  ASSERT_EQ(window.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  FileLock waiter;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(lockWithin(waiter, path, LockHold::Change, 5000), LockOutcome::Busy);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // gave up without waiting
}

TEST(FileLock, TwoHoldersTakingTurnsLoseNoChange) {
  // Each holder reads a count from the file and saves it one higher while it holds the lock, again and again;
  // letting go and taking the lock anew (which makes and removes a lock file where the lock lies beside the
  // file) must never let both in at once.
  const std::string path = freshFile("lock-turns");
  ASSERT_TRUE(writeFileSafely(path, "0").ok);
  constexpr int Turns = 60;
  auto count = [&](int& failures) {
    for (int k = 0; k < Turns; ++k) {
      FileLock lock;
      if (lockWithin(lock, path, LockHold::Change, 5000) != LockOutcome::Locked) {
        ++failures;
        continue;
      }
      const int seen = std::stoi(readWholeFile(path).bytes);
      if (!writeFileSafely(path, std::to_string(seen + 1)).ok) ++failures;
    }
  };
  int failures[2] = {0, 0};
  std::thread other(count, std::ref(failures[1]));
  count(failures[0]);
  other.join();
  EXPECT_EQ(failures[0] + failures[1], 0);
  EXPECT_EQ(readWholeFile(path).bytes, std::to_string(2 * Turns));
  EXPECT_EQ(folderOf(path), std::vector<std::string>{"Caf\xc3\xa9 Cup.tur"});
}

#ifndef _WIN32
// A process that ends however it ends takes its locks with it (fork() is POSIX's; Windows drops a dead
// process's locks as well).
TEST(FileLock, LockOfAKilledProcessDoesNotBlock) {
  const std::string path = freshFile("lock-stale");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileLock held;
    const char ok = held.tryLock(path, LockHold::Keep) == LockOutcome::Locked ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  FileLock mine;
  EXPECT_EQ(mine.tryLock(path, LockHold::Change), LockOutcome::Busy);
  EXPECT_TRUE(keptByAnotherHolder(path));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_FALSE(keptByAnotherHolder(path));
  EXPECT_EQ(mine.tryLock(path, LockHold::Change), LockOutcome::Locked);
  close(ready[0]);
  close(ready[1]);
}

TEST(FileLock, AFileReplacedByASaveIsLockedAfresh) {
  // The holder of the old file saved by renaming a new one over it: the lock on the old file guards nothing.
  // (Where the lock lies beside the file it guards the name, and the save does not end it.)
  const std::string path = freshFile("lock-replaced");
  FileLock old;
  ASSERT_EQ(old.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  std::ofstream(path + ".new") << "new content";
  std::filesystem::rename(path + ".new", path);
  FileLock next;
  EXPECT_EQ(next.tryLock(path, LockHold::Change), LockOutcome::Locked);
  EXPECT_EQ(old.tryLock(path, LockHold::Keep), LockOutcome::Busy);
}

#endif

}  // namespace
}  // namespace talvoren::test
