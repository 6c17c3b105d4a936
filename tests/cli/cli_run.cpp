#include "cli_run.h"

#include <fstream>
#include <sstream>

#include "cli/driver.h"
#include "support/consistency.h"

namespace talvoren::test {

CliRun runCli(const std::vector<std::string>& args, const std::string& input) {
  CliRun r;
  std::istringstream in(input);
  // Every command that changes the tournament must leave it as a computation from scratch would; checked in the
  // driver before the save, since a file read back is recomputed from scratch. A check of a few hundred players
  // takes a millisecond: the long replay scripts (thousands of lines on one document) are checked after each of
  // their first lines and then after every 25th.
  int commands = 0;
  cli::setCommandObserver([&commands](const std::string& command, const Tournament& t) {
    ++commands;
    if (commands <= 200 || commands % 25 == 0)
      expectConsistent(t, "after command " + std::to_string(commands) + " (" + command + ")");
  });
  r.code = cli::runCommandLine(args, r.out, r.err, &in);
  cli::setCommandObserver({});
  return r;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace talvoren::test
