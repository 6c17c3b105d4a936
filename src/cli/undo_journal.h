#pragma once

// The command-line driver's undo journal: beside FILE, "FILE.undo" keeps the content FILE had before each of
// the last changing commands, with the hash of what the command saved. `undo` puts the newest one back, but
// only while FILE is still exactly what that command saved, so it never takes back somebody else's work.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talvoren::cli {

/// One command that changed FILE.
struct JournalEntry {
  std::string command;         // what ran ("result 12 1-0")
  std::int64_t when = 0;       // seconds since 1970
  std::uint64_t afterHash = 0;  // contentHash of the file the command saved
  std::string before;          // the file before the command
};

/// At most this many commands are kept, and no more bytes than JournalBytes (the newest one always).
inline constexpr std::size_t JournalEntries = 10;
inline constexpr std::size_t JournalBytes = 32u << 20;

/// Where the journal of `path` lives.
std::string journalPath(const std::string& path);

/// Reads the journal; an absent or damaged journal reads as empty (nothing can be undone then).
std::vector<JournalEntry> readJournal(const std::string& path);

/// Replaces the journal with `entries` (trimmed to the bounds, oldest first out); an empty list removes it.
/// Answers false with `reason` when it cannot be written.
bool writeJournal(const std::string& path, std::vector<JournalEntry> entries, std::string& reason);

}  // namespace talvoren::cli
