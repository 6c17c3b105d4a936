#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/file_target.h"

namespace talvoren {

namespace {

class PosixFile : public WritableFile {
 public:
  explicit PosixFile(int fd) : m_fd(fd) {}
  ~PosixFile() override {
    if (m_fd >= 0) ::close(m_fd);
  }

  bool write(std::string_view data) override {
    while (!data.empty()) {
      ssize_t n = ::write(m_fd, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  bool flush() override { return ::fsync(m_fd) == 0; }

  bool close() override {
    int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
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
  std::unique_ptr<WritableFile> createNew(const std::string& path) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixFile>(fd);
  }

  bool replace(const std::string& from, const std::string& to) override {
    // The new file takes over the permissions of the one it replaces, so a save does not open up or
    // lock out a file the user had set up.
    struct stat old {};
    if (::stat(to.c_str(), &old) == 0) ::chmod(from.c_str(), old.st_mode & 07777);
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    // Make the rename itself durable; a folder that cannot be synced does not undo the save.
    int dir = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }

  void remove(const std::string& path) override { ::unlink(path.c_str()); }

  bool exists(const std::string& path) override {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
  }
};

}  // namespace

FileSystem& realFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

bool saveFileSafely(const std::string& path, std::string_view content, FileSystem& fs) {
  if (path.empty()) return false;
  // Through a link the file it names is replaced, so a tournament reached through a link stays where it is.
  // Writing in place would fail on a write-protected file or a folder, so the rename must not succeed there.
  const std::optional<std::string> replaceable = replaceableTarget(path);
  if (!replaceable) return false;
  const std::string& target = *replaceable;

  // A temporary name that nothing else uses; an old one left by a crash is not touched.
  std::string temp;
  std::unique_ptr<WritableFile> file;
  for (int k = 0; k < 100 && !file; ++k) {
    temp = target + ".~save" + std::to_string(k);
    if (fs.exists(temp)) continue;
    file = fs.createNew(temp);
    if (!file) return false;
  }
  if (!file) return false;

  bool written = file->write(content) && file->flush();
  bool closed = file->close();
  if (!written || !closed || !fs.replace(temp, target)) {
    fs.remove(temp);
    return false;
  }
  return true;
}

}  // namespace talvoren
