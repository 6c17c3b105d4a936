// The standings as CSV: the golden file of a small tournament, the quoting and the UTF-8 of the names, the
// columns the settings choose, and the scores as numbers.

#include "reports/standings_csv.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "golden.h"
#include "model/text_conversion.h"
#include "report_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

TEST(StandingsCsv, SpringCupGolden) {
  auto t = test::springCup();
  const std::string path = test::scratchDir("standings_csv") + "/spring_standings.csv";
  ScriptedMessages m;
  ASSERT_TRUE(exportStandingsCsv(*t, path, m));
  EXPECT_TRUE(m.shown().empty());
  EXPECT_TRUE(test::matchesGolden(test::readFileBytes(path), "spring_standings.csv"));
}

TEST(StandingsCsv, NamesAreUtf8AndQuotedWhereTheyMustBe) {
  Tournament t;
  t.startNew(0, "Csv", "", 3);
  test::addPlayers(t, {{"M\xFCller", "J\xF6rg", 3, "DE", "Go, Club \"Nord\""}, {"Smith", "", 5, "", ""}});
  test::recomputeAll(t);
  std::vector<std::string> lines = standingsCsvLines(t);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Pos,Place,No.,Surname,First name,Strength,Country,Club,MMS,R1,Points,SOS,SOSOS");
  const std::string mueller = lines[1].find("M\xC3\xBCller") != std::string::npos ? lines[1] : lines[2];
  EXPECT_NE(mueller.find(",M\xC3\xBCller,J\xC3\xB6rg,3k,DE,\"Go, Club \"\"Nord\"\"\","), std::string::npos) << mueller;
  EXPECT_TRUE(isValidUtf8(mueller));
  // A player without country or club has empty fields there, not the placeholder.
  const std::string smith = lines[1].find("Smith") != std::string::npos ? lines[1] : lines[2];
  EXPECT_NE(smith.find(",Smith,,5k,,,"), std::string::npos) << smith;
}

TEST(StandingsCsv, RoundsUpToTheCurrentAndTheCriteriaOfThePlacement) {
  auto t = test::springCup();
  t->placementCriteria = {CritMms, CritSodos, CritWins, CritCuss, EndOfCriteria, 0, 0, 0};
  std::vector<std::string> lines = standingsCsvLines(*t);
  EXPECT_EQ(lines[0], "Pos,Place,No.,Surname,First name,Strength,Country,Club,MMS,R1,R2,R3,Points,SODOS,CUSS");
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 14) << line;  // no name of the fixture holds a comma
}

TEST(StandingsCsv, TiedPlayersShareTheirPlace) {
  auto t = test::springCup();
  std::vector<std::string> lines = standingsCsvLines(*t);
  bool sawTie = false;
  for (int i = 1; i < t->playerCount(); ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i + 1)];
    const std::string pos = std::to_string(i + 1) + ",";
    ASSERT_EQ(line.rfind(pos, 0), 0u) << line;
    const std::string place = line.substr(pos.size(), line.find(',', pos.size()) - pos.size());
    if (t->tiedWithPrevious[static_cast<std::size_t>(i)] != 0) {
      sawTie = true;
      const std::string& previous = lines[static_cast<std::size_t>(i)];
      const std::size_t start = previous.find(',') + 1;
      EXPECT_EQ(place, previous.substr(start, previous.find(',', start) - start));
    } else {
      EXPECT_EQ(place, std::to_string(i + 1));
    }
  }
  EXPECT_TRUE(sawTie);  // the fixture's two not-playing players tie
}

TEST(StandingsCsv, ScoresAreDecimalNumbers) {
  const std::pair<int32_t, const char*> cases[] = {{0, "0"},      {4, "1"},      {50, "12.5"}, {49, "12.25"},
                                                   {51, "12.75"}, {-1, "-0.25"}, {-6, "-1.5"}};
  for (const auto& [quarters, text] : cases) EXPECT_EQ(decimalScore(quarters), text) << quarters;
}

}  // namespace
}  // namespace talvoren
