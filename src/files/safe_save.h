#pragma once

// Saving never destroys the previous file: the new content goes into a fresh file in the same folder,
// is flushed to the disk, and only then replaces the old file in one rename. A failure at any step leaves
// the old file exactly as it was and removes the new one.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace talvoren {

/// A file opened for writing by a FileSystem.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  /// Writes all of `data`; false when not everything could be written (a full disk, a device error).
  virtual bool write(std::string_view data) = 0;
  /// Flushes the content to the disk (fsync); false when the device reports an error.
  virtual bool flush() = 0;
  /// Closes the file; false when closing reports an error. Called once.
  virtual bool close() = 0;
};

/// The few file operations a safe save needs. The real one works on the disk; tests put a faulty one in
/// its place to make any step fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// Creates `path` as a new file (failing when it exists already); nullptr when it cannot be created.
  virtual std::unique_ptr<WritableFile> createNew(const std::string& path) = 0;
  /// Renames `from` to `to`, replacing `to` in one step; false on failure (both files stay as they were).
  virtual bool replace(const std::string& from, const std::string& to) = 0;
  /// Removes a file; failure is ignored by the callers (there is nothing better to do).
  virtual void remove(const std::string& path) = 0;
  /// Whether `path` exists (any kind of file).
  virtual bool exists(const std::string& path) = 0;
};

/// The disk.
FileSystem& realFileSystem();

/// Replaces the file at `path` with `content` (or creates it): writes "<path>.~save<k>" in the same folder,
/// flushes, closes and renames it over `path`. When `path` is a symbolic link the file it names is replaced
/// (a link that leads nowhere is refused).
/// Answers false when any step fails, and without writing anything when `path` names a read-only file or
/// something other than a regular file; the old file is then unchanged and the temporary file removed.
bool saveFileSafely(const std::string& path, std::string_view content, FileSystem& fs = realFileSystem());

}  // namespace talvoren
