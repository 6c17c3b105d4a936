#pragma once
// Paths inside the program are UTF-8 strings; the file system takes them in its own form (bytes on Linux,
// UTF-16 on Windows). These two convert at the border.

#include <filesystem>
#include <string>

namespace talvoren {

/// A UTF-8 path as a std::filesystem::path.
inline std::filesystem::path pathFromUtf8(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

/// Whether two UTF-8 paths name the same file: the same file on disk, or (for one not yet there) the same
/// absolute path once "." and ".." are resolved.
inline bool sameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  const std::filesystem::path pa = pathFromUtf8(a), pb = pathFromUtf8(b);
  if (std::filesystem::equivalent(pa, pb, ec)) return true;
  const std::filesystem::path absA = std::filesystem::absolute(pa, ec);
  if (ec) return false;
  const std::filesystem::path absB = std::filesystem::absolute(pb, ec);
  return !ec && absA.lexically_normal() == absB.lexically_normal();
}

/// A std::filesystem::path as UTF-8.
inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace talvoren
