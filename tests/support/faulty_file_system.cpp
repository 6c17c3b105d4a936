#include "support/faulty_file_system.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace talvoren::test {

namespace {

class FaultyFile : public WritableFile {
 public:
  FaultyFile(std::unique_ptr<WritableFile> real, FaultyFileSystem& owner) : m_real(std::move(real)), m_owner(owner) {}
  bool write(std::string_view data, std::string& reason) override {
    long limit = m_owner.failWriteAfter;
    if (limit >= 0 && m_written + static_cast<long>(data.size()) > limit) {
      m_real->write(data.substr(0, static_cast<std::size_t>(limit - m_written)), reason);  // what fitted stays
      m_written = limit;
      reason = "No space left on device";
      return false;
    }
    m_written += static_cast<long>(data.size());
    return m_real->write(data, reason);
  }
  bool flush(std::string& reason) override {
    if (m_owner.failFlush) {
      reason = "Input/output error";
      return false;
    }
    return m_real->flush(reason);
  }
  bool close(std::string& reason) override {
    bool ok = m_real->close(reason);
    if (m_owner.failClose) {
      reason = "Input/output error";
      return false;
    }
    return ok;
  }

 private:
  std::unique_ptr<WritableFile> m_real;
  FaultyFileSystem& m_owner;
  long m_written = 0;
};

}  // namespace

std::unique_ptr<WritableFile> FaultyFileSystem::createNew(const std::string& path, std::string& reason, bool& exists) {
  created.push_back(path);
  if (dieOnCreate) std::_Exit(137);
  if (failCreate) {
    reason = "Permission denied";
    exists = false;
    return nullptr;
  }
  if (!plantLinkTo.empty()) {
    std::error_code ec;
    std::filesystem::create_symlink(plantLinkTo, path, ec);
    plantLinkTo.clear();
  }
  auto real = realFileSystem().createNew(path, reason, exists);
  if (!real) return nullptr;
  return std::make_unique<FaultyFile>(std::move(real), *this);
}

bool FaultyFileSystem::replace(const std::string& from, const std::string& to, std::string& reason) {
  if (failReplace) {
    reason = "Device or resource busy";
    return false;
  }
  return realFileSystem().replace(from, to, reason);
}

void FaultyFileSystem::remove(const std::string& path) { realFileSystem().remove(path); }

std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace talvoren::test
