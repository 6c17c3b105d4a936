#pragma once

// What a file on disk looked like when the program read or wrote it, so that a save can tell whether another
// program has replaced it since.

#include <cstdint>
#include <string>
#include <string_view>

namespace talvoren {

struct FileFingerprint {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // last change, in the file system's clock ticks
  std::uint64_t hash = 0;     // of the content (FNV-1a, 64 bits)
  bool operator==(const FileFingerprint&) const = default;
};

/// The fingerprint of the file at `path` now; `exists` false when it cannot be read. The content read is left
/// in `content` when given.
FileFingerprint fingerprintOf(const std::string& path, std::string* content = nullptr);

/// The content hash used by the fingerprints.
std::uint64_t contentHash(std::string_view bytes);

}  // namespace talvoren
