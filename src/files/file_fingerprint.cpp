#include "files/file_fingerprint.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/native_path.h"

namespace talvoren {

std::uint64_t contentHash(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ULL;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

FileFingerprint fingerprintOf(const std::string& path, std::string* content) {
  namespace fs = std::filesystem;
  FileFingerprint f;
  std::error_code ec;
  const auto time = fs::last_write_time(pathFromUtf8(path), ec);
  if (ec) return f;
  std::ifstream in(pathFromUtf8(path), std::ios::binary);
  if (!in) return f;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  f.exists = true;
  f.size = bytes.size();  // of what was hashed, even if the file was replaced meanwhile
  f.modified = static_cast<std::int64_t>(time.time_since_epoch().count());
  f.hash = contentHash(bytes);
  if (content) *content = bytes;
  return f;
}

}  // namespace talvoren
