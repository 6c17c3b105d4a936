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
  std::string command;          // what ran ("result 12 1-0")
  std::int64_t when = 0;        // seconds since 1970
  std::uint64_t afterHash = 0;  // contentHash of the file the command saved
  std::string before;           // the file before the command
};

/// At most this many commands are kept, and no more bytes than JournalBytes (the newest one always).
inline constexpr std::size_t JournalEntries = 10;
inline constexpr std::size_t JournalBytes = 32u << 20;

/// Where the journal of `path` lives.
std::string journalPath(const std::string& path);

/// Reads the journal through the bounded read; an absent or damaged journal reads as empty (nothing can be
/// undone then). Something under the journal's name that cannot be read as a file (a pipe, a device, a folder,
/// a file far larger than any journal) reads as empty too, with the reason in `problem` when given: a changing
/// command must not go on then, since it could neither keep its step nor replace what is there.
std::vector<JournalEntry> readJournal(const std::string& path, std::string* problem = nullptr);

/// Drops the newest steps that never reached the file: a step is written to the journal before the file is
/// replaced, so a command killed between the two leaves a step whose file content (`before`) is still the
/// file's (`currentHash`) while what it would have saved is not. The steps before it are sound. Answers how
/// many were dropped.
std::size_t dropStepsNeverSaved(std::vector<JournalEntry>& entries, std::uint64_t currentHash);

/// Where the journal may be larger than the bounds above (the newest step is always kept), with room for the
/// step headers.
inline constexpr std::size_t JournalReadLimit = JournalBytes + (std::size_t{17} << 20);

/// Replaces the journal with `entries` (trimmed to the bounds, oldest first out); an empty list removes it.
/// Answers false with `reason` when it cannot be written.
bool writeJournal(const std::string& path, std::vector<JournalEntry> entries, std::string& reason);

}  // namespace talvoren::cli
