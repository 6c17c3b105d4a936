#include "platform/program_files.h"

#include <filesystem>
#include <system_error>

#include "platform/native_path.h"

namespace talvoren {

std::optional<std::string> findUserGuide(const std::string& programDir) {
  namespace fs = std::filesystem;
  const fs::path dir = pathFromUtf8(programDir);
  for (const fs::path& candidate : {dir / "guide.html", dir / ".." / DataFolderBelowPrefix / "guide.html"}) {
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    const fs::path clean = fs::weakly_canonical(candidate, ec);
    return utf8FromPath(ec ? candidate : clean);
  }
  return std::nullopt;
}

}  // namespace talvoren
