// "Print Winners" and "Define Winner-Group": values, ranges, automatic calculation and the group list.

#include "dialogs/winners_form.h"

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/winner_group_form.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

std::unique_ptr<Tournament> withPlayers(int n, int round) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "W", "", 6);
  for (int i = 0; i < n; ++i) {
    auto p = std::make_unique<TPlayer>("P" + std::to_string(i), "", 5, 1, 1);
    t->addPlayer(p);
  }
  t->currentRound = static_cast<int16_t>(round);
  return t;
}

TEST(PrintWinnersDialog, OpensOnAutomaticOrStoredValues) {
  auto t = withPlayers(10, 3);
  PrintWinnersForm f(*t);
  EXPECT_TRUE(f.automatic());
  EXPECT_EQ(f.places(), 3);
  EXPECT_EQ(f.minWins(), 5);
  EXPECT_EQ(f.minWinsDisplay(), "2\xBD");
  EXPECT_EQ(f.placesMin(), 1);
  EXPECT_EQ(f.placesMax(), 10);
  EXPECT_EQ(f.minWinsMax(), 6);

  t->winnersPlaces = 7;
  t->winnersMinWins = 3;
  PrintWinnersForm g(*t);
  EXPECT_FALSE(g.automatic());
  EXPECT_EQ(g.places(), 7);
  EXPECT_EQ(g.minWinsDisplay(), "1\xBD");

  auto none = withPlayers(0, 1);
  PrintWinnersForm h(*none);
  EXPECT_EQ(h.places(), 0);
  EXPECT_EQ(h.placesMax(), 0);
}

TEST(PrintWinnersDialog, CloseStoresAutomaticAsMinusOne) {
  auto t = withPlayers(10, 4);
  PrintWinnersForm f(*t);
  f.setPlaces(8);
  f.setMinWins(99);
  EXPECT_EQ(f.minWins(), 8) << "held in 0 … 2 × round";
  EXPECT_TRUE(f.automatic()) << "moving a scroll bar leaves the box checked";
  f.close();
  EXPECT_EQ(t->winnersPlaces, -1);
  EXPECT_EQ(t->winnersMinWins, -1);

  f.clickAutomatic();
  int places = 0, wins = 0;
  EXPECT_EQ(f.ok([&](int p, int w) {
    places = p;
    wins = w;
    return PrintResult::Printed;
  }),
            PrintResult::Printed);
  EXPECT_EQ(t->winnersPlaces, 8);
  EXPECT_EQ(t->winnersMinWins, 8);
  EXPECT_EQ(places, 8);
  EXPECT_EQ(wins, 8);
}

TEST(PrintWinnersDialog, NoNamesTwiceIsStoredAtOnce) {
  auto t = withPlayers(3, 1);
  PrintWinnersForm f(*t);
  EXPECT_TRUE(f.noNamesTwice());
  f.clickNoNamesTwice();
  EXPECT_EQ(t->winnersNoNamesTwice, 0);
}

TEST(PrintWinnersDialog, GroupListAddEditRemove) {
  auto t = withPlayers(3, 1);
  PrintWinnersForm f(*t);
  ScriptedMessages m;
  f.add();
  f.add();
  EXPECT_EQ(f.groupLines(), (std::vector<std::string>{"7 Dan to 35 Kyu", "7 Dan to 35 Kyu"}));
  f.selectGroup(1);
  f.edit(m, [](WinnerGroupForm& g) {
    g.setTo(-10);
    EXPECT_EQ(g.to(), -6) << "To: cannot go above From:";
    g.setTo(10);
    g.setFrom(20);
    EXPECT_EQ(g.from(), 10) << "From: cannot go below To:";
    g.setFrom(1);
    EXPECT_EQ(g.fromDisplay(), "1 Kyu");
    EXPECT_EQ(g.toDisplay(), "10 Kyu");
    g.setPlaces(50);
    EXPECT_EQ(g.places(), 20);
    g.setPlaces(0);
    EXPECT_EQ(g.places(), 1);
    g.criteria()[0] = CritMms;
  });
  EXPECT_EQ(f.selectedGroup(), 1);
  EXPECT_EQ(f.groupLines()[1], "1 Kyu to 10 Kyu");
  EXPECT_EQ(t->winnerGroups.back().criteria[0], CritMms);
  EXPECT_EQ(t->winnerGroups.back().places, 1);

  f.selectGroup(5);
  f.remove(m);
  EXPECT_EQ(m.lastText(), "Inconsistance in the WinnerGroups-List!");
  EXPECT_EQ(m.lastCaption(), "My Error!");
  m.clear();
  bool opened = false;
  f.edit(m, [&](WinnerGroupForm&) { opened = true; });
  EXPECT_FALSE(opened);
  EXPECT_EQ(m.lastText(), "Inconsistance in the WinnerGroups-List!");

  f.selectGroup(0);
  f.remove(m);
  EXPECT_EQ(f.groupLines(), std::vector<std::string>{"1 Kyu to 10 Kyu"});
}

}  // namespace
}  // namespace talvoren
