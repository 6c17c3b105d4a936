// The current round's pairing, free and not-playing lists and the operations that keep them in step
// with the players' records.
#include <gtest/gtest.h>

#include "model/tournament.h"
#include "model/tournament_fixture.h"

namespace talvoren {
namespace {

using test::addScored;
using test::pairingTexts;
using test::startMcMahon;
using test::surnames;

using Texts = std::vector<std::string>;

/// Players P0 … P(n−1) whose scores fall with the index, so that both the placement order and the
/// pairing order are the table order.
void addRanked(Tournament& t, int n) {
  for (int i = 0; i < n; ++i) addScored(t, "P" + std::to_string(i), int16_t(4 * (n - i)));
}

TEST(PairingOrder, RankGoesByScoreThenStrengthThenNames) {
  Tournament t;
  startMcMahon(t);
  addScored(t, "Top", 20, 5);       // 0
  addScored(t, "Strong", 12, 3);    // 1
  addScored(t, "Cox", 12, 5);       // 2
  addScored(t, "Day", 12, 5, "A");  // 3
  addScored(t, "Day", 12, 5, "B");  // 4
  addScored(t, "day", 12, 5, "A");  // 5: lower case sorts after upper case
  struct Case {
    int a, b, expected;
  } cases[] = {
      {0, 1, -1}, {1, 0, 1}, {1, 2, -1},  {2, 3, -1},   {3, 4, -1},     {4, 3, 1},
      {3, 5, -1}, {3, 3, 0}, {Bye, 0, 1}, {0, Bye, -1}, {Bye, Bye, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(t.pairingRank(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(PairingOrder, RankUsesTheScoreBeforeTheCurrentRoundNotTheStoredOne) {
  Tournament t;
  startMcMahon(t);
  addScored(t, "Zed", 8);
  addScored(t, "Able", 8);
  t.player(1).mms = 40;                   // a stale stored score must not decide
  t.player(0).games[0] = {Bye, 0, 0, 0};  // Zed's bye of round 1 is worth a point once round 2 is current
  EXPECT_EQ(t.pairingRank(0, 1), 1) << "round 1: same start score, Able first by name";
  t.currentRound = 2;
  EXPECT_EQ(t.pairingRank(0, 1), -1) << "round 2: Zed has one point more";
}

TEST(PairingOrder, InsertPutsFixedBoardsFirstThenLeadersByRank) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 18);
  t.rebuildRoundLists();
  ASSERT_EQ(t.freePlayers.size(), 18u);

  struct Insert {
    int16_t black, white, board;
  } inserts[] = {
      {6, 7, 0},    {2, 3, 3},   {4, 5, 0},
      {0, 1, 0},    {10, 11, 1}, {12, 13, 3},  // same board as an earlier one: after it
      {14, Bye, 0}, {Bye, 8, 0}, {17, 9, 0},   // White ranks ahead, so P9 leads and the pairing does not go last
  };
  int lastIndex = -1;
  for (const auto& i : inserts) lastIndex = t.insertPairing(i.black, i.white, GameFlags::NoResult, 0, i.board);

  EXPECT_EQ(pairingTexts(t), (Texts{"P10-P11@1", "P2-P3@3", "P12-P13@3", "P0-P1@0", "P4-P5@0", "P6-P7@0", "BYE-P8@0",
                                    "P17-P9@0", "P14-BYE@0"}));
  EXPECT_EQ(lastIndex, 7);
  EXPECT_EQ(surnames(t, t.freePlayers), (Texts{"P15", "P16"}));
}

TEST(PairingOrder, InsertRefusesBadSidesAndAFullList) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 2);
  EXPECT_EQ(t.insertPairing(Bye, Bye, 0, 0, 0), -1);
  EXPECT_EQ(t.insertPairing(0, 2, 0, 0, 0), -1);
  EXPECT_EQ(t.insertPairing(NoOpponent, 1, 0, 0, 0), -1);
  EXPECT_EQ(t.insertPairing(1, 1, 0, 0, 0), -1) << "nobody plays himself";
  EXPECT_TRUE(t.pairings.empty());
  t.pairings.resize(MaxPairings);
  EXPECT_EQ(t.insertPairing(0, 1, 0, 0, 0), -1);
  EXPECT_EQ(int(t.pairings.size()), MaxPairings);
  t.pairings.clear();
  EXPECT_EQ(t.insertPairing(0, 1, GameFlags::NoResult | GameFlags::Black, 0, 0), 0);
  EXPECT_EQ(t.pairings[0].flags, GameFlags::NoResult) << "a pairing carries no colour bits";
}

TEST(RoundLists, RebuildMirrorsTheCurrentRoundsRecords) {
  Tournament t;
  startMcMahon(t, 3);
  addRanked(t, 8);
  t.player(7).smms = t.player(7).mms = 50;  // ranks first although it comes last in the table
  t.currentRound = 2;
  auto rec = [&](int i) -> GameRecord& { return t.player(i).games[1]; };
  const uint16_t forced = GameFlags::NoResult | GameFlags::Forced;
  rec(0) = {3, uint16_t(forced | GameFlags::Black), 2, 0};
  rec(3) = {0, uint16_t(forced | GameFlags::White), 2, 0};
  rec(1) = {Bye, GameFlags::BlackWins, 0, 0};
  rec(4) = {NoOpponent, GameFlags::NotPlaying, 0, 0};
  rec(5) = {6, GameFlags::White | GameFlags::Jigo, 0, 4};
  rec(6) = {5, GameFlags::Black | GameFlags::Jigo, 0, 4};
  t.player(2).games[0] = {NoOpponent, GameFlags::NotPlaying, 0, 0};  // other rounds do not count

  t.rebuildRoundLists();

  EXPECT_EQ(pairingTexts(t), (Texts{"P6-P5@4", "P0-P3@0", "BYE-P1@0"}));
  EXPECT_EQ(t.pairings[1].flags, forced);
  EXPECT_EQ(t.pairings[1].handicap, 2);
  EXPECT_EQ(t.pairings[0].flags, GameFlags::Jigo);
  EXPECT_EQ(surnames(t, t.freePlayers), (Texts{"P7", "P2"}));
  EXPECT_EQ(surnames(t, t.notPlayingPlayers), (Texts{"P4"}));

  t.currentRound = 0;  // no round yet: the lists are left alone
  t.rebuildRoundLists();
  EXPECT_EQ(t.pairings.size(), 3u);
}

TEST(RoundLists, SwapColoursExchangesTheColouredResultBitsOnly) {
  struct Case {
    uint16_t before, after;
  } cases[] = {
      {GameFlags::BlackWins | GameFlags::Forced, GameFlags::WhiteWins | GameFlags::Forced},
      {GameFlags::WhiteWins | GameFlags::HandicapGame, GameFlags::BlackWins | GameFlags::HandicapGame},
      {GameFlags::BlackWinsByDefault, GameFlags::WhiteWinsByDefault},
      {GameFlags::WhiteWinsByDefault | GameFlags::HandicapUser,
       GameFlags::BlackWinsByDefault | GameFlags::HandicapUser},
      {GameFlags::NoResult | GameFlags::Jigo | GameFlags::BothLoseByDefault | GameFlags::BothWinByDefault |
           GameFlags::HandicapAuto | GameFlags::NotPlaying,
       GameFlags::NoResult | GameFlags::Jigo | GameFlags::BothLoseByDefault | GameFlags::BothWinByDefault |
           GameFlags::HandicapAuto | GameFlags::NotPlaying},
  };
  for (const auto& c : cases) {
    Tournament t;
    startMcMahon(t);
    addRanked(t, 3);
    t.pairings = {{0, 1, c.before, 2, 5}, {2, Bye, c.before, 0, 0}};
    t.swapColours(0);
    t.swapColours(1);
    EXPECT_EQ(t.pairings[0], (Pairing{1, 0, c.after, 2, 5})) << std::hex << c.before;
    EXPECT_EQ(t.pairings[1], (Pairing{Bye, 2, c.after, 0, 0})) << std::hex << c.before;
    for (int i : {0, 1, 2}) EXPECT_TRUE(t.player(i).recalc & RecalcFlags::Rederive) << i;
  }
}

TEST(RoundLists, ApplyPairingWritesBothRecordsAndSkipsTheBye) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 3);
  t.currentRound = 3;
  const uint16_t flags = GameFlags::NoResult | GameFlags::HandicapGame;
  t.pairings = {{0, 1, flags, 3, 7}, {Bye, 2, GameFlags::NoResult, 0, 0}};
  t.applyPairing(0);
  t.applyPairing(1);
  t.applyPairing(2);  // no such pairing
  EXPECT_EQ(t.player(0).games[2], (GameRecord{1, uint16_t(flags | GameFlags::Black), 3, 7}));
  EXPECT_EQ(t.player(1).games[2], (GameRecord{0, uint16_t(flags | GameFlags::White), 3, 7}));
  EXPECT_EQ(t.player(2).games[2], (GameRecord{Bye, GameFlags::NoResult | GameFlags::White, 0, 0}));
  EXPECT_EQ(t.player(0).games[1], GameRecord{}) << "only the current round is written";
}

TEST(RoundLists, DropComputerPairingsKeepsForcedOnesAndFreesTheOthers) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 6);
  t.pairings = {{0, 1, GameFlags::Forced | GameFlags::NoResult, 0, 0},
                {3, 2, GameFlags::NoResult, 0, 0},
                {4, Bye, GameFlags::BlackWins, 0, 0}};
  t.freePlayers = {5};
  t.dropComputerPairings();
  EXPECT_EQ(pairingTexts(t), (Texts{"P0-P1@0"}));
  EXPECT_EQ(surnames(t, t.freePlayers), (Texts{"P2", "P3", "P4", "P5"}));
  for (int i : {2, 3, 4}) EXPECT_TRUE(t.player(i).recalc & RecalcFlags::Rederive) << i;
  for (int i : {0, 1, 5}) EXPECT_FALSE(t.player(i).recalc & RecalcFlags::Rederive) << i;
}

