// Publishing: the pages of a small tournament byte for byte, what players read off them, the validator's
// verdict on every page, and the folder rules (own files replaced, others' refused, links never followed).

#include "reports/publish.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "report_fixture.h"
#include "support/faulty_file_system.h"
#include "support/system.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> pagesByName(const Tournament& t) {
  std::map<std::string, std::string> m;
  for (PublishedFile& f : publishedPages(t)) m[f.name] = std::move(f.content);
  return m;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Golden pages are compared byte for byte; a difference names the file and its first differing line.
// TALVOREN_UPDATE_GOLDEN=1 writes them from the current output (then review them).
::testing::AssertionResult matchesGoldenPage(const std::string& actual, const std::string& name) {
  const std::string path = test::dataPath("reports/publish/" + name);
  if (const char* update = std::getenv("TALVOREN_UPDATE_GOLDEN"); update && *update == '1') {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return ::testing::AssertionSuccess();
  }
  const std::string expected = test::readFileBytes(path);
  if (expected == actual) return ::testing::AssertionSuccess();
  std::vector<std::string> a = lines(actual), e = lines(expected);
  for (std::size_t k = 0; k < std::max(a.size(), e.size()); ++k) {
    const std::string al = k < a.size() ? a[k] : "<missing>";
    const std::string el = k < e.size() ? e[k] : "<missing>";
    if (al != el)
      return ::testing::AssertionFailure() << name << ": line " << k + 1 << " differs\n  expected: " << el
                                           << "\n  actual:   " << al;
  }
  return ::testing::AssertionFailure() << name << ": the bytes differ";
}

TEST(PublishGolden, SpringCupPages) {
  auto t = test::springCup();
  std::vector<std::string> names;
  for (const PublishedFile& f : publishedPages(*t)) {
    names.push_back(f.name);
    EXPECT_TRUE(matchesGoldenPage(f.content, f.name));
  }
  const std::vector<std::string> expected{"index.html",      "standings.html",  "pairings-1.html", "pairings-2.html",
                                          "pairings-3.html", "players.html",    "games.html",      "style.css"};
  EXPECT_EQ(names, expected);
}

TEST(PublishPages, WhatPlayersReadOffThem) {
  auto t = test::springCup();
  auto pages = pagesByName(*t);
  const std::string& standings = pages["standings.html"];
  const std::string& round3 = pages["pairings-3.html"];
  const std::string& players = pages["players.html"];

  // Windows-1252 names arrive as UTF-8; the header has every round and the tie-break columns.
  EXPECT_NE(standings.find("<meta charset=\"utf-8\">"), std::string::npos);
  for (const char* h : {"<th class=\"n\">1</th>", "<th class=\"n\">4</th>", "<th class=\"n\">Pt</th>"})
    EXPECT_NE(standings.find(h), std::string::npos) << h;
  // Ito Ken and Ito Yuki tie on every criterion: both carry the place and the tie mark.
  const int ken = test::indexOf(*t, "Ito", "Ken");
  const int yuki = test::indexOf(*t, "Ito", "Yuki");
  ASSERT_EQ(std::abs(ken - yuki), 1);
  const std::string place = std::to_string(std::min(ken, yuki) + 1) + "=</td>";
  std::size_t first = standings.find(place);
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(standings.find(place, first + 1), std::string::npos);

  // Round 3: the fixed board 10 keeps its number, the others follow it; the bye comes last; the two players
  // who do not play are named.
  EXPECT_NE(round3.find("<td class=\"n\">10</td>"), std::string::npos);
  EXPECT_NE(round3.find("<td class=\"n\">11</td>"), std::string::npos);
  const std::size_t bye = round3.find("<td>BYE</td>");
  ASSERT_NE(bye, std::string::npos);
  EXPECT_EQ(round3.find("<td class=\"n\">1", bye), std::string::npos) << "a board after the bye";
  EXPECT_NE(round3.find("<h2>Not playing</h2>"), std::string::npos);
  const std::size_t notPlaying = round3.find("<h2>Not playing</h2>");
  EXPECT_GT(round3.find("Ken Ito (3k)"), notPlaying);
  EXPECT_GT(round3.find("Yuki Ito (3k)"), notPlaying);

  // Alphabetical: Abendroth-Kleinschmidt first, Tanaka after Smith; the player with a bye sees it.
  EXPECT_LT(players.find("Abendroth"), players.find("Meier"));
  EXPECT_LT(players.find("Smith"), players.find("Tanaka"));
  EXPECT_NE(players.find("BYE (free)"), std::string::npos);

  // Nothing is loaded from elsewhere and nothing runs.
  for (const auto& [name, content] : pages) {
    EXPECT_EQ(content.find("<script"), std::string::npos) << name;
    EXPECT_EQ(content.find("http"), std::string::npos) << name;
  }
}

