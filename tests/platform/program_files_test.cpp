// The program finds its user guide from where it runs: its build folder, an installed tree, a copied folder.

#include "platform/program_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_paths.h"

namespace talvoren {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "<html></html>";
}

TEST(UserGuide, FoundNextToTheProgramOrInTheInstalledDataFolder) {
  const fs::path root = test::scratchDir("user-guide");
  struct Layout {
    const char* name;
    std::vector<const char*> guides;  // files created below the layout's root
    const char* expected;             // which one is found, nullptr for none
  };
  const Layout layouts[] = {
      {"build", {"bin/guide.html"}, "bin/guide.html"},
      {"installed", {"share/talvoren/guide.html"}, "share/talvoren/guide.html"},
      {"both", {"bin/guide.html", "share/talvoren/guide.html"}, "bin/guide.html"},
      {"none", {"share/guide.html", "guide.html"}, nullptr},
  };
  for (const Layout& l : layouts) {
    const fs::path base = root / l.name;
    fs::create_directories(base / "bin");
    for (const char* g : l.guides) touch(base / g);
    const std::optional<std::string> found = findUserGuide((base / "bin").string());
    if (!l.expected) {
      EXPECT_FALSE(found) << l.name << ": " << *found;
      continue;
    }
    ASSERT_TRUE(found) << l.name;
    EXPECT_EQ(fs::path(*found), fs::weakly_canonical(base / l.expected)) << l.name;
  }
}

TEST(UserGuide, AFolderNamedLikeTheGuideIsNotTheGuide) {
  const fs::path root = test::scratchDir("user-guide-folder");
  fs::create_directories(root / "bin" / "guide.html");
  touch(root / "share/talvoren/guide.html");
  EXPECT_EQ(findUserGuide((root / "bin").string()), fs::weakly_canonical(root / "share/talvoren/guide.html").string());
  fs::remove(root / "share/talvoren/guide.html");
  EXPECT_FALSE(findUserGuide((root / "bin").string()));
  EXPECT_FALSE(findUserGuide((root / "missing").string()));
}

}  // namespace
}  // namespace talvoren
