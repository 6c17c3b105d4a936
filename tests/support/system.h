#pragma once
// What the tests must know of the system they run on.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace talvoren::test {

/// Whether this build makes symbolic links and keeps POSIX permission bits. The Windows build does neither:
/// its C++ library makes no links, and Windows keeps only a read-only attribute.
#ifdef _WIN32
inline constexpr bool HasPosixFiles = false;
#else
inline constexpr bool HasPosixFiles = true;
#endif

/// Things that are not regular files, which the program must refuse before it reads anything: a pipe
/// nobody writes to (made in `dir`; reading would wait for ever) and a device that never ends, or on
/// Windows the null device.
inline std::vector<std::string> nonRegularFiles(const std::string& dir) {
#ifdef _WIN32
  (void)dir;
  return {"NUL"};
#else
  const std::string fifo = dir + "/fifo";
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
  return {fifo, "/dev/zero"};
#endif
}

/// One thing that the program must refuse with a clear message where it expects a file, reading nothing and
/// changing nothing: what it is (for the test's trace), its path, and whether it lies under the name asked for
/// (a device itself has its own path, so it cannot stand in for a companion file such as FILE.undo).
struct SpecialFile {
  std::string what;
  std::string path;
  bool atName = true;
};

/// The table of such things for the name `path`: a pipe nobody writes to, the device that never ends
/// (itself), a folder, a link to that device, and a sparse file far above every size limit (it takes no disk
/// space; reading it whole would exhaust the memory). On Windows: the null device, the folder and the large
/// file. A test makes them one at a time: `make(k)` removes what `path` held and puts the k-th in place.
class SpecialFiles {
 public:
  explicit SpecialFiles(std::string path) : m_path(std::move(path)) {}
  std::size_t size() const { return kinds().size(); }
  SpecialFile make(std::size_t k) const {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    const std::string& what = kinds()[k];
    if (what == "a folder") {
      std::filesystem::create_directories(m_path);
    } else if (what == "a huge sparse file") {
      { std::ofstream(m_path, std::ios::binary) << "x"; }
      std::filesystem::resize_file(m_path, HasPosixFiles ? (std::uintmax_t{3} << 29) : (std::uintmax_t{64} << 20));
#ifdef _WIN32
    } else if (what == "the null device") {
      return {what, "NUL", false};
#else
    } else if (what == "a pipe") {
      EXPECT_EQ(::mkfifo(m_path.c_str(), 0600), 0) << m_path;
    } else if (what == "an endless device") {
      return {what, "/dev/zero", false};
    } else if (what == "a link to an endless device") {
      std::filesystem::create_symlink("/dev/zero", m_path);
#endif
    }
    return {what, m_path, true};
  }
  /// Removes what the last make() left.
  void clear() const {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }

 private:
  std::string m_path;
  static const std::vector<std::string>& kinds() {
#ifdef _WIN32
    static const std::vector<std::string> k{"the null device", "a folder", "a huge sparse file"};
#else
    static const std::vector<std::string> k{"a pipe", "an endless device", "a folder", "a link to an endless device",
                                            "a huge sparse file"};
#endif
    return k;
  }
};

}  // namespace talvoren::test

/// Ends the test here (counted as skipped) on a system without symbolic links and permission bits; the checks
/// before it have run.
#define TALVOREN_SKIP_WITHOUT_POSIX_FILES() \
  if (!::talvoren::test::HasPosixFiles) GTEST_SKIP() << "the rest needs symbolic links and permission bits"