TEST(RoundLists, NumberBoardsContinuesAfterEachFixedBoard) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 10);
  t.pairings = {{0, 1, 0, 0, 0}, {2, 3, 0, 0, 5}, {4, 5, 0, 0, 0}, {6, 7, 0, 0, 2}, {8, Bye, 0, 0, 0}};
  t.pendingRecompute = 0;
  t.numberBoards();
  std::vector<int16_t> boards;
  for (const auto& p : t.pairings) boards.push_back(p.board);
  EXPECT_EQ(boards, (std::vector<int16_t>{1, 5, 6, 2, 3}));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t.currentGame(i).board, boards[std::size_t(i / 2)]) << "P" << i;
  EXPECT_EQ(t.currentGame(9).board, 0);
  EXPECT_TRUE(t.pendingRecompute & PendingRecompute::RebuildLists);

  t.pendingRecompute = 0;
  t.clearBoards();
  for (const auto& p : t.pairings) EXPECT_EQ(p.board, 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t.currentGame(i).board, 0) << "P" << i;
  EXPECT_TRUE(t.pendingRecompute & PendingRecompute::RebuildLists);
}

TEST(RoundLists, NumberBoardsNeverPassesTheLargestBoard) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 6);
  t.pairings = {{0, 1, 0, 0, INT16_MAX}, {2, 3, 0, 0, 0}, {4, 5, 0, 0, 0}};
  t.numberBoards();
  for (const auto& p : t.pairings) EXPECT_EQ(p.board, INT16_MAX);
  EXPECT_EQ(t.currentGame(5).board, INT16_MAX);
}

