#include "model/scores.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "model/placement.h"
#include "score_fixture.h"

namespace talvoren {
namespace {

using fixture::addPlayer;
using fixture::indexOf;
using fixture::recomputeAll;
using fixture::setGame;
using fixture::setNotPlaying;

constexpr int Skip = INT_MIN;

/// The scores a case checks; Skip leaves one out.
struct Expected {
  int smms = Skip, mms = Skip, wins = Skip, cuss = Skip, sos = Skip, sos2w = Skip, sodos = Skip, sosos = Skip;
};

void expectScores(const TPlayer& p, const Expected& e, const std::string& what) {
  auto check = [&](const char* name, int expected, int actual) {
    if (expected != Skip) {
      EXPECT_EQ(actual, expected) << what << ": " << p.surname << " " << name;
    }
  };
  check("smms", e.smms, p.smms);
  check("mms", e.mms, p.mms);
  check("wins", e.wins, p.wins);
  check("cuss", e.cuss, p.cuss);
  check("sos", e.sos, p.sos);
  check("sos2w", e.sos2w, p.sos2w);
  check("sodos", e.sodos, p.sodos);
  check("sosos", e.sosos, p.sosos);
}

/// Four players over two counted rounds: a win, a jigo, a loss, a bye and a round not played.
/// Added weakest first, so that the sort has to turn the table round.
void buildFourPlayers(Tournament& t) {
  t.startNew(0, "Four", "", 5);
  const int d = addPlayer(t, "D", "", 3);
  const int c = addPlayer(t, "C", "", 2);
  const int b = addPlayer(t, "B", "", 1);
  const int a = addPlayer(t, "A", "", 0);
  setGame(t, 1, a, b, GameFlags::BlackWins);
  setGame(t, 1, c, d, GameFlags::Jigo);
  setGame(t, 2, a, c, GameFlags::WhiteWins);
  setGame(t, 2, d, Bye, 0);
  setNotPlaying(t, 2, b);
  t.setCurrentRound(3);
  recomputeAll(t);
}

TEST(Scores, EveryScoreOfASmallTournament) {
  Tournament t;
  buildFourPlayers(t);
  struct Row {
    const char* name;
    Expected e;
  } rows[] = {
      {"A", {.smms = 140, .mms = 144, .wins = 4, .cuss = 288, .sos = 276, .sos2w = 284, .sodos = 138, .sosos = 558}},
      {"B", {.smms = 136, .mms = 138, .wins = 0, .cuss = 274, .sos = 280, .sos2w = 280, .sodos = 0, .sosos = 548}},
      {"C", {.smms = 132, .mms = 138, .wins = 6, .cuss = 272, .sos = 278, .sos2w = 290, .sodos = 211, .sosos = 544}},
      {"D", {.smms = 128, .mms = 134, .wins = 6, .cuss = 264, .sos = 268, .sos2w = 280, .sodos = 199, .sosos = 546}},
  };
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(t.player(i).surname, rows[i].name) << "placement order (MMS, SOS, SOSOS) at index " << i;
    expectScores(t.player(i), rows[i].e, "four players");
    EXPECT_EQ(t.tiedWithPrevious[static_cast<std::size_t>(i)], 0);
  }
  // The sort renumbered the records: A met B (now 1) and C (now 2); D's bye stays a bye.
  EXPECT_EQ(t.player(0).games[0].opponent, 1);
  EXPECT_EQ(t.player(0).games[1].opponent, 2);
  EXPECT_EQ(t.player(2).games[0].opponent, 3);
  EXPECT_EQ(t.player(3).games[1].opponent, Bye);
  EXPECT_EQ(t.pendingRecompute, 0);
  EXPECT_EQ(t.saved, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.player(i).recalc, 0);
}

TEST(Scores, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Tournament&)> setup;  // builds players "P" (checked) and others, sets the round
    Expected e;
  } cases[] = {
      {"round 1 without the current round counts nothing",
       [](Tournament& t) { setGame(t, 1, addPlayer(t, "P", "", 0), addPlayer(t, "Q", "", 5), GameFlags::BlackWins); },
       {.smms = 140, .mms = 140, .wins = 0, .cuss = 0, .sos = 0, .sos2w = 0, .sodos = 0, .sosos = 0}},
      {"current round taken in account counts ?-? as half a point",
       [](Tournament& t) {
         t.takeCurrentRound = 1;
         setGame(t, 1, addPlayer(t, "Q", "", 0), addPlayer(t, "P", "", 5), GameFlags::NoResult);
       },
       {.smms = 120, .mms = 122, .wins = 0, .sos = 142, .sos2w = 142, .sodos = 71}},
      {"a bye with own MMS below one point adds 0 to SOS and SODOS",
       [](Tournament& t) {
         const int p = addPlayer(t, "P", "", 35);
         t.player(p).flags |= PlayerFlags::SmmsFixed;
         t.player(p).smms = -8;
         setGame(t, 1, p, Bye, 0);
         t.setCurrentRound(2);
       },
       {.smms = -8, .mms = -4, .wins = 4, .sos = 0, .sos2w = 8, .sodos = 0, .sosos = 0}},
      {"three rounds not played give 1½ points, SMMS in SOS, N × SMMS in SOSOS",
       [](Tournament& t) {
         const int p = addPlayer(t, "P", "", 1);
         for (int r = 1; r <= 3; ++r) setNotPlaying(t, r, p);
         t.setCurrentRound(4);
       },
       {.smms = 136, .mms = 142, .wins = 0, .cuss = 138 + 140 + 142, .sos = 3 * 136, .sodos = 0, .sosos = 3 * 3 * 136}},
      {"three rounds not played give 1 point when rounded down",
       [](Tournament& t) {
         t.roundDownNotPlaying = 1;
         const int p = addPlayer(t, "P", "", 1);
         for (int r = 1; r <= 3; ++r) setNotPlaying(t, r, p);
         t.setCurrentRound(4);
       },
       {.mms = 140, .cuss = 136 + 140 + 140}},
      {"playing but unpaired counts own MMS in SOS and own SOS in SOSOS",
       [](Tournament& t) {
         addPlayer(t, "P", "", 1);
         t.setCurrentRound(2);
       },
       {.mms = 136, .sos = 136, .sos2w = 136, .sodos = 0, .sosos = 136}},
      {"handicap: Black counts the opponent's 3 points less two stones",
       [](Tournament& t) {
         setGame(t, 1, addPlayer(t, "P", "", 33), addPlayer(t, "W", "", 32), GameFlags::BlackWins, 4);
         t.setCurrentRound(2);
       },
       {.mms = 12, .sos = 4, .sos2w = 12, .sodos = 4}},
      {"handicap: White counts the opponent's 3 points plus two stones",
       [](Tournament& t) {
         setGame(t, 1, addPlayer(t, "B", "", 33), addPlayer(t, "P", "", 32), GameFlags::BlackWins, 4);
         t.setCurrentRound(2);
       },
       {.mms = 12, .sos = 20, .sos2w = 20, .sodos = 0}},
      {"handicap left out of the tie-breaks when the option is off",
       [](Tournament& t) {
         t.handicapInTieBreaks = 0;
         setGame(t, 1, addPlayer(t, "P", "", 33), addPlayer(t, "W", "", 32), GameFlags::BlackWins, 4);
         t.setCurrentRound(2);
       },
       {.sos = 12, .sodos = 12}},
      {"a won game that also carries jigo: 1 point of MMS, 1½ wins, both SODOS terms",
       [](Tournament& t) {
         setGame(t, 1, addPlayer(t, "P", "", 35), addPlayer(t, "W", "", 35), GameFlags::BlackWins | GameFlags::Jigo);
         t.setCurrentRound(2);
       },
       {.mms = 4, .wins = 6, .sos = 2, .sos2w = 2 + 8 + 4, .sodos = 2 + 1}},
      {"both win without a fight: a win for each",
       [](Tournament& t) {
         setGame(t, 1, addPlayer(t, "P", "", 35), addPlayer(t, "W", "", 35), GameFlags::BothWinByDefault);
         t.setCurrentRound(2);
       },
       {.mms = 4, .wins = 4, .sos = 4, .sos2w = 12, .sodos = 4}},
      {"both lose without a fight: nothing for either",
       [](Tournament& t) {
         setGame(t, 1, addPlayer(t, "P", "", 35), addPlayer(t, "W", "", 35), GameFlags::BothLoseByDefault);
         t.setCurrentRound(2);
       },
       {.mms = 0, .wins = 0, .sos = 0, .sodos = 0}},
      {"a super-bar member of the top group starts at 42 points",
       [](Tournament& t) {
         t.player(addPlayer(t, "P", "", -6)).flags |= PlayerFlags::SuperBar | PlayerFlags::TopBarGroup;
       },
       {.smms = 168}},
      {"a super-bar member below the top group keeps his score",
       [](Tournament& t) { t.player(addPlayer(t, "P", "", -4)).flags |= PlayerFlags::SuperBar; },
       {.smms = 156}},
      {"a fixed start score is kept",
       [](Tournament& t) {
         const int p = addPlayer(t, "P", "", 10);
         t.player(p).flags |= PlayerFlags::SmmsFixed;
         t.player(p).smms = 77;
       },
       {.smms = 77, .mms = 77}},
  };
  for (const auto& c : cases) {
    Tournament t;
    t.startNew(0, "Edge", "", 5);
    c.setup(t);
    recomputeAll(t);
    const int p = indexOf(t, "P");
    ASSERT_GE(p, 0) << c.name;
    expectScores(t.player(p), c.e, c.name);
  }
}

