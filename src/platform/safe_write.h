#pragma once
// Writing a file never destroys the previous one: the new content goes into a fresh file in the same
// folder, created exclusively (a link planted under that name is never followed), is flushed to the disk,
// and only then replaces the old file in one rename. A failure at any step leaves the old file exactly as
// it was and removes the new one. Saves, text exports and PDF printouts all write this way.

#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace talvoren {

/// What a safe write gave; `reason` says why it failed, in the system's words where it has them.
struct WriteOutcome {
  bool ok = false;
  bool created = false;  // the temporary file was made: the failure came while writing or renaming it
  std::string reason;
  explicit operator bool() const { return ok; }
};

/// Replaces the file at `path` with `content` (or creates it). When `path` is a link the file it names is
/// replaced and the link stays. Nothing is written when `path` names a write-protected file, a folder, a
/// device or a link that leads nowhere. Temporary files of this name left by an earlier crash (older than
/// this process, and more than a minute old, so a save running elsewhere keeps its own) are removed.
WriteOutcome writeFileSafely(const std::string& path, std::string_view content, FileSystem& fs = realFileSystem());
/// The same for a file that holds a copy of another one (an undo journal, a recovery copy): it gets the
/// permissions of `permissionsOf` (plus the owner's own reading and writing) instead of the usual ones, before
/// any of the content is written, so that a copy of a file only its group may read is no more open than it.
/// Where the system keeps no permission bits (Windows) the folder's rights apply as for every file.
WriteOutcome writeFileSafely(const std::string& path, std::string_view content, FileSystem& fs,
                             const std::string& permissionsOf);

/// The temporary names writeFileSafely uses for `target` start with this.
std::string temporaryPrefix(const std::string& target);

}  // namespace talvoren
