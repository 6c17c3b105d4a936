// The printed lists: names and lines of the pairing list, board numbering, pages and their geometry,
// copies, "Paper to small!", device failures, the control list's name order and the check card.

#include "reports/printed_lists.h"

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/walllist.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

TEST(PairingName, AbbreviatesCutsAndDrops) {
  struct Case {
    std::string surname, firstName;
    uint16_t flags;
    std::string expected;
  };
  const Case cases[] = {
      {"Meier", "Hans", 0, "Hans Meier"},
      {"Abcdefghijklmno", "Friedrich", 0, "Fried. Abcdefghijklmno"},  // 15 + 9: cut to 6, one more dropped
      {"Abcdefghijklmnopqrs", "Al", 0, "Al Abcdefghijklmnopqrs"},     // 19 + 2 fits exactly
      {"Abcdefghijklmnopqrs", "Ali", 0, "A. Abcdefghijklmnopqrs"},
      {"Abcdefghijklmnopqrst", "Hans", 0, "Abcdefghijklmnopqrst"},  // 20 characters: surname alone
      {"Smith", "", 0, "Smith"},
      {"Tanaka", "Hiro", PlayerFlags::AsianName, "Tanaka Hiro"},
      {"Abcdefghijklmnopqrs", "Hiroshi", PlayerFlags::AsianName, "Abcdefghijklmnopqrs Hi"},  // cut to 22
  };
  for (const Case& c : cases) {
    TPlayer p(c.surname, c.firstName, 5, 1, 1);
    p.flags = c.flags;
    EXPECT_EQ(pairingName(p), c.expected) << c.surname << ", " << c.firstName;
  }
}

class PairingLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.startNew(0, "Boards", "", 3);
    test::addPlayers(t, {{"Meier", "Hans", 3, "", ""},
                         {"Novak", "Jan", -1, "", ""},
                         {"Smith", "", 5, "", ""},
                         {"Ito", "Ken", 12, "", ""},
                         {"Oda", "Mai", 12, "", ""}});
  }
  void pair(int16_t black, int16_t white, uint16_t flags, int16_t handicap, int16_t board) {
    t.pairings.push_back({black, white, flags, handicap, board});
  }
  Tournament t;
};

TEST_F(PairingLineTest, HeaderByeResultsAndHandicap) {
  pair(0, 1, GameFlags::NoResult, 0, 0);
  pair(2, 3, GameFlags::BlackWinsByDefault | GameFlags::HandicapGame, 9, 0);
  pair(4, Bye, GameFlags::BlackWins, 0, 0);
  int counter = 1;
  EXPECT_EQ(pairingLine(t, -1, counter), "Board\tBlack\t-\tWhite\tResult\tHandicap");
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(pairingLine(t, 0, counter), "   1\tHans Meier (3k)\t-\tJan Novak (2d)\t  -  \t");
  EXPECT_EQ(pairingLine(t, 1, counter), "   2\tSmith (5k)\t-\tKen Ito (12k)\t1-0 (!)\t    4\xBD");
  EXPECT_EQ(pairingLine(t, 2, counter), "   3\tMai Oda (12k)\t-\tBYE\t1-0\t");
}

TEST_F(PairingLineTest, BoardsFollowAFixedBoardAndAreStoredInBothRecords) {
  t.currentRound = 2;
  pair(0, 1, GameFlags::NoResult, 0, 10);
  pair(2, 3, GameFlags::NoResult, 0, 0);
  pair(4, Bye, GameFlags::NoResult, 0, 0);
  int counter = 1;
  for (int k = 0; k < 3; ++k) pairingLine(t, k, counter);
  EXPECT_EQ(t.pairings[0].board, 10);
  EXPECT_EQ(t.pairings[1].board, 11);
  EXPECT_EQ(t.pairings[2].board, 12);
  EXPECT_EQ(t.player(2).games[1].board, 11);
  EXPECT_EQ(t.player(3).games[1].board, 11);
  EXPECT_EQ(t.player(4).games[1].board, 12);
  EXPECT_EQ(t.player(0).games[0].board, 0) << "only the current round is numbered";
  // a second listing finds the numbers set and keeps them
  counter = 1;
  EXPECT_EQ(pairingLine(t, 1, counter).substr(0, 4), "  11");
  EXPECT_EQ(t.pairings[1].board, 11);
}

