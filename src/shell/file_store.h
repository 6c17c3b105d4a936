#pragma once

#include "shell/shell_interfaces.h"

namespace talvoren {

/// The tournament files on disk, through the file module (safe saving: the old file survives a failed write).
class FileTournamentStore : public TournamentStore {
 public:
  bool canOpen(const std::string& path) override;
  std::unique_ptr<Tournament> load(const std::string& path, FontPair& fonts, MessageSink& messages) override;
  int write(Tournament& t, const FontPair& fonts, MessageSink& messages) override;
};

}  // namespace talvoren
