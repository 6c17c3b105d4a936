#pragma once
// What the tests must know of the system they run on.

#include <gtest/gtest.h>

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

}  // namespace talvoren::test

/// Ends the test here (counted as skipped) on a system without symbolic links and permission bits; the checks
/// before it have run.
#define TALVOREN_SKIP_WITHOUT_POSIX_FILES() \
  if (!::talvoren::test::HasPosixFiles) GTEST_SKIP() << "the rest needs symbolic links and permission bits"
