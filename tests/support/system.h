#pragma once
// What the tests must know of the system they run on.

#include <gtest/gtest.h>

namespace talvoren::test {

/// Whether this build makes symbolic links and keeps POSIX permission bits. The Windows build does neither:
/// its C++ library makes no links, and Windows keeps only a read-only attribute.
#ifdef _WIN32
inline constexpr bool HasPosixFiles = false;
#else
inline constexpr bool HasPosixFiles = true;
#endif

}  // namespace talvoren::test

/// Ends the test here (counted as skipped) on a system without symbolic links and permission bits; the checks
/// before it have run.
#define TALVOREN_SKIP_WITHOUT_POSIX_FILES() \
  if (!::talvoren::test::HasPosixFiles) GTEST_SKIP() << "the rest needs symbolic links and permission bits"