TEST(Scores, StartScoresAndBarGroups) {
  struct Case {
    int16_t system;
    Strength strength;
    int smms;
    uint16_t barFlags;
  } cases[] = {
      {0, 35, 0, PlayerFlags::BottomBarGroup},
      {0, 1, 136, 0},
      {0, 0, 140, 0},
      {0, -6, 164, PlayerFlags::TopBarGroup},
      {1, 10, 0, PlayerFlags::TopBarGroup | PlayerFlags::BottomBarGroup},
  };
  for (const auto& c : cases) {
    Tournament t;
    t.startNew(c.system, "Bars", "", 5);
    TPlayer p("P", "", c.strength, 1, 1);
    const StartScore s = computeStartScore(t, p);
    EXPECT_EQ(s.smms, c.smms) << "system " << c.system << " strength " << c.strength;
    EXPECT_EQ(s.barFlags, c.barFlags) << "system " << c.system << " strength " << c.strength;
  }
}

TEST(Scores, ScoresNearTheSixteenBitLimitSaturate) {
  // A start score typed at the field's limit: the wins on top of it and the SOS and CUSS over many rounds
  // must stay at the top of the range, not wrap to large negative values.
  Tournament t;
  t.startNew(0, "Limit", "", 10);
  const int top = fixture::addPlayer(t, "Top", "", 5);
  const int other = fixture::addPlayer(t, "Other", "", 5);
  t.player(top).flags |= PlayerFlags::SmmsFixed;
  t.player(top).smms = 32760;
  for (int r = 1; r <= 10; ++r) fixture::setGame(t, r, top, other, GameFlags::BlackWins);
  t.currentRound = 10;
  t.takeCurrentRound = 1;
  t.placementCriteria = {CritMms, CritSos, CritCuss, 0, 0, 0, 0, 0};
  fixture::recomputeAll(t);
  const TPlayer& p = t.player(0);
  EXPECT_EQ(p.surname, "Top");
  EXPECT_EQ(p.mms, INT16_MAX);
  EXPECT_EQ(p.cuss, INT16_MAX);
  EXPECT_EQ(t.player(1).sos, INT16_MAX);
  EXPECT_EQ(t.player(1).sos2w, INT16_MAX);
  EXPECT_EQ(computeAllScores(t)[1], storedScores(t, 1));
}

