#pragma once

// Runs talvoren-cli in-process for the tests.

#include <string>
#include <vector>

namespace talvoren::test {

struct CliRun {
  int code = 0;
  std::string out;
  std::string err;
};

/// One command line (without the program name); `input` is what `script FILE -` reads.
CliRun runCli(const std::vector<std::string>& args, const std::string& input = "");

/// Writes `text` to `path` (bytes as given).
void writeFile(const std::string& path, const std::string& text);

}  // namespace talvoren::test
