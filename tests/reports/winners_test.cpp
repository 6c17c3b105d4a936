// The winners list: ties at the last place, groups in their own order, the wins section, "No names twice",
// and its pages.

#include "reports/winners.h"

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/walllist.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using Kind = WinnersItem::Kind;

// Eight players after two rounds (taken into account), ranked by wins alone:
// Alpha, Charlie (2 wins) | Bravo, Delta, Echo (1) | Golf, Hotel (½) | Foxtrot (0).
std::unique_ptr<Tournament> eight() {
  auto t = std::make_unique<Tournament>();
  t->startNew(1, "Cup", "", 3);
  // Wins as the only criterion leave the players with equal wins tied, which the tests of the last
  // place rely on.
  t->placementCriteria = {CritWins, 0, 0, 0, 0, 0, 0, 0};
  test::addPlayers(*t, {{"Alpha", "", 0, "", ""},
                        {"Bravo", "", 2, "", ""},
                        {"Charlie", "", 5, "NL", ""},
                        {"Delta", "", 5, "", "Wien"},
                        {"Echo", "", 10, "DE", "Bonn"},
                        {"Foxtrot", "", 10, "", ""},
                        {"Golf", "", 15, "", ""},
                        {"Hotel", "", 15, "", ""}});
  using F = GameFlags;
  // The first index is Black, so BlackWins gives the point to the player named first. The indices
  // are positions in the list above and hold only until recomputeAll sorts the players, so all
  // games have to be entered before it.
  test::setGame(*t, 1, 0, 4, F::BlackWins);
  test::setGame(*t, 1, 1, 5, F::BlackWins);
  test::setGame(*t, 1, 2, 6, F::BlackWins);
  test::setGame(*t, 1, 3, 7, F::BlackWins);
  test::setGame(*t, 2, 0, 1, F::BlackWins);
  test::setGame(*t, 2, 2, 3, F::BlackWins);
  test::setGame(*t, 2, 4, 5, F::BlackWins);
  test::setGame(*t, 2, 6, 7, F::Jigo);
  t->currentRound = 2;
  // Round 2 is still the current round and counts only with this set. From round 1 alone Alpha,
  // Bravo, Charlie and Delta would be level with one win each.
  t->takeCurrentRound = 1;
  test::recomputeAll(*t);
  return t;
}

// Keeps the list's order within one kind, and blank items are returned too, so their number can be
// checked. How items of different kinds follow each other is not visible in the result.
std::vector<std::string> texts(const std::vector<WinnersItem>& items, Kind kind) {
  std::vector<std::string> out;
  for (const WinnersItem& i : items)
    if (i.kind == kind) out.push_back(i.text);
  return out;
}

// The surname at the name column of a walllist row (screen form).
std::string rowName(const std::string& row) {
  // The first tab ends the place column and the name runs to the next blank: "  1 \tAlpha   "
  // gives "Alpha". This works for surnames of one word, such as those of eight().
  std::size_t a = row.find('\t') + 1;
  std::size_t b = row.find(' ', a);
  return row.substr(a, b - a);
}

// The place is right-aligned in three characters, so place 1 reads "  1" and a tied player's empty
// place is three blanks.
std::string rowPlace(const std::string& row) { return row.substr(0, 3); }

TEST(WinnersList, PlacesIncludeEveryoneTiedWithTheLast) {
  auto t = eight();
  t->winnersNoNamesTwice = 0;
  // The third place falls on Bravo, who is level with Delta and Echo, so three places give five
  // rows. The minimum is in half points: 2 means one win. Counting down from 4, the steps are 4, 3
  // and 2; nobody has 3 (1½ wins), which gives a blank line but no heading.
  std::vector<WinnersItem> items = winnersItems(*t, 3, 2);
  std::vector<std::string> rows = texts(items, Kind::PlaceRow);
  ASSERT_EQ(rows.size(), 5u);
  const char* names[] = {"Alpha", "Charlie", "Bravo", "Delta", "Echo"};
  const char* places[] = {"  1", "   ", "  3", "   ", "   "};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rowName(rows[static_cast<std::size_t>(k)]), names[k]);
    EXPECT_EQ(rowPlace(rows[static_cast<std::size_t>(k)]), places[k]);
  }
  // without "No names twice" the places players come back in the wins section
  EXPECT_EQ(texts(items, Kind::WinsHeading),
            (std::vector<std::string>{"Players with 2 wins:", "Players with 1 wins:"}));
  // Each line is name, grade, then club/country, with "?" for whichever is not known. Golf and
  // Hotel have one half point and stay below the minimum of 2.
  EXPECT_EQ(texts(items, Kind::WinsLine),
            (std::vector<std::string>{"Alpha (1 Dan), ?/?", "Charlie (5 Kyu), ?/NL", "Bravo (2 Kyu), ?/?",
                                      "Delta (5 Kyu), Wien/?", "Echo (10 Kyu), Bonn/DE"}));
  // a blank line opens every number of wins from 2 × round down to the minimum, even an empty one
  EXPECT_EQ(texts(items, Kind::WinsBlank).size(), 3u);
  EXPECT_EQ(texts(items, Kind::BlankBeforeWins).size(), 1u);
}