TEST(Scores, ChangedBarsMoveStartScoresAndFlags) {
  Tournament t;
  t.startNew(0, "Bars", "", 5);
  const int p = addPlayer(t, "P", "", 3);
  recomputeAll(t);
  EXPECT_EQ(t.player(p).smms, 128);
  t.upperBar = 5;  // the bars now span 5k … 35k: a 3k player is in the top group
  t.player(0).recalc |= RecalcFlags::Smms;
  recompute(t);
  EXPECT_EQ(t.player(0).smms, 120);
  EXPECT_EQ(t.player(0).mms, 120);
  EXPECT_TRUE(t.player(0).hasFlag(PlayerFlags::TopBarGroup));
}

TEST(Scores, MmsAfterAndWinsAfterGuardTheirArguments) {
  Tournament t;
  buildFourPlayers(t);
  const int a = indexOf(t, "A");
  EXPECT_EQ(mmsAfter(t, a, 0), 140);
  EXPECT_EQ(mmsAfter(t, a, 1), 144);
  EXPECT_EQ(mmsAfter(t, a, 99), 144);  // later rounds are empty: nothing more
  EXPECT_EQ(mmsAfter(t, a, -3), 140);
  EXPECT_EQ(mmsAfter(t, -1, 2), 0);
  EXPECT_EQ(mmsAfter(t, t.playerCount(), 2), 0);
  EXPECT_EQ(winsAfter(t, indexOf(t, "C"), 2), 6);
  EXPECT_EQ(winsAfter(t, 4, 2), 0);
}

