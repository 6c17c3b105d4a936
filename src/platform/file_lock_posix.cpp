// The locks on POSIX systems: open-file-description locks (fcntl F_OFD_SETLK), which belong to the open file
// rather than to the process, so closing another handle of the same file (the reader does) keeps them.
// Byte 0 is the writer's lock; byte 1 marks a file kept open by a window. Both lie past the end of an empty
// file, which a lock allows.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_lock.h"

namespace talvoren {

namespace {

constexpr off_t WriterByte = 0;
constexpr off_t KeeperByte = 1;

struct flock range(short type, off_t start, off_t length) {
  struct flock f {};
  f.l_type = type;
  f.l_whence = SEEK_SET;
  f.l_start = start;
  f.l_len = length;
  f.l_pid = 0;  // required by open-file-description locks
  return f;
}

bool sameFile(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

void FileLock::release() {
  if (m_handle >= 0) ::close(static_cast<int>(m_handle));  // closing the description drops its locks
  m_handle = -1;
}

LockOutcome FileLock::tryLock(const std::string& path, LockHold hold) {
  release();
  // A save by another writer may replace the file between the open and the lock; then the lock is on a file
  // that nobody reads any more, and the attempt starts again on the new one.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Without blocking, and only on a regular file: a pipe or a device is no tournament to lock (the read
    // that follows refuses it with its reason).
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return LockOutcome::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return LockOutcome::Failed;
    }
    struct flock f = range(F_WRLCK, WriterByte, hold == LockHold::Keep ? 2 : 1);
    if (::fcntl(fd, F_OFD_SETLK, &f) != 0) {
      const int e = errno;
      ::close(fd);
      return (e == EAGAIN || e == EACCES) ? LockOutcome::Busy : LockOutcome::Failed;
    }
    if (sameFile(fd, path)) {
      m_handle = fd;
      return LockOutcome::Locked;
    }
    ::close(fd);
  }
  return LockOutcome::Busy;
}

bool keptByAnotherHolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  struct flock f = range(F_WRLCK, KeeperByte, 1);
  const bool kept = ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
  ::close(fd);
  return kept;
}

}  // namespace talvoren

#endif
