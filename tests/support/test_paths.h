#pragma once

#include <string>

namespace talvoren::test {

/// Absolute path of a file in tests/data.
std::string dataPath(const std::string& name);

/// Whole content of a file as bytes; empty when it cannot be read.
std::string readFileBytes(const std::string& path);

/// A fresh, empty folder under the build tree for one test's files.
std::string scratchDir(const std::string& name);

}  // namespace talvoren::test