TEST_F(PairingLineTest, BoardsNeverPassTheLargestBoardNumber) {
  pair(0, 1, GameFlags::NoResult, 0, INT16_MAX);
  pair(2, 3, GameFlags::NoResult, 0, 0);
  pair(4, Bye, GameFlags::NoResult, 0, 0);
  int counter = 1;
  for (int k = 0; k < 3; ++k) pairingLine(t, k, counter);
  for (const Pairing& p : t.pairings) EXPECT_EQ(p.board, INT16_MAX);
  EXPECT_EQ(t.player(4).games[0].board, INT16_MAX);
  EXPECT_EQ(pairingLine(t, 2, counter).substr(0, 6), "32767\t");
}

TEST_F(PairingLineTest, BeforeTheFirstRoundNoRecordIsTouched) {
  // Round 0 (a tournament before its first round) has no game records to take the board; a write to
  // "record -1" would land on the player's other fields.
  t.currentRound = 0;
  pair(0, 1, GameFlags::NoResult, 0, 5);
  const TPlayer before = t.player(0);
  int counter = 1;
  EXPECT_EQ(pairingLine(t, 0, counter).substr(0, 5), "   5\t");
  EXPECT_EQ(t.player(0).club, before.club);
  EXPECT_EQ(t.player(0).country, before.country);
  EXPECT_TRUE(t.player(0).games == before.games);
}

// A tournament of n players without games (the walllist only needs rows).
std::unique_ptr<Tournament> fieldOf(int n) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Field", "", 3);
  std::vector<test::NewPlayer> newPlayers;
  for (int i = 0; i < n; ++i) newPlayers.push_back({"Player" + std::to_string(100 + i), "", 5, "", ""});
  test::addPlayers(*t, newPlayers);
  return t;
}

struct PrintSetup {
  RecordingPrintDevice device;
  ScriptedMessages messages;
  PrintTarget target{device, {"Recorder", "REC", "LPT1:"}, defaultPrinterFont(), messages};
};

// A tabbed line as it reads on paper: every field without its trailing blanks (a printout drops them where
// they would reach the next tab stop).
std::string visible(const std::string& line) {
  std::string out, field;
  auto flush = [&] {
    while (!field.empty() && field.back() == ' ') field.pop_back();
    out += field;
    field.clear();
  };
  for (char c : line) {
    if (c == '\t') {
      flush();
      out += '\t';
    } else {
      field += c;
    }
  }
  flush();
  return out;
}

// Checks the geometry of every printed page of a list with a title and a header, and answers the body lines.
std::vector<std::string> bodyLines(const RecordingPrintDevice& d, const std::string& title, int linesPerPage) {
  std::vector<std::string> body;
  const int h = d.lineHeight;
  for (const RecordedPage& p : d.printedPages()) {
    EXPECT_GE(p.texts.size(), 3u) << "a page never holds only its title and header";
    if (p.texts.size() < 2) continue;
    EXPECT_EQ(p.texts[0].text, title);
    EXPECT_EQ(p.texts[0].y, 2 * h);
    EXPECT_EQ(p.texts[1].y, 3 * h);
    EXPECT_LE(p.texts.size(), static_cast<std::size_t>(linesPerPage - 4 + 2));
    for (std::size_t k = 2; k < p.texts.size(); ++k) {
      EXPECT_EQ(p.texts[k].y, static_cast<int>(k + 2) * h);
      EXPECT_EQ(p.texts[k].x, 0);
      body.push_back(p.texts[k].text);
    }
  }
  return body;
}