TEST(WinnersList, GroupsUseTheirOwnCriteriaAndTies) {
  auto t = eight();
  // The tournament now sorts by SOS before wins while the group below sorts by wins alone, so the
  // two orders are independent of each other.
  t->placementCriteria = {CritSos, CritWins, 0, 0, 0, 0, 0, 0};
  test::recomputeAll(*t);
  WinnerGroup g;
  // Strengths count kyu upwards, so 5 to 10 takes in Charlie, Delta, Echo and Foxtrot with 2, 1, 1
  // and 0 wins.
  g.strongest = 5;
  g.weakest = 10;
  g.places = 2;
  g.criteria = {CritWins, 0, 0, 0, 0, 0, 0, 0};
  t->addWinnerGroup(g);
  // Nobody is as weak as 30 Kyu: such a group still gets its blank line and heading, but no rows.
  // Its weakest grade is left at the default, and the heading ends at 35 Kyu.
  WinnerGroup empty;
  empty.strongest = 30;
  t->addWinnerGroup(empty);
  // After a recompute the index order is the ranking. It is noted before the call because sorting
  // a group by other criteria must not leave the tournament rearranged.
  std::vector<std::string> order;
  for (int i = 0; i < t->playerCount(); ++i) order.push_back(t->player(i).surname);

  std::vector<WinnersItem> items = winnersItems(*t, 1, 4);
  EXPECT_EQ(texts(items, Kind::GroupHeading),
            (std::vector<std::string>{"Group 5 Kyu to 10 Kyu:", "Group 30 Kyu to 35 Kyu:"}));
  EXPECT_EQ(texts(items, Kind::BlankBeforeGroup).size(), 2u);
  std::vector<std::string> rows = texts(items, Kind::GroupRow);
  ASSERT_EQ(rows.size(), 3u) << "two places and the one tied with the second";
  EXPECT_EQ(rowName(rows[0]), "Charlie");
  EXPECT_EQ(rowPlace(rows[0]), "  1");
  EXPECT_EQ(rowName(rows[1]), "Delta");
  EXPECT_EQ(rowPlace(rows[1]), "  2") << "a place given by the list shows even for a tied player";
  EXPECT_EQ(rowName(rows[2]), "Echo");
  EXPECT_EQ(rowPlace(rows[2]), "   ");
  // the tournament's criteria and order are back
  EXPECT_EQ(t->placementCriteria[0], CritSos);
  std::vector<std::string> after;
  for (int i = 0; i < t->playerCount(); ++i) after.push_back(t->player(i).surname);
  EXPECT_EQ(after, order);
}

// One place shows Alpha and Charlie, the group shows Bravo. A minimum of 2 half points would list
// all five players with a win or more, so with these three left out Delta and Echo remain.
TEST(WinnersList, NoNamesTwiceKeepsShownPlayersOutOfTheWinsSection) {
  auto t = eight();
  t->winnersNoNamesTwice = 1;
  WinnerGroup g;
  g.strongest = 2;
  g.weakest = 2;
  g.criteria = {CritWins, 0, 0, 0, 0, 0, 0, 0};
  t->addWinnerGroup(g);
  std::vector<WinnersItem> items = winnersItems(*t, 1, 2);
  EXPECT_EQ(texts(items, Kind::PlaceRow).size(), 2u) << "Alpha and Charlie share the first place";
  std::vector<std::string> group = texts(items, Kind::GroupRow);
  ASSERT_EQ(group.size(), 1u);
  EXPECT_EQ(rowName(group[0]), "Bravo") << "a group may show a player again";
  EXPECT_EQ(texts(items, Kind::WinsLine),
            (std::vector<std::string>{"Delta (5 Kyu), Wien/?", "Echo (10 Kyu), Bonn/DE"}));
}

TEST(WinnersList, FirstRoundWithTheAutomaticMinimum) {
  auto t = eight();
  t->setCurrentRound(1);
  // Round 1 has to count again as the current round, or there would be no wins to list.
  t->takeCurrentRound = 1;
  t->winnersNoNamesTwice = 0;
  test::recomputeAll(*t);
  // The automatic minimum for round 1 is 2 half points, the same as the highest possible score, so
  // there is a single step with the four winners of that round.
  std::vector<WinnersItem> items = winnersItems(*t, automaticWinnersPlaces(*t), automaticWinnersMinWins(1));
  EXPECT_EQ(texts(items, Kind::WinsHeading), std::vector<std::string>{"Players with 1 wins:"});
  EXPECT_EQ(texts(items, Kind::WinsLine).size(), 4u);
  EXPECT_EQ(texts(items, Kind::WinsBlank).size(), 1u);
}

