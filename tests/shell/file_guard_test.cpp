// The open file is guarded: the window keeps it locked, and a save never overwrites what another program wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/tournament_file.h"
#include "platform/file_lock.h"
#include "shell/file_store.h"
#include "shell_fakes.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

namespace fs = std::filesystem;

/// Writes a tournament titled `title` to `path` the way a program that takes no lock would: a new file renamed
/// over the old one.
void writeBehindTheBack(const std::string& path, const std::string& title) {
  Tournament t;
  t.startNew(0, title, "", 5);
  const std::string bytes = writeTournamentBytes(t, FontPair{});
  const std::string temp = path + ".other";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  fs::rename(temp, path);
}

struct GuardedRig : BasicShellRig<FileTournamentStore> {
  std::string path;
  explicit GuardedRig(const std::string& name) {
    path = scratchDir(name) + "/cup.tur";
    writeBehindTheBack(path, "Mine");
    EXPECT_TRUE(frame.loadTournamentFile(path));
    frame.tournament()->setTitle("Mine, edited");
    frame.tournament()->saved = 0;
    messages.clear();
  }
  std::string titleOnDisk() const {
    FontPair read;
    ScriptedMessages m;
    auto t = loadTournamentFile(path, read, m);
    return t ? t->title : "";
  }
};

TEST(FileGuard, TheOpenFileIsKeptLockedUntilTheDocumentCloses) {
  GuardedRig rig("guard-lock");
  EXPECT_TRUE(keptByAnotherHolder(rig.path));
  ASSERT_EQ(rig.frame.saveTournament(), 1);
  EXPECT_TRUE(keptByAnotherHolder(rig.path));  // the saved file is a new one, locked again
  // Save as: the new file is kept, the old one is free.
  const std::string other = fs::path(rig.path).parent_path().string() + "/other.tur";
  rig.files.answers = {other};
  ASSERT_EQ(rig.frame.saveTournamentAs(), 1);
  EXPECT_TRUE(keptByAnotherHolder(other));
  EXPECT_FALSE(keptByAnotherHolder(rig.path));
  rig.frame.mainWindowClosing();
  EXPECT_FALSE(keptByAnotherHolder(other));
}

TEST(FileGuard, ASaveOverAFileChangedElsewhereAsksFirst) {
  struct Case {
    Answer answer;  // the three choices answered through a Yes/No/Cancel box
    int result;
    std::string titleShown;
    std::string titleOnDisk;
  } cases[] = {
      {Answer::Yes, 1, "Mine, edited", "Mine, edited"},  // keep mine
      {Answer::No, 1, "Theirs", "Theirs"},               // reload theirs
      {Answer::Cancel, 1, "Mine, edited", "Theirs"},     // save as another file
  };
  for (const Case& c : cases) {
    GuardedRig rig("guard-changed");
    writeBehindTheBack(rig.path, "Theirs");
    const std::string copy = rig.path + ".mine";
    rig.files.answers = {copy};
    rig.messages.answerNext(c.answer);
    EXPECT_EQ(rig.frame.saveTournament(), c.result);
    ASSERT_FALSE(rig.messages.shown().empty());
    EXPECT_EQ(rig.messages.shown()[0].caption, "My Question");
    EXPECT_NE(rig.messages.shown()[0].text.find(rig.path + " was changed by another program"), std::string::npos);
    EXPECT_EQ(rig.frame.tournament()->title, c.titleShown);
    EXPECT_EQ(rig.titleOnDisk(), c.titleOnDisk);
    EXPECT_EQ(rig.frame.tournament()->saved, 1);
    if (c.answer == Answer::Cancel) {
      EXPECT_EQ(rig.frame.tournament()->filePath, copy);
    }
    // Whatever was chosen, the next save of the same document asks nothing.
    rig.messages.clear();
    rig.frame.tournament()->saved = 0;
    EXPECT_EQ(rig.frame.saveTournament(), 1);
    EXPECT_TRUE(rig.messages.shown().empty());
  }
}

TEST(FileGuard, AnUnchangedFileIsSavedWithoutAQuestion) {
  GuardedRig rig("guard-unchanged");
  EXPECT_EQ(rig.frame.saveTournament(), 1);
  EXPECT_TRUE(rig.messages.shown().empty());
  EXPECT_EQ(rig.titleOnDisk(), "Mine, edited");
}

}  // namespace
}  // namespace talvoren::test
