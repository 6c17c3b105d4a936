// The text exports: golden files of a small tournament, the rules of each field, and the writer's failures.

#include "reports/exports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "golden.h"
#include "report_fixture.h"
#include "support/faulty_file_system.h"
#include "support/scripted_messages.h"
#include "support/system.h"

namespace talvoren {
namespace {

using test::matchesGolden;
using test::readFileBytes;
using test::withCrLf;

// The cases run one after another on the same tournament, so a change that one export leaves
// behind can show up in the golden file of a later one. The walllist appears twice because its
// output depends on exportWithTabs, once with 1 and once with 0.
TEST(ExportGolden, SpringCup) {
  auto t = test::springCup();
  const std::string dir = test::scratchDir("exports_golden");
  ScriptedMessages m;
  struct Case {
    const char* golden;
    // A plain function pointer, so the lambdas in the table must stay without captures or they no
    // longer convert to it.
    bool (*write)(Tournament&, const std::string&, MessageSink&);
    int withTabs;
  };
  const Case cases[] = {
      {"spring_pairings.txt",
       [](Tournament& to, const std::string& p, MessageSink& sink) { return exportPairingResults(to, p, sink); }, 1},
      {"spring_walllist_tabs.txt",
       [](Tournament& to, const std::string& p, MessageSink& sink) { return exportWalllist(to, p, sink); }, 1},
      {"spring_walllist_blanks.txt",
       [](Tournament& to, const std::string& p, MessageSink& sink) { return exportWalllist(to, p, sink); }, 0},
      {"spring_rating.txt",
       [](Tournament& to, const std::string& p, MessageSink& sink) { return exportRatingList(to, p, sink); }, 1},
      {"spring_statistics.txt",
       [](Tournament& to, const std::string& p, MessageSink& sink) { return exportStatistics(to, p, sink); }, 1},
  };
  for (const Case& c : cases) {
    t->exportWithTabs = static_cast<int16_t>(c.withTabs);
    const std::string path = dir + "/" + c.golden;
    // Stops at a failed export, because the comparison below reads back the file that this call
    // has to create.
    ASSERT_TRUE(c.write(*t, path, m)) << c.golden;
    EXPECT_TRUE(matchesGolden(readFileBytes(path), c.golden));
  }
  // One sink serves all the cases, so this covers every export at once: a successful one shows no
  // message.
  EXPECT_TRUE(m.shown().empty());
  EXPECT_FALSE(std::filesystem::exists(dir + "/spring_rating.txt.part"));
}

TEST(ExportPairings, NumbersBoardsWithoutMarkingTheTournament) {
  auto t = test::springCup();
  t->saved = 1;
  // Clearing the boards first makes sure that the numbers checked below come from
  // pairingResultsLines, which numbers the pairings from 1 in their stored order.
  for (Pairing& p : t->pairings) p.board = 0;
  std::vector<std::string> lines = pairingResultsLines(*t);
  // Two heading lines, then one line for each pairing. The tournament below without pairings still
  // gets both headings.
  ASSERT_EQ(lines.size(), 2 + t->pairings.size());
  for (std::size_t k = 0; k < t->pairings.size(); ++k) EXPECT_EQ(t->pairings[k].board, static_cast<int>(k + 1));
  EXPECT_EQ(t->saved, 1);

  Tournament empty;
  empty.startNew(0, "Empty", "", 3);
  EXPECT_EQ(pairingResultsLines(empty),
            (std::vector<std::string>{"Empty - Round 1", "Board\tBlack\t-\tWhite\tResult\tHandicap"}));
}

// A two-player tournament whose first player is shaped by each case.
class RatingFields : public ::testing::Test {
 protected:
  void SetUp() override {
    t.startNew(0, "Rating", "", 4);
    test::addPlayers(t, {{"Meier", "", 12, "", ""}, {"Novak", "Jan", -1, "Czech Republic", "Praha Go"}});
    // Scores are stored in quarter points, which the expected fields show: 50 is 12.5 and prints
    // as "12=", 30 is 7.5 and prints as "7=", 81 is 20.25 and prints as "20" with the quarter
    // sign. The values are set after addPlayers so that they are the ones in force.
    t.player(0).mms = 50;
    t.player(0).sos = 30;
    t.player(0).sosos = 81;
  }
  std::vector<std::string> fields(int line) {
    std::vector<std::string> out;
    std::string s = ratingListLines(t).at(static_cast<std::size_t>(line));
    std::size_t start = 0;
    // Empty fields between two tabs are kept, so the indexes used in the tests stay true to the
    // columns. The text after the last tab is added once the loop ends.
    for (std::size_t tab; (tab = s.find('\t', start)) != std::string::npos; start = tab + 1)
      out.push_back(s.substr(start, tab - start));
    out.push_back(s.substr(start));
    return out;
  }
  Tournament t;
};

TEST_F(RatingFields, PlayerFields) {
  EXPECT_EQ(ratingListLines(t).at(0), "; Rating");
  std::vector<std::string> a = fields(1), b = fields(2);
  // position, name without trailing blank, strength cut to two, placeholders, MMS with "=", wins, SOS, SOSOS, round 1
  EXPECT_EQ(a, (std::vector<std::string>{"1", "Meier", "12", "XX", "xxx", "12=", "0", "7=", "20\xBC", "?"}));
  EXPECT_EQ(b[1], "Novak Jan");
  // Strength counts kyu upwards from 1 and dan downwards from 0, so -1 is 2 dan. "2d" fits into
  // two characters, while the other player's 12 kyu loses its letter.
  EXPECT_EQ(b[2], "2d");
  EXPECT_EQ(b[3], "Cz");
  EXPECT_EQ(b[4], "Prah");
}

TEST_F(RatingFields, CriteriaGiveFieldsOnlyForTieBreaks) {
  // Wins and MMS already have fixed fields, so they add none here. The other three add theirs in
  // the order of this list, and the zeros add nothing.
  t.placementCriteria = {CritWins, CritSodos, CritMms, CritCuss, CritSos2w, 0, 0, 0};
  t.player(0).sodos = 6, t.player(0).cuss = 4, t.player(0).sos2w = 9;
  std::vector<std::string> a = fields(1);
  // Seven fixed fields, three tie-breaks and one round. In quarter points SODOS 6 is 1.5, CUSS 4
  // is 1 and SOS2w 9 is 2.25.
  ASSERT_EQ(a.size(), 7u + 3 + 1);
  EXPECT_EQ(a[7], "1=");
  EXPECT_EQ(a[8], "1");
  EXPECT_EQ(a[9], "2\xBC");
}

TEST_F(RatingFields, RoundFieldsAndCountedWins) {
  using F = GameFlags;
  t.currentRound = 4;
  // With the current round left out, rounds 1 to 3 count towards the wins, but round 4 still gets
  // its own field. The sum is 1 + 0.5 + 1 = 2.5.
  t.takeCurrentRound = 0;
  TPlayer& p = t.player(0);
  p.games[0] = {1, F::BlackWins | F::Black, 0, 1};               // 2+/b0
  // The handicap is stored in half stones, so 3 gives one whole stone and the 4 in the table below
  // gives two. The opponent's index 1 appears as position 2.
  p.games[1] = {1, F::Jigo | F::White | F::HandicapGame, 3, 1};  // 2=/w1 (the half stone dropped)
  p.games[2] = {Bye, 0, 0, 0};                                   // 0+ (counted as a win)
  p.games[3] = {1, F::WhiteWinsByDefault | F::White, 0, 1};      // current round, not counted in wins
  std::vector<std::string> a = fields(1);
  ASSERT_EQ(a.size(), 9u + 4);
  EXPECT_EQ(a[6], "2\xBD") << "win + jigo + bye over the counted rounds, the half kept";
  EXPECT_EQ(a[9], "2+/b0");
  EXPECT_EQ(a[10], "2=/w1");
  EXPECT_EQ(a[11], "0+");
  EXPECT_EQ(a[12], "2+!w0");

  struct Case {
    GameRecord g;
    const char* field;
  };
  // The sign is the result as seen by this player: a white win is "-" for Black. A result by
  // default puts "!" in place of "/". NotPlaying gives "0=" even with an opponent in the record,
  // but a bye stays "0+" with that flag.
  const Case cases[] = {
      {{NoOpponent, F::NotPlaying, 0, 0}, "0="},
      {{Bye, F::NotPlaying, 0, 0}, "0+"},
      {{NoOpponent, 0, 0, 0}, "?"},
      {{1, F::NoResult | F::Black, 0, 0}, "2?/b0"},
      {{1, F::WhiteWins | F::Black | F::HandicapGame, 4, 0}, "2-/b2"},
      {{1, F::BothWinByDefault | F::White, 0, 0}, "2+!w0"},
      {{1, F::BothLoseByDefault | F::White, 0, 0}, "2-!w0"},
      {{1, F::NotPlaying | F::White, 0, 0}, "0="},
  };
  for (const Case& c : cases) {
    p.games[0] = c.g;
    // The player index counts from 0 and the round from 1, so this reads games[0] of the first
    // player.
    EXPECT_EQ(ratingRoundField(t, 0, 1), c.field);
  }
}

TEST(Statistics, EmptyTournamentAndFirstRound) {
  Tournament t;
  t.startNew(0, "Stats", "", 3);
  const std::vector<std::string> headings = {
      "Nations with the number of players from that country:",
      "",
      "Club, Number players from club, Games played, Winning percentage",
      "",
      "Rank distribution:",
      "",
      "Distribution of wins (there are only those players in this statistic who played all rounds):"};
  // Without players the headings and the blank lines between them remain, with no rows below.
  EXPECT_EQ(statisticsLines(t), headings);

  test::addPlayers(t, {{"A", "", 3, "", "Wien"}, {"B", "", 1, "", "Wien"}});
  std::vector<std::string> lines = statisticsLines(t);
  // round 1 without the current round: no games, no wins lines; ranks 3k, 2k (none), 1k
  EXPECT_EQ(lines, (std::vector<std::string>{headings[0], "?\t2", "", headings[2], "Wien\t2", "", headings[4],
                                             "3 Kyu\t1", "2 Kyu\t0", "1 Kyu\t1", "", headings[6]}));

  // A single player without a valid strength drops the whole rank distribution, although the other
  // player still has a rank: the blank line follows its heading directly.
  t.player(1).strength = InvalidStrength;  // possible after an import
  lines = statisticsLines(t);
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], headings[6]);
}