TEST(WinnersList, AutomaticValues) {
  // Half points again, indexed by round minus one: after 5 rounds the minimum is 8, four wins, and
  // after 18 rounds it is 22, eleven wins.
  const int expected[] = {2, 3, 5, 6, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  for (int r = 1; r <= 18; ++r) EXPECT_EQ(automaticWinnersMinWins(r), expected[r - 1]) << r;
  Tournament t;
  EXPECT_EQ(automaticWinnersPlaces(t), 0);
  EXPECT_EQ(automaticWinnersPlaces(*eight()), 3);
}

// The target is initialised from device and messages, so these must be declared before it. It
// works on these very objects: a test can still set the paper height or a failure on the device
// afterwards, and a copied struct would print to the original's device.
struct WinnersPrint {
  RecordingPrintDevice device;
  ScriptedMessages messages;
  PrintTarget target{device, {"Recorder", "REC", "LPT1:"}, defaultPrinterFont(), messages};
};

TEST(WinnersPrintout, PagesHeadingsAndBreaks) {
  auto t = eight();
  t->winnersNoNamesTwice = 0;
  const std::vector<WinnersItem> items = winnersItems(*t, 8, 0);
  for (int height : {180, 200, 260, 1000}) {
    // A line is 20 units high and two lines of the height stay unused, so the heights give 7, 8,
    // 11 and 48 lines. Seven is the smallest number that prints; the next test shows six being
    // refused.
    const int lines = height / 20 - 2;
    WinnersPrint p;
    p.device.printableHeight = height;
    ASSERT_EQ(printWinners(*t, p.target, 8, 0), PrintResult::Printed) << height;
    EXPECT_EQ(p.device.documentName(), "Talvoren: Cup, Winners ");
    // every page starts at the top and goes down one line height per line, at most L lines
    int placeRows = 0, linesSeen = 0;
    for (const RecordedPage& page : p.device.printedPages()) {
      ASSERT_FALSE(page.texts.empty());
      // One line above the top, so that a first text at 0 passes. Later texts need only be lower
      // than the last one, not exactly 20 lower, because blank lines leave gaps.
      int lastY = -20;
      for (const RecordedText& text : page.texts) {
        EXPECT_GT(text.y, lastY);
        EXPECT_EQ(text.y % 20, 0);
        lastY = text.y;
        EXPECT_LT(text.y / 20, lines) << height;
        // Rows of the list are the tabbed texts other than the header row, which comes again on
        // each further page of places and would spoil the count of eight.
        placeRows += text.tabbed && text.text.rfind("Pl.", 0) != 0;
      }
      // a page of the places section opens with the heading and the header row
      if (page.texts[0].text.rfind("Winners of", 0) == 0) {
        EXPECT_EQ(page.texts[0].text, "Winners of Cup after round 2");
        EXPECT_EQ(page.texts[1].text, walllistRow(*t, WalllistHeader, LayoutScreen));
      }
      linesSeen += static_cast<int>(page.texts.size());
    }
    EXPECT_EQ(placeRows, 8) << height;
    int drawn = 0;
    for (const WinnersItem& i : items) drawn += !i.text.empty();
    // Blank items draw nothing and are not counted. The 2 are the heading and header row of the
    // first page; more pages of places repeat them, hence at least and not equal.
    EXPECT_GE(linesSeen, drawn + 2) << height;
  }
}

TEST(WinnersPrintout, PaperTooSmallAndDeviceFailures) {
  auto t = eight();
  WinnersPrint p;
  p.device.printableHeight = 160;  // 6 lines
  EXPECT_EQ(printWinners(*t, p.target, 3, 2), PrintResult::PaperTooSmall);
  EXPECT_EQ(p.messages.lastText(), "Paper to small!");
  EXPECT_EQ(p.messages.lastCaption(), "Your Error");
  EXPECT_TRUE(p.device.aborted());
  EXPECT_FALSE(p.device.isOpen());

  WinnersPrint f;
  // Seven lines cannot hold the heading, the header row and eight places, so a second page is sure
  // to be started and the failure set for it is reached.
  f.device.printableHeight = 180;
  f.device.failStartPageNumber = 2;
  EXPECT_EQ(printWinners(*t, f.target, 8, 0), PrintResult::Failed);
  EXPECT_TRUE(f.device.aborted());
  EXPECT_FALSE(f.device.isOpen());

  WinnersPrint o;
  o.device.failOpen = true;
  EXPECT_EQ(printWinners(*t, o.target, 3, 2), PrintResult::Failed);
  // A device that does not open is reported through the result alone, unlike paper that is too
  // small, which also shows a message.
  EXPECT_TRUE(o.messages.shown().empty());
}

}  // namespace
}  // namespace talvoren