// A player left without a game in a round gone by was not paired; only the rounds to come are "not paired yet".
TEST(PublishPages, ARoundGoneByWithoutAGameIsNotPairedAnyMore) {
  auto t = test::springCup();
  const int ken = test::indexOf(*t, "Ito", "Ken");
  t->player(ken).games[0] = GameRecord{};  // round 1: he was there, nobody paired him
  const std::string games = pagesByName(*t)["games.html"];
  const std::size_t section = games.find("<h2>Ken Ito (3k)</h2>");
  ASSERT_NE(section, std::string::npos);
  const std::string his = games.substr(section, games.find("</section>", section) - section);
  EXPECT_NE(his.find("<td class=\"n\">1</td><td></td><td></td><td class=\"n\"></td><td>not paired</td>"),
            std::string::npos)
      << his;
  EXPECT_NE(his.find("<td class=\"n\">4</td><td></td><td></td><td class=\"n\"></td><td>not paired yet</td>"),
            std::string::npos)
      << his;
}

TEST(PublishPages, NamesAreEscaped) {
  Tournament t;
  t.startNew(1, "Cup <b>& \"Friends\"", "", 3);
  test::addPlayers(t, {{"O'Brien<script>", "Se\xE1n & Co", 5, "", "Caf\xE9 \"Go\""}, {"Fox", "", 6, "", ""}});
  test::setGame(t, 1, 0, 1, GameFlags::BlackWins);
  test::recomputeAll(t);
  for (const auto& [name, content] : pagesByName(t)) {
    EXPECT_EQ(content.find("<script>"), std::string::npos) << name;
    EXPECT_EQ(content.find("<b>&"), std::string::npos) << name;
  }
  const std::string players = pagesByName(t)["players.html"];
  EXPECT_NE(players.find("O&#39;Brien&lt;script&gt;"), std::string::npos);
  EXPECT_NE(players.find("Se\xC3\xA1n &amp; Co"), std::string::npos);  // é as UTF-8
}

// Every page passes the HTML5 validator (tidy) without an error or a warning.
TEST(PublishPages, ValidHtml5) {
  if (std::system("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
  auto t = test::springCup();
  const std::string dir = test::scratchDir("publish_tidy");
  for (const PublishedFile& f : publishedPages(*t)) {
    if (f.name.size() < 5 || f.name.substr(f.name.size() - 5) != ".html") continue;
    const std::string path = dir + "/" + f.name;
    std::ofstream(path, std::ios::binary) << f.content;
    const std::string report = dir + "/" + f.name + ".tidy";
    const int rc = std::system(("tidy -errors -quiet -utf8 '" + path + "' >/dev/null 2>'" + report + "'").c_str());
    EXPECT_EQ(rc, 0) << f.name << ":\n" << test::readFileBytes(report);
    EXPECT_EQ(test::readFileBytes(report), "") << f.name;
  }
}

class PublishFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    t = test::springCup();
    // One folder per test: CTest runs the tests of this fixture at the same time.
    dir = test::scratchDir(std::string("publish_folder_") +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  std::unique_ptr<Tournament> t;
  std::string dir;
};

TEST_F(PublishFolder, WritesAFolderAndPublishesAgain) {
  PublishOutcome first = publishTournament(*t, dir + "/web", false);
  ASSERT_TRUE(first.ok) << first.problem;
  EXPECT_TRUE(fs::exists(dir + "/web/index.html"));
  EXPECT_TRUE(fs::exists(dir + "/web/pairings-3.html"));
  EXPECT_EQ(test::readFileBytes(dir + "/web/standings.html"), pagesByName(*t)["standings.html"]);

  // A round given up: its page goes on the next publishing; nothing temporary is left.
  t->setNumberOfRounds(2);
  PublishOutcome second = publishTournament(*t, dir + "/web", false);
  ASSERT_TRUE(second.ok) << second.problem;
  EXPECT_FALSE(fs::exists(dir + "/web/pairings-3.html"));
  for (const auto& e : fs::directory_iterator(dir + "/web"))
    EXPECT_EQ(e.path().filename().string().find(".~save"), std::string::npos) << e.path();
}

TEST_F(PublishFolder, RefusesAFolderOfSomebodyElse) {
  fs::create_directories(dir + "/site");
  std::ofstream(dir + "/site/index.html") << "the club's own page";
  PublishOutcome refused = publishTournament(*t, dir + "/site", false);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.problem.find("index.html"), std::string::npos) << refused.problem;
  EXPECT_EQ(test::readFileBytes(dir + "/site/index.html"), "the club's own page");

  PublishOutcome forced = publishTournament(*t, dir + "/site", true);
  ASSERT_TRUE(forced.ok) << forced.problem;
  EXPECT_NE(test::readFileBytes(dir + "/site/index.html").find("<!DOCTYPE html>"), std::string::npos);
  // After a forced run the folder is ours: publishing again needs no force.
  EXPECT_TRUE(publishTournament(*t, dir + "/site", false).ok);
}

TEST_F(PublishFolder, NeverWritesThroughALinkOrOverAFile) {
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  ASSERT_TRUE(publishTournament(*t, dir + "/web", false).ok);
  std::ofstream(dir + "/precious.tur") << "another tournament";
  fs::remove(dir + "/web/players.html");
  fs::create_symlink(dir + "/precious.tur", dir + "/web/players.html");
  for (bool force : {false, true}) {
    PublishOutcome o = publishTournament(*t, dir + "/web", force);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.problem.find("players.html"), std::string::npos) << o.problem;
  }
  EXPECT_EQ(test::readFileBytes(dir + "/precious.tur"), "another tournament");

  std::ofstream(dir + "/plain") << "x";
  PublishOutcome notAFolder = publishTournament(*t, dir + "/plain", true);
  EXPECT_FALSE(notAFolder.ok);
  EXPECT_EQ(test::readFileBytes(dir + "/plain"), "x");
}

