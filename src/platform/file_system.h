#pragma once
// The file operations the program asks of the system, behind one narrow interface: creating a file
// exclusively, writing, flushing, renaming, removing, and reading a whole file with a size limit. Every
// system call lives in one file per system (posix_file_system.cpp, file_system_windows.cpp); the rest of the
// program and the tests see only this header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace talvoren {

/// A file opened for writing by a FileSystem. A failing call fills `reason` with the system's words.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  /// Writes all of `data`; false when not everything could be written (a full disk, a device error).
  virtual bool write(std::string_view data, std::string& reason) = 0;
  /// Flushes the content to the disk; false when the device reports an error.
  virtual bool flush(std::string& reason) = 0;
  /// Closes the file; false when closing reports an error. Called at most once.
  virtual bool close(std::string& reason) = 0;
};

/// The steps of writing a file safely. The real one works on the disk; tests put a faulty one in its place.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// Creates `path` as a new, empty file. Fails when anything is there already, a link included (a link
  /// is never followed); `exists` then tells that the name was taken rather than that the folder refuses.
  virtual std::unique_ptr<WritableFile> createNew(const std::string& path, std::string& reason, bool& exists) = 0;
  /// Renames `from` to `to`, replacing `to` in one step and keeping `to`'s permissions; false on failure
  /// (both files stay as they were).
  virtual bool replace(const std::string& from, const std::string& to, std::string& reason) = 0;
  /// Removes a file; failure is ignored by the callers (there is nothing better to do).
  virtual void remove(const std::string& path) = 0;
};

/// The disk.
FileSystem& realFileSystem();

/// Swaps the names of two folders (or files) in one step, so that nobody ever sees neither or half of either;
/// false (nothing changed) where the system cannot do that, and the caller renames twice instead.
bool exchangeNames(const std::string& a, const std::string& b, std::string& reason);

/// The largest file the program reads whole. A 999-player tournament of 18 rounds is about 200 KB, so
/// nothing real comes near it; it keeps a wrong file (or an endless one) from exhausting the memory.
inline constexpr std::size_t MaxReadSize = std::size_t{16} << 20;

/// Why a file could not be read whole.
enum class ReadProblem {
  None,
  CannotOpen,  // missing, no permission
  NotAFile,    // a folder, a pipe, a device: refused before anything is read
  TooLarge,    // more than the limit
  ReadError,   // the system reported an error while reading
};

/// What reading a file gave.
struct FileRead {
  std::string bytes;
  ReadProblem problem = ReadProblem::None;
  std::string reason;  // the system's words, or what was wrong, when `problem` is not None
  std::int64_t modified = 0;  // the last change of what was read (nanoseconds on POSIX, 100 ns on Windows)
  bool ok() const { return problem == ReadProblem::None; }
};

/// Reads the regular file at `path` (a link to one included) whole, refusing anything above `limit` bytes.
/// Nothing is waited for: a pipe, a device, a folder (also behind a link) is refused on the opened handle
/// before a byte is read, and a file above the limit is refused by its size, unread.
FileRead readWholeFile(const std::string& path, std::size_t limit = MaxReadSize);

}  // namespace talvoren