TEST(PrintedWalllist, PagesAtSeveralHeights) {
  auto t = fieldOf(23);
  struct Case {
    int height;  // with line height 20
    int pages;
  };
  // L = height / 20 − 2; each page has L − 4 rows
  const Case cases[] = {{180, 8}, {200, 6}, {520, 2}, {560, 2}, {580, 1}, {1000, 1}};
  for (const Case& c : cases) {
    PrintSetup s;
    s.device.printableHeight = c.height;
    ASSERT_EQ(printWalllist(*t, s.target, 1), PrintResult::Printed) << c.height;
    const int lines = c.height / 20 - 2;
    std::vector<std::string> body = bodyLines(s.device, "Field - Round 1", lines);
    ASSERT_EQ(body.size(), 23u) << c.height;
    for (int i = 0; i < 23; ++i)
      EXPECT_EQ(visible(body[static_cast<std::size_t>(i)]), visible(walllistRow(*t, i, LayoutScreen)));
    EXPECT_EQ(static_cast<int>(s.device.printedPages().size()), c.pages) << c.height;
    EXPECT_TRUE(s.messages.shown().empty());
    EXPECT_FALSE(s.device.isOpen()) << "the printer is released";
  }
}

TEST(PrintedWalllist, DocumentNameTabStopsAndHeader) {
  auto t = fieldOf(3);
  t->currentRound = 2;
  PrintSetup s;
  ASSERT_EQ(printWalllist(*t, s.target, 1), PrintResult::Printed);
  EXPECT_EQ(s.device.documentName(), "Talvoren: Field, Round 2");
  const RecordedText header = s.device.printedPages().at(0).texts.at(1);
  EXPECT_EQ(visible(header.text), visible(walllistRow(*t, WalllistHeader, LayoutScreen)));
  std::vector<int> stops;
  for (int u : walllistPrintTabStops(*t)) stops.push_back(u * 10);
  EXPECT_EQ(header.tabStops, stops);
  EXPECT_EQ(s.device.events().at(1), "font Courier");
}

TEST(PrintedWalllist, EveryCopyStartsOnANewPage) {
  auto t = fieldOf(5);
  PrintSetup s;
  s.device.printableHeight = 200;  // L = 8: four rows per page
  ASSERT_EQ(printWalllist(*t, s.target, 3), PrintResult::Printed);
  // each copy: a page of 4 rows and a page of 1
  ASSERT_EQ(s.device.printedPages().size(), 6u);
  EXPECT_EQ(bodyLines(s.device, "Field - Round 1", 8).size(), 15u);
  EXPECT_EQ(visible(s.device.printedPages()[2].texts.at(2).text), visible(walllistRow(*t, 0, LayoutScreen)));
}

TEST(PrintedWalllist, PaperTooSmallPrintsNothing) {
  auto t = fieldOf(5);
  for (int height : {20, 100, 179}) {  // L = −1, 3, 6
    PrintSetup s;
    s.device.printableHeight = height;
    EXPECT_EQ(printWalllist(*t, s.target, 1), PrintResult::PaperTooSmall);
    ASSERT_EQ(s.messages.shown().size(), 1u);
    EXPECT_EQ(s.messages.lastText(), "Paper to small!");
    EXPECT_EQ(s.messages.lastCaption(), "Your Error");
    EXPECT_TRUE(s.device.aborted());
    EXPECT_TRUE(s.device.printedPages().empty());
    EXPECT_FALSE(s.device.isOpen());
  }
}

TEST(PrintedWalllist, DeviceFailuresStopThePrintout) {
  auto t = fieldOf(10);
  struct Case {
    const char* what;
    void (*arm)(RecordingPrintDevice&);
  };
  const Case cases[] = {
      {"printer does not open", [](RecordingPrintDevice& d) { d.failOpen = true; }},
      {"document does not start", [](RecordingPrintDevice& d) { d.failStartDocument = true; }},
      {"first page does not start", [](RecordingPrintDevice& d) { d.failStartPageNumber = 1; }},
      {"second page does not start", [](RecordingPrintDevice& d) { d.failStartPageNumber = 2; }},
      {"first page does not end", [](RecordingPrintDevice& d) { d.failEndPageNumber = 1; }},
      {"last page does not end", [](RecordingPrintDevice& d) { d.failEndPageNumber = 3; }},
  };
  for (const Case& c : cases) {
    PrintSetup s;
    s.device.printableHeight = 200;  // 4 rows a page: 3 pages
    c.arm(s.device);
    EXPECT_EQ(printWalllist(*t, s.target, 1), PrintResult::Failed) << c.what;
    EXPECT_FALSE(s.device.documentEnded()) << c.what;
    EXPECT_FALSE(s.device.isOpen()) << c.what << ": the printer is released";
    EXPECT_TRUE(s.messages.shown().empty()) << c.what;
  }
}

