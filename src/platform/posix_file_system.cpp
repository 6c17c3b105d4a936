// The POSIX side of platform/file_system.h: every system call the program makes on files is here.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"

namespace talvoren {

namespace {

std::string systemReason() { return std::strerror(errno); }

std::string tooLarge(std::size_t limit) {
  if (limit >= (std::size_t{1} << 20) && limit % (std::size_t{1} << 20) == 0)
    return "larger than " + std::to_string(limit >> 20) + " MB";
  return "larger than " + std::to_string(limit) + " bytes";
}

class PosixFile : public WritableFile {
 public:
  explicit PosixFile(int fd) : m_fd(fd) {}
  ~PosixFile() override {
    if (m_fd >= 0) ::close(m_fd);
  }

  bool write(std::string_view data, std::string& reason) override {
    while (!data.empty()) {
      ssize_t n = ::write(m_fd, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        reason = n < 0 ? systemReason() : "nothing could be written";
        return false;
      }
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  bool flush(std::string& reason) override {
    if (::fsync(m_fd) == 0) return true;
    reason = systemReason();
    return false;
  }

  bool close(std::string& reason) override {
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) == 0) return true;
    reason = systemReason();
    return false;
  }

 private:
  int m_fd;
};

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

class PosixFileSystem : public FileSystem {
 public:
  std::unique_ptr<WritableFile> createNew(const std::string& path, std::string& reason, bool& exists) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    exists = fd < 0 && errno == EEXIST;
    if (fd < 0) {
      reason = systemReason();
      return nullptr;
    }
    return std::make_unique<PosixFile>(fd);
  }

  bool replace(const std::string& from, const std::string& to, std::string& reason) override {
    // The new file takes over the permissions of the one it replaces, so a save does not open up or
    // lock out a file the user had set up.
    struct stat old {};
    if (::stat(to.c_str(), &old) == 0) ::chmod(from.c_str(), old.st_mode & 07777);
    if (::rename(from.c_str(), to.c_str()) != 0) {
      reason = systemReason();
      return false;
    }
    // Make the rename itself durable; a folder that cannot be synced does not undo the write.
    int dir = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }

  void remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

bool exchangeNames(const std::string& a, const std::string& b, std::string& reason) {
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
  reason = systemReason();
#else
  (void)a;
  (void)b;
  reason = "the system cannot swap two names in one step";
#endif
  return false;
}

FileSystem& realFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

FileRead readWholeFile(const std::string& path, std::size_t limit) {
  FileRead result;
  // Opening without blocking lets a pipe be seen for what it is instead of waiting for a writer; the
  // kind of file is then checked on what was opened, so nothing can be swapped in between.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    result.problem = errno == ENXIO ? ReadProblem::NotAFile : ReadProblem::CannotOpen;
    result.reason = systemReason();
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    result.problem = ReadProblem::CannotOpen;
    result.reason = systemReason();
  } else if (!S_ISREG(st.st_mode)) {
    result.problem = ReadProblem::NotAFile;
    result.reason = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file (a pipe or a device)";
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    result.problem = ReadProblem::TooLarge;
    result.reason = tooLarge(limit);
  }
  if (result.problem != ReadProblem::None) {
    ::close(fd);
    return result;
  }
  result.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result.bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.problem = ReadProblem::ReadError;
      result.reason = systemReason();
      break;
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read, not only for its size.
    if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
      result.problem = ReadProblem::TooLarge;
      result.reason = tooLarge(limit);
      break;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!result.ok()) result.bytes.clear();
  return result;
}

}  // namespace talvoren
