#include "platform/file_target.h"

#include <filesystem>

#include "platform/native_path.h"

namespace talvoren {

std::optional<std::string> replaceableTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = pathFromUtf8(path);
  const fs::file_status link = fs::symlink_status(p, ec);
  if (!fs::exists(link)) return path;
  const fs::file_status st = fs::status(p, ec);  // follows links
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (!fs::is_regular_file(st) || (st.permissions() & writable) == fs::perms::none) return std::nullopt;
  if (!fs::is_symlink(link)) return path;
  fs::path resolved = fs::canonical(p, ec);
  if (ec) return std::nullopt;
  return utf8FromPath(resolved);
}

}  // namespace talvoren
