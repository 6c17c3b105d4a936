#include "platform/safe_write.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/file_target.h"
#include "platform/native_path.h"

namespace talvoren {

namespace {

namespace stdfs = std::filesystem;

// When this process began, as the file system's clock tells it. Temporary files older than that cannot
// belong to a write of this process.
const stdfs::file_time_type processStart = stdfs::file_time_type::clock::now();

std::string randomSuffix() {
  static std::mt19937_64 generator{std::random_device{}() ^
                                   static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  static constexpr char Digits[] = "0123456789abcdef";
  std::uint64_t value = generator();
  std::string s;
  for (int k = 0; k < 12; ++k, value >>= 4) s += Digits[value & 15];
  return s;
}

// Removes what earlier crashes left of writes to `target`: "<target>.~save…" and the "<target>.part" of
// older versions. Only regular files are removed, and only when they are older than this process and
// than a minute (another program may be writing the same file right now).
void removeLeftovers(const std::string& target) {
  std::error_code ec;
  const stdfs::path t = pathFromUtf8(target);
  const stdfs::path folder = t.has_parent_path() ? t.parent_path() : stdfs::path(".");
  const std::string prefix = utf8FromPath(t.filename()) + ".~save";
  const std::string part = utf8FromPath(t.filename()) + ".part";
  const auto cutoff = std::min(processStart, stdfs::file_time_type::clock::now() - std::chrono::minutes(1));
  stdfs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = utf8FromPath(it->path().filename());
    if (name.compare(0, prefix.size(), prefix) != 0 && name != part) continue;
    std::error_code e;
    if (!it->is_regular_file(e) || it->is_symlink(e)) continue;
    const auto when = stdfs::last_write_time(it->path(), e);
    if (!e && when < cutoff) stdfs::remove(it->path(), e);
  }
}

// Gives the fresh file `temp` (still empty) the permissions of `model`, and so does the file it will replace,
// whose permissions the replace passes on to the new one.
void takePermissions(const std::string& temp, const std::string& target, const std::string& model) {
#ifdef _WIN32
  (void)temp;
  (void)target;
  (void)model;
#else
  std::error_code ec;
  const stdfs::file_status st = stdfs::status(pathFromUtf8(model), ec);
  if (ec || !stdfs::is_regular_file(st)) return;
  const stdfs::perms wanted =
      (st.permissions() & stdfs::perms::all) | stdfs::perms::owner_read | stdfs::perms::owner_write;
  stdfs::permissions(pathFromUtf8(temp), wanted, stdfs::perm_options::replace, ec);
  if (stdfs::is_regular_file(stdfs::symlink_status(pathFromUtf8(target), ec)))
    stdfs::permissions(pathFromUtf8(target), wanted, stdfs::perm_options::replace, ec);
#endif
}

}  // namespace

std::string temporaryPrefix(const std::string& target) { return target + ".~save"; }

WriteOutcome writeFileSafely(const std::string& path, std::string_view content, FileSystem& fs) {
  return writeFileSafely(path, content, fs, std::string());
}

WriteOutcome writeFileSafely(const std::string& path, std::string_view content, FileSystem& fs,
                             const std::string& permissionsOf) {
  WriteOutcome out;
  if (path.empty()) {
    out.reason = "no file name";
    return out;
  }
  // Through a link the file it names is replaced, so a file reached through a link stays where it is.
  // A rename would replace a write-protected file or fail on a folder, so those are refused first.
  const std::optional<std::string> replaceable = replaceableTarget(path);
  if (!replaceable) {
    out.reason = "will not replace it: it is write-protected or not a regular file";
    return out;
  }
  const std::string& target = *replaceable;
  removeLeftovers(target);

  // A fresh name in the target's folder; a name another writer took in the meantime is passed over.
  std::string temp;
  std::unique_ptr<WritableFile> file;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temp = temporaryPrefix(target) + randomSuffix();
    bool exists = false;
    file = fs.createNew(temp, out.reason, exists);
    if (!file && !exists) return out;
  }
  if (!file) return out;
  out.created = true;
  if (!permissionsOf.empty()) takePermissions(temp, target, permissionsOf);

  bool written = file->write(content, out.reason) && file->flush(out.reason);
  std::string closeReason;
  bool closed = file->close(closeReason);
  if (written && !closed) out.reason = closeReason;
  if (!written || !closed || !fs.replace(temp, target, out.reason)) {
    fs.remove(temp);
    return out;
  }
  out.ok = true;
  out.reason.clear();
  return out;
}

}  // namespace talvoren
