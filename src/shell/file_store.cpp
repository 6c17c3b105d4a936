#include "shell/file_store.h"

#include <cstdio>

#include "files/tournament_file.h"

namespace talvoren {

bool FileTournamentStore::canOpen(const std::string& path) {
  // Opened for reading and writing, as the program keeps the file it works on: a read-only file is refused.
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
