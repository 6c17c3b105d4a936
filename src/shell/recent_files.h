#pragma once
// The tournaments opened or saved last, newest first, as the end of the Tournament menu lists them. The list
// lives in a small text file of the user's settings (one absolute path a line), read at start-up and written
// after every change; a list that cannot be read is an empty list, a list that cannot be written is not worth a
// message (the menu just forgets it at the next start).
//
// Several running programs share the file: every change reads it again first and makes its change on what is
// there, so the entries another program added meanwhile are kept instead of overwritten.

#include <string>
#include <vector>

namespace talvoren {

class RecentFiles {
 public:
  static constexpr std::size_t MaxEntries = 8;

  /// The list kept in `settingsFile` (empty: kept in memory only); reads it at once.
  void keepIn(std::string settingsFile);
  /// Reads the settings file again (another program may have changed it); answers whether the list changed.
  bool reload();
  /// Puts `path` first (moving it up when it is in the list already), dropping the oldest beyond MaxEntries.
  /// The caller gives the file's absolute, canonical path: a relative one would name another file once the
  /// program runs in another folder.
  void add(const std::string& path);
  /// Takes `path` off the list.
  void remove(const std::string& path);
  const std::vector<std::string>& paths() const { return m_paths; }

  /// Whether `path` is absolute on either system ("/…", "\\…" or a drive letter "X:\…"): only such entries are
  /// read from the settings file, since a relative one named a file of whatever folder the program started in.
  static bool isAbsolute(const std::string& path);

 private:
  std::string m_file;
  std::vector<std::string> m_paths;
  /// Replaces the list by the settings file's when that can be read; false when it cannot.
  bool readFile();
  void write() const;
};

}  // namespace talvoren
