// Replays a real tournament (594 players, 10 rounds) through `talvoren-cli script` and checks what the file
// implies: every player's number of wins after the last round.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "cli_run.h"
#include "egc_replay.h"
#include "files/tournament_file.h"
#include "pdf_words.h"
#include "reports/egd_export.h"
#include "support/egd_checker.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

class Replay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string problem;
    ASSERT_TRUE(parseEgdResults(readFileBytes(dataPath("egc2013.h9")), players, problem)) << problem;
    // CTest runs each test of the suite as a process of its own, in parallel: one folder per process.
    dir = scratchDir("cli_replay_" + std::to_string(::getpid()));
    file = dir + "/egc2013.tur";
    std::string list = dir + "/egc2013_players.txt";
    writeFile(list, egdImportList(players));
    run = runCli({"script", file, "-"}, egdReplayScript(players, 10, list));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
  static std::vector<EgdPlayer> players;
  static std::string dir;
  static std::string file;
  static CliRun run;
};
std::vector<EgdPlayer> Replay::players;
std::string Replay::dir;
std::string Replay::file;
CliRun Replay::run;

TEST_F(Replay, ConverterReadsEveryPlayerAndRound) {
  ASSERT_EQ(players.size(), 594u);
  for (const EgdPlayer& p : players) ASSERT_EQ(p.rounds.size(), 10u) << p.surname;
  EXPECT_EQ(players[0].surname, "Fan");
  EXPECT_EQ(players[0].firstName, "Hui");
  EXPECT_EQ(players[0].grade, "7D");
  EXPECT_EQ(players[0].club, "75Op");
  EXPECT_EQ(egdWins(players[0]), 40);
}

