#pragma once

#include "files/file_fingerprint.h"
#include "platform/file_lock.h"
#include "shell/shell_interfaces.h"

namespace talvoren {

/// The tournament files on disk, through the file module (safe saving: the old file survives a failed write).
/// While a document is open its file is kept locked, so that the command-line driver leaves it alone, and the
/// store remembers what the file looked like when it was read or last written.
class FileTournamentStore : public TournamentStore {
 public:
  bool canOpen(const std::string& path) override;
  bool isGone(const std::string& path) override;
  std::unique_ptr<Tournament> load(const std::string& path, FontPair& fonts, MessageSink& messages) override;
  int write(Tournament& t, const FontPair& fonts, MessageSink& messages) override;
  std::string fullPath(const std::string& path) override;
  bool changedOnDisk(const std::string& path) override;
  void release() override;
  bool writeRecovery(const std::string& path, std::string_view bytes) override;
  std::optional<Recovery> newerRecovery(const std::string& path) override;
  void removeRecovery(const std::string& path) override;

  /// Where the recovery copy of the file `path` lives: beside it, "<path>.recovery".
  static std::string recoveryPath(const std::string& path);
  /// Whether the store holds the lock on the file it read or wrote last.
  bool holdsLock() const { return m_lock.held(); }

 private:
  FileLock m_lock;
  std::string m_path;  // the file read or written last ("" when none)
  FileFingerprint m_seen;
};

}  // namespace talvoren