TEST(PrintedWalllist, FontThatCannotBeMadeKeepsTheDefault) {
  auto t = fieldOf(2);
  PrintSetup s;
  s.device.failFont = true;
  EXPECT_EQ(printWalllist(*t, s.target, 1), PrintResult::Printed);
  for (const std::string& e : s.device.events()) EXPECT_NE(e, "releasefont");
}

TEST(PrintedPairingList, NumbersBoardsAndListsNotPlayingPlayers) {
  auto t = test::springCup();
  t->pairingPrintOption = 1;
  for (Pairing& p : t->pairings) p.board = 0;
  PrintSetup s;
  ASSERT_EQ(printPairingList(*t, s.target, 1), PrintResult::Printed);
  EXPECT_EQ(s.device.documentName(), "Talvoren: Spring Cup");
  std::vector<std::string> lines = s.device.printedLines();
  ASSERT_EQ(lines.size(), 2u + t->pairings.size() + 1 + t->notPlayingPlayers.size()) << "the empty line draws nothing";
  EXPECT_EQ(lines[0], "Spring Cup - Round 3");
  EXPECT_EQ(lines[1], "Board\tBlack\t-\tWhite\tResult\tHandicap");
  for (std::size_t k = 0; k < t->pairings.size(); ++k) {
    EXPECT_EQ(t->pairings[k].board, static_cast<int>(k + 1));
    EXPECT_EQ(lines[2 + k].substr(0, 4), "   " + std::to_string(k + 1));
  }
  const RecordedPage page = s.device.printedPages().at(0);
  const RecordedText& notPlaying = page.texts.at(2 + t->pairings.size());
  EXPECT_EQ(notPlaying.text, "Not playing in this round:");
  EXPECT_FALSE(notPlaying.tabbed);
  EXPECT_EQ(notPlaying.y, (4 + static_cast<int>(t->pairings.size()) + 1) * 20) << "one empty line before it";
  EXPECT_EQ(lines.back(), t->player(t->notPlayingPlayers.back()).displayName());
  EXPECT_EQ(page.texts.at(1).tabStops, (std::vector<int>{60, 340, 370, 650, 740}));
}

TEST(PrintedPairingList, WithoutTheOptionNoNotPlayingList) {
  auto t = test::springCup();
  PrintSetup s;
  ASSERT_EQ(printPairingList(*t, s.target, 2), PrintResult::Printed);
  EXPECT_EQ(s.device.printedLines().size(), 2 * (2 + t->pairings.size()));
  EXPECT_EQ(s.device.printedPages().size(), 2u);
}

