#pragma once
// Which file a program that writes a fresh file and renames it over its target may replace.

#include <optional>
#include <string>

namespace talvoren {

/// The file that writing to `path` should replace: `path` itself when nothing is there, or when it is a
/// regular file with a write permission; the file a link names when `path` is a link to such a file.
/// nullopt when something is there that must not be replaced: a folder, a device, a write-protected file
/// (also for a privileged user, whom a rename would otherwise let replace it), or a link that leads nowhere.
std::optional<std::string> replaceableTarget(const std::string& path);

}  // namespace talvoren
