#pragma once
// The four text exports: pairings and results of the current round, the walllist, the walllist for the
// rating program and the statistics. Windows-1252 bytes, every line ended by CR LF.
//
// Entry points:
//   exportPairingResults(t, path, messages)   exportWalllist(t, path, messages)
//   exportRatingList(t, path, messages)       exportStatistics(t, path, messages)
//   pairingResultsLines / walllistLines / ratingListLines / statisticsLines   the same lines, unwritten
//   ratingRoundField(t, player, round)        one round field of the rating list ("12+/b0")
//   writeTextLines(path, lines, messages)     the writer every export uses
//
// Failures are shown on `messages`: "Unable to create the file." and "Error while writing file.", both
// captioned "Error". The file is written beside its target and renamed over it only when complete, so a
// failed export leaves an earlier file of that name as it was.

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"
#include "platform/safe_write.h"

namespace talvoren {

/// Title line, header and one pairing line per pairing; unnumbered boards get numbers (kept in `t`).
std::vector<std::string> pairingResultsLines(Tournament& t);
/// Header row and one row per player, layout "Use tabs" when exportWithTabs is 1, else "Use blanks".
std::vector<std::string> walllistLines(const Tournament& t);
/// "; title" and one line per player in the rating program's format.
std::vector<std::string> ratingListLines(const Tournament& t);
/// The four statistics sections.
std::vector<std::string> statisticsLines(const Tournament& t);

/// Round field of round r (1-based) of player i: "12+/b0", "7-/w2", "0+", "0=", "?".
std::string ratingRoundField(const Tournament& t, int i, int r);

/// Writes the lines, each followed by CR LF, safely over `path` (writeFileSafely). A folder, a device or a
/// write-protected file at `path` is left alone ("Unable to create the file."); a failed write leaves the
/// old file ("Error while writing file."). Answers false after showing the message, with the system's
/// reason in `reason` when given.
bool writeTextLines(const std::string& path, const std::vector<std::string>& lines, MessageSink& messages,
                    FileSystem& fs = realFileSystem(), std::string* reason = nullptr);

/// The exports: build the lines and write them to `path`; false when the file could not be written
/// (the reason in `reason` when given).
bool exportPairingResults(Tournament& t, const std::string& path, MessageSink& messages,
                          std::string* reason = nullptr);
/// Uses t.exportWithTabs (the "Export walllist" dialog sets it before).
bool exportWalllist(const Tournament& t, const std::string& path, MessageSink& messages,
                    std::string* reason = nullptr);
/// The walllist in the rating program's line format.
bool exportRatingList(const Tournament& t, const std::string& path, MessageSink& messages,
                      std::string* reason = nullptr);
/// Countries, clubs, rank distribution and distribution of wins.
bool exportStatistics(const Tournament& t, const std::string& path, MessageSink& messages,
                      std::string* reason = nullptr);

/// The "Export walllist" dialog: two boxes that act as one choice.
class ExportWalllistForm {
 public:
  explicit ExportWalllistForm(Tournament& t) : m_t(t), m_useTabs(t.exportWithTabs != 0) {}
  bool useTabs() const { return m_useTabs; }
  bool useBlanks() const { return !m_useTabs; }
  /// Checking either box unchecks the other; clicking a checked box leaves the choice as it is.
  void clickUseTabs() { m_useTabs = true; }
  void clickUseBlanks() { m_useTabs = false; }
  /// "OK": stores the choice in exportWithTabs (also when the save dialog is then cancelled).
  void ok() { m_t.exportWithTabs = m_useTabs ? 1 : 0; }

 private:
  Tournament& m_t;
  bool m_useTabs;
};

}  // namespace talvoren
