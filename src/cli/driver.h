#pragma once

#include <string>
#include <vector>

namespace talvoren::cli {

/// Runs one command line of talvoren-cli (arguments without the program name); answers the exit code.
/// Normal output goes to `out`, error messages to `err`.
int runCommandLine(const std::vector<std::string>& args, std::string& out, std::string& err);

}  // namespace talvoren::cli
