#include "shell/recent_files.h"

#include <algorithm>

#include "platform/file_system.h"
#include "platform/safe_write.h"

namespace talvoren {

bool RecentFiles::isAbsolute(const std::string& path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;
  const auto letter = static_cast<unsigned char>(path[0]);
  return path.size() >= 3 && ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') && path[1] == ':' &&
         (path[2] == '/' || path[2] == '\\');
}

void RecentFiles::keepIn(std::string settingsFile) {
  m_file = std::move(settingsFile);
  m_paths.clear();
  readFile();
}

bool RecentFiles::readFile() {
  if (m_file.empty()) return false;
  FileRead read = readWholeFile(m_file, 64 * 1024);
  if (!read.ok()) return false;
  std::vector<std::string> paths;
  std::size_t start = 0;
  const std::string& bytes = read.bytes;
  while (start < bytes.size() && paths.size() < MaxEntries) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (isAbsolute(line) && std::find(paths.begin(), paths.end(), line) == paths.end()) paths.push_back(line);
    start = end + 1;
  }
  m_paths = std::move(paths);
  return true;
}

bool RecentFiles::reload() {
  const std::vector<std::string> before = m_paths;
  readFile();
  return m_paths != before;
}

void RecentFiles::add(const std::string& path) {
  if (path.empty() || path.find('\n') != std::string::npos) return;
  readFile();  // what another program added meanwhile stays
  auto it = std::find(m_paths.begin(), m_paths.end(), path);
  if (it == m_paths.begin() && it != m_paths.end()) return;
  if (it != m_paths.end()) m_paths.erase(it);
  m_paths.insert(m_paths.begin(), path);
  if (m_paths.size() > MaxEntries) m_paths.resize(MaxEntries);
  write();
}

void RecentFiles::remove(const std::string& path) {
  readFile();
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
