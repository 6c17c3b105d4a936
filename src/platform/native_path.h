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

/// A std::filesystem::path as UTF-8.
inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace talvoren
