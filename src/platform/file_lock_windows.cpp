// The locks on Windows: not there yet. Every attempt answers Failed, which the callers treat as a file that
// cannot be locked (the command-line driver then works without the lock; the check before every save still
// refuses to overwrite a file another program changed). The LockFileEx version takes this file's place.
#ifdef _WIN32

#include "platform/file_lock.h"

namespace talvoren {

void FileLock::release() { m_handle = -1; }

LockOutcome FileLock::tryLock(const std::string& path, LockHold hold) {
  (void)path;
  (void)hold;
  release();
  return LockOutcome::Failed;
}

bool keptByAnotherHolder(const std::string& path) {
  (void)path;
  return false;
}

}  // namespace talvoren

#endif