TEST(Scores, CountedRounds) {
  Tournament t;
  t.startNew(0, "N", "", 18);
  EXPECT_EQ(countedRounds(t), 0);
  t.takeCurrentRound = 1;
  EXPECT_EQ(countedRounds(t), 1);
  t.currentRound = 18;
  EXPECT_EQ(countedRounds(t), 18);
  t.takeCurrentRound = 0;
  EXPECT_EQ(countedRounds(t), 17);
}

TEST(Scores, CriteriaMaskFromTheList) {
  struct Case {
    std::array<int16_t, MaxCriteria> list;
    int16_t mask;
  } cases[] = {
      {{1, 2, 3}, 0x0068}, {{7, 2, 3}, 0x0068}, {{7}, 0}, {{4}, 0x0088},
      {{5, 6}, 0x0308},    {{2, 0, 3}, 0x0028}, {{}, 0},  {{9, 1}, 0x0008},
  };
  for (const auto& c : cases) EXPECT_EQ(criteriaMaskOf(c.list), c.mask) << "first code " << c.list[0];
}

TEST(Scores, ScoreText) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {34, "8\xBD"}, {-5, "-1\xBC"}, {0, "0"},         {3, "\x30\xBE"},
      {-4, "-1"},    {1, "0\xBC"},   {97200, "24300"}, {-2, "-0\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(scoreText(c.value), c.text) << c.value;
}

/// Changes made the way the program's commands mark them; each must leave every score as a computation
/// from scratch gives it. Several are marked more thinly than the scores depend on them.
TEST(Recompute, MarkedChangesReachEveryScoreThatReadsThem) {
  struct Case {
    const char* name;
    std::function<void(Tournament&)> change;
  } cases[] = {
      {"a past result, marked MMS on both players (wins follow too)",
       [](Tournament& t) {
         const int a = indexOf(t, "A"), b = indexOf(t, "B");
         setGame(t, 1, a, b, GameFlags::WhiteWins);
         t.player(a).recalc |= RecalcFlags::Mms;
         t.player(b).recalc |= RecalcFlags::Mms;
       }},
      {"a past bye taken away, marked MMS on its player only (own SOS and SOSOS follow)",
       [](Tournament& t) {
         const int d = indexOf(t, "D");
         t.player(d).games[1] = GameRecord{};
         t.player(d).recalc |= RecalcFlags::Mms;
       }},
      {"a strength change under a criteria list without MMS",
       [](Tournament& t) {
         t.placementCriteria = {CritWins};
         t.pendingRecompute |= PendingRecompute::CriteriaChanged;
         recompute(t);
         const int c = indexOf(t, "C");
         t.player(c).strength = -3;
         t.player(c).recalc |= RecalcFlags::Smms;
       }},
      {"a new super-bar member",
       [](Tournament& t) {
         t.lowerBar = 10;
         t.upperBar = 0;
         for (int i = 0; i < t.playerCount(); ++i) t.player(i).recalc |= RecalcFlags::Smms;
         recompute(t);
         t.player(indexOf(t, "A")).flags |= PlayerFlags::SuperBar;
         t.player(indexOf(t, "A")).recalc |= RecalcFlags::Smms;
       }},
      {"a not-played round taken back, marked MMS",
       [](Tournament& t) {
         const int b = indexOf(t, "B");
         t.player(b).games[1] = GameRecord{};
         t.player(b).recalc |= RecalcFlags::Mms;
       }},
  };
  for (const auto& c : cases) {
    Tournament t;
    buildFourPlayers(t);
    c.change(t);
    recompute(t);
    const auto full = computeAllScores(t);
    ASSERT_EQ(full.size(), static_cast<std::size_t>(t.playerCount()));
    for (int i = 0; i < t.playerCount(); ++i)
      EXPECT_TRUE(storedScores(t, i) == full[static_cast<std::size_t>(i)])
          << c.name << ": player " << t.player(i).surname;
  }
}

