// The writer locks: who waits, who gives up, and that a dead holder or a replaced file never blocks.
// The locks exist on POSIX systems only so far (the Windows build answers Failed).
#ifndef _WIN32
#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/test_paths.h"

namespace talvoren::test {
namespace {

std::string freshFile(const std::string& name) {
  const std::string path = scratchDir(name) + "/cup.tur";
  std::ofstream(path) << "content";
  return path;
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
  { std::ifstream(path).get(); }
  EXPECT_EQ(first.tryLock(path, LockHold::Change), LockOutcome::Busy);
}

TEST(FileLock, MissingFileCannotBeLocked) {
  FileLock lock;
  EXPECT_EQ(lock.tryLock(scratchDir("lock-missing") + "/none.tur", LockHold::Change), LockOutcome::Failed);
  EXPECT_FALSE(lock.held());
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
  const std::string path = freshFile("lock-replaced");
  FileLock old;
  ASSERT_EQ(old.tryLock(path, LockHold::Keep), LockOutcome::Locked);
  std::ofstream(path + ".new") << "new content";
  std::filesystem::rename(path + ".new", path);
  FileLock next;
  EXPECT_EQ(next.tryLock(path, LockHold::Change), LockOutcome::Locked);
  EXPECT_EQ(old.tryLock(path, LockHold::Keep), LockOutcome::Busy);
}

}  // namespace
}  // namespace talvoren::test

#endif
