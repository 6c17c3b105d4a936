#include "platform/file_lock.h"

#include <chrono>
#include <thread>

namespace talvoren {

FileLock::FileLock(FileLock&& other) noexcept : m_handle(other.m_handle) { other.m_handle = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    m_handle = other.m_handle;
    other.m_handle = -1;
  }
  return *this;
}

FileLock::~FileLock() { release(); }

LockOutcome lockWithin(FileLock& lock, const std::string& path, LockHold hold, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const LockOutcome o = lock.tryLock(path, hold);
    if (o != LockOutcome::Busy) return o;
    // A window may keep the file open for hours: waiting for it helps nobody.
    if (keptByAnotherHolder(path) || Clock::now() >= until) return o;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace talvoren