TEST(Recompute, FullRecomputeKeepsTheStartScores) {
  // As after loading a file: the start scores are the file's, the other scores follow from them.
  Tournament t;
  buildFourPlayers(t);
  const int a = indexOf(t, "A");
  t.player(a).smms = 3;
  t.pendingRecompute = PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(t);
  EXPECT_EQ(t.player(indexOf(t, "A")).smms, 3);
  EXPECT_EQ(t.player(indexOf(t, "A")).mms, mmsAfter(t, indexOf(t, "A"), countedRounds(t)));
}

TEST(Scores, SuperBarMembershipIsSticky) {
  // Bars 1k … 10k: a 1 kyu member starts one point above the top group, 10 points. Moving the bar or his
  // grade keeps him a member one point above the top group; only leaving the group takes the bonus away.
  struct Case {
    const char* name;
    void (*change)(Tournament&, int);
    int smms;
    bool member;
  } cases[] = {
      {"nothing changed", [](Tournament&, int) {}, 40, true},
      {"upper bar raised to 1 dan", [](Tournament& t, int) { t.upperBar = 0; }, 44, true},
      {"upper bar raised and moved back",
       [](Tournament& t, int) {
         t.upperBar = 0;
         for (int i = 0; i < t.playerCount(); ++i) t.player(i).recalc |= RecalcFlags::Smms;
         recompute(t);
         t.upperBar = 1;
       },
       40, true},
      {"his grade lowered to 3 kyu", [](Tournament& t, int p) { t.player(p).strength = 3; }, 40, true},
      {"membership cleared", [](Tournament& t, int p) { t.player(p).flags &= static_cast<uint16_t>(~PlayerFlags::SuperBar); }, 36, true},
      {"membership cleared under a higher bar",
       [](Tournament& t, int p) {
         t.upperBar = 0;
         t.player(p).flags &= static_cast<uint16_t>(~PlayerFlags::SuperBar);
       },
       36, false},
  };
  for (const auto& c : cases) {
    Tournament t;
    t.startNew(0, "Sticky", "", 5);
    t.upperBar = 1;
    t.lowerBar = 10;
    addPlayer(t, "Low", "", 8);
    addPlayer(t, "Member", "", 1);
    recompute(t);
    ASSERT_EQ(t.player(indexOf(t, "Member")).smms, 36);
    t.player(indexOf(t, "Member")).flags |= PlayerFlags::SuperBar;  // as "Select Super-Bar-Members" does
    t.player(indexOf(t, "Member")).recalc |= RecalcFlags::Smms;
    recompute(t);
    ASSERT_EQ(t.player(indexOf(t, "Member")).smms, 40);
    c.change(t, indexOf(t, "Member"));
    for (int i = 0; i < t.playerCount(); ++i) t.player(i).recalc |= RecalcFlags::Smms;
    recompute(t);
    fixture::recomputeAll(t);  // a full recompute (a reload) changes nothing
    const TPlayer& p = t.player(indexOf(t, "Member"));
    EXPECT_EQ(p.smms, c.smms) << c.name;
    EXPECT_EQ(p.hasFlag(PlayerFlags::TopBarGroup), c.member) << c.name;
    EXPECT_EQ(p.mms, p.smms) << c.name;
  }
}

TEST(Recompute, FreeListFollowsTheNewScores) {
  Tournament t;
  t.startNew(0, "Free", "", 5);
  addPlayer(t, "Weak", "", 20);
  addPlayer(t, "Strong", "", 2);
  recomputeAll(t);
  ASSERT_EQ(t.freePlayers.size(), 2u);
  EXPECT_EQ(t.player(t.freePlayers[0]).surname, "Strong");
  // A newcomer is filed before his scores exist; the recompute puts him in his place.
  addPlayer(t, "Newcomer", "", -3);
  recompute(t);
  ASSERT_EQ(t.freePlayers.size(), 3u);
  EXPECT_EQ(t.player(t.freePlayers[0]).surname, "Newcomer");
  EXPECT_EQ(t.player(t.freePlayers[1]).surname, "Strong");
  EXPECT_EQ(t.player(t.freePlayers[2]).surname, "Weak");
  EXPECT_EQ(t.freePlayers[0], 0);
}

}  // namespace
}  // namespace talvoren
