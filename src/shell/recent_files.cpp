#include "shell/recent_files.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/safe_write.h"

namespace talvoren {

void RecentFiles::keepIn(std::string settingsFile) {
  m_file = std::move(settingsFile);
  m_paths.clear();
  if (m_file.empty()) return;
  FileRead read = readWholeFile(m_file, 64 * 1024);
  if (!read.ok()) return;
  std::size_t start = 0;
  const std::string& bytes = read.bytes;
  while (start < bytes.size() && m_paths.size() < MaxEntries) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && std::find(m_paths.begin(), m_paths.end(), line) == m_paths.end()) m_paths.push_back(line);
    start = end + 1;
  }
}

void RecentFiles::add(const std::string& path) {
  if (path.empty() || path.find('\n') != std::string::npos) return;
  auto it = std::find(m_paths.begin(), m_paths.end(), path);
  if (it == m_paths.begin() && it != m_paths.end()) return;
  if (it != m_paths.end()) m_paths.erase(it);
  m_paths.insert(m_paths.begin(), path);
  if (m_paths.size() > MaxEntries) m_paths.resize(MaxEntries);
  write();
}

void RecentFiles::remove(const std::string& path) {
  auto it = std::find(m_paths.begin(), m_paths.end(), path);
  if (it == m_paths.end()) return;
  m_paths.erase(it);
  write();
}

void RecentFiles::write() const {
  if (m_file.empty()) return;
  std::string text;
  for (const std::string& p : m_paths) text += p + "\n";
  (void)writeFileSafely(m_file, text);
}

}  // namespace talvoren
