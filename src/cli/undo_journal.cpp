#include "cli/undo_journal.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "files/file_fingerprint.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "platform/safe_write.h"

namespace talvoren::cli {

namespace {

const std::string Magic = "TALVOREN-UNDO 1\n";

/// Reads one line ending in "\n" at `pos`; false at the end or without a line end.
bool line(const std::string& s, std::size_t& pos, std::string& out) {
  const std::size_t end = s.find('\n', pos);
  if (end == std::string::npos) return false;
  out = s.substr(pos, end - pos);
  pos = end + 1;
  return true;
}

bool number(const std::string& text, unsigned long long& value, int base = 10) {
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value, base);
  return !text.empty() && r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::string journalPath(const std::string& path) { return path + ".undo"; }

std::vector<JournalEntry> readJournal(const std::string& path, std::string* problem) {
  const FileRead read = readWholeFile(journalPath(path), JournalReadLimit);
  if (!read.ok()) {
    if (problem && read.problem != ReadProblem::CannotOpen) *problem = read.reason;
    return {};
  }
  const std::string& s = read.bytes;
  if (s.compare(0, Magic.size(), Magic) != 0) return {};
  std::vector<JournalEntry> entries;
  std::size_t pos = Magic.size();
  while (pos < s.size()) {
    JournalEntry e;
    std::string when, hash, size;
    unsigned long long w = 0, h = 0, n = 0;
    if (!line(s, pos, e.command) || !line(s, pos, when) || !line(s, pos, hash) || !line(s, pos, size) ||
        !number(when, w) || !number(hash, h, 16) || !number(size, n) || n > s.size() - pos)
      return {};  // damaged: nothing is trusted
    e.when = static_cast<std::int64_t>(w);
    e.afterHash = h;
    e.before = s.substr(pos, static_cast<std::size_t>(n));
    pos += static_cast<std::size_t>(n);
    if (pos >= s.size() || s[pos] != '\n') return {};
    ++pos;
    entries.push_back(std::move(e));
  }
  return entries;
}

std::size_t dropStepsNeverSaved(std::vector<JournalEntry>& entries, std::uint64_t currentHash) {
  std::size_t dropped = 0;
  while (!entries.empty() && entries.back().afterHash != currentHash &&
         contentHash(entries.back().before) == currentHash) {
    entries.pop_back();
    ++dropped;
  }
  return dropped;
}

bool writeJournal(const std::string& path, std::vector<JournalEntry> entries, std::string& reason) {
  if (entries.size() > JournalEntries) entries.erase(entries.begin(), entries.end() - JournalEntries);
  std::size_t bytes = 0;
  for (const JournalEntry& e : entries) bytes += e.before.size();
  while (entries.size() > 1 && bytes > JournalBytes) {
    bytes -= entries.front().before.size();
    entries.erase(entries.begin());
  }
  if (entries.empty()) {
    std::error_code ec;
    std::filesystem::remove(pathFromUtf8(journalPath(path)), ec);
    return true;
  }
  std::string out = Magic;
  for (const JournalEntry& e : entries) {
    std::ostringstream head;
    std::string command = e.command;
    for (char& c : command)
      if (c == '\n' || c == '\r') c = ' ';
    head << command << '\n' << e.when << '\n' << std::hex << e.afterHash << std::dec << '\n' << e.before.size() << '\n';
    out += head.str();
    out += e.before;
    out += '\n';
  }
  // It holds full copies of the tournament: nobody may read it who may not read the tournament.
  const WriteOutcome w = writeFileSafely(journalPath(path), out, realFileSystem(), path);
  if (!w) reason = w.reason;
  return w.ok;
}

}  // namespace talvoren::cli
