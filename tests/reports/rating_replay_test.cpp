// The rating-program export of a real tournament replayed from its published results: one line per player,
// one field per round in the round-field grammar, opponents in range, every game seen alike from both
// sides, and the wins of each player as the published entries give them.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "egc_replay.h"
#include "model/scores.h"
#include "reports/exports.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

std::vector<std::string> splitTabs(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t tab; (tab = s.find('\t', start)) != std::string::npos; start = tab + 1)
    out.push_back(s.substr(start, tab - start));
  out.push_back(s.substr(start));
  return out;
}

TEST(RatingExportOfAReplayedTournament, StructureAndSymmetry) {
  std::vector<test::ReplayRow> rows;
  auto t = test::replayResults(test::dataPath("egc2013.h9"), 10, &rows);
  ASSERT_EQ(t->playerCount(), 594);
  ASSERT_EQ(rows.size(), 594u);

  std::vector<const test::ReplayRow*> rowsByName;
  for (const test::ReplayRow& r : rows) rowsByName.push_back(&r);
  std::vector<std::string> lines = ratingListLines(*t);
  ASSERT_EQ(lines.size(), 595u);
  EXPECT_EQ(lines[0], "; EGC 2013");
  const std::regex round(R"(^(0\+|0=|\?|(\d+)([-+=?])([/!])([bw])(\d+))$)");
  // field layout: 7 fixed fields, SOS and SOSOS (criteria 1, 2, 3), then 10 rounds
  struct Seen {
    char result;
    char colour;
    char fight;
  };
  std::vector<std::vector<Seen>> seen(594, std::vector<Seen>(10));
  std::vector<std::vector<int>> opponents(594, std::vector<int>(10, -1));
  for (int i = 0; i < 594; ++i) {
    std::vector<std::string> f = splitTabs(lines[static_cast<std::size_t>(i + 1)]);
    ASSERT_EQ(f.size(), 7u + 2 + 10) << lines[static_cast<std::size_t>(i + 1)];
    EXPECT_EQ(f[0], std::to_string(i + 1));
    EXPECT_LE(f[2].size(), 2u);
    EXPECT_LE(f[3].size(), 2u);
    EXPECT_LE(f[4].size(), 4u);
    EXPECT_EQ(f[5].find('\xBD'), std::string::npos) << "the half of the MMS is written as =";
    // the wins field against the published entries of that player: a win or a bye 4, a jigo 2
    const TPlayer& p = t->player(i);
    const test::ReplayRow& row = **std::find_if(rowsByName.begin(), rowsByName.end(), [&](const test::ReplayRow* x) {
      return x->surname == p.surname && x->firstName == p.firstName;
    });
    int wins = 0;
    for (const std::string& e : row.rounds) {
      std::size_t sign = e.find_first_of("+-=");
      if (e[sign] == '+') wins += 4;
      if (e[sign] == '=' && e.substr(0, sign) != "0") wins += 2;
    }
    EXPECT_EQ(f[6], scoreText(wins)) << p.surname;
    for (int r = 0; r < 10; ++r) {
      const std::string& field = f[static_cast<std::size_t>(9 + r)];
      std::smatch m;
      ASSERT_TRUE(std::regex_match(field, m, round)) << field;
      if (!m[2].matched) continue;
      int opponent = std::stoi(m[2]);
      ASSERT_GE(opponent, 1);
      ASSERT_LE(opponent, 594);
      ASSERT_NE(opponent, i + 1);
      opponents[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)] = opponent - 1;
      seen[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)] = {m[3].str()[0], m[5].str()[0], m[4].str()[0]};
    }
  }
  int games = 0;
  for (int i = 0; i < 594; ++i) {
    for (int r = 0; r < 10; ++r) {
      int o = opponents[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)];
      if (o < 0) continue;
      ++games;
      ASSERT_EQ(opponents[static_cast<std::size_t>(o)][static_cast<std::size_t>(r)], i) << "round " << r + 1;
      Seen a = seen[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)];
      Seen b = seen[static_cast<std::size_t>(o)][static_cast<std::size_t>(r)];
      const char mirror = a.result == '+' ? '-' : a.result == '-' ? '+' : a.result;
      EXPECT_EQ(b.result, mirror) << "round " << r + 1 << " player " << i + 1;
      EXPECT_NE(a.colour, b.colour);
      EXPECT_EQ(a.fight, b.fight);
    }
  }
  EXPECT_GT(games, 4000) << "each game counted from both sides";
}

}  // namespace
}  // namespace talvoren
