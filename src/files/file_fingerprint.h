#pragma once

// What a file on disk looked like when the program read or wrote it, so that a save can tell whether another
// program has replaced it since.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace talvoren {

struct FileFingerprint {
  bool exists = false;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // last change, as the bounded read tells it
  std::uint64_t hash = 0;     // of the content (FNV-1a, 64 bits)
  bool operator==(const FileFingerprint&) const = default;
};

/// The fingerprint of what a read gave; `exists` false when the read failed.
FileFingerprint fingerprintOf(const FileRead& read);

/// The fingerprint of the file at `path` now, read through the bounded read (a pipe, a device, a folder or a
/// file above the size limit is not read, and gives `exists` false). The content read is left in `content`
/// when given.
FileFingerprint fingerprintOf(const std::string& path, std::string* content = nullptr);

/// The content hash used by the fingerprints.
std::uint64_t contentHash(std::string_view bytes);

}  // namespace talvoren
