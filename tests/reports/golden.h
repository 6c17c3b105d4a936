#pragma once
// Golden text files of the reports: compared byte for byte; a difference names the first differing line.
// Set TALVOREN_UPDATE_GOLDEN=1 to write the files from the current output (then review them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/text.h"
#include "support/test_paths.h"

namespace talvoren::test {

inline std::vector<std::string> splitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

/// A line as a person can read it in a test log: UTF-8, tabs shown as "\t".
inline std::string readable(const std::string& line) {
  std::string out;
  for (char c : cp1252ToUtf8(line)) {
    if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return "\"" + out + "\"";
}

inline ::testing::AssertionResult matchesGolden(const std::string& actualBytes, const std::string& goldenName) {
  const std::string path = dataPath("reports/" + goldenName);
  if (const char* update = std::getenv("TALVOREN_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << actualBytes;
    return ::testing::AssertionSuccess();
  }
  const std::string expected = readFileBytes(path);
  if (expected == actualBytes) return ::testing::AssertionSuccess();
  std::vector<std::string> a = splitCrLf(actualBytes), e = splitCrLf(expected);
  for (std::size_t k = 0; k < std::max(a.size(), e.size()); ++k) {
    std::string al = k < a.size() ? readable(a[k]) : "<missing>";
    std::string el = k < e.size() ? readable(e[k]) : "<missing>";
    if (al != el)
      return ::testing::AssertionFailure()
             << goldenName << ": line " << k + 1 << " differs\n  expected: " << el << "\n  actual:   " << al;
  }
  return ::testing::AssertionFailure() << goldenName << ": the bytes differ (line ends?)";
}

/// Lines joined with CR LF after each, as the exports write them.
inline std::string withCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace talvoren::test