TEST(Statistics, WinningPercentageAndWinsDistribution) {
  Tournament t;
  t.startNew(0, "Stats", "", 3);
  t.currentRound = 3;
  // The current round counts here, so the statistics cover all three rounds.
  t.takeCurrentRound = 1;
  test::addPlayers(t, {{"A", "", 3, "", "Wien"}, {"B", "", 3, "", ""}, {"C", "", 3, "", ""}});
  test::setGame(t, 1, 0, 1, GameFlags::BlackWins);
  test::setGame(t, 2, 1, 0, GameFlags::BlackWins);
  test::setBye(t, 3, 0);
  // The two unpaired rounds of C differ: NotPlaying is not a round played, while a record without
  // opponent and without flags is one. With the jigo in round 3, C has half a win in 2 rounds.
  t.player(2).games[0] = {NoOpponent, GameFlags::NotPlaying, 0, 0};
  t.player(2).games[1] = {NoOpponent, 0, 0, 0};
  test::setGame(t, 3, 1, 2, GameFlags::Jigo);
  std::vector<std::string> lines = statisticsLines(t);
  auto at = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
  EXPECT_TRUE(at("Wien\t1\t3\t66.7")) << "2 wins in 3 games";
  // B and C have no club and share the "?" row: 1.5 + 0.5 wins in 3 + 2 rounds is 2 of 5, or 40.0
  // percent.
  EXPECT_TRUE(at("?\t2\t5\t40.0")) << "B: a win and a jigo in 3; C: 2 rounds played (one unpaired), a jigo";
  // Three rounds give seven possible totals from 0 to 3 in steps of a half, and they are the last
  // lines of the report. B stands at 1.5 and A at 2, the bye included.
  auto wins = lines.end() - 7;
  EXPECT_EQ(std::vector<std::string>(wins, lines.end()),
            (std::vector<std::string>{"0\t0", "0\xBD\t0", "1\t0", "1\xBD\t1", "2\t1", "2\xBD\t0", "3\t0"}))
      << "C did not play every round and is left out";
}

