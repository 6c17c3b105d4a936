// Walllist rows in their three layouts: padding, cutting, alignment and the round cells.

#include "reports/walllist.h"

#include <gtest/gtest.h>

#include "golden.h"
#include "report_fixture.h"

namespace talvoren {
namespace {

using test::readable;

// Three players with scores set by hand (no recompute), so the row rules are seen on their own.
class WalllistRowTest : public ::testing::Test {
 protected:
  // The scores are written straight into the players and recompute is not called, because it would
  // replace them with figures worked out from the games.
  void SetUp() override {
    t.startNew(0, "Rows", "", 3);
    // With this mark on, a game decided without a fight gets "!" behind its sign.
    t.markWithoutFight = 1;
    test::addPlayers(t, {
                            {"Abendroth-Kleinschmidt", "Maximilian", -1, "DE", "Berlin"},
                            {"Tanaka", "Hiro", 0, "", "", PlayerFlags::AsianName},
                            {"Meier", "", 10, "NL", ""},
                        });
    TPlayer& a = t.player(0);
    // Scores are held in quarter points: mms 150 prints as 37½, wins 8 as 2, sos 301 as 75¼ and
    // sosos 1200 as 300.
    a.mms = 150, a.wins = 8, a.sos = 301, a.sosos = 1200;
    // A cell shows the opponent's index plus one and the result from this player's side: index 1
    // with a Black win as Black gives "2+".
    a.games[0] = {1, GameFlags::BlackWins | GameFlags::Black, 0, 1};
    // The same kind of win seen from White is a loss, and by default it is also marked, so index 2
    // gives "3-!". The untouched third record prints as "?".
    a.games[1] = {2, GameFlags::BlackWinsByDefault | GameFlags::White, 0, 1};
    TPlayer& b = t.player(1);
    b.mms = 2, b.wins = 0, b.sos = 6, b.sosos = 7;
    b.games[0] = {0, GameFlags::BlackWins | GameFlags::White, 0, 1};
    b.games[1] = {Bye, 0, 0, 0};
    b.games[2] = {NoOpponent, GameFlags::NotPlaying, 0, 0};
    TPlayer& c = t.player(2);
    c.mms = 52, c.wins = 10, c.sos = 0, c.sosos = 123456;
    // Opponents 11 and 99 do not exist among three players. The cells come out as "12=", "12?" and
    // "100-" just from the index, so these records serve for formatting only and could not go
    // through a recompute.
    c.games[0] = {11, GameFlags::Jigo | GameFlags::Black, 0, 2};
    c.games[1] = {11, GameFlags::NoResult | GameFlags::White, 0, 2};
    c.games[2] = {99, GameFlags::BlackWins | GameFlags::White, 0, 3};
    t.tiedWithPrevious[1] = 1;
  }
  // GoogleTest builds a new fixture object for each test, so a test may change criteria or flags
  // here without touching the others.
  Tournament t;
};

TEST_F(WalllistRowTest, RowsInEveryLayout) {
  struct Case {
    const char* what;
    int player, layout, place;
    std::string expected;
  };
  // The expected rows are Windows-1252 bytes. A hex escape swallows every hex digit behind it, so
  // \xBD must be followed by a blank, a tab or the end of the literal, as it is here.
  const Case cases[] = {
      {"header, blanks: code 1 closes an empty column before SOS", WalllistHeader, LayoutBlanks, OwnPlace,
       "Pl. Name                 Str Cl. MMS   1    2    3   Pt  SOS  SOSOS  "},
      {"header, tabs", WalllistHeader, LayoutTabs, OwnPlace, "Pl.\tName\tStr\tCl.\tMMS\t1\t2\t3\tPt\tSOS\tSOSOS"},
      {"header, screen", WalllistHeader, LayoutScreen, OwnPlace,
       "Pl. \tName                 \tStr \tCl. \tMMS \t  1  \t  2  \t  3  \t Pt  \tSOS  \tSOSOS  "},
      {"long name cut at 20, a five-character cell loses its blank", 0, LayoutBlanks, OwnPlace,
       "  1 Abendroth-Kleinschmi  2d Ber 37\xBD   2+   3-!  ?   2    75\xBC   300  "},
      {"long name whole with tabs", 0, LayoutTabs, OwnPlace,
       "1\tAbendroth-Kleinschmidt, Maximilian\t2d\tBerlin\t37\xBD\t2+\t3-!\t?\t2\t75\xBC\t300"},
      {"screen form: tabs counted in the padding", 0, LayoutScreen, OwnPlace,
       "  1 \tAbendroth-Kleinschmi \t 2d \tBer \t37\xBD \t  2+ \t  3-!\t  ?  \t 2   \t 75\xBC \t  300  "},
      {"tied player: three blanks, Asian name, bye and not playing", 1, LayoutBlanks, OwnPlace,
       "    Tanaka Hiro           1d ?    0\xBD   1- free  --   0     1\xBD     1\xBE "},
      {"tied player with tabs: empty place", 1, LayoutTabs, OwnPlace,
       "\tTanaka Hiro\t1d\t?\t0\xBD\t1-\tfree\t--\t0\t1\xBD\t1\xBE"},
      {"place given by the caller wins over the tie", 1, LayoutBlanks, 2,
       "  2 Tanaka Hiro           1d ?    0\xBD   1- free  --   0     1\xBD     1\xBE "},
      {"place 0 leaves a tied player's place empty", 1, LayoutTabs, 0,
       "\tTanaka Hiro\t1d\t?\t0\xBD\t1-\tfree\t--\t0\t1\xBD\t1\xBE"},
      {"no first name, jigo, no result, three-digit opponent, whole numbers right-aligned", 2, LayoutBlanks, OwnPlace,
       "  3 Meier                10k ?   13   12=  12? 100-  2\xBD    0  30864  "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readable(walllistRow(t, c.player, c.layout, c.place)), readable(c.expected)) << c.what;
}

TEST_F(WalllistRowTest, CountryColumnAndCriteriaWithoutColumn) {
  t.walllistShowsCountry = 1;
  // The wins already stand under Pt, so CritWins between SOS and SOSOS brings no figure of its
  // own, only the gap.
  t.placementCriteria = {CritSos, CritWins, CritSosos, 0, 0, 0, 0, 0};
  // code 7 has no column but takes the width of the one before it (SOS: 4) plus its blank
  EXPECT_EQ(readable(walllistRow(t, WalllistHeader, LayoutBlanks)),
            readable("Pl. Name                 Str Co. MMS   1    2    3   Pt SOS       SOSOS  "));
  EXPECT_EQ(readable(walllistRow(t, 0, LayoutBlanks)),
            readable("  1 Abendroth-Kleinschmi  2d DE  37\xBD   2+   3-!  ?   2   75\xBC        300  "));
  // With tabs there are no widths to keep: the criterion without a column leaves no empty field,
  // and 300 follows 75¼ directly.
  EXPECT_EQ(readable(walllistRow(t, 0, LayoutTabs)),
            readable("1\tAbendroth-Kleinschmidt, Maximilian\t2d\tDE\t37\xBD\t2+\t3-!\t?\t2\t75\xBC\t300"));
}

TEST_F(WalllistRowTest, MarkWithoutFightOffDropsTheMark) {
  t.markWithoutFight = 0;
  EXPECT_EQ(walllistRow(t, 0, LayoutTabs),
            "1\tAbendroth-Kleinschmidt, Maximilian\t2d\tBerlin\t37\xBD\t2+\t3-\t?\t2\t75\xBC\t300");
}

// Five rounds are planned but the second is current, so the two numbers cannot be mixed up
// unnoticed.
TEST(WalllistTabStops, FollowTheCurrentRound) {
  Tournament t;
  t.startNew(0, "T", "", 5);
  t.currentRound = 2;
  EXPECT_EQ(walllistTabStops(t), (std::vector<int>{5, 29, 34, 40, 46, 52, 58, 63, 72, 81, 90, 99, 108}));
}

}  // namespace
}  // namespace talvoren
