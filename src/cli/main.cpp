#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/driver.h"

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include "platform/wide_text.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
#ifdef _WIN32
  // The command line as typed, in UTF-8 (argv holds it in the system's code page, which may lose letters);
  // the console shows the UTF-8 output as such.
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    args.clear();
    for (int k = 1; k < count; ++k) args.push_back(talvoren::utf8FromUtf16(wide[k]));
    LocalFree(wide);
  }
  SetConsoleOutputCP(CP_UTF8);
#endif
  std::string out, err;
  int code = talvoren::cli::runCommandLine(args, out, err, &std::cin);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return code;
}