// The folder's files and their bytes (the published site as a reader sees it).
std::map<std::string, std::string> siteOf(const std::string& folder) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(folder))
    m[e.path().filename().string()] = test::readFileBytes(e.path().string());
  return m;
}

// A disk that fills up while the pages are written, at every point of the run: the site stays as it was, whole,
// in a folder of the program's own and in one shared with somebody else's files alike, and nothing of the
// failed run is left beside it or in it.
TEST_F(PublishFolder, AFullDiskLeavesThePublishedSiteAsItWas) {
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "a folder shared with the club's page" : "a folder of its own");
    fs::remove_all(dir);
    fs::create_directories(dir + "/web");
    if (shared) std::ofstream(dir + "/web/club.html") << "the club's own page";
    ASSERT_TRUE(publishTournament(*t, dir + "/web", shared).ok);
    const auto before = siteOf(dir + "/web");
    const auto beside = test::filesIn(dir);
    t->setTitle("Renamed Cup");  // every page changes
    std::size_t total = 0;
    for (const PublishedFile& f : publishedPages(*t)) total += f.content.size();
    for (long room : {0L, 100L, 3000L, static_cast<long>(total / 3)}) {
      test::FaultyFileSystem full;
      full.failWriteAfter = room;
      const PublishOutcome o = publishTournament(*t, dir + "/web", shared, full);
      EXPECT_FALSE(o.ok) << room;
      EXPECT_NE(o.problem.find("No space left on device"), std::string::npos) << o.problem;
      EXPECT_NE(o.problem.find("the published pages are as they were"), std::string::npos) << o.problem;
      EXPECT_TRUE(o.written.empty());
      EXPECT_EQ(siteOf(dir + "/web"), before) << room;
      EXPECT_EQ(test::filesIn(dir), beside) << room;
    }
    const PublishOutcome o = publishTournament(*t, dir + "/web", shared);
    ASSERT_TRUE(o.ok) << o.problem;
    EXPECT_NE(test::readFileBytes(dir + "/web/index.html").find("Renamed Cup"), std::string::npos);
    EXPECT_EQ(test::readFileBytes(dir + "/web/club.html"), shared ? "the club's own page" : "");
    EXPECT_EQ(test::filesIn(dir), beside);
    t = test::springCup();
  }
}

// A folder remembers whose pages it holds: another tournament's are replaced only on request, and the same
// tournament (also under another spelling of its path) publishes again without a word.
TEST_F(PublishFolder, ASecondTournamentAsksBeforeReplacingTheFirstsPages) {
  t->filePath = dir + "/spring.tur";
  ASSERT_TRUE(publishTournament(*t, dir + "/web", false).ok);
  t->filePath = dir + "/./spring.tur";
  EXPECT_TRUE(publishTournament(*t, dir + "/web", false).ok);
  const auto first = siteOf(dir + "/web");

  auto autumn = test::springCup();
  autumn->setTitle("Autumn Cup");
  autumn->filePath = dir + "/autumn.tur";
  const PublishOutcome refused = publishTournament(*autumn, dir + "/web", false);
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.otherTournament);
  EXPECT_FALSE(refused.foreignFiles);
  EXPECT_EQ(refused.otherTitle, "Spring Cup");
  EXPECT_NE(refused.problem.find("another tournament (\"Spring Cup\""), std::string::npos) << refused.problem;
  EXPECT_EQ(siteOf(dir + "/web"), first);
  ASSERT_TRUE(publishTournament(*autumn, dir + "/web", true).ok);
  EXPECT_NE(test::readFileBytes(dir + "/web/index.html").find("Autumn Cup"), std::string::npos);
  EXPECT_TRUE(publishTournament(*autumn, dir + "/web", false).ok);
  EXPECT_TRUE(publishTournament(*t, dir + "/web", false).otherTournament);
}

// Through a link to the folder, the folder it names gets the new pages; the link stays a link.
TEST_F(PublishFolder, ALinkToTheFolderStaysALink) {
  TALVOREN_SKIP_WITHOUT_POSIX_FILES();
  fs::create_directories(dir + "/real");
  fs::create_symlink(dir + "/real", dir + "/web");
  ASSERT_TRUE(publishTournament(*t, dir + "/web", false).ok);
  ASSERT_TRUE(publishTournament(*t, dir + "/web", false).ok);
  EXPECT_TRUE(fs::is_symlink(dir + "/web"));
  EXPECT_TRUE(fs::exists(dir + "/real/index.html"));
}

}  // namespace
}  // namespace talvoren
