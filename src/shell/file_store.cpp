#include "shell/file_store.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/tournament_file.h"

namespace talvoren {

bool FileTournamentStore::canOpen(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  // The program keeps the file it works on open for reading and writing, so a read-only file is refused. The
  // permission bits are looked at as well: a privileged user could open such a file for writing anyway.
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((st.permissions() & writable) == fs::perms::none) return false;
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) return false;
  std::fclose(f);
  return true;
}

std::unique_ptr<Tournament> FileTournamentStore::load(const std::string& path, FontPair& fonts, MessageSink& messages) {
  return loadTournamentFile(path, fonts, messages);
}

int FileTournamentStore::write(Tournament& t, const FontPair& fonts, MessageSink& messages) {
  return writeTournamentFile(t, fonts, messages);
}

}  // namespace talvoren