TEST(PrintedControlList, NameOrderWhileTheTableKeepsItsOrder) {
  auto t = test::springCup();
  t->printInfoInControlList = 1;
  t->player(test::indexOf(*t, "Abendroth-Kleinschmidt")).info = "pays later";
  std::vector<std::string> before;
  for (int i = 0; i < t->playerCount(); ++i) before.push_back(t->player(i).surname + t->player(i).firstName);
  auto tied = t->tiedWithPrevious;
  PrintSetup s;
  s.device.printableWidth = 1200;  // the Info column in portrait
  ASSERT_EQ(printControlList(*t, s.target), PrintResult::Printed);
  std::vector<std::string> lines = s.device.printedLines();
  ASSERT_EQ(lines.size(), 2u + 9);
  EXPECT_EQ(lines[0], "Spring Cup - Registration");
  EXPECT_EQ(lines[1], "Nr.\tName\tCountry\tClub\tStrength\tRegistration\tInfo-Field");
  const char* order[] = {"Abendroth-Kleinschmidt,",  // cut to its column
                         "Ito, Ken",
                         "Ito, Yuki",
                         "Meier, Hans",
                         "Novak, Jan",
                         "Oberhauser, Christiane",
                         "Schwarzenberger, Friedr",
                         "Smith",
                         "Tanaka Hiro"};
  for (int k = 0; k < 9; ++k) {
    const std::string& line = lines[2 + static_cast<std::size_t>(k)];
    std::size_t from = line.find('\t') + 1;
    EXPECT_EQ(line.substr(from, line.find('\t', from) - from), order[k]);
  }
  EXPECT_EQ(lines[2 + 0], "1\tAbendroth-Kleinschmidt,\tDE\tBerlin\t2 Dan\tfinal\tpays later");
  EXPECT_EQ(lines[2 + 3], "3\tMeier, Hans\tNL\tGo Club Amsterdam\t3 Kyu\tfinal\t");
  EXPECT_EQ(s.device.printedPages()[0].texts[1].tabStops, (std::vector<int>{70, 310, 480, 700, 820, 960}));
  std::vector<std::string> after;
  for (int i = 0; i < t->playerCount(); ++i) after.push_back(t->player(i).surname + t->player(i).firstName);
  EXPECT_EQ(after, before);
  EXPECT_EQ(t->tiedWithPrevious, tied);
  EXPECT_EQ(t->placementCriteria[0], CritMms);
  EXPECT_EQ(t->extraCriteria[0], ExtraStrength);
}

TEST(PrintedCheckcard, ContentAndContinuation) {
  auto t = test::springCup();
  int g = test::indexOf(*t, "Schwarzenberger");
  t->player(g).info = "vegetarian";
  PrintSetup s;
  ASSERT_EQ(printCheckcard(*t, g, s.target), PrintResult::Printed);
  EXPECT_EQ(s.device.documentName(), "Talvoren: CC for Friedrich Schwarzenberger");
  std::vector<std::string> lines = s.device.printedLines();
  const std::vector<std::string> expected = {
      "Checkcard for Friedrich Schwarzenberger",
      "Number\t: 7",
      "Surname\t: Schwarzenberger",
      "First name\t: Friedrich",
      "Country\t: AT",
      "Club\t: Wien",
      "Strength\t: 12 Kyu",
      "Info\t: vegetarian",
      "Registration\t: final, playing in rounds: 1, 3, 4",
  };
  EXPECT_EQ(lines, expected);
  const RecordedPage page = s.device.printedPages().at(0);
  EXPECT_EQ(page.texts[0].y, 40);
  EXPECT_EQ(page.texts[1].y, 80);
  EXPECT_EQ(page.texts[1].tabStops, std::vector<int>{150});

  // seven lines a page: the title and three lines, then the card goes on at the top of the next page
  PrintSetup small;
  small.device.printableHeight = 180;
  ASSERT_EQ(printCheckcard(*t, g, small.target), PrintResult::Printed);
  ASSERT_EQ(small.device.printedPages().size(), 2u);
  EXPECT_EQ(small.device.printedPages()[1].texts.at(0).y, 0);
  EXPECT_EQ(small.device.printedLines(), expected);

  int ito = test::indexOf(*t, "Ito", "Ken");
  t->player(ito).flags = PlayerFlags::Preliminary;
  PrintSetup s2;
  ASSERT_EQ(printCheckcard(*t, ito, s2.target), PrintResult::Printed);
  EXPECT_EQ(s2.device.printedLines().back(), "Registration\t: preliminary");
  int meier = test::indexOf(*t, "Meier");
  PrintSetup s3;
  ASSERT_EQ(printCheckcard(*t, meier, s3.target), PrintResult::Printed);
  EXPECT_EQ(s3.device.printedLines().back(), "Registration\t: final, playing in rounds: all");
}

}  // namespace
}  // namespace talvoren
