// The document lifecycle on real files: which files can be opened, a write and a read through the main frame.
#include "shell/file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/tournament_file.h"
#include "shell_fakes.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

TEST(FileStore, WhichFilesCanBeOpened) {
  const std::string dir = scratchDir("file-store-open");
  const std::string plain = dir + "/plain.tur";
  const std::string readOnly = dir + "/readonly.tur";
  std::ofstream(plain) << "x";
  std::ofstream(readOnly) << "x";
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  FileTournamentStore store;
  EXPECT_TRUE(store.canOpen(plain));
  EXPECT_FALSE(store.canOpen(readOnly));
  EXPECT_FALSE(store.canOpen(dir));
  EXPECT_FALSE(store.canOpen(dir + "/missing.tur"));
  // Of those that cannot be opened, only what is no file at all is gone (the recent-files list forgets it).
  EXPECT_FALSE(store.isGone(plain));
  EXPECT_FALSE(store.isGone(readOnly));
  EXPECT_TRUE(store.isGone(dir));
  EXPECT_TRUE(store.isGone(dir + "/missing.tur"));
  fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);  // so the scratch folder can go
}

TEST(FileStore, SaveAsThenOpenThroughTheFrame) {
  BasicShellRig<FileTournamentStore> rig;
  auto& messages = rig.messages;
  auto& files = rig.files;
  auto& dialogs = rig.dialogs;
  MainFrame& frame = rig.frame;

  dialogs.newAnswers = {true};
  dialogs.fillNew = [](NewTournamentForm& f) { f.title = "Real file"; };
  frame.runCommand(101);
  frame.fonts().screen.faceName = "Courier New";
  const std::string path = scratchDir("file-store-save") + "/cup";  // no extension: used as typed
  files.answers = {path};
  ASSERT_EQ(frame.saveTournament(), 1);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(frame.tournament()->saved, 1);

  // Opened again after a change (answered No to saving): the file's title and fonts come back.
  frame.tournament()->setTitle("Changed");
  frame.tournament()->saved = 0;
  frame.fonts().screen.faceName = "Other";
  messages.answerNext(Answer::No);
  files.answers = {path};
  frame.runCommand(102);
  ASSERT_TRUE(frame.isOpen());
  EXPECT_EQ(frame.tournament()->title, "Real file");
  EXPECT_EQ(frame.tournament()->saved, 1);
  EXPECT_EQ(frame.tournament()->filePath, path);
  EXPECT_EQ(frame.fonts().screen.faceName, "Courier New");
  EXPECT_EQ(frame.title(), "Talvoren 2.50 - Real file");

  // A file of other bytes: refused, no tournament afterwards.
  const std::string junk = path + ".junk";
  std::ofstream(junk, std::ios::binary) << "\x02[\x0aNot a tournament";
  files.answers = {junk};
  frame.runCommand(102);
  EXPECT_FALSE(frame.isOpen());
  EXPECT_EQ(messages.lastText().substr(0, messages.lastText().find("\n\n")),
            "Not a saved tournament or saved by an very old version (before 1.2)");
  EXPECT_EQ(messages.lastCaption(), "File Error");
}

}  // namespace
}  // namespace talvoren::test