TEST(ExportWriter, FailuresAreReportedAndLoseNothing) {
  const std::string dir = test::scratchDir("exports_writer");
  ScriptedMessages m;
  EXPECT_FALSE(writeTextLines(dir + "/missing/out.txt", {"x"}, m));
  EXPECT_EQ(m.lastText(), "Unable to create the file.");
  EXPECT_EQ(m.lastCaption(), "Error");

  // Both failures give the same text, so the old message has to go before the second attempt can
  // prove anything.
  m.clear();
  EXPECT_FALSE(writeTextLines(dir, {"x"}, m)) << "a folder is not a file";
  EXPECT_EQ(m.lastText(), "Unable to create the file.");

  const std::string path = dir + "/old.txt";
  ASSERT_TRUE(writeTextLines(path, {"old"}, m));
  // The second write replaces the old content completely. The empty line and the last line get
  // their CR LF too, and the byte BD goes out unchanged.
  ASSERT_TRUE(writeTextLines(path, {"a", "", "\xBD"}, m));
  EXPECT_EQ(readFileBytes(path), "a\r\n\r\n\xBD\r\n");
}

TEST(ExportWriter, ReplacesOnlyAWritableRegularFileAndWritesThroughLinks) {
  namespace fs = std::filesystem;
  const std::string dir = test::scratchDir("exports_writer_existing");
  ScriptedMessages m;

  // a write-protected file is not replaced, whoever runs the program
  const std::string locked = dir + "/locked.txt";
  ASSERT_TRUE(writeTextLines(locked, {"kept"}, m));
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  m.clear();
  EXPECT_FALSE(writeTextLines(locked, {"new"}, m));
  EXPECT_EQ(m.lastText(), "Unable to create the file.");
  EXPECT_EQ(readFileBytes(locked), "kept\r\n");
  // A refused write must also leave no working file beside the old one.
  EXPECT_EQ(test::filesIn(dir), std::vector<std::string>{"locked.txt"});
  // Windows does not delete a read-only file, so the permission is given back before the test
  // ends.
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);

  // a link stays a link; the file it names gets the lines
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  const std::string target = dir + "/target.txt", link = dir + "/link.txt";
  ASSERT_TRUE(writeTextLines(target, {"old"}, m));
  fs::create_symlink(target, link);
  ASSERT_TRUE(writeTextLines(link, {"new"}, m));
  // Both checks are needed: renaming a new file over the link's own path would turn the link into
  // a regular file and leave "old" in the target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFileBytes(target), "new\r\n");
}

TEST(ExportWalllistDialog, OneChoiceOfTwoStoredOnOk) {
  Tournament t;
  t.exportWithTabs = 1;
  // The form starts from the stored setting. Its two choices exclude each other, so choosing
  // blanks also clears tabs, and the tournament changes when ok() is called.
  ExportWalllistForm f(t);
  EXPECT_TRUE(f.useTabs());
  EXPECT_FALSE(f.useBlanks());
  f.clickUseBlanks();
  EXPECT_FALSE(f.useTabs());
  EXPECT_EQ(t.exportWithTabs, 1) << "nothing is stored before OK";
  f.ok();
  EXPECT_EQ(t.exportWithTabs, 0);
}

}  // namespace
}  // namespace talvoren
