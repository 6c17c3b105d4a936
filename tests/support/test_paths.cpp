#include "support/test_paths.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace talvoren::test {

std::string dataPath(const std::string& name) { return std::string(TALVOREN_TEST_DATA) + "/" + name; }

std::string readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string scratchDir(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(TALVOREN_BINARY_DIR) / "test-scratch" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace talvoren::test
