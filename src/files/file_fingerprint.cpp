#include "files/file_fingerprint.h"

namespace talvoren {

std::uint64_t contentHash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

FileFingerprint fingerprintOf(const FileRead& read) {
  FileFingerprint f;
  if (!read.ok()) return f;
  f.exists = true;
  f.size = read.bytes.size();  // of what was hashed, even if the file was replaced meanwhile
  f.modified = read.modified;
  f.hash = contentHash(read.bytes);
  return f;
}

FileFingerprint fingerprintOf(const std::string& path, std::string* content) {
  FileRead read = readWholeFile(path);
  const FileFingerprint f = fingerprintOf(read);
  if (content && f.exists) *content = std::move(read.bytes);
  return f;
}

}  // namespace talvoren
