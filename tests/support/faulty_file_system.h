#pragma once
// The disk, with one step of a safe write made to fail on purpose. The tests run as root in CI, so
// permissions cannot make a write fail: the fault is injected here.

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace talvoren::test {

class FaultyFileSystem : public FileSystem {
 public:
  long failWriteAfter = -1;  // bytes the file accepts before the write fails (a full disk); −1 = never
  bool failCreate = false;
  bool failFlush = false;
  bool failClose = false;
  bool failReplace = false;
  /// The program ends at once (as if killed) when it asks for a file to be created: nothing of the write
  /// has happened, and nothing after it. For a test that runs the program in a child process.
  bool dieOnCreate = false;
  /// When set, the first file to be created finds a link to this path already under its name (another
  /// writer won the race for the name, or someone planted a link to make the write follow it).
  std::string plantLinkTo;
  /// Every name createNew was asked for.
  std::vector<std::string> created;

  std::unique_ptr<WritableFile> createNew(const std::string& path, std::string& reason, bool& exists) override;
  bool replace(const std::string& from, const std::string& to, std::string& reason) override;
  void remove(const std::string& path) override;
};

/// The names in a folder, sorted.
std::vector<std::string> filesIn(const std::string& dir);

}  // namespace talvoren::test