TEST(RoundLists, RederiveMakesTheRecordAgreeWithTheLists) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 5);
  for (int i = 0; i < 5; ++i) t.currentGame(i) = {4, GameFlags::BlackWins | GameFlags::Black, 2, 9};  // stale
  t.freePlayers = {0};
  t.notPlayingPlayers = {1};
  t.pairings = {{3, 2, GameFlags::NoResult, 0, 4}};
  for (int i = 0; i < 5; ++i) t.rederivePlayer(i);
  EXPECT_EQ(t.currentGame(0), (GameRecord{NoOpponent, 0, 0, 0}));
  EXPECT_EQ(t.currentGame(1), (GameRecord{NoOpponent, GameFlags::NotPlaying, 0, 0}));
  EXPECT_EQ(t.currentGame(2), (GameRecord{3, GameFlags::NoResult | GameFlags::White, 0, 4}));
  EXPECT_EQ(t.currentGame(3), (GameRecord{2, GameFlags::NoResult | GameFlags::Black, 0, 4}));
  EXPECT_EQ(t.currentGame(4), (GameRecord{4, GameFlags::BlackWins | GameFlags::Black, 2, 9})) << "in no list";
}

TEST(RoundLists, RefileMovesAPlayerToTheListItsRecordAsksFor) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 7);
  t.freePlayers = {0, 2, 4};
  t.notPlayingPlayers = {1, 3};
  t.pairings = {{4, 6, GameFlags::NoResult, 0, 0}};
  t.currentGame(3) = {};                                                 // plays again: free list, in place
  t.currentGame(2) = {NoOpponent, GameFlags::NotPlaying, 0, 0};          // stops playing
  t.currentGame(4) = {6, GameFlags::NoResult | GameFlags::Black, 0, 0};  // paired: in neither list
  t.currentGame(5) = {1, GameFlags::NoResult | GameFlags::White, 0, 0};  // pairing just removed: free
  for (int i : {3, 2, 4, 5}) t.refilePlayer(i);
  EXPECT_EQ(surnames(t, t.freePlayers), (Texts{"P0", "P3", "P5"}));
  EXPECT_EQ(surnames(t, t.notPlayingPlayers), (Texts{"P1", "P2"}));
}

TEST(RoundLists, PairingOfFindsEitherSide) {
  Tournament t;
  startMcMahon(t);
  addRanked(t, 4);
  t.pairings = {{0, 1, 0, 0, 0}, {Bye, 3, 0, 0, 0}};
  EXPECT_EQ(t.pairingOf(1), 0);
  EXPECT_EQ(t.pairingOf(3), 1);
  EXPECT_EQ(t.pairingOf(2), -1);
}

}  // namespace
}  // namespace talvoren
