#include "shell/file_store.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/tournament_file.h"
#include "platform/native_path.h"
#include "platform/safe_write.h"

namespace talvoren {

namespace {

/// How long opening or saving waits for a command-line writer that is busy with the file.
constexpr int LockWaitMs = 2000;

std::string busyText(const std::string& path) { return path + " is being changed by another program"; }

std::string localTimeText(std::filesystem::file_time_type when) {
  using namespace std::chrono;
  const auto system = time_point_cast<system_clock::duration>(when - std::filesystem::file_time_type::clock::now() +
                                                              system_clock::now());
  const std::time_t t = system_clock::to_time_t(system);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
  return text;
}

}  // namespace

bool FileTournamentStore::canOpen(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(pathFromUtf8(path), ec);
  if (ec || !fs::is_regular_file(st)) return false;
  // The program keeps the file it works on open for reading and writing, so a read-only file is refused. The
  // permission bits are looked at as well: a privileged user could open such a file for writing anyway.
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((st.permissions() & writable) == fs::perms::none) return false;
  return std::fstream(pathFromUtf8(path), std::ios::in | std::ios::out | std::ios::binary).is_open();
}

bool FileTournamentStore::isGone(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(pathFromUtf8(path), ec);
  // A path that cannot be looked at (a folder without the right to enter it, a drive not mounted) may come back.
  if (st.type() == fs::file_type::not_found) return true;
  return !ec && !fs::is_regular_file(st);
}

std::string FileTournamentStore::fullPath(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return path;
  std::error_code ec;
  const fs::path absolute = fs::absolute(pathFromUtf8(path), ec);
  if (ec) return path;
  const fs::path canonical = fs::weakly_canonical(absolute, ec);
  return utf8FromPath(ec ? absolute.lexically_normal() : canonical);
}

std::unique_ptr<Tournament> FileTournamentStore::load(const std::string& path, FontPair& fonts, MessageSink& messages) {
  release();
  // Another window may keep the file already: it opens all the same (the check before every save guards it),
  // but the user is told that someone else works on it.
  if (lockWithin(m_lock, path, LockHold::Keep, LockWaitMs) == LockOutcome::Busy)
    messages.show(busyText(path), "File Error", Buttons::Ok);
  // One bounded read gives the document and what the file looked like: a pipe, a device or a huge file is
  // refused before anything is read.
  const FileRead read = readWholeFile(path);
  const FileFingerprint seen = fingerprintOf(read);
  std::unique_ptr<Tournament> t = loadTournamentRead(path, read, fonts, messages);
  if (!t) {
    release();
    return t;
  }
  m_path = path;
  m_seen = seen;
  return t;
}

int FileTournamentStore::write(Tournament& t, const FontPair& fonts, MessageSink& messages) {
  const std::string path = t.filePath;
  FileLock target;
  if (path != m_path || !m_lock.held()) {
    // Another file (Save as), or ours while someone else held it: it must be free to be written now.
    std::error_code ec;
    if (std::filesystem::exists(pathFromUtf8(path), ec) &&
        lockWithin(target, path, LockHold::Change, LockWaitMs) == LockOutcome::Busy) {
      messages.show(busyText(path), "File Error", Buttons::Ok);
      return 2;
    }
  }
  const int r = writeTournamentFile(t, fonts, messages);
  if (r != 1) return r;
  target.release();
  // The save put a new file in the old one's place: the lock goes to the new file.
  m_lock.tryLock(path, LockHold::Keep);
  m_path = path;
  m_seen = fingerprintOf(path);
  return r;
}

bool FileTournamentStore::changedOnDisk(const std::string& path) {
  if (path.empty() || path != m_path) return false;
  return fingerprintOf(path) != m_seen;
}

void FileTournamentStore::release() {
  m_lock.release();
  m_path.clear();
  m_seen = {};
}

std::string FileTournamentStore::recoveryPath(const std::string& path) { return path + ".recovery"; }

bool FileTournamentStore::writeRecovery(const std::string& path, std::string_view bytes) {
  // The copy is the tournament: it is no more open to others than the file itself.
  return !path.empty() && writeFileSafely(recoveryPath(path), bytes, realFileSystem(), path).ok;
}

std::optional<TournamentStore::Recovery> FileTournamentStore::newerRecovery(const std::string& path) {
  namespace fs = std::filesystem;
  const std::string copy = recoveryPath(path);
  std::error_code ec;
  const fs::file_time_type copyTime = fs::last_write_time(pathFromUtf8(copy), ec);
  if (ec) return std::nullopt;
  const fs::file_time_type fileTime = fs::last_write_time(pathFromUtf8(path), ec);
  const bool fileTimeKnown = !ec;
  // Something that is no file under the copy's name is never one this program wrote: it is told of, whatever
  // its time.
  const bool regular = fs::is_regular_file(fs::status(pathFromUtf8(copy), ec));
  if (regular && fileTimeKnown && copyTime <= fileTime) return std::nullopt;
  FileRead read = readWholeFile(copy);
  if (read.problem == ReadProblem::CannotOpen) return std::nullopt;
  Recovery r;
  r.bytes = std::move(read.bytes);
  r.problem = read.reason;
  r.writtenAt = localTimeText(copyTime);
  return r;
}

void FileTournamentStore::removeRecovery(const std::string& path) {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove(pathFromUtf8(recoveryPath(path)), ec);
}

}  // namespace talvoren
