#include "model/tournament.h"

#include <gtest/gtest.h>

#include "model/tournament_fixture.h"

namespace talvoren {
namespace {

using test::addScored;
using test::startMcMahon;
using test::surnames;

TEST(PlayerTable, IndexNextPreviousAndPlayersOfAnotherTable) {
  Tournament t;
  startMcMahon(t);
  EXPECT_EQ(t.firstPlayer(), nullptr);
  addScored(t, "A", 8);
  addScored(t, "B", 4);
  addScored(t, "C", 0);
  TPlayer* b = &t.player(1);
  EXPECT_EQ(t.indexOf(b), 1);
  EXPECT_EQ(t.next(b), &t.player(2));
  EXPECT_EQ(t.previous(b), &t.player(0));
  EXPECT_EQ(t.next(&t.player(2)), nullptr);
  EXPECT_EQ(t.previous(&t.player(0)), nullptr);
  TPlayer stranger;
  EXPECT_EQ(t.indexOf(&stranger), -1);
  EXPECT_EQ(t.next(&stranger), nullptr);
  EXPECT_EQ(t.previous(&stranger), nullptr);
  EXPECT_EQ(t.highestNumber(), 3);
}

TEST(PlayerTable, FindDuplicateComparesTheChosenFieldsExactly) {
  Tournament t;
  startMcMahon(t);
  addScored(t, "Meier", 0, 5, "Jan");
  addScored(t, "Meier", 0, 3, "Jan");
  addScored(t, "Meier", 0, 3, "Anna");
  struct Case {
    const char* surname;
    const char* firstName;
    Strength strength;
    int mask;
    int expected;
  } cases[] = {
      {"Meier", "Jan", 3, 0x7, 1},   {"Meier", "Jan", 3, 0x3, 0},  {"Meier", "Anna", 5, 0x3, 2},
      {"Meier", "Anna", 5, 0x7, -1}, {"meier", "Jan", 5, 0x1, -1}, {"Other", "Jan", 3, 0x6, 1},
      {"Meier", "JAN", 5, 0x2, -1},
  };
  for (const auto& c : cases) {
    TPlayer probe(c.surname, c.firstName, c.strength, 1, 1);
    EXPECT_EQ(t.findDuplicate(probe, c.mask), c.expected) << c.surname << " " << c.firstName << " mask " << c.mask;
  }
}

TEST(PlayerTable, FullTableRefusesTheNewPlayerAndADeletionFreesASlot) {
  Tournament t;
  startMcMahon(t);
  for (int i = 0; i < MaxPlayers; ++i) ASSERT_EQ(addScored(t, "P" + std::to_string(i), int16_t(MaxPlayers - i)), i);
  auto extra = std::make_unique<TPlayer>("Late", "", 5, 1, 1);
  EXPECT_EQ(t.addPlayer(extra), -1);
  ASSERT_NE(extra, nullptr) << "a refused player stays with the caller";
  EXPECT_EQ(t.playerCount(), MaxPlayers);

  ASSERT_TRUE(t.deletePlayer(MaxPlayers - 1));
  EXPECT_EQ(t.playerCount(), MaxPlayers - 1);
  EXPECT_EQ(t.addPlayer(extra), 1);
  EXPECT_EQ(extra, nullptr);
  EXPECT_EQ(t.player(MaxPlayers - 1).surname, "Late");
}

TEST(PlayerTable, NewPlayerNumbersStayInRange) {
  Tournament t;
  startMcMahon(t);
  EXPECT_EQ(t.nextPlayerNumber(), 1);
  for (int32_t number : {1, 2, 4}) {
    auto p = std::make_unique<TPlayer>("P" + std::to_string(number), "", 5, 1, 1);
    p->number = number;
    t.addPlayer(p);
  }
  EXPECT_EQ(t.nextPlayerNumber(), 5);
  t.player(2).number = MaxPlayerNumber;  // the highest a file may hold: the gaps are used
  EXPECT_EQ(t.nextPlayerNumber(), 3);
}

TEST(PlayerTable, DeleteIsRefusedWhileThePlayerHasAnOpponentInAPlayedRound) {
  struct Case {
    int round;  // 1-based slot that gets the opponent
    int16_t opponent;
    bool deletable;
  } cases[] = {
      {1, 1, false}, {5, Bye, false}, {6, 1, true},  // round 6 lies after the last of the 5 rounds
  };
  for (const auto& c : cases) {
    Tournament t;
    startMcMahon(t, 5);
    addScored(t, "A", 8);
    addScored(t, "B", 4);
    t.player(0).games[std::size_t(c.round - 1)].opponent = c.opponent;
    EXPECT_EQ(t.canDeletePlayer(0), c.deletable) << "round " << c.round;
    EXPECT_EQ(t.deletePlayer(0), c.deletable) << "round " << c.round;
    EXPECT_EQ(t.playerCount(), c.deletable ? 1 : 2);
  }
  Tournament t;
  EXPECT_FALSE(t.deletePlayer(0));
}

TEST(PlayerTable, DeleteDropsItsUnwantedPairingsAndRenumbersTheRest) {
  Tournament t;
  startMcMahon(t);
  for (const char* name : {"A", "B", "C", "D"}) addScored(t, name, int16_t(40 - 4 * t.playerCount()));
  t.addUnwanted({0, 1, 1, 0});  // A-B
  t.addUnwanted({1, 3, 0, 0});  // B-D
  t.addUnwanted({2, 3, 0, 0});  // C-D
  t.addUnwanted({3, 0, 1, 0});  // D-A
  t.freePlayers = {0, 1, 2, 3};
  t.selectedPlayer = 2;

  ASSERT_TRUE(t.deletePlayer(1));  // B

  ASSERT_EQ(t.playerCount(), 3);
  EXPECT_EQ(surnames(t, {0, 1, 2}), (std::vector<std::string>{"A", "C", "D"}));
  ASSERT_EQ(t.unwanted.size(), 2u);
  EXPECT_EQ(t.unwanted[0], (UnwantedPairing{1, 2, 0, 0}));  // C-D, order kept
  EXPECT_EQ(t.unwanted[1], (UnwantedPairing{2, 0, 1, 0}));  // D-A
  EXPECT_EQ(surnames(t, t.freePlayers), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(t.selectedPlayer, -2);
}

TEST(PlayerTable, ReorderRenumbersEveryStoredIndex) {
  Tournament t;
  startMcMahon(t, 3);
  for (const char* name : {"A", "B", "C", "D"}) addScored(t, name, 0);
  t.currentRound = 2;
  // Round 1: A-B, C-D; round 2 (current): A-C, D has the bye, B free.
  auto game = [&](int i, int r, int16_t opp) { t.player(i).games[std::size_t(r - 1)].opponent = opp; };
  game(0, 1, 1), game(1, 1, 0), game(2, 1, 3), game(3, 1, 2);
  game(0, 2, 2), game(2, 2, 0), game(3, 2, Bye);
  t.pairings = {{0, 2, GameFlags::NoResult, 0, 0}, {3, Bye, 0, 0, 0}};
  t.freePlayers = {1};
  t.notPlayingPlayers = {3};
  t.selectedPlayer = 0;
  t.unwanted = {{0, 3, 1, 0}, {NoOpponent, 1, 0, 0}};

  // New order D, C, B, A: old index k goes to 3 − k.
  ASSERT_TRUE(t.reorderPlayers({3, 2, 1, 0}));

  EXPECT_EQ(surnames(t, {0, 1, 2, 3}), (std::vector<std::string>{"D", "C", "B", "A"}));
  // Each player's record still names the same person: "who played whom" survives the move.
  auto opponentOf = [&](int i, int r) {
    int16_t o = t.player(i).games[std::size_t(r - 1)].opponent;
    return o < 0 ? std::to_string(o) : t.player(o).surname;
  };
  EXPECT_EQ(opponentOf(3, 1), "B");  // A
  EXPECT_EQ(opponentOf(2, 1), "A");  // B
  EXPECT_EQ(opponentOf(1, 1), "D");  // C
  EXPECT_EQ(opponentOf(3, 2), "C");  // A
  EXPECT_EQ(opponentOf(1, 2), "A");  // C
  EXPECT_EQ(t.player(0).games[1].opponent, Bye);
  EXPECT_EQ(t.player(2).games[1].opponent, NoOpponent);
  EXPECT_EQ(t.pairings[0], (Pairing{3, 1, GameFlags::NoResult, 0, 0}));
  EXPECT_EQ(t.pairings[1], (Pairing{0, Bye, 0, 0, 0}));
  EXPECT_EQ(t.freePlayers, (std::vector<int16_t>{2}));
  EXPECT_EQ(t.notPlayingPlayers, (std::vector<int16_t>{0}));
  EXPECT_EQ(t.selectedPlayer, 3);
  EXPECT_EQ(t.unwanted[0], (UnwantedPairing{3, 0, 1, 0}));
  EXPECT_EQ(t.unwanted[1], (UnwantedPairing{NoOpponent, 2, 0, 0}));
}

TEST(PlayerTable, ReorderRefusesAnythingButAPermutation) {
  Tournament t;
  startMcMahon(t);
  for (const char* name : {"A", "B", "C"}) addScored(t, name, 0);
  t.player(0).games[0].opponent = 1;
  const std::vector<std::vector<int16_t>> bad = {{0, 1}, {0, 1, 2, 3}, {0, 0, 1}, {0, 1, 3}, {-1, 0, 1}};
  for (const auto& order : bad) {
    EXPECT_FALSE(t.reorderPlayers(order));
    EXPECT_EQ(surnames(t, {0, 1, 2}), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(t.player(0).games[0].opponent, 1);
  }
}

TEST(TournamentQueries, GamesBetweenCountsOnlyTheRoundsBeforeTheCurrentOne) {
  Tournament t;
  startMcMahon(t, 5);
  addScored(t, "A", 0);
  addScored(t, "B", 0);
  auto& a = t.player(0).games;
  auto& b = t.player(1).games;
  a[0].opponent = 1, b[0].opponent = 0;
  a[1].opponent = Bye;
  a[2].opponent = 1, b[2].opponent = 0;
  a[3].opponent = Bye;
  t.currentRound = 4;  // rounds 1-3 count, the bye of round 4 does not
  EXPECT_EQ(t.gamesBetween(0, 1), 2);
  EXPECT_EQ(t.gamesBetween(1, 0), 2);
  EXPECT_EQ(t.gamesBetween(Bye, 0), 1);
  EXPECT_EQ(t.gamesBetween(0, Bye), 1);
  EXPECT_EQ(t.gamesBetween(Bye, 1), 0);
  t.currentRound = 1;
  EXPECT_EQ(t.gamesBetween(0, 1), 0);
}

TEST(TournamentQueries, ClubCountryStrengthAndScoreExtremes) {
  Tournament t;
  startMcMahon(t);
  EXPECT_EQ(t.lowestMms(), -1);
  EXPECT_EQ(t.highestMms(), -1);
  EXPECT_EQ(t.strongestStrength(), InvalidStrength);
  EXPECT_EQ(t.weakestStrength(), InvalidStrength);

  addScored(t, "A", 20, -2);
  addScored(t, "B", 8, 4);
  addScored(t, "C", 12, 1);
  t.player(0).club = t.player(1).club = 3;
  t.player(0).country = t.player(1).country = 2;
  // C keeps the placeholder in both lists, like A's and B's partner below.
  EXPECT_TRUE(t.sameClub(0, 1));
  EXPECT_TRUE(t.sameCountry(1, 0));
  EXPECT_FALSE(t.sameClub(0, 2));
  t.player(1).club = 1;
  t.player(2).club = 1;
  EXPECT_FALSE(t.sameClub(1, 2)) << "the placeholder is no club";
  EXPECT_FALSE(t.sameCountry(0, Bye));

  EXPECT_TRUE(t.strengthDiffAtLeast(0, 1, 6));
  EXPECT_FALSE(t.strengthDiffAtLeast(0, 1, 7));
  EXPECT_FALSE(t.strengthDiffAtLeast(Bye, 1, 0));
  EXPECT_EQ(t.lowestMms(), 8);
  EXPECT_EQ(t.highestMms(), 20);
  EXPECT_EQ(t.mmsDifference(0, 1), 12);
  EXPECT_EQ(t.mmsDifference(1, 0), 12);
  EXPECT_EQ(t.mmsDifference(Bye, 2), 12);
  EXPECT_EQ(t.mmsDifference(2, Bye), 12);
  EXPECT_EQ(t.strongestStrength(), -2);
  EXPECT_EQ(t.weakestStrength(), 4);
}

TEST(TournamentRounds, ReducingClearsTheDroppedRoundsAndPullsTheCurrentRoundDown) {
  Tournament t;
  startMcMahon(t, 6);
  addScored(t, "A", 0);
  addScored(t, "B", 0);
  for (int r = 0; r < 6; ++r) {
    t.player(0).games[std::size_t(r)] = {1, GameFlags::Black | GameFlags::BlackWins, 2, int16_t(r + 1)};
    t.player(1).games[std::size_t(r)] = {0, GameFlags::White | GameFlags::BlackWins, 2, int16_t(r + 1)};
  }
  t.currentRound = 5;
  t.pendingRecompute = 0;

  ASSERT_TRUE(t.setNumberOfRounds(3));
  EXPECT_EQ(t.numberOfRounds, 3);
  EXPECT_EQ(t.currentRound, 3);
  EXPECT_TRUE(t.pendingRecompute & PendingRecompute::AllScores);
  for (int r = 3; r < 6; ++r) EXPECT_EQ(t.player(0).games[std::size_t(r)], GameRecord{}) << "slot " << r;
  EXPECT_EQ(t.player(0).games[2].opponent, 1) << "kept rounds are untouched";
  ASSERT_EQ(t.pairings.size(), 1u) << "the lists now describe round 3";
  EXPECT_EQ(t.pairings[0], (Pairing{0, 1, GameFlags::BlackWins, 2, 3}));
}

TEST(TournamentRounds, EnlargingGivesTheNewRoundsTheirFlags) {
  Tournament t;
  startMcMahon(t, 2);
  addScored(t, "Final", 0);
  addScored(t, "Prelim", 0);
  t.player(1).flags = PlayerFlags::Preliminary;
  t.player(0).games[3].opponent = 1;  // stale data beyond the last round must not survive
  t.newRoundFlags = GameFlags::HandicapAuto;
  t.pendingRecompute = 0;

  ASSERT_TRUE(t.setNumberOfRounds(4));
  EXPECT_EQ(t.numberOfRounds, 4);
  EXPECT_EQ(t.currentRound, 1);
  EXPECT_EQ(t.pendingRecompute, 0);
  for (int r : {2, 3}) {
    EXPECT_EQ(t.player(0).games[std::size_t(r)], (GameRecord{NoOpponent, GameFlags::HandicapAuto, 0, 0}));
    EXPECT_EQ(t.player(1).games[std::size_t(r)],
              (GameRecord{NoOpponent, GameFlags::HandicapAuto | GameFlags::NotPlaying, 0, 0}));
  }
  EXPECT_EQ(t.player(1).games[1], GameRecord{}) << "existing rounds keep their records";
}

TEST(TournamentRounds, OutOfRangeRoundsAreRefused) {
  Tournament t;
  startMcMahon(t, 5);
  for (int n : {0, -1, MaxRounds + 1}) EXPECT_FALSE(t.setNumberOfRounds(n)) << n;
  EXPECT_EQ(t.numberOfRounds, 5);
  for (int r : {0, 6}) EXPECT_FALSE(t.setCurrentRound(r)) << r;
  EXPECT_EQ(t.currentRound, 1);
  EXPECT_EQ(t.pendingRecompute, 0);
  EXPECT_TRUE(t.setCurrentRound(5));
  EXPECT_EQ(t.currentRound, 5);
  EXPECT_TRUE(t.pendingRecompute & PendingRecompute::AllScores);
}

}  // namespace
}  // namespace talvoren
