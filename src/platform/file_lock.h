#pragma once

// Advisory locks that keep two programs from changing one tournament file at the same time. The locks belong
// to the operating system and vanish with their holder, however it ends: a crashed program never blocks.
// Saving replaces a file by renaming a new one over it, so a lock is always taken on the file that the path
// names at that moment; a holder that saved takes the lock again on the new file.
// On POSIX systems the lock lies on the tournament file itself. On Windows, which refuses to rename a file over
// one that is open, it lies on a companion file "<file>.lock" in the same folder, so it guards the name and lasts
// through a save; the last holder removes the companion file, and one left behind never blocks anybody.

#include <cstdint>
#include <string>

namespace talvoren {

/// How a file is held.
enum class LockHold {
  Change,  // for the length of one change (a command-line run): another writer waits for it
  Keep,    // while a document is open in a window: another writer gives up at once
};

/// The answer of one attempt.
enum class LockOutcome {
  Locked,  // held now
  Busy,    // another holder has it
  Failed,  // the file cannot be locked at all (missing, not writable, no lock support)
};

/// One held lock on one file; released when destroyed or by release().
class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;

  /// One attempt without waiting; a lock held before is released first.
  LockOutcome tryLock(const std::string& path, LockHold hold);
  /// Whether a lock is held.
  bool held() const { return m_handle >= 0; }
  /// Gives the lock up (nothing happens when none is held).
  void release();

 private:
  std::intptr_t m_handle = -1;  // a file descriptor, or on Windows a HANDLE; -1 when none is held
};

/// Whether some holder keeps `path` with LockHold::Keep (a window has it open); a lock of this process counts too.
bool keptByAnotherHolder(const std::string& path);

/// Takes the lock, trying again for up to `waitMs` milliseconds while another writer has it; gives up at once
/// when a window keeps the file. Answers the outcome of the last attempt.
LockOutcome lockWithin(FileLock& lock, const std::string& path, LockHold hold, int waitMs);

}  // namespace talvoren
