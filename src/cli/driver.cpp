#include "cli/driver.h"

namespace talvoren::cli {

int runCommandLine(const std::vector<std::string>& args, std::string& out, std::string& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "help") {
    out += "talvoren-cli: run a Go tournament from the command line.\n";
    return 0;
  }
  err += "talvoren-cli: unknown command \"" + args[0] + "\"\n";
  return 2;
}

}  // namespace talvoren::cli
