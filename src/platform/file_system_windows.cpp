// The Windows side of platform/file_system.h: every system call the program makes on files is here, with
// UTF-16 paths (the program's own paths are UTF-8).

#include <windows.h>

#include "platform/file_system.h"
#include "platform/wide_text.h"

namespace talvoren {

namespace {

std::string lastReason() { return systemMessage(GetLastError()); }

std::string tooLarge(std::size_t limit) {
  if (limit >= (std::size_t{1} << 20) && limit % (std::size_t{1} << 20) == 0)
    return "larger than " + std::to_string(limit >> 20) + " MB";
  return "larger than " + std::to_string(limit) + " bytes";
}

class WindowsFile : public WritableFile {
 public:
  explicit WindowsFile(HANDLE h) : m_handle(h) {}
  ~WindowsFile() override {
    if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
  }

  bool write(std::string_view data, std::string& reason) override {
    while (!data.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(m_handle, data.data(), chunk, &written, nullptr)) {
        reason = lastReason();
        return false;
      }
      if (written == 0) {
        reason = "nothing could be written";
        return false;
      }
      data.remove_prefix(written);
    }
    return true;
  }

  bool flush(std::string& reason) override {
    if (FlushFileBuffers(m_handle)) return true;
    reason = lastReason();
    return false;
  }

  bool close(std::string& reason) override {
    HANDLE h = m_handle;
    m_handle = INVALID_HANDLE_VALUE;
    if (CloseHandle(h)) return true;
    reason = lastReason();
    return false;
  }

 private:
  HANDLE m_handle;
};

class WindowsFileSystem : public FileSystem {
 public:
  std::unique_ptr<WritableFile> createNew(const std::string& path, std::string& reason, bool& exists) override {
    // CREATE_NEW fails on anything already there, a link included: a link is never followed.
    HANDLE h =
        CreateFileW(utf16FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
      reason = systemMessage(error);
      return nullptr;
    }
    exists = false;
    return std::make_unique<WindowsFile>(h);
  }

  bool replace(const std::string& from, const std::string& to, std::string& reason) override {
    // One step that replaces the old file, written through to the disk before it answers. The new file
    // takes over the old one's read-only and hidden attributes; its access rights come from the folder.
    const std::wstring target = utf16FromUtf8(to);
    const std::wstring source = utf16FromUtf8(from);
    const DWORD old = GetFileAttributesW(target.c_str());
    if (old != INVALID_FILE_ATTRIBUTES) {
      const DWORD keep = old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
      SetFileAttributesW(source.c_str(), keep ? keep : FILE_ATTRIBUTE_NORMAL);
    }
    if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      reason = lastReason();
      return false;
    }
    return true;
  }

  void remove(const std::string& path) override { DeleteFileW(utf16FromUtf8(path).c_str()); }
};

}  // namespace

bool exchangeNames(const std::string& a, const std::string& b, std::string& reason) {
  (void)a;
  (void)b;
  reason = "the system cannot swap two names in one step";
  return false;
}

FileSystem& realFileSystem() {
  static WindowsFileSystem fs;
  return fs;
}

FileRead readWholeFile(const std::string& path, std::size_t limit) {
  FileRead result;
  const std::wstring wide = utf16FromUtf8(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    result.problem = ReadProblem::NotAFile;
    result.reason = "a folder, not a file";
    return result;
  }
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    result.problem = ReadProblem::CannotOpen;
    result.reason = lastReason();
    return result;
  }
  // The kind of file is checked on what was opened: a device (NUL, CON, COM1) or a pipe is refused.
  LARGE_INTEGER size{};
  if (GetFileType(h) != FILE_TYPE_DISK) {
    result.problem = ReadProblem::NotAFile;
    result.reason = "not a regular file (a pipe or a device)";
  } else if (!GetFileSizeEx(h, &size)) {
    result.problem = ReadProblem::CannotOpen;
    result.reason = lastReason();
  } else if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    result.problem = ReadProblem::TooLarge;
    result.reason = tooLarge(limit);
  }
  if (result.problem != ReadProblem::None) {
    CloseHandle(h);
    return result;
  }
  FILETIME written{};
  if (GetFileTime(h, nullptr, nullptr, &written))
    result.modified =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime);
  result.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) {
      result.problem = ReadProblem::ReadError;
      result.reason = lastReason();
      break;
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read, not only for its size.
    if (result.bytes.size() + n > limit) {
      result.problem = ReadProblem::TooLarge;
      result.reason = tooLarge(limit);
      break;
    }
    result.bytes.append(buffer, n);
  }
  CloseHandle(h);
  if (!result.ok()) result.bytes.clear();
  return result;
}

}  // namespace talvoren