TEST_F(Replay, WinsAfterTheLastRoundAreTheOnesTheFileImplies) {
  ASSERT_EQ(run.code, 0) << run.err;
  FontPair fonts;
  ScriptedMessages messages;
  std::unique_ptr<Tournament> t = loadTournamentFile(file, fonts, messages);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->playerCount(), 594);
  EXPECT_EQ(t->currentRound, 10);
  int mismatches = 0;
  for (int i = 0; i < t->playerCount(); ++i) {
    const TPlayer& p = t->player(i);
    ASSERT_GE(p.number, 1);
    const EgdPlayer& e = players[static_cast<std::size_t>(p.number - 1)];
    EXPECT_EQ(p.surname, e.surname);
    if (p.wins != egdWins(e) && ++mismatches <= 10) {
      ADD_FAILURE() << "player " << p.number << " " << e.surname << ": wins " << p.wins << ", file implies "
                    << egdWins(e);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST_F(Replay, RatingExportListsEveryGameWithItsOpponentAndResult) {
  ASSERT_EQ(run.code, 0) << run.err;
  std::string exported = dir + "/rating.txt";
  CliRun r = runCli({"export", file, "rating", exported});
  ASSERT_EQ(r.code, 0) << r.err;
  FontPair fonts;
  ScriptedMessages messages;
  std::unique_ptr<Tournament> t = loadTournamentFile(file, fonts, messages);
  ASSERT_TRUE(t);
  std::vector<int> positionOfNumber(players.size() + 1, 0);
  for (int i = 0; i < t->playerCount(); ++i) positionOfNumber[static_cast<std::size_t>(t->player(i).number)] = i + 1;

  std::string text = readFileBytes(exported);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  ASSERT_EQ(lines.size(), players.size() + 1);
  EXPECT_EQ(lines[0], "; EGC 2013 replay");
  int checked = 0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      std::size_t tab = lines[k].find('\t', start);
      fields.push_back(lines[k].substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    // position, name, strength, country, club, MMS, wins, SOS, SOSOS, then the ten rounds
    ASSERT_EQ(fields.size(), 19u) << lines[k];
    EXPECT_EQ(fields[0], std::to_string(k));
    const TPlayer& p = t->player(static_cast<int>(k) - 1);
    const EgdPlayer& e = players[static_cast<std::size_t>(p.number - 1)];
    for (int round = 0; round < 10; ++round) {
      const EgdGame& g = e.rounds[static_cast<std::size_t>(round)];
      std::string expected;
      if (g.opponent == 0) {
        expected = g.result == '+' ? "0+" : "0=";
      } else {
        expected = std::to_string(positionOfNumber[static_cast<std::size_t>(g.opponent)]) + g.result +
                   (g.withoutGame ? "!" : "/") + g.colour + std::to_string(g.handicap);
      }
      EXPECT_EQ(fields[9 + static_cast<std::size_t>(round)], expected)
          << "player " << p.number << " " << e.surname << ", round " << round + 1;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 5940);
}

TEST_F(Replay, EgdResultsFilePassesTheCheckerAndListsEveryGameOfTheEvent) {
  ASSERT_EQ(run.code, 0) << run.err;
  std::string exported = dir + "/egc2013-again.h9";
  CliRun r = runCli({"export",     file,          "egd",       exported,
                     "--class",    "A",           "--event",   "EGC2013main",
                     "--place",    "PL, Olsztyn", "--dates",   "2013-07-27,2013-08-10",
                     "--handicap", "h3",          "--komi",    "6.5",
                     "--time",     "195",         "--comment", "Standard byo-yomi"});
  ASSERT_EQ(r.code, 0) << r.err;
  EgdCheck c = checkEgdResults(readFileBytes(exported));
  ASSERT_TRUE(c.problems.empty()) << c.problems.size() << " problems, the first: " << c.problems.front();
  EXPECT_EQ(c.headerValue("PC"), "PL,Olsztyn");
  EXPECT_EQ(c.headerValue("CM"), "Standard byo-yomi");
  ASSERT_EQ(c.rows.size(), players.size()) << "everybody played at least one round";

  // The header stays in the file.
  FontPair fonts;
  ScriptedMessages messages;
  std::unique_ptr<Tournament> t = loadTournamentFile(file, fonts, messages);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->egd.event, "EGC2013main");
  EXPECT_EQ(t->egd.lastDate, "2013-08-10");

  // Every round entry is the source file's, with the opponents renumbered to their new rows.
  std::vector<int> rowOfNumber(players.size() + 1, 0);
  for (int i = 0; i < t->playerCount(); ++i) rowOfNumber[static_cast<std::size_t>(t->player(i).number)] = i + 1;
  int wrong = 0;
  for (int i = 0; i < t->playerCount(); ++i) {
    const EgdRow& row = c.rows[static_cast<std::size_t>(i)];
    const EgdPlayer& e = players[static_cast<std::size_t>(t->player(i).number - 1)];
    ASSERT_EQ(row.surname, egdNameField(e.surname));
    for (std::size_t k = 0; k < 10; ++k) {
      const EgdGame& g = e.rounds[k];
      const EgdRound& x = row.rounds[k];
      // The replay makes every round without opponent but the bye an absence: "0-" comes back as "0=".
      bool same = g.opponent == 0
                      ? x.opponent == 0 && x.result == (g.result == '+' ? '+' : '=')
                      : x.opponent == rowOfNumber[static_cast<std::size_t>(g.opponent)] && x.result == g.result &&
                            (x.separator == '!') == g.withoutGame && x.colour == g.colour && x.handicap == g.handicap;
      if (!same && ++wrong <= 5) ADD_FAILURE() << e.surname << " round " << k + 1;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(Replay, TenRoundWalllistHasEveryColumnInsideThePage) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string pdf = dir + "/walllist.pdf";
  CliRun r = runCli({"print", file, "walllist", "--pdf", pdf});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<PdfWordsPage> pages = pdfWords(pdf);
  ASSERT_FALSE(pages.empty());
  const std::vector<std::string> outside = wordsOutside(pages, 36);
  EXPECT_TRUE(outside.empty()) << outside.size() << " words outside, the first: " << outside.front();
  // Rounds 9 and 10, the points and the last tie-break are in the header of the first page.
  std::vector<std::string> header;
  const PdfWord* pl = nullptr;
  for (const PdfWord& w : pages[0].words) {
    if (w.text == "Pl.") pl = &w;
    if (pl && w.yMin == pl->yMin) header.push_back(w.text);
  }
  ASSERT_GE(header.size(), 4u);
  EXPECT_EQ(header.back(), "SOSOS");
  for (const char* word : {"9", "10", "Pt"})
    EXPECT_NE(std::find(header.begin(), header.end(), word), header.end()) << word;
}

}  // namespace
}  // namespace talvoren::test
