#pragma once
// The tournaments opened or saved last, newest first, as the end of the Tournament menu lists them. The list
// lives in a small text file of the user's settings (one path a line), read at start-up and written after
// every change; a list that cannot be read is an empty list, a list that cannot be written is not worth a
// message (the menu just forgets it at the next start).

#include <string>
#include <vector>

namespace talvoren {

class RecentFiles {
 public:
  static constexpr std::size_t MaxEntries = 8;

  /// The list kept in `settingsFile` (empty: kept in memory only); reads it at once.
  void keepIn(std::string settingsFile);
  /// Puts `path` first (moving it up when it is in the list already), dropping the oldest beyond MaxEntries.
  void add(const std::string& path);
  /// Takes `path` off the list.
  void remove(const std::string& path);
  const std::vector<std::string>& paths() const { return m_paths; }

 private:
  std::string m_file;
  std::vector<std::string> m_paths;
  void write() const;
};

}  // namespace talvoren
