#include "platform/file_target.h"

#include <filesystem>

namespace talvoren {

std::optional<std::string> replaceableTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  if (!fs::exists(link)) return path;
  const fs::file_status st = fs::status(path, ec);  // follows links
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (!fs::is_regular_file(st) || (st.permissions() & writable) == fs::perms::none) return std::nullopt;
  if (!fs::is_symlink(link)) return path;
  fs::path resolved = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  return resolved.string();
}

}  // namespace talvoren
