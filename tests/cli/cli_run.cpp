#include "cli_run.h"

#include <fstream>
#include <sstream>

#include "cli/driver.h"

namespace talvoren::test {

CliRun runCli(const std::vector<std::string>& args, const std::string& input) {
  CliRun r;
  std::istringstream in(input);
  r.code = cli::runCommandLine(args, r.out, r.err, &in);
  return r;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

}  // namespace talvoren::test
